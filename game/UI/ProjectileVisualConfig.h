#pragma once
#include <memory>
#include <vector>

#include "engine/Math/Color.h"
#include "engine/Math/Vector2.h"
#include "engine/Render/Sprite.h"
#include "game/Data/GunFiringType.h"
#include "game/Data/GunState.h"
#include "game/Data/GunTier.h"
#include "game/UI/ProjectileFiringPattern.h"

namespace Quillfen::UI {

// The look of the shots of one firing type (and optionally one tier): body, flight, beam parts,
// travel decorations and muzzle settings. A colour of all zeros, a size with a component <= 0
// and a time or distance <= 0 count as "not set": the view's own field of that role applies.
struct ProjectileVisualConfig {
    using SpritePtr = std::shared_ptr<Engine::Sprite>;

    ProjectileVisualConfig() = default;
    ProjectileVisualConfig(Data::GunFiringType firingType, ProjectileFiringPattern pattern, int projectileCount,
                           float sizeX, float sizeY, float travelSeconds);

    // Identity and matching.
    Data::GunFiringType FiringType = Data::GunFiringType::Single;
    bool MatchAnyTier = true;
    Data::GunTier Tier = Data::GunTier::D;

    // Body and flight.
    std::vector<SpritePtr> ProjectileSprites;
    int ProjectileCount = 1;
    ProjectileFiringPattern Pattern = ProjectileFiringPattern::StraightLine;
    Engine::Vector2 ProjectileSize{90, 42};
    float TravelSeconds = 0.1f;
    float ProjectileStartForwardOffsetPixels = 0;
    float SpreadPixels = 54;
    Engine::Color Color{1, 1, 1, 1};
    float RotationOffsetDegrees = 0;

    // Beam.
    float BeamTrailLength = 0;
    float BeamTrailHeadOverlap = 20;
    bool UseBeamPulses = false;
    int BeamPulseCount = 3;
    Engine::Vector2 BeamPulseSize{54, 54};
    Engine::Color BeamPulseColor{0, 0, 0, 0};
    float ContinuePastTargetPixels = 0;
    bool GroupPierceHits = false;
    float PierceCorridorHalfWidthPixels = 90;
    bool UseAdditiveParticles = false;
    bool UsePierceTravelParticles = false;
    bool UseShotgunTravelParticles = false;
    bool UseMissileTravelParticles = false;
    bool UseBlastTravelParticles = false;
    bool UseBeamGlow = false;
    SpritePtr BeamGlowSprite;
    float BeamGlowHeight = 100;
    Engine::Color BeamGlowColor{0, 0, 0, 0};
    bool UseBeamRing = false;
    SpritePtr BeamRingSprite;
    Engine::Vector2 BeamRingSize{90, 90};
    Engine::Color BeamRingColor{0, 0, 0, 0};
    float BeamRingRotationSpeed = 180;
    float BeamRingPathPosition = -1;
    bool UseBeamSparks = false;
    SpritePtr BeamSparkSprite;
    int BeamSparkCount = 5;
    Engine::Vector2 BeamSparkSize{18, 10};
    Engine::Color BeamSparkColor{0, 0, 0, 0};
    bool UseBeamHead = false;
    SpritePtr BeamHeadSprite;
    Engine::Vector2 BeamHeadSize{190, 72};
    float BeamHeadTargetOffset = 32;
    float BeamHeadOverlap = 12;
    Engine::Color BeamHeadColor{1, 1, 1, 1};
    bool UseBeamHeadUnderlay = false;
    float BeamHeadUnderlayScale = 1.08f;
    Engine::Color BeamHeadUnderlayColor{0, 0, 0, 0};
    float BeamFadeSeconds = 0;

    // Blast.
    Engine::Color BlastCoreColor{1, 1, 1, 1};
    bool UseBlastEnergyRing = false;
    SpritePtr BlastEnergyRingSprite;
    Engine::Vector2 BlastEnergyRingSize{185, 185};
    Engine::Color BlastEnergyRingColor{0, 0, 0, 0};
    float BlastEnergyRingRotationSpeed = 210;
    float BlastEnergyRingPulseMinScale = 0.95f;
    float BlastEnergyRingPulseMaxScale = 1.05f;

    // Missile.
    bool UseMissileExhaust = false;
    SpritePtr MissileExhaustSprite;
    Engine::Vector2 MissileExhaustSize{70, 28};
    float MissileExhaustBackOffset = 100;
    Engine::Color MissileExhaustColor{1, 1, 1, 1};
    float MissileExhaustAlpha = 0.9f;
    float MissileExhaustFlickerMinScale = 0.94f;
    float MissileExhaustFlickerMaxScale = 1.06f;
    float MissileExhaustFlickerSpeed = 18;
    bool UseMissileExhaustGlow = false;
    SpritePtr MissileExhaustGlowSprite;
    Engine::Vector2 MissileExhaustGlowSize{88, 38};
    float MissileExhaustGlowBackOffset = 100;
    Engine::Color MissileExhaustGlowColor{0, 0, 0, 0};
    bool UseMissileSmoke = false;
    SpritePtr MissileSmokeSprite;
    Engine::Vector2 MissileSmokeStartSize{20, 20};
    Engine::Vector2 MissileSmokeEndSize{32, 32};
    float MissileSmokeLifetime = 0.24f;
    float MissileSmokeSpawnInterval = 0.018f;
    int MissileSmokeInitialBurstCount = 0;
    int MissileSmokeMaxPuffs = 0;
    Engine::Color MissileSmokeStartColor{0.78f, 0.8f, 0.84f, 0.5f};
    Engine::Color MissileSmokeEndColor{0.78f, 0.8f, 0.84f, 0};
    float MissileSmokeBackOffset = 24;
    float MissileSmokeDriftPixels = 14;

    // Streak, core glow, trail dots and sparks.
    bool UseProjectileStreak = false;
    SpritePtr StreakSprite;
    Engine::Vector2 StreakSize{110, 18};
    float StreakBackOffset = 40;
    Engine::Color StreakColor{0, 0, 0, 0};
    float StreakAlpha = 0.6f;
    bool DisableCoreGlow = false;
    SpritePtr CoreGlowSprite;
    Engine::Vector2 CoreGlowSize{0, 0};
    Engine::Color CoreGlowColor{0, 0, 0, 0};
    bool DisableTrailDots = false;
    SpritePtr TrailDotSprite;
    Engine::Vector2 TrailDotSize{0, 0};
    float TrailDotLifetime = 0;
    float TrailDotSpawnInterval = 0;
    Engine::Color TrailDotStartColor{0, 0, 0, 0};
    Engine::Color TrailDotEndColor{0, 0, 0, 0};
    bool DisableSparks = false;
    SpritePtr SparkSprite;
    Engine::Vector2 SparkSize{0, 0};
    float SparkLifetime = 0;
    float SparkSpawnInterval = 0;
    float SparkOffsetPixels = 0;
    float SparkBackOffsetPixels = 0;
    float SparkDriftPixels = 0;
    Engine::Color SparkStartColor{0, 0, 0, 0};
    Engine::Color SparkEndColor{0, 0, 0, 0};

    // Muzzle (read by the muzzle flash and the layered muzzle effect).
    bool DisableMuzzleFlash = false;
    SpritePtr MuzzleFlashSprite;
    Engine::Color MuzzleFlashColor{0, 0, 0, 0};
    float MuzzleFlashDuration = 0;
    float MuzzleFlashStartScale = 0;
    float MuzzleFlashPeakScale = 0;
    bool UseLayeredMuzzleEffect = false;
    Engine::Vector2 LayeredMuzzleFlashSize{150, 150};
    Engine::Vector2 LayeredMuzzleFlashPivot{0.5f, 0.5f};
    Engine::Vector2 LayeredMuzzlePositionOffset{0, 0};
    float LayeredMuzzleFlashOpacity = 1;
    SpritePtr MuzzleGlowSprite;
    Engine::Vector2 MuzzleGlowSize{135, 135};
    float MuzzleGlowForwardOffset = 0;
    float MuzzleGlowOpacity = 0.25f;
    float MuzzleGlowLifetime = 0.12f;
    SpritePtr MuzzleSparkSprite;
    Engine::Vector2 MuzzleSparkSize{56, 24};
    float MuzzleSparkForwardOffset = 0;
    int MuzzleSparkMinCount = 3;
    int MuzzleSparkMaxCount = 6;
    float MuzzleSparkLifetimeMin = 0.12f;
    float MuzzleSparkLifetimeMax = 0.22f;
    float MuzzleSparkSpeedMin = 90;
    float MuzzleSparkSpeedMax = 180;
    float MuzzleSparkSpreadDegrees = 32;

    // A gun is given, this recipe serves one tier only, and it is the gun's.
    bool IsExactTierMatch(const Data::GunState* gun) const;
    bool HasProjectileSprite() const;
    // Shot i of a volley: the (|i| mod n)-th non-null sprite; null without any.
    const SpritePtr& GetProjectileSprite(int index) const;
    // A copy for one tier with the beam's colours tinted toward that tier's colour; each colour
    // keeps the template's alpha. The sprite list is shared, not copied.
    ProjectileVisualConfig CreateBlastPierceTierVariant(Data::GunTier tier, Engine::Color tierColor) const;

    // Whether a colour counts as set (any channel non-zero), and a size (both components > 0).
    static bool HasConfiguredColor(const Engine::Color& c) { return c.r != 0 || c.g != 0 || c.b != 0 || c.a != 0; }
    static bool HasPositiveDimensions(Engine::Vector2 v) { return v.x > 0 && v.y > 0; }
};

}  // namespace Quillfen::UI
