// Hit impact bursts: a flash, a pulse ring and a fan of sparks on the enemy that was hit, tinted
// toward the shot's colour, at most one per enemy per cooldown of real time, from a pool.
#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/Time.h"
#include "game/UI/BattleVisualsController.h"

namespace Quillfen::UI {

using Engine::Color;
using Engine::RectTransform;
using Engine::Vector2;

namespace {
// One degree in radians, pi / 180, for the spark angles: 90 degrees becomes about 1.5708.
constexpr float kDegToRad = 0.017453292519943295f;

// The name is more than a label: RetireGeneratedHitImpactObject compares it to choose the pool
// stack an object returns to, so the strings must stay distinct and the objects must not be
// renamed while in use.
const char* ImpactName(BattleVisualsController::ImpactUse use) {
    switch (use) {
        case BattleVisualsController::ImpactUse::Flash: return "Enemy Impact Flash";
        case BattleVisualsController::ImpactUse::Pulse: return "Enemy Impact Pulse";
        case BattleVisualsController::ImpactUse::Spark: return "Enemy Impact Spark";
    }
    return "Generated Enemy Impact";
}

// Looks at direct children only and returns the first one with that name, or null when the parent
// is null or nothing matches.
RectTransform* FindChildRect(RectTransform* parent, const char* name) {
    if (!parent) return nullptr;
    for (int i = 0; i < parent->childCount(); ++i) {
        Engine::Transform* child = parent->GetChild(i);
        if (child->gameObject()->name() == name) return AsRectTransform(child);
    }
    return nullptr;
}
}  // namespace

// Cubic ease with zero slope at both ends: 0.25 gives 0.0625 * 2.5 = 0.15625, and 0.5 gives 0.5.
// Input outside 0 to 1 is clamped, so callers never overshoot.
float BattleVisualsController::SmoothStep01(float x) {
    const float c = std::clamp(x, 0.f, 1.f);
    return c * c * (3 - 2 * c);
}

// ---- layers --------------------------------------------------------------------------------------

RectTransform* BattleVisualsController::ResolveWorldFxLayer() {
    if (auto* layer = worldFxLayer.get()) return layer;
    auto* world = worldContainer.get();
    if (!world) return nullptr;
    // Searching by name before creating adopts a layer that already sits in the world container
    // instead of adding a second one. The result is cached, so the search runs only while the
    // handle is empty.
    RectTransform* layer = FindChildRect(world, "World FX Layer");
    if (!layer) {
        auto* go = Engine::GameObject::CreateWith<RectTransform>("World FX Layer", world);
        layer = static_cast<RectTransform*>(go->transform());
    }
    worldFxLayer = layer;
    return layer;
}

// Tries the explicitly assigned layer first, then the world effects layer, which is created if
// needed, and falls back to the projectile layer when there is no world container.
RectTransform* BattleVisualsController::ResolveHitImpactParticleLayer() {
    if (auto* layer = shots.hitImpactParticleLayer.get()) return layer;
    if (auto* layer = ResolveWorldFxLayer()) return layer;
    return ResolveProjectileLayer();
}

// ---- bursts --------------------------------------------------------------------------------------

void BattleVisualsController::SpawnHitImpactParticles(const TreePtr& target, Color projectileColor) {
    if (!shots.showHitImpactParticles || !shots.useGeneratedHitImpactParticles || !target || !target->Rect ||
        SkipsPixelOnlyWork())
        return;
    RectTransform* layer = ResolveHitImpactParticleLayer();
    if (!layer) return;
    // Each part falls back separately: flash and pulse borrow the projectile's core glow, sparks
    // borrow the projectile spark. A part whose sprite is still missing is left out, and the burst
    // is given up only when all three are.
    const auto& flashSprite =
        shots.generatedHitImpactFlashSprite ? shots.generatedHitImpactFlashSprite : shots.projectileCoreGlowSprite;
    const auto& pulseSprite =
        shots.generatedHitImpactPulseSprite ? shots.generatedHitImpactPulseSprite : shots.projectileCoreGlowSprite;
    const auto& sparkSprite =
        shots.generatedHitImpactSparkSprite ? shots.generatedHitImpactSparkSprite : shots.projectileSparkSprite;
    if (!flashSprite && !pulseSprite && !sparkSprite) return;

    const float now = static_cast<float>(Engine::Time::realtimeSinceStartup);
    const float cooldown = std::max(0.f, shots.hitImpactVisualCooldownSeconds);
    // With a cooldown of 0.1 and a last burst at 5.00, a hit at 5.05 is ignored and one at 5.12
    // passes. A zero or negative setting turns the limit off.
    if (cooldown > 0 && now - target->LastHitImpactVisualTime < cooldown) return;
    // Stamped before the cap test below, so a burst dropped for lack of room also starts this
    // enemy's cooldown.
    target->LastHitImpactVisualTime = now;
    // A burst past the images' cap would show nothing: in the heaviest fights most are, so they
    // stop here rather than place and draw sparks that are dropped.
    const size_t cap = static_cast<size_t>(std::max(1, shots.maxActiveGeneratedHitImpactImages));
    // Reads the live list again on each call, so the spark loop notices the images this same burst
    // has just added. The limit has the same floor of 1 as the one in
    // CreateGeneratedHitImpactImage.
    const auto full = [&] { return shots.generatedHitImpactImages.size() >= cap; };
    if (full()) return;

    // The position is taken in the layer's own space because the images are anchored to that
    // layer. The offset is added as it is; the particle scale affects image sizes, not the offset
    // or the spark speed.
    const Vector2 P = GetLocalPosition(target->Rect.get(), layer) + shots.hitImpactParticleOffset;
    const float k = std::max(0.01f, shots.hitImpactParticleScale);

    // The flash stays in place and fades from opaque white to clear white. Its end scale of 0
    // makes it swell to the peak and then shrink away.
    if (flashSprite)
        CreateGeneratedHitImpactImage(ImpactUse::Flash, layer, flashSprite, P, shots.generatedHitImpactFlashSize * k,
                                      {1, 1, 1, 1}, {1, 1, 1, 0}, {0, 0}, shots.generatedHitImpactFlashLifetime,
                                      shots.generatedHitImpactFlashStartScale, shots.generatedHitImpactFlashPeakScale,
                                      0, 0, true);
    if (pulseSprite) {
        const Color base = shots.generatedHitImpactPulseColor;
        // Moves each channel 55% of the way to the shot's colour and keeps the base alpha: base
        // 0.2 and shot 1.0 give 0.2 + 0.8 * 0.55 = 0.64.
        const Color tint{base.r + (projectileColor.r - base.r) * 0.55f, base.g + (projectileColor.g - base.g) * 0.55f,
                         base.b + (projectileColor.b - base.b) * 0.55f, base.a};
        // The end scale is passed as both peak and end, so the ring grows until the peak time and
        // then holds its size while it goes on fading.
        CreateGeneratedHitImpactImage(ImpactUse::Pulse, layer, pulseSprite, P, shots.generatedHitImpactPulseSize * k,
                                      tint, tint.WithAlpha(0), {0, 0}, shots.generatedHitImpactPulseLifetime,
                                      shots.generatedHitImpactPulseStartScale, shots.generatedHitImpactPulseEndScale,
                                      shots.generatedHitImpactPulseEndScale, 0, true);
    }
    if (sparkSprite) {
        const int n = std::max(1, shots.generatedHitImpactSparkCount);
        const Color base = shots.generatedHitImpactSparkColor;
        // Mixes 40% toward the shot, then keeps only 35% of the remaining distance to white. Base
        // 0.5 and shot 1.0 mix to 0.7, and 1 - 0.35 * 0.3 gives 0.895, so sparks stay pale
        // whatever the shot's colour.
        const auto whiten = [](float b, float shot) {
            const float mix = b + (shot - b) * 0.4f;
            return 1 - 0.35f * (1 - mix);
        };
        const Color tint{whiten(base.r, projectileColor.r), whiten(base.g, projectileColor.g),
                         whiten(base.b, projectileColor.b), base.a};
        // The angles are divided by the requested count, not by what fits, so a fan cut short by
        // the cap leaves the remaining directions empty.
        for (int i = 0; i < n && !full(); ++i) {
            // Three draws per spark, always in this order.
            const float jitter = visualRandom.Range(-18.f, 18.f);
            const float speed =
                visualRandom.Range(shots.generatedHitImpactSparkMinSpeed, shots.generatedHitImpactSparkMaxSpeed);
            const float sizeFactor = visualRandom.Range(0.75f, 1.2f);
            // Spreads the sparks evenly around the circle before jitter: with 8 sparks the step is
            // 45 degrees, so spark 2 lands between 72 and 108 degrees.
            const float theta = static_cast<float>(i) * 360.f / static_cast<float>(n) + jitter;
            const Vector2 direction{std::cos(theta * kDegToRad), std::sin(theta * kDegToRad)};
            // The same angle sets both the flight direction and the image's rotation, so the
            // sprite's local x axis points along its path. With the start scale also given as the
            // peak, a spark keeps its size until the peak time and then shrinks to nothing.
            CreateGeneratedHitImpactImage(ImpactUse::Spark, layer, sparkSprite, P,
                                          shots.generatedHitImpactSparkSize * (k * sizeFactor), tint,
                                          tint.WithAlpha(0), direction * speed, shots.generatedHitImpactSparkLifetime,
                                          shots.generatedHitImpactSparkStartScale,
                                          shots.generatedHitImpactSparkStartScale, 0, theta, true);
        }
    }
}

// Totals the stacks of all uses, because the pool limit in RetireGeneratedHitImpactObject is
// shared between them rather than set per use.
int BattleVisualsController::GeneratedHitImpactPoolCount() const {
    size_t n = 0;
    for (const auto& stack : shots.generatedHitImpactImagePool) n += stack.size();
    return static_cast<int>(n);
}

Engine::Image* BattleVisualsController::GetGeneratedHitImpactImageInstance(RectTransform* layer, ImpactUse use) {
    // Objects are kept per use, so a reused one keeps its name (renaming would allocate); when
    // none of this use is left a new one is made, and the three stacks settle at the mix of a
    // burst.
    Engine::GameObject* found = nullptr;
    auto& stack = shots.generatedHitImpactImagePool[static_cast<int>(use)];
    // Entries whose object no longer exists are popped and skipped, so the loop ends with a usable
    // object or an empty stack.
    while (!stack.empty() && !found) {
        found = stack.back().get();
        stack.pop_back();
    }
    if (!found) {
        found = Engine::GameObject::CreateWith<RectTransform>("Generated Enemy Impact", layer);
        // Inactive from the start, so nothing is drawn before CreateGeneratedHitImpactImage has
        // given the image its sprite, colour and place.
        found->SetActive(false);
        found->AddComponent<Engine::Image>();
        found->SetName(ImpactName(use));
    }
    // A pooled object may still hang under the layer of an earlier burst, so the parent is set
    // again on each use.
    found->transform()->SetParent(layer, false);
    return found->GetComponent<Engine::Image>();
}

void BattleVisualsController::CreateGeneratedHitImpactImage(ImpactUse use, RectTransform* layer,
                                                            const std::shared_ptr<Engine::Sprite>& sprite,
                                                            Vector2 position, Vector2 size, Color startColor,
                                                            Color endColor, Vector2 velocity, float lifetime,
                                                            float startScale, float peakScale, float endScale,
                                                            float rotationDegrees, bool useAdditiveMaterial) {
    auto& live = shots.generatedHitImpactImages;
    if (!sprite || !layer) return;
    // Repeated here because SpawnHitImpactParticles does not test between flash and pulse: if the
    // flash takes the last slot, the pulse stops at this line. It comes before an object is
    // fetched, so none is taken from the pool and then lost.
    if (live.size() >= static_cast<size_t>(std::max(1, shots.maxActiveGeneratedHitImpactImages))) return;
    Engine::Image* image = GetGeneratedHitImpactImageInstance(layer, use);
    if (!image) return;
    auto* rect = image->rectTransform();
    // Reused images still carry the size, rotation, scale and colour of their last burst, so
    // everything that varies is written again below.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition3D({position.x, position.y, shots.hitImpactParticleLocalZ});
    rect->SetLocalEulerAngles({0, 0, rotationDegrees});
    // The floored value is both shown now and stored in the state, so the animation starts from
    // the scale already on screen.
    const float s0 = std::max(0.01f, startScale);
    rect->SetLocalScale({s0, s0, s0});
    // Puts the newest image last in the layer, so within a burst the pulse is drawn over the flash
    // and the sparks over both.
    rect->SetAsLastSibling();
    image->sprite = sprite;
    image->SetColor(startColor);
    image->SetMaterial(useAdditiveMaterial ? GetProjectileRenderMaterial() : nullptr);
    image->preserveAspect = true;
    image->raycastTarget = false;
    // Activated only after the setup above, so a reused image never appears with its old look.
    image->gameObject()->SetActive(true);

    GeneratedHitImpactImageState state;
    state.SceneObject = image->gameObject();
    state.Image = image;
    state.Rect = rect;
    state.StartPosition = position;
    state.Velocity = velocity;
    state.StartColor = startColor;
    state.EndColor = endColor;
    state.StartScale = s0;
    state.PeakScale = std::max(0.01f, peakScale);
    state.EndScale = std::max(0.f, endScale);
    // The lifetime floor protects the division by Lifetime in UpdateGeneratedHitImpactImages: a
    // setting of 0 becomes 0.02 seconds. The end scale above may be exactly 0, which lets an image
    // shrink away completely.
    state.Lifetime = std::max(0.02f, lifetime);
    live.push_back(std::move(state));
}

// Deactivates a burst object and keeps it while the pool has room, else destroys it.
void BattleVisualsController::RetireGeneratedHitImpactObject(Engine::GameObject* go) {
    if (!go) return;
    go->SetActive(false);
    // One limit for all uses together. If the setting is zero or negative the cap is 0, and each
    // retired object is destroyed instead of kept.
    const int cap = std::max(0, shots.hitImpactParticleMaxPool * GeneratedHitImpactPoolMultiplier);
    if (GeneratedHitImpactPoolCount() >= cap) {
        Engine::Object::Destroy(go);
        return;
    }
    const std::string& name = go->name();
    // The use is recovered from the name given at creation, and a name that is neither flash nor
    // pulse counts as spark. These indices must match the ImpactUse values that
    // GetGeneratedHitImpactImageInstance uses to pick a stack.
    const int use = name == ImpactName(ImpactUse::Flash) ? 0 : name == ImpactName(ImpactUse::Pulse) ? 1 : 2;
    // Sized for the whole cap at once, so a new peak of pooled bursts never grows the list mid-battle.
    auto& pool = shots.generatedHitImpactImagePool[use];
    if (pool.capacity() < static_cast<size_t>(cap)) pool.reserve(static_cast<size_t>(cap));
    pool.emplace_back(go);
}

void BattleVisualsController::UpdateGeneratedHitImpactImages() {
    auto& live = shots.generatedHitImpactImages;
    const float dt = static_cast<float>(Engine::Time::deltaTime);
    // Walks backwards so that erasing entry i moves only entries already handled.
    for (size_t i = live.size(); i-- > 0;) {
        GeneratedHitImpactImageState& s = live[i];
        Engine::Image* image = s.Image.get();
        RectTransform* rect = s.Rect.get();
        // If the object or one of its components was destroyed elsewhere, there is nothing left to
        // animate or pool, so only the entry is dropped.
        if (!s.SceneObject || !image || !rect) {
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        s.Age += dt;
        const float t = std::clamp(s.Age / s.Lifetime, 0.f, 1.f);
        // Worked out from the start position and total age rather than added up per frame: a
        // velocity of 100 at age 0.2 is 20 units from the start.
        const Vector2 p = s.StartPosition + s.Velocity * s.Age;
        // The depth set at creation is read back and kept, since the state stores only a flat
        // position.
        rect->SetAnchoredPosition3D({p.x, p.y, rect->anchoredPosition3D().z});
        // Two eased stretches joined at the peak time. Halfway to the peak the ease gives 0.5, so
        // a start of 0.4 and a peak of 1.2 show 0.8; after the peak the same curve leads on to the
        // end scale.
        float scale = t < GeneratedHitImpactPeakTime
                          ? s.StartScale + (s.PeakScale - s.StartScale) * SmoothStep01(t / GeneratedHitImpactPeakTime)
                          : s.PeakScale + (s.EndScale - s.PeakScale) *
                                              SmoothStep01((t - GeneratedHitImpactPeakTime) / (1 - GeneratedHitImpactPeakTime));
        scale = std::max(0.f, scale);
        rect->SetLocalScale({scale, scale, scale});
        // Colour eases over the whole lifetime, independent of the two scale stretches.
        image->SetColor(Color::LerpUnclamped(s.StartColor, s.EndColor, SmoothStep01(t)));
        if (t >= 1) {
            // The pointer is copied out before the erase because s refers into the list and is no
            // longer valid afterwards.
            Engine::GameObject* go = s.SceneObject.get();
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
            RetireGeneratedHitImpactObject(go);
        }
    }
}

// Ends all live bursts at once. With destroyPooled false their objects go back to the pool as far
// as the cap allows; with true both the live and the pooled objects are destroyed.
void BattleVisualsController::ClearGeneratedHitImpactImages(bool destroyPooled) {
    auto& live = shots.generatedHitImpactImages;
    for (size_t i = live.size(); i-- > 0;) {
        Engine::GameObject* go = live[i].SceneObject.get();
        if (!go) continue;
        if (destroyPooled) {
            go->SetActive(false);
            Engine::Object::Destroy(go);
        } else {
            RetireGeneratedHitImpactObject(go);
        }
    }
    // Cleared in one step after the loop, which is possible because retiring an object does not
    // touch this list.
    live.clear();
    if (!destroyPooled) return;
    for (auto& stack : shots.generatedHitImpactImagePool) {
        for (auto& ref : stack)
            if (auto* go = ref.get()) Engine::Object::Destroy(go);
        stack.clear();
    }
}

// ---- the particle-template path (prepared only; nothing in the game makes instances) --------------

void BattleVisualsController::PrepareHitImpactParticleTemplate() {
    auto* templ = shots.hitImpactParticleTemplate.get();
    if (!templ) return;
    // Emitters are stopped and emptied before the template is activated, so no leftover particles
    // are on show when it becomes active.
    for (auto* emitter : templ->GetComponentsInChildren<Engine::UIParticleEmitter>(true)) {
        emitter->Stop(true);
        emitter->Clear(true);
    }
    templ->SetActive(true);
}

namespace {
// Emitter handles may have gone empty, so each one is checked. Stopping comes before clearing so
// that no new particles follow the ones removed.
void StopInstance(HitImpactParticleState& p) {
    for (auto& ref : p.Emitters)
        if (auto* emitter = ref.get()) {
            emitter->Stop(true);
            emitter->Clear(true);
        }
}
}  // namespace

void BattleVisualsController::UpdateHitImpactParticles() {
    auto& live = shots.hitImpactParticles;
    const float dt = static_cast<float>(Engine::Time::deltaTime);
    for (size_t i = live.size(); i-- > 0;) {
        HitImpactParticleState& p = live[i];
        p.Age += dt;
        // An instance is left alone until its age reaches its lifetime; after that it is silenced
        // and pooled or destroyed in the same pass.
        if (p.Age < p.Lifetime) continue;
        StopInstance(p);
        if (auto* go = p.SceneObject.get()) {
            go->SetActive(false);
            // The floor of 0 makes a negative pool size behave like no pool, so finished instances
            // are destroyed.
            if (static_cast<int>(shots.hitImpactParticlePool.size()) < std::max(0, shots.hitImpactParticleMaxPool))
                shots.hitImpactParticlePool.emplace_back(go);
            else
                Engine::Object::Destroy(go);
        }
        live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Emitters are stopped even when the scene object is already gone. With destroyPooled false,
// instances fill the pool up to its limit and the rest are destroyed; with true nothing is kept.
void BattleVisualsController::ClearHitImpactParticles(bool destroyPooled) {
    for (auto& p : shots.hitImpactParticles) {
        StopInstance(p);
        auto* go = p.SceneObject.get();
        if (!go) continue;
        go->SetActive(false);
        if (!destroyPooled &&
            static_cast<int>(shots.hitImpactParticlePool.size()) < std::max(0, shots.hitImpactParticleMaxPool))
            shots.hitImpactParticlePool.emplace_back(go);
        else
            Engine::Object::Destroy(go);
    }
    shots.hitImpactParticles.clear();
    if (!destroyPooled) return;
    for (auto& ref : shots.hitImpactParticlePool)
        if (auto* go = ref.get()) Engine::Object::Destroy(go);
    shots.hitImpactParticlePool.clear();
}

// Clears both kinds of impact, the template instances and the generated images, under the same
// choice between pooling and destroying.
void BattleVisualsController::StopHitImpacts(bool destroyPooled) {
    ClearHitImpactParticles(destroyPooled);
    ClearGeneratedHitImpactImages(destroyPooled);
}

}  // namespace Quillfen::UI
