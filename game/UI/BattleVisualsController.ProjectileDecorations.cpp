// What travels with a shot (streak, core glow, blast ring, exhaust flame and glow) and what it
// leaves behind (trail dots, sparks, smoke puffs); the three pools and the additive material.
#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/Core/Time.h"
#include "engine/Render/Shader.h"
#include "game/UI/BattleVisualsController.h"

namespace Quillfen::UI {

using Engine::Color;
using Engine::RectTransform;
using Engine::Vector2;
using Kind = BattleShotsState::Kind;

namespace {
// Keeps up to five images in step with a flying shot and fills a shared list of short-lived images
// behind it. FillProjectileDecorationSettings copies the settings into the shot's state first,
// because CreateProjectileDecorations and the Update methods read them from there. Each Update
// method then places its image from the body's current position and rotation and restores the
// sibling order, while SpawnProjectileTrailImages adds smoke, dots and sparks on age timers.
// UpdateProjectileTrailImages ages that list on its own, so trail images can outlast the shot.
// DestroyProjectileGlow hands the attached images back for reuse.
constexpr float kPi = 3.14159265358979f;

// The shot's direction; `degenerate` when start and end (almost) meet.
Vector2 PathDirection(const ProjectileVisualState& s, Vector2 degenerate) {
    const Vector2 v = s.EndPosition - s.StartPosition;
    // Compares the squared length, so paths up to 0.1 long take the caller's fallback. From (0,0)
    // to (0.05,0) the square is 0.0025 and `degenerate` comes back; from (0,0) to (0,10) the
    // result is (0,1).
    if (v.x * v.x + v.y * v.y <= 0.01f) return degenerate;
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length <= 0.00001f ? Vector2{0, 0} : v / length;
}

// Null once the shot's image is gone; the helpers below then do nothing or fall back to 0.
Engine::Transform* BodyTransform(const ProjectileVisualState& s) {
    auto* image = s.Image.get();
    return image ? image->transform() : nullptr;
}
// Later siblings draw over earlier ones, so this puts the shot's body above everything else in its
// layer. It has to follow any step that moves a decoration to the end.
void BodyToLast(const ProjectileVisualState& s) {
    if (auto* t = BodyTransform(s)) t->SetAsLastSibling();
}
void ToFirst(const Engine::Ref<Engine::RectTransform>& r) {
    if (auto* t = r.get()) t->SetAsFirstSibling();
}
void ToLast(const Engine::Ref<Engine::RectTransform>& r) {
    if (auto* t = r.get()) t->SetAsLastSibling();
}
// Reads the angle the body really has, so decorations turn with it even when it differs from the
// straight line between start and end.
float BodyRotation(const ProjectileVisualState& s) {
    auto* t = BodyTransform(s);
    return t ? t->localEulerAngles().z : 0.f;
}
}  // namespace

// ---- material ----------------------------------------------------------------------------------

const std::shared_ptr<Engine::Material>& BattleVisualsController::GetProjectileRenderMaterial() {
    // The method returns a reference, so even the "no material" answer needs an object that
    // outlives the call.
    static const std::shared_ptr<Engine::Material> none;
    if (!shots.useProjectileAdditiveMaterial) return none;
    // A material set in the configuration wins, and the runtime one is then never built.
    if (shots.projectileAdditiveMaterial) return shots.projectileAdditiveMaterial;
    if (!shots.runtimeProjectileAdditiveMaterial) {
        // Tries the resource path first and then a lookup by shader name. The material made from
        // the result is kept, so this search runs once per material and not once per image.
        auto shader = Engine::Resources::Load<Engine::Shader>("Shaders/UIAdditive");
        if (!shader) shader = Engine::Shader::Find("Quillfen/UI/Additive");
        if (!shader) return none;  // tried again on the next call
        shots.runtimeProjectileAdditiveMaterial = std::make_shared<Engine::Material>(shader);
        shots.runtimeProjectileAdditiveMaterial->name = "Runtime Projectile Additive Material";
    }
    return shots.runtimeProjectileAdditiveMaterial;
}

const std::shared_ptr<Engine::Material>& BattleVisualsController::GetProjectileParticleMaterial(bool useAdditive) {
    static const std::shared_ptr<Engine::Material> none;
    // False gives the empty pointer, which leaves the image without the additive material.
    return useAdditive ? GetProjectileRenderMaterial() : none;
}

// Drops only the reference held here. The next GetProjectileRenderMaterial call that needs a
// runtime material builds a new one.
void BattleVisualsController::DestroyRuntimeProjectileMaterial() { shots.runtimeProjectileAdditiveMaterial.reset(); }

// ---- pools ---------------------------------------------------------------------------------------

Engine::Image* BattleVisualsController::TakePooledImage(std::vector<Engine::Ref<Engine::GameObject>>& pool,
                                                        const char* name, RectTransform* layer) {
    Engine::Image* image = nullptr;
    // Pool entries can point at objects destroyed in the meantime. Those are popped and skipped
    // until a living one with an Image turns up or the pool runs dry.
    while (!pool.empty() && !image) {
        Engine::GameObject* go = pool.back().get();
        pool.pop_back();
        if (go) image = go->GetComponent<Engine::Image>();
    }
    if (!image) image = NewShotImageObject(name);
    // A reused object still carries the layout of its last use. With anchors and pivot centred, an
    // anchored position is the distance from the layer's centre to the image's centre, which the
    // placement code below relies on.
    auto* rect = image->rectTransform();
    rect->SetParent(layer, false);
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    // The exhaust flicker leaves a stretched y scale behind, and Place does not touch scale, so a
    // reused flame would start out distorted without this.
    rect->SetLocalScale({1, 1, 1});
    // A reused object is still inactive here, because ReleasePooledObject switched it off; the
    // caller activates it once it is set up.
    return image;
}

void BattleVisualsController::ReleasePooledObject(std::vector<Engine::Ref<Engine::GameObject>>& pool, size_t limit,
                                                  Engine::GameObject* go) {
    if (!go) return;
    // Hidden and moved out of the projectile layer, so idle objects are not drawn and take no part
    // in the sibling order there.
    go->SetActive(false);
    go->transform()->SetParent(transform(), false);
    // A full pool destroys the surplus object, so after a busy moment the idle objects shrink back
    // to the limit.
    if (pool.size() >= limit) {
        Engine::Object::Destroy(go);
        return;
    }
    // Sized for the limit at once, so a new peak never grows the list mid-battle.
    if (pool.capacity() < limit) pool.reserve(limit);
    pool.emplace_back(go);
}

Engine::Image* BattleVisualsController::GetProjectileStreakInstance(RectTransform* layer) {
    return TakePooledImage(shots.projectileStreakPool, "Projectile Streak", layer);
}
Engine::Image* BattleVisualsController::GetMissileExhaustInstance(RectTransform* layer) {
    return TakePooledImage(shots.missileExhaustPool, "Missile Exhaust Flame", layer);
}
Engine::Image* BattleVisualsController::GetMissileSmokePuffInstance(RectTransform* layer) {
    return TakePooledImage(shots.missileSmokePuffPool, "Missile Smoke Puff", layer);
}
void BattleVisualsController::ReleaseMissileExhaust(Engine::GameObject* go) {
    ReleasePooledObject(shots.missileExhaustPool, MissileExhaustPoolLimit, go);
}
void BattleVisualsController::ReleaseMissileSmokePuff(Engine::GameObject* go) {
    ReleasePooledObject(shots.missileSmokePuffPool, MissileSmokePuffPoolLimit, go);
}

namespace {
void DestroyAll(std::vector<Engine::Ref<Engine::GameObject>>& pool) {
    // Objects already destroyed elsewhere read as null and are skipped; their entries still go
    // with the clear.
    for (auto& ref : pool)
        if (auto* go = ref.get()) Engine::Object::Destroy(go);
    pool.clear();
}
}  // namespace

void BattleVisualsController::ClearProjectileStreakPool() { DestroyAll(shots.projectileStreakPool); }
void BattleVisualsController::ClearMissileExhaustPool() { DestroyAll(shots.missileExhaustPool); }
void BattleVisualsController::ClearMissileSmokePuffPool() { DestroyAll(shots.missileSmokePuffPool); }

void BattleVisualsController::ClearRecycledShotObjects() {
    for (auto& stack : shots.recycled) DestroyAll(stack);
    shots.recycledShots.clear();
}

// ---- creation ------------------------------------------------------------------------------------

void BattleVisualsController::FillProjectileDecorationSettings(ProjectileVisualState& s,
                                                               const ProjectileVisualConfig& r) {
    // From here to the end, every value the per-frame code needs is copied or worked out once, so
    // the Update and Spawn methods read the shot's state and not the configuration.
    s.BlastEnergyRingSize = r.BlastEnergyRingSize;
    s.BlastEnergyRingColor = r.BlastEnergyRingColor;
    s.BlastEnergyRingRotationSpeed = r.BlastEnergyRingRotationSpeed;
    s.BlastEnergyRingPulseMinScale = r.BlastEnergyRingPulseMinScale;
    s.BlastEnergyRingPulseMaxScale = r.BlastEnergyRingPulseMaxScale;
    s.MissileExhaustSize = r.MissileExhaustSize;
    s.MissileExhaustBackOffset = r.MissileExhaustBackOffset;
    s.MissileExhaustColor = r.MissileExhaustColor;
    s.MissileExhaustAlpha = r.MissileExhaustAlpha;
    s.MissileExhaustFlickerMinScale = r.MissileExhaustFlickerMinScale;
    s.MissileExhaustFlickerMaxScale = r.MissileExhaustFlickerMaxScale;
    s.MissileExhaustFlickerSpeed = r.MissileExhaustFlickerSpeed;
    s.MissileExhaustGlowSize = r.MissileExhaustGlowSize;
    s.MissileExhaustGlowBackOffset = r.MissileExhaustGlowBackOffset;
    s.MissileExhaustGlowColor = r.MissileExhaustGlowColor;
    // The ShouldShow and Get helpers settle the final value here, so later code tests plain flags
    // and sizes without repeating their rules.
    s.ShowMissileSmoke = ShouldShowMissileSmoke(&r);
    s.MissileSmokeSprite = r.MissileSmokeSprite;
    s.MissileSmokeStartSize = r.MissileSmokeStartSize;
    s.MissileSmokeEndSize = r.MissileSmokeEndSize;
    s.MissileSmokeLifetime = r.MissileSmokeLifetime;
    s.MissileSmokeSpawnInterval = r.MissileSmokeSpawnInterval;
    s.MissileSmokeInitialBurstCount = r.MissileSmokeInitialBurstCount;
    s.MissileSmokeMaxPuffs = r.MissileSmokeMaxPuffs;
    s.MissileSmokeStartColor = r.MissileSmokeStartColor;
    s.MissileSmokeEndColor = r.MissileSmokeEndColor;
    s.MissileSmokeBackOffset = r.MissileSmokeBackOffset;
    s.MissileSmokeDriftPixels = r.MissileSmokeDriftPixels;
    s.UseProjectileStreak = r.UseProjectileStreak;
    // Only missiles draw the streak over the body. CreateProjectileDecorations already reads this
    // flag, so it must be filled in before that call.
    s.RenderStreakAboveProjectile = r.FiringType == Data::GunFiringType::Missile;
    s.StreakColor = GetProjectileStreakColor(&r);
    s.StreakAlpha = GetProjectileStreakAlpha(&r);
    s.StreakSize = GetProjectileStreakSize(&r);
    s.StreakBackOffset = GetProjectileStreakBackOffset(&r);
    s.CoreGlowSize = GetProjectileCoreGlowSize(&r);
    s.CoreGlowColor = GetProjectileCoreGlowColor(&r);
    s.UseAdditiveParticles = r.UseAdditiveParticles;
    s.ShowTrailDots = ShouldShowProjectileTrailDots(&r);
    s.TrailDotSprite = GetProjectileTrailDotSprite(&r);
    s.TrailDotSize = GetProjectileTrailDotSize(&r);
    s.TrailDotLifetime = GetProjectileTrailDotLifetime(&r);
    s.TrailDotSpawnInterval = GetProjectileTrailDotSpawnInterval(&r);
    s.TrailDotStartColor = GetProjectileTrailDotStartColor(&r);
    s.TrailDotEndColor = GetProjectileTrailDotEndColor(&r);
    s.ShowSparks = ShouldShowProjectileSparks(&r);
    // Sparks have their own blending switch, apart from UseAdditiveParticles, which governs the
    // core glow and the trail dots.
    s.UseAdditiveSparks = IsBlastTravelParticlesEnabled(&r) || IsMissileTravelParticlesEnabled(&r);
    s.SparkSprite = GetProjectileSparkSprite(&r);
    s.SparkSize = GetProjectileSparkSize(&r);
    s.SparkLifetime = GetProjectileSparkLifetime(&r);
    s.SparkSpawnInterval = GetProjectileSparkSpawnInterval(&r);
    s.SparkOffsetPixels = GetProjectileSparkOffsetPixels(&r);
    s.SparkBackOffsetPixels = r.SparkBackOffsetPixels;
    s.SparkDriftPixels = GetProjectileSparkDriftPixels(&r);
    s.SparkStartColor = GetProjectileSparkStartColor(&r);
    s.SparkEndColor = GetProjectileSparkEndColor(&r);
}

void BattleVisualsController::CreateProjectileDecorations(ProjectileVisualState& s, Vector2 start, Vector2 end,
                                                          const ProjectileVisualConfig& r) {
    // Each Create method returns null when the configuration does not ask for that piece or there
    // is no layer. The matching fields then stay unset, and the Update methods take that as
    // "nothing to do".
    if (Engine::Image* flame = CreateMissileExhaust(start, end, r)) {
        s.MissileExhaustImage = flame;
        s.MissileExhaustRect = flame->rectTransform();
    }
    if (Engine::Image* glow = CreateMissileExhaustGlow(start, end, r)) {
        s.MissileExhaustGlowImage = glow;
        s.MissileExhaustGlowRect = glow->rectTransform();
    }
    if (Engine::Image* streak = CreateProjectileStreak(start, end, r)) {
        s.StreakImage = streak;
        s.StreakRect = streak->rectTransform();
        // Every ToFirst slides its image beneath those placed before it. With all pieces present,
        // the order from bottom to top becomes flame, exhaust glow, core glow, streak, ring, body,
        // with a missile's streak moved above the body at the end.
        ToFirst(s.StreakRect);
        BodyToLast(s);
        if (s.RenderStreakAboveProjectile) ToLast(s.StreakRect);
    }
    // Uses the body's present rotation, so the body image must already exist and be turned;
    // without one the glow starts at 0 degrees.
    if (Engine::Image* glow = CreateProjectileCoreGlow(start, BodyRotation(s), r)) {
        s.GlowImage = glow;
        s.GlowRect = glow->rectTransform();
        ToFirst(s.GlowRect);
        BodyToLast(s);
    }
    if (Engine::Image* ring = CreateBlastEnergyRing(start, r)) {
        s.BlastEnergyRingImage = ring;
        s.BlastEnergyRingRect = ring->rectTransform();
        ToLast(s.BlastEnergyRingRect);
        BodyToLast(s);
    }
    // The exhaust was created first, but the later pieces were pushed beneath it, so it has to be
    // sent to the bottom again, glow before flame so that the flame ends up lowest.
    if (s.MissileExhaustGlowRect) {
        ToFirst(s.MissileExhaustGlowRect);
        BodyToLast(s);
    }
    if (s.MissileExhaustRect) {
        ToFirst(s.MissileExhaustRect);
        BodyToLast(s);
    }
    // The BodyToLast calls above put the body back over a missile's streak, so the streak is
    // raised once more. Without a streak this does nothing.
    if (s.RenderStreakAboveProjectile) ToLast(s.StreakRect);
}

namespace {
// Flight direction and angle in degrees, worked out together for the Create methods.
struct Placement {
    Vector2 d;
    float angle;
};
Placement PlacementOf(Vector2 start, Vector2 end) {
    const Vector2 v = end - start;
    // Points right unless the path is longer than 0.1, matching the fallback of the exhaust and
    // streak updates, so a very short shot keeps its decorations on the same side from creation
    // onwards.
    Vector2 d{1, 0};
    if (v.x * v.x + v.y * v.y > 0.01f) {
        const float length = std::sqrt(v.x * v.x + v.y * v.y);
        d = length <= 0.00001f ? Vector2{0, 0} : v / length;
    }
    return {d, BattleVisualsController::GetProjectileAngle(start, end)};
}

// Sets size, position and rotation but not scale, so callers that pulse or flicker set the scale
// themselves afterwards.
void Place(Engine::Image* image, Vector2 size, Vector2 position, float rotation) {
    auto* rect = image->rectTransform();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    rect->SetLocalEulerAngles({0, 0, rotation});
}
}  // namespace

Engine::Image* BattleVisualsController::CreateMissileExhaust(Vector2 start, Vector2 end,
                                                             const ProjectileVisualConfig& r) {
    RectTransform* layer = ResolveProjectileLayer();
    // Tested before anything is taken from the pool, so an early return never leaves an image
    // without an owner.
    if (!layer || !ShouldShowMissileExhaust(&r)) return nullptr;
    const Placement at = PlacementOf(start, end);
    Engine::Image* flame = GetMissileExhaustInstance(layer);
    // Placed behind the start point: with start (100,0), direction (1,0) and a back offset of 20
    // the flame sits at (80,0). RotationOffsetDegrees turns the image only and does not change
    // which way "behind" is.
    Place(flame, r.MissileExhaustSize, start - at.d * r.MissileExhaustBackOffset, at.angle + r.RotationOffsetDegrees);
    flame->sprite = r.MissileExhaustSprite;
    flame->SetColor(r.MissileExhaustColor.WithAlpha(r.MissileExhaustAlpha));
    flame->SetMaterial(GetProjectileRenderMaterial());
    flame->preserveAspect = false;
    // Needed for pooled objects, which were switched off when they were released.
    flame->gameObject()->SetActive(true);
    flame->transform()->SetAsFirstSibling();
    return flame;
}

Engine::Image* BattleVisualsController::CreateMissileExhaustGlow(Vector2 start, Vector2 end,
                                                                 const ProjectileVisualConfig& r) {
    RectTransform* layer = ResolveProjectileLayer();
    if (!layer || !ShouldShowMissileExhaustGlow(&r)) return nullptr;
    const Placement at = PlacementOf(start, end);
    // Comes from the per-kind shot images and not from the exhaust pool, so DestroyProjectileGlow
    // must give it back through ReleaseShotObject.
    Engine::Image* glow = TakeShotImage(Kind::ExhaustGlow, layer);
    Place(glow, r.MissileExhaustGlowSize, start - at.d * r.MissileExhaustGlowBackOffset,
          at.angle + r.RotationOffsetDegrees);
    glow->transform()->SetAsFirstSibling();
    glow->sprite = r.MissileExhaustGlowSprite;
    glow->SetColor(r.MissileExhaustGlowColor);
    glow->SetMaterial(GetProjectileRenderMaterial());
    glow->preserveAspect = false;
    return glow;
}

Engine::Image* BattleVisualsController::CreateProjectileStreak(Vector2 start, Vector2 end,
                                                               const ProjectileVisualConfig& r) {
    RectTransform* layer = ResolveProjectileLayer();
    if (!layer || !r.UseProjectileStreak || !r.StreakSprite) return nullptr;
    const Placement at = PlacementOf(start, end);
    Engine::Image* streak = GetProjectileStreakInstance(layer);
    Place(streak, GetProjectileStreakSize(&r), start - at.d * GetProjectileStreakBackOffset(&r),
          at.angle + r.RotationOffsetDegrees);
    streak->sprite = r.StreakSprite;
    // WithAlpha puts the separate alpha setting into the colour; UpdateProjectileStreak later
    // fades that same alpha.
    streak->SetColor(GetProjectileStreakColor(&r).WithAlpha(GetProjectileStreakAlpha(&r)));
    streak->SetMaterial(GetProjectileRenderMaterial());
    streak->preserveAspect = false;
    streak->gameObject()->SetActive(true);
    streak->transform()->SetAsFirstSibling();
    return streak;
}

Engine::Image* BattleVisualsController::CreateProjectileCoreGlow(Vector2 start, float rotationDegrees,
                                                                 const ProjectileVisualConfig& r) {
    RectTransform* layer = ResolveProjectileLayer();
    const auto& sprite = GetProjectileCoreGlowSprite(&r);
    // A glow needs both the setting and a sprite, so one switched on without a sprite creates
    // nothing.
    if (!layer || !ShouldShowProjectileCoreGlow(&r) || !sprite) return nullptr;
    Engine::Image* glow = TakeShotImage(Kind::CoreGlow, layer);
    Place(glow, GetProjectileCoreGlowSize(&r), start, rotationDegrees);
    glow->sprite = sprite;
    glow->SetColor(GetProjectileCoreGlowColor(&r));
    glow->SetMaterial(GetProjectileParticleMaterial(r.UseAdditiveParticles));
    glow->preserveAspect = false;
    return glow;
}

Engine::Image* BattleVisualsController::CreateBlastEnergyRing(Vector2 start, const ProjectileVisualConfig& r) {
    RectTransform* layer = ResolveProjectileLayer();
    if (!layer || !ShouldShowBlastEnergyRing(&r)) return nullptr;
    Engine::Image* ring = TakeShotImage(Kind::BlastRing, layer);
    Place(ring, r.BlastEnergyRingSize, start, 0);
    ring->sprite = r.BlastEnergyRingSprite;
    ring->SetColor(r.BlastEnergyRingColor);
    ring->SetMaterial(GetProjectileRenderMaterial());
    // Unlike the streak and exhaust images, which stretch to their given size, the ring keeps its
    // sprite's proportions.
    ring->preserveAspect = true;
    return ring;
}

// ---- per frame -----------------------------------------------------------------------------------

void BattleVisualsController::UpdateProjectileCoreGlow(ProjectileVisualState& s) {
    auto* glow = s.GlowImage.get();
    // The image is null when the shot has no glow or it was already released; without the body's
    // rect there is no position to follow.
    if (!glow || !s.Rect) return;
    Place(glow, s.CoreGlowSize, s.Rect->anchoredPosition(), BodyRotation(s));
    glow->SetColor(s.CoreGlowColor);
    glow->SetMaterial(GetProjectileParticleMaterial(s.UseAdditiveParticles));
    ToFirst(s.GlowRect);
    BodyToLast(s);
}

void BattleVisualsController::UpdateBlastEnergyRing(ProjectileVisualState& s) {
    auto* ring = s.BlastEnergyRingImage.get();
    if (!ring || !s.Rect) return;
    // The angle comes straight from the age and is not added up frame by frame, so it does not
    // depend on the frame rate: speed 90 at age 2 gives 180 degrees.
    Place(ring, s.BlastEnergyRingSize, s.Rect->anchoredPosition(), s.Age * s.BlastEnergyRingRotationSpeed);
    // Four pulses per unit of age, mapped to 0..1. Age 0 gives 0.5, 0.0625 gives 1 and 0.1875
    // gives 0; with scales 0.8 and 1.2 the ring is then 1.0, 1.2 and 0.8 times its size.
    const float pulse = std::clamp(0.5f + 0.5f * std::sin(8 * kPi * s.Age), 0.f, 1.f);
    const float k = s.BlastEnergyRingPulseMinScale + (s.BlastEnergyRingPulseMaxScale - s.BlastEnergyRingPulseMinScale) * pulse;
    ring->transform()->SetLocalScale({k, k, 1});
    ring->SetColor(s.BlastEnergyRingColor);
    ring->SetMaterial(GetProjectileRenderMaterial());
    // Keeps the core glow at the bottom, the ring above it and the body on top, since other images
    // joining the layer disturb that order.
    ToFirst(s.GlowRect);
    ToLast(s.BlastEnergyRingRect);
    BodyToLast(s);
}

void BattleVisualsController::UpdateMissileExhaust(ProjectileVisualState& s) {
    auto* flame = s.MissileExhaustImage.get();
    if (!flame || !s.Rect) return;
    const Vector2 d = PathDirection(s, {1, 0});
    const Vector2 p = s.Rect->anchoredPosition();
    const float rotation = BodyRotation(s);
    // The flicker speed is in radians per unit of age, so a full cycle takes 2 * pi / speed.
    const float wave = std::clamp(0.5f + 0.5f * std::sin(s.Age * s.MissileExhaustFlickerSpeed), 0.f, 1.f);
    const float k = s.MissileExhaustFlickerMinScale + (s.MissileExhaustFlickerMaxScale - s.MissileExhaustFlickerMinScale) * wave;
    Place(flame, s.MissileExhaustSize, p - d * s.MissileExhaustBackOffset, rotation);
    // Only the y scale flickers; the width stays fixed.
    flame->transform()->SetLocalScale({1, k, 1});
    flame->SetColor(s.MissileExhaustColor.WithAlpha(s.MissileExhaustAlpha));
    flame->SetMaterial(GetProjectileRenderMaterial());
    // The glow uses the same position, rotation and k as the flame, each with its own back offset,
    // so the two flicker in step.
    if (auto* glow = s.MissileExhaustGlowImage.get()) {
        Place(glow, s.MissileExhaustGlowSize, p - d * s.MissileExhaustGlowBackOffset, rotation);
        glow->transform()->SetLocalScale({1, k, 1});
        glow->SetColor(s.MissileExhaustGlowColor);
        glow->SetMaterial(GetProjectileRenderMaterial());
        ToFirst(s.MissileExhaustGlowRect);
    }
    ToFirst(s.MissileExhaustRect);
    BodyToLast(s);
}

void BattleVisualsController::UpdateProjectileStreak(ProjectileVisualState& s) {
    auto* streak = s.StreakImage.get();
    if (!s.UseProjectileStreak || !streak || !s.Rect) return;
    const Vector2 d = PathDirection(s, {1, 0});
    Place(streak, s.StreakSize, s.Rect->anchoredPosition() - d * s.StreakBackOffset, BodyRotation(s));
    // Fades to half strength over the shot's life, not to nothing. Halfway through, fade is 0.75,
    // so a StreakAlpha of 0.8 shows as 0.6. The 0.01 floor prevents division by a zero lifetime.
    const float fade = 1 - 0.5f * std::clamp(s.Age / std::max(s.Lifetime, 0.01f), 0.f, 1.f);
    streak->SetColor(s.StreakColor.WithAlpha(s.StreakAlpha * fade));
    streak->SetMaterial(GetProjectileRenderMaterial());
    if (s.RenderStreakAboveProjectile) {
        ToLast(s.StreakRect);
    } else {
        ToFirst(s.StreakRect);
        BodyToLast(s);
    }
}

// ---- trail images --------------------------------------------------------------------------------

void BattleVisualsController::SpawnProjectileTrailImages(const std::shared_ptr<ProjectileVisualState>& shot) {
    // Takes the shared pointer because dots and sparks store it as their owner.
    ProjectileVisualState& s = *shot;
    if (!ResolveProjectileLayer() || !s.Image || !s.Rect) return;
    const Vector2 p = s.Rect->anchoredPosition();
    // Falls back to straight up here, while the attached decorations fall back to the right.
    const Vector2 d = PathDirection(s, {0, 1});
    // The direction turned a quarter counterclockwise: (1,0) becomes (0,1). Sparks and smoke use
    // it to step sideways.
    const Vector2 n{-d.y, d.x};
    const float a = GetProjectileAngle(s.StartPosition, s.EndPosition);

    if (s.ShowMissileSmoke && s.MissileSmokeSprite) {
        if (!s.MissileSmokeInitialBurstEmitted) {
            // The opening burst happens once per shot and holds at most five puffs, each 7 further
            // back than the one before: 0, 7, 14, 21, 28.
            if (s.MissileSmokeInitialBurstCount >= 1) {
                const int burst = std::min(s.MissileSmokeInitialBurstCount, 5);
                for (int i = 0; i < burst; ++i) SpawnMissileSmokePuff(s, p, d, n, a, 7.f * static_cast<float>(i));
                // Restarts the timer so that the regular puff below is not also due in this same
                // call.
                s.LastMissileSmokeAge = s.Age;
            }
            s.MissileSmokeInitialBurstEmitted = true;
        }
        // A limit of zero or less means no limit. Burst puffs count towards it too. At most one
        // regular puff appears per call, and the timer restarts from the current age, so a long
        // frame does not bring a backlog.
        if ((s.MissileSmokeMaxPuffs <= 0 || s.MissileSmokePuffsSpawned < s.MissileSmokeMaxPuffs) &&
            s.Age - s.LastMissileSmokeAge >= std::max(0.01f, s.MissileSmokeSpawnInterval)) {
            s.LastMissileSmokeAge = s.Age;
            SpawnMissileSmokePuff(s, p, d, n, a, 0);
        }
    }

    if (s.ShowTrailDots && s.TrailDotSprite) {
        const auto dot = [&] {
            // Dots stay 8 behind where the shot was and do not drift. Start and end size are equal
            // because UpdateProjectileTrailImages shrinks them through the scale.
            CreateProjectileTrailImage(Kind::TrailDot, s.TrailDotSprite, p - d * 8, {0, 0}, s.TrailDotSize,
                                       s.TrailDotSize, std::max(0.02f, s.TrailDotLifetime), s.TrailDotStartColor,
                                       s.TrailDotEndColor, a, s.UseAdditiveParticles, false, shot, false);
        };
        if (s.BlastEnergyRingImage) {
            // A shot with a ring ignores the interval and leaves three dots spread over its life:
            // one from the start, a second from one third, a third from two thirds. At age 0.5 of
            // 1, floor(1.5) + 1 = 2 are wanted. Without a lifetime all three are due at once.
            const int wanted =
                s.Lifetime <= 0
                    ? 3
                    : std::clamp(static_cast<int>(std::floor(3 * std::clamp(s.Age / s.Lifetime, 0.f, 1.f))) + 1, 1, 3);
            // The loop catches up when a long frame skips a step. The counter rises whether or not
            // an image could be made, so a full trail list cannot keep the loop running.
            while (s.BlastTrailDotsSpawned < wanted) {
                ++s.BlastTrailDotsSpawned;
                dot();
            }
        } else if (s.Age - s.LastTrailDotAge >= std::max(0.005f, s.TrailDotSpawnInterval)) {
            s.LastTrailDotAge = s.Age;
            dot();
        }
    }

    if (s.ShowSparks && s.SparkSprite && s.Age - s.LastSparkAge >= std::max(0.01f, s.SparkSpawnInterval)) {
        s.LastSparkAge = s.Age;
        // Two sparks in a row get opposite sides, because the sequence number alternates.
        const int count = s.BlastEnergyRingImage ? 2 : 1;
        for (int i = 0; i < count; ++i) {
            // One counter shared by all shots and smoke gives variety without random numbers. Even
            // numbers go to the +n side and odd ones to the other, with distance factors 0.65,
            // 0.83 or 1.01. For q = 5, h is -1 and g is 1.01, so a spark offset of 10 becomes 10.1
            // on the -n side.
            const int q = ++shots.projectileTrailImageSequence;
            const float h = q % 2 == 0 ? 1.f : -1.f;
            const float g = 0.65f + 0.18f * static_cast<float>(q % 3);
            const Vector2 position = p + n * (h * g * s.SparkOffsetPixels) - d * (s.SparkBackOffsetPixels + 6);
            // Drifts backwards at full strength and outwards, on the spark's own side, at 0.55 of
            // it.
            const Vector2 drift = n * (h * s.SparkDriftPixels * 0.55f) - d * s.SparkDriftPixels;
            CreateProjectileTrailImage(Kind::Spark, s.SparkSprite, position, drift, s.SparkSize, s.SparkSize,
                                       std::max(0.02f, s.SparkLifetime), s.SparkStartColor, s.SparkEndColor,
                                       a + 22 * h, s.UseAdditiveSparks, false, shot, true);
        }
    }

    // New trail images join at the end of the layer and would cover the shot, so body and missile
    // streak are raised again.
    BodyToLast(s);
    if (s.RenderStreakAboveProjectile) ToLast(s.StreakRect);
}

void BattleVisualsController::SpawnMissileSmokePuff(ProjectileVisualState& s, Vector2 p, Vector2 d, Vector2 n,
                                                     float angle, float extraBackOffset) {
    // Varies each puff by its number: the side alternates by 3, odd ones sit 4 further back, and
    // the size factor runs through 0.9, 1.0 and 1.1. For q = 7 with a back offset of 10 and no
    // extra, the puff sits 14 back at normal size.
    const int q = ++shots.projectileTrailImageSequence;
    const float c = q % 2 == 0 ? 1.f : -1.f;
    const float back = s.MissileSmokeBackOffset + extraBackOffset + 4 * static_cast<float>(q % 2);
    const float m = 0.9f + 0.1f * static_cast<float>(q % 3);
    const Vector2 position = p + n * (c * 3) - d * back;
    const Vector2 drift = n * (c * s.MissileSmokeDriftPixels * 0.35f) - d * s.MissileSmokeDriftPixels;
    // Smoke passes no kind, no owner and no additive blending, so it keeps no link to the shot
    // that made it.
    CreateProjectileTrailImage(std::nullopt, s.MissileSmokeSprite, position, drift, s.MissileSmokeStartSize * m,
                               s.MissileSmokeEndSize * m, std::max(0.02f, s.MissileSmokeLifetime),
                               s.MissileSmokeStartColor, s.MissileSmokeEndColor, angle, false, true, nullptr, false);
    // Counts attempts: the number rises even when the trail list was full and no image was made.
    ++s.MissileSmokePuffsSpawned;
}

Engine::Image* BattleVisualsController::CreateProjectileTrailImage(
    std::optional<Kind> kind, const std::shared_ptr<Engine::Sprite>& sprite, Vector2 position, Vector2 drift,
    Vector2 size, Vector2 endSize, float lifetime, Color startColor, Color endColor, float rotationDegrees,
    bool useAdditive, bool returnToMissileSmokePool, const std::shared_ptr<ProjectileVisualState>& owner,
    bool renderAboveProjectile) {
    auto& trails = shots.projectileTrailImages;
    // The limit covers the trail images of all shots together, and a setting of zero or less still
    // allows one. Checking before an image is taken means there is nothing to give back.
    if (trails.size() >= static_cast<size_t>(std::max(1, shots.maxActiveProjectileTrailImages))) return nullptr;
    RectTransform* layer = ResolveProjectileLayer();
    if (!layer) return nullptr;
    // RetireTrailImage looks only at returnToMissileSmokePool, so a call without a kind must also
    // pass true there, or the image would go back by a different way than it came.
    Engine::Image* image = returnToMissileSmokePool || !kind ? GetMissileSmokePuffInstance(layer)
                                                             : TakeShotImage(*kind, layer);
    auto* rect = image->rectTransform();
    Place(image, size, position, rotationDegrees);
    // Dots and sparks end their life at scale 0, so a recycled one must be reset to be visible.
    rect->SetLocalScale({1, 1, 1});
    rect->SetAsLastSibling();
    image->sprite = sprite;
    image->SetColor(startColor);
    image->SetMaterial(GetProjectileParticleMaterial(useAdditive));
    image->preserveAspect = true;
    image->gameObject()->SetActive(true);
    // Dots of a shot with a ring go to the bottom of the layer, under the ring; its sparks stay on
    // top.
    if (owner && owner->BlastEnergyRingImage && !renderAboveProjectile) rect->SetAsFirstSibling();

    ProjectileTrailImageState t;
    t.Image = image;
    t.Rect = rect;
    t.StartPosition = position;
    t.Drift = drift;
    t.StartColor = startColor;
    t.EndColor = endColor;
    t.StartSize = size;
    t.EndSize = endSize;
    t.ReturnToMissileSmokePool = returnToMissileSmokePool;
    // Lets the update ask whether the shot still has its ring. DestroyProjectileGlow clears that
    // reference, and from then on the image's place in the order is left alone.
    t.OwnerProjectile = owner;
    t.RenderAboveProjectile = renderAboveProjectile;
    t.Lifetime = lifetime;
    trails.push_back(std::move(t));
    return image;
}

void BattleVisualsController::RetireTrailImage(ProjectileTrailImageState& t) {
    Engine::Image* image = t.Image.get();
    if (!image) return;
    // The two kinds of image go back by different ways, and the flag set at creation remembers
    // which.
    if (t.ReturnToMissileSmokePool)
        ReleaseMissileSmokePuff(image->gameObject());
    else
        ReleaseShotObject(image->gameObject());
}

void BattleVisualsController::UpdateProjectileTrailImages() {
    auto& trails = shots.projectileTrailImages;
    const float dt = static_cast<float>(Engine::Time::deltaTime);
    // Runs backwards because erasing entry i moves only entries already handled. The decrement
    // inside the test also copes with an empty list.
    for (size_t i = trails.size(); i-- > 0;) {
        ProjectileTrailImageState& t = trails[i];
        Engine::Image* image = t.Image.get();
        RectTransform* rect = t.Rect.get();
        // The image was destroyed elsewhere, so there is nothing to release and only the entry
        // goes.
        if (!image || !rect) {
            trails.erase(trails.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        t.Age += dt;
        // Progress from 0 to 1; a lifetime of zero or less counts as finished and is retired in
        // this same pass.
        const float u = t.Lifetime > 0 ? std::clamp(t.Age / t.Lifetime, 0.f, 1.f) : 1.f;
        const float e = SmoothStep01(u);
        rect->SetAnchoredPosition(t.StartPosition + t.Drift * e);
        rect->SetSizeDelta(Vector2::LerpUnclamped(t.StartSize, t.EndSize, e));
        // Dots and sparks shrink to nothing as e goes from 0 to 1, while smoke keeps scale 1 and
        // changes only through its start and end size.
        const float scale = t.ReturnToMissileSmokePool ? 1.f : 1 - e;
        rect->SetLocalScale({scale, scale, 1});
        image->SetColor(Color::LerpUnclamped(t.StartColor, t.EndColor, e));
        // Repeated each frame because other images keep joining the layer; without it, sparks
        // could slip under the ring and dots could rise above it.
        if (t.OwnerProjectile && t.OwnerProjectile->BlastEnergyRingImage) {
            if (t.RenderAboveProjectile)
                rect->SetAsLastSibling();
            else
                rect->SetAsFirstSibling();
        }
        if (u >= 1) {
            // Released before the erase, since t refers into the vector and is no longer valid
            // afterwards.
            RetireTrailImage(t);
            trails.erase(trails.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void BattleVisualsController::ClearProjectileTrailImages() {
    auto& trails = shots.projectileTrailImages;
    // Images are handed back before the list is cleared, because the list is what still knows how
    // each one is to be returned.
    for (size_t i = trails.size(); i-- > 0;) RetireTrailImage(trails[i]);
    trails.clear();
}

// ---- release -------------------------------------------------------------------------------------

void BattleVisualsController::DestroyProjectileGlow(ProjectileVisualState& s) {
    // Streak and flame return to their own pools; the three images in the loop below came from
    // TakeShotImage and go back through ReleaseShotObject.
    if (auto* streak = s.StreakImage.get())
        ReleasePooledObject(shots.projectileStreakPool, ProjectileStreakPoolLimit, streak->gameObject());
    if (auto* flame = s.MissileExhaustImage.get()) ReleaseMissileExhaust(flame->gameObject());
    for (Engine::Image* image : {s.MissileExhaustGlowImage.get(), s.BlastEnergyRingImage.get(), s.GlowImage.get()})
        if (image) ReleaseShotObject(image->gameObject());
    // The released images may soon serve another shot. Clearing every reference stops this shot's
    // Update methods from moving them and makes a second call here harmless.
    s.StreakImage.reset();
    s.StreakRect.reset();
    s.MissileExhaustImage.reset();
    s.MissileExhaustRect.reset();
    s.MissileExhaustGlowImage.reset();
    s.MissileExhaustGlowRect.reset();
    s.BlastEnergyRingImage.reset();
    s.BlastEnergyRingRect.reset();
    s.GlowImage.reset();
    s.GlowRect.reset();
}

}  // namespace Quillfen::UI
