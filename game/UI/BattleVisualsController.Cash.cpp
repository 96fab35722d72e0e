// Cash notes: a kill sends a fan of banknotes up out of the enemy; they fall back under gravity,
// bounce once on the enemy's ground line, spin, shrink and fade. A boss drops single notes from
// alternating edges. The notes live in the world effects layer, so they scroll with the world;
// their objects are pooled.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/Time.h"
#include "game/UI/BattleVisualsController.h"

namespace Quillfen::UI {

using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

namespace {
// Limits one call of SpawnCashParticles; the limit on live notes is applied separately.
constexpr int kMaxCashParticlesPerBurst = 24;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Turns the rect on from its present rotation, so the argument is this frame's step and not a
// final angle.
void RotateAboutZ(RectTransform* rect, float degrees) {
    rect->SetLocalRotation(rect->localRotation() * Engine::Quaternion::Euler(0, 0, degrees));
}
}  // namespace

bool BattleVisualsController::HasCashParticleSprite() const {
    if (effects.cashParticleSprite) return true;
    for (const auto& sprite : effects.cashParticleVariantSprites)
        if (sprite) return true;
    return !runtimeCashParticleSprites.empty();
}

// Set variants come first, then the single sprite, then the runtime list, and last the single
// runtime sprite, which may be null. Any index works because it wraps around the chosen list.
std::shared_ptr<Engine::Sprite> BattleVisualsController::GetCashParticleSprite(int index) const {
    // Widened before negating, since the lowest int has no positive counterpart in 32 bits.
    const size_t i = static_cast<size_t>(index < 0 ? -static_cast<int64_t>(index) : index);
    const auto& variants = effects.cashParticleVariantSprites;
    const size_t set = static_cast<size_t>(
        std::count_if(variants.begin(), variants.end(), [](const auto& s) { return s != nullptr; }));
    if (set > 0) {
        // Counts down over the set variants only. With {A, empty, B} and index 3, set is 2 and
        // wanted starts at 1: A lowers it to 0, the empty slot is skipped, and B is returned.
        size_t wanted = i % set;
        for (const auto& sprite : variants) {
            if (!sprite) continue;
            if (wanted-- == 0) return sprite;
        }
    }
    if (effects.cashParticleSprite) return effects.cashParticleSprite;
    if (!runtimeCashParticleSprites.empty()) return runtimeCashParticleSprites[i % runtimeCashParticleSprites.size()];
    return runtimeCashParticleSprite;
}

// The result is in the effects layer's local space, measured from its pivot; SpawnCashParticles
// converts it to a centre-based position.
Vector2 BattleVisualsController::GetCashParticleOrigin(const TreePtr& entry) const {
    RectTransform* layer = worldFxLayer.get();
    if (!entry || !layer) return {0, 0};
    const auto inLayer = [layer](const Vector3& world) {
        const Vector3 local = layer->InverseTransformPoint(world);
        return Vector2{local.x, local.y};
    };
    if (entry->TreeType == Data::StageTreeType::Boss && entry->Rect) {
        // The edge of the boss's visible area, at half its visible height.
        const Engine::Rect& vb = entry->VisibleBounds;
        const float xFraction = entry->BossCashParticleSide < 0 ? vb.xMin() : vb.xMax();
        const float yFraction = vb.yMin() + vb.height * 0.5f;
        // VisibleBounds holds fractions of the rendered size, so subtracting 0.5 measures from the
        // middle: an xMax of 0.9 on a 380 wide boss gives 152 to the right. This relies on the
        // boss rect's pivot being at its centre.
        const Vector3 local{(xFraction - 0.5f) * entry->RenderedSize.x, (yFraction - 0.5f) * entry->RenderedSize.y, 0};
        return inLayer(entry->Rect->TransformPoint(local));
    }
    // The shadow marks where the enemy touches the ground, so it is preferred to the body's
    // position.
    if (RectTransform* shadow = entry->ShadowRect.get()) return inLayer(shadow->position());
    if (RectTransform* body = entry->Rect.get()) return inLayer(body->position());
    return {0, 0};
}

// May create fewer notes than requested, or none. The request is first held to the burst limit and
// then to the room left under the live limit.
void BattleVisualsController::SpawnCashParticles(const TreePtr& entry, int requestedCount) {
    if (!entry || !effects.showCashParticles || !entry->Rect || SkipsPixelOnlyWork()) return;
    RectTransform* layer = worldFxLayer.get();
    if (!layer) return;
    EnsureFallbackSprite();
    if (!HasCashParticleSprite()) return;

    auto& notes = effects.cashParticles;
    const int cap = std::max(1, effects.maxActiveCashParticles);
    int count = std::clamp(requestedCount, 0, kMaxCashParticlesPerBurst);
    // Live notes are not evicted to make room: with a cap of 40 and 35 in flight, a request for 10
    // yields 5.
    count = std::min(count, std::max(0, cap - static_cast<int>(notes.size())));
    if (count < 1) return;

    const bool boss = entry->TreeType == Data::StageTreeType::Boss;
    const Vector2 offset = boss ? effects.bossCashParticleSpawnOffset : effects.cashParticleSpawnOffset;
    // The notes are placed by anchored position, which counts from the layer's centre rather than
    // from its pivot.
    const Vector2 origin = GetCashParticleOrigin(entry) - layer->rect().center();
    // Serves as both the launch height and the landing line. The vertical jitter is never
    // negative, so no note starts below the line it lands on.
    const float groundY = origin.y + offset.y;
    const Vector2 size{std::max(4.0f, effects.cashParticleSize.x), std::max(4.0f, effects.cashParticleSize.y)};
    // Keeps the speed range ordered and free of negatives; a minimum of 300 with a maximum of 200
    // gives 200 for both ends.
    const float low = std::max(0.0f, std::min(effects.cashParticleMinSpeed, effects.cashParticleMaxSpeed));
    const float high = std::max(effects.cashParticleMaxSpeed, low);
    if (notes.capacity() < static_cast<size_t>(cap)) notes.reserve(static_cast<size_t>(cap));

    for (int i = 0; i < count; ++i) {
        CashParticleState note;
        // Pops pooled notes until one still has both its image and its rect; entries that lost
        // either are dropped. If none is left, the note stays empty and a new object is built
        // below.
        while (!effects.freeCashParticles.empty() && !note.Image) {
            note = std::move(effects.freeCashParticles.back());
            effects.freeCashParticles.pop_back();
            if (!note.Image || !note.Rect) note = {};
        }
        if (!note.Image) {
            auto* go = Engine::GameObject::CreateWith<RectTransform>("Cash Particle", layer);
            note.Rect = static_cast<RectTransform*>(go->transform());
            note.Image = go->AddComponent<Engine::Image>();
            note.FadeGroup = GetOrAddFadeGroup(go);
        }
        RectTransform* rect = note.Rect.get();
        Engine::Image* image = note.Image.get();
        // A pooled note may have been made under an earlier effects layer.
        if (rect->parent() != layer) rect->SetParent(layer, false);
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta(size);

        // The draws come in this order for every note.
        const float jitterX = visualRandom.Range(-24.0f, 24.0f);
        const float jitterY = visualRandom.Range(0.0f, 10.0f);
        rect->SetAnchoredPosition({origin.x + offset.x + jitterX, groundY + jitterY});
        const float k = visualRandom.Range(0.92f, 1.18f);
        const float sx = visualRandom.Range(0.9f, 1.15f);
        const float sy = visualRandom.Range(0.86f, 1.08f);
        // A shared factor times a separate one per axis varies both size and proportions: x ends
        // up between about 0.83 and 1.36, y between about 0.79 and 1.27.
        const Vector3 scale{k * sx, k * sy, 1};
        rect->SetLocalScale(scale);
        rect->SetLocalRotation(Engine::Quaternion::Euler(0, 0, visualRandom.Range(-25.0f, 25.0f)));

        image->sprite = GetCashParticleSprite(i);
        image->SetColor(Engine::Color::white);
        image->preserveAspect = true;
        image->raycastTarget = false;
        image->SetVerticesDirty();
        rect->SetAsLastSibling();
        // A reused note was retired fully faded and inactive, so both states have to be restored.
        if (auto* group = note.FadeGroup.get()) group->alpha = 1;
        image->gameObject()->SetActive(true);

        // Spread across the burst from the right (18 degrees) to the left (162 degrees).
        const float d = count == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(count - 1);
        // With five notes, the second has d = 0.25 and heads for 54 degrees, give or take 13. A
        // lone note uses d = 0.5 and goes roughly straight up.
        const float angle = (18.0f + 144.0f * Clamp01(d) + visualRandom.Range(-13.0f, 13.0f)) *
                            std::numbers::pi_v<float> / 180.0f;
        const float speed = visualRandom.Range(low, high);
        note.Velocity = {speed * std::cos(angle), speed * std::sin(angle)};
        const float spin = effects.cashParticleSpinDegreesPerSecond;
        note.Spin = visualRandom.Range(-spin, spin);
        note.StartScale = scale;
        // Zero marks a note that has not landed; UpdateCashParticles then scales from StartScale.
        note.LandedScale = {0, 0, 0};
        note.GroundY = groundY;
        note.Age = 0;
        note.LandedAge = 0;
        note.Lifetime = std::max(effects.cashParticleLifetime, 0.05f);
        note.HasLanded = false;
        notes.push_back(std::move(note));
    }
}

// Moves each note through flight, landing, then bounce and shrink, and finally back to the free
// list. Lifetime only decides when an airborne note is forced down; what retires a note is the
// shrink time counted from its landing.
void BattleVisualsController::UpdateCashParticles() {
    auto& notes = effects.cashParticles;
    const float dt = static_cast<float>(Engine::Time::deltaTime);
    const float bounceSeconds = std::max(effects.cashParticleBounceDurationSeconds, 0.01f);
    const float bounceHeight = std::max(0.0f, effects.cashParticleBounceHeightPixels);
    const float shrinkSeconds = std::max(effects.cashParticleGroundShrinkSeconds, 0.05f);
    // Settings below 0.9 act as 0.9, so a note has at least nine tenths of its lifetime to come
    // down by itself.
    const float setDownAt = std::max(Clamp01(effects.cashParticleShrinkStart), 0.9f);
    // Runs from the back so that erasing an entry does not shift any note still to be visited.
    for (size_t i = notes.size(); i-- > 0;) {
        CashParticleState& n = notes[i];
        RectTransform* rect = n.Rect.get();
        if (!n.Image || !rect) {
            notes.erase(notes.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Saves the scale at touchdown as the fixed base for shrinking, and restarts the landed
        // clock that drives both bounce and shrink.
        const auto land = [&] {
            n.HasLanded = true;
            n.LandedAge = 0;
            n.LandedScale = rect->localScale();
            n.Velocity = {0, 0};
        };
        n.Age += dt;
        const float t = n.Lifetime <= 0 ? 1.0f : Clamp01(n.Age / n.Lifetime);
        Vector2 p = rect->anchoredPosition();
        if (n.HasLanded) {
            n.LandedAge += dt;
            const float b = Clamp01(n.LandedAge / bounceSeconds);
            // Half a sine wave: up from the ground line, at full bounce height midway, and back
            // down. Once b reaches 1 the note rests on the line.
            p.y = n.GroundY + std::sin(std::numbers::pi_v<float> * b) * bounceHeight;
            rect->SetAnchoredPosition(p);
            RotateAboutZ(rect, n.Spin * 0.12f * dt);
        } else {
            // Gravity is added with its own sign, so a negative setting is what pulls notes down.
            // Velocity changes before position, so the new speed already counts in this frame.
            n.Velocity.y += effects.cashParticleGravity * dt;
            const float nextY = p.y + n.Velocity.y * dt;
            // Read before land() clears the velocity, so the landing frame still gets its sideways
            // movement.
            const float vx = n.Velocity.x;
            // The velocity test keeps a rising note from being landed at the line it was launched
            // from.
            if (nextY <= n.GroundY && n.Velocity.y <= 0) {
                land();
                p.y = n.GroundY;
            } else {
                p.y = nextY;
            }
            p.x += vx * dt;
            rect->SetAnchoredPosition(p);
            RotateAboutZ(rect, n.Spin * dt);
            if (!n.HasLanded && t >= setDownAt) {
                // Late in its life a note still in the air is put on the ground line.
                rect->SetAnchoredPosition({p.x, n.GroundY});
                land();
            }
        }
        const float s = n.HasLanded ? Clamp01(n.LandedAge / shrinkSeconds) : 0.0f;
        // Smoothstep turned upside down, easing at both ends: k is 1 at s = 0, about 0.84 at 0.25,
        // 0.5 at 0.5 and 0 at 1.
        const float k = 1 - (3 * s * s - 2 * s * s * s);
        const Vector3 base = n.LandedScale == Vector3{0, 0, 0} ? n.StartScale : n.LandedScale;
        // Always scaled from the stored base; multiplying the current scale would compound the
        // shrink from frame to frame.
        rect->SetLocalScale(base * k);
        if (auto* group = n.FadeGroup.get()) group->alpha = k;
        if (n.HasLanded && s >= 1) {
            n.Image->gameObject()->SetActive(false);
            // The note is moved to the free list before its slot is erased, because n refers to
            // that slot. SpawnCashParticles takes it from there.
            effects.freeCashParticles.push_back(std::move(n));
            notes.erase(notes.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

}  // namespace Quillfen::UI
