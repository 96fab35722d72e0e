/*
 * Carries the running data of one shot or beam between updates. It holds references to the engine
 * objects that make up its body and decorations, the sizes, colours and timings that apply to it,
 * and its own progress as ages and spawn counts. It has no methods and no link back to a
 * ProjectileVisualConfig, although many fields share names with one, so whatever moves the shot
 * reads its settings from here. Changing a value affects this shot alone.
 */
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vector2.h"
#include "engine/Render/Sprite.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "game/UI/PierceImpactPoint.h"

namespace Quillfen::UI {

// A forward declaration is enough because the struct holds this type through a shared_ptr. Code
// that looks inside Target needs the full definition.
struct TreeVisualEntry;

// One live shot or beam of the battle view, with the decorations that travel with it.
struct ProjectileVisualState {
    // Empty by default, and calling an empty std::function throws, so test it before running it.
    std::function<void()> MineImpact;  // run once after arrival (ship-defence shots only)
    Engine::Ref<Engine::Image> Image;
    Engine::Ref<Engine::RectTransform> Rect;

    Engine::Ref<Engine::Image> GlowImage;
    Engine::Ref<Engine::RectTransform> GlowRect;

    Engine::Ref<Engine::Image> BlastEnergyRingImage;
    Engine::Ref<Engine::RectTransform> BlastEnergyRingRect;
    Engine::Vector2 BlastEnergyRingSize;
    Engine::Color BlastEnergyRingColor;
    float BlastEnergyRingRotationSpeed = 0;
    // Both bounds start at 1, which leaves no range between them: used as a scale factor, they
    // keep the ring at its set size.
    float BlastEnergyRingPulseMinScale = 1;
    float BlastEnergyRingPulseMaxScale = 1;

    Engine::Ref<Engine::Image> MissileExhaustImage;
    Engine::Ref<Engine::RectTransform> MissileExhaustRect;
    Engine::Vector2 MissileExhaustSize;
    float MissileExhaustBackOffset = 0;
    Engine::Color MissileExhaustColor;
    float MissileExhaustAlpha = 0;
    float MissileExhaustFlickerMinScale = 1;
    float MissileExhaustFlickerMaxScale = 1;
    float MissileExhaustFlickerSpeed = 0;

    Engine::Ref<Engine::Image> MissileExhaustGlowImage;
    Engine::Ref<Engine::RectTransform> MissileExhaustGlowRect;
    Engine::Vector2 MissileExhaustGlowSize;
    float MissileExhaustGlowBackOffset = 0;
    Engine::Color MissileExhaustGlowColor;

    bool ShowMissileSmoke = false;
    std::shared_ptr<Engine::Sprite> MissileSmokeSprite;
    Engine::Vector2 MissileSmokeStartSize, MissileSmokeEndSize;
    float MissileSmokeLifetime = 0;
    float MissileSmokeSpawnInterval = 0;
    int MissileSmokeInitialBurstCount = 0;
    int MissileSmokeMaxPuffs = 0;
    // Counted per shot, so one missile's puffs do not use up another's allowance.
    int MissileSmokePuffsSpawned = 0;
    bool MissileSmokeInitialBurstEmitted = false;
    Engine::Color MissileSmokeStartColor, MissileSmokeEndColor;
    float MissileSmokeBackOffset = 0;
    float MissileSmokeDriftPixels = 0;
    // Far below the starting Age of 0: the gap is 999 seconds at first, longer than a spawn
    // interval such as 0.018, so the first puff need not wait. LastTrailDotAge and LastSparkAge
    // start the same way.
    float LastMissileSmokeAge = -999;

    Engine::Ref<Engine::Image> StreakImage;
    Engine::Ref<Engine::RectTransform> StreakRect;
    bool UseProjectileStreak = false;
    bool RenderStreakAboveProjectile = false;  // Missile: the streak is drawn over the body
    float StreakBackOffset = 0;
    Engine::Color StreakColor;
    float StreakAlpha = 0;
    Engine::Vector2 StreakSize;

    Engine::Ref<Engine::CanvasGroup> FadeGroup;  // beams only
    Engine::Vector2 CoreGlowSize;
    Engine::Color CoreGlowColor;
    bool UseAdditiveParticles = false;

    bool ShowTrailDots = false;
    std::shared_ptr<Engine::Sprite> TrailDotSprite;
    Engine::Vector2 TrailDotSize;
    float TrailDotLifetime = 0;
    float TrailDotSpawnInterval = 0;
    Engine::Color TrailDotStartColor, TrailDotEndColor;
    int BlastTrailDotsSpawned = 0;

    bool ShowSparks = false;
    bool UseAdditiveSparks = false;
    std::shared_ptr<Engine::Sprite> SparkSprite;
    Engine::Vector2 SparkSize;
    float SparkLifetime = 0;
    float SparkSpawnInterval = 0;
    float SparkOffsetPixels = 0;
    float SparkBackOffsetPixels = 0;
    float SparkDriftPixels = 0;
    Engine::Color SparkStartColor, SparkEndColor;

    Engine::Vector2 StartPosition;  // muzzle point on the shot layer
    Engine::Vector2 EndPosition;    // flight end point on the shot layer
    // Shared ownership: the entry stays in memory while this shot refers to it, even if other
    // holders let go.
    std::shared_ptr<TreeVisualEntry> Target;
    float SpreadFactor = 0;  // -1..1 across a fan, 0 in the centre
    float SpreadPixels = 0;
    float ContinuePastTargetPixels = 0;
    float PierceCorridorHalfWidthPixels = 0;
    std::vector<PierceImpactPoint> PierceImpacts;
    float RotationOffsetDegrees = 0;
    float Age = 0;
    // Not zero, so Age divided by Lifetime is defined even before a real duration is set.
    float Lifetime = 0.01f;
    float LastTrailDotAge = -999;
    float LastSparkAge = -999;
    Engine::Ref<Engine::RectTransform> BeamRingRect;
    float BeamRingRotationSpeed = 0;
    float BeamFadeSeconds = 0;
    bool IsBeam = false;
};

}  // namespace Quillfen::UI
