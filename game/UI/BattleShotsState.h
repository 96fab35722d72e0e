#pragma once
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vector2.h"
#include "engine/Render/Material.h"
#include "engine/Render/Sprite.h"
#include "engine/UI/RectTransform.h"
#include "game/Data/GunTier.h"
#include "game/UI/GeneratedHitImpactImageState.h"
#include "game/UI/HitImpactParticleState.h"
#include "game/UI/ProjectileTrailImageState.h"
#include "game/UI/ProjectileVisualConfig.h"
#include "game/UI/ProjectileVisualState.h"

namespace Quillfen::UI {

// The battle view's shots and hit impacts: their tuning (set by the scene) and run-time state.
struct BattleShotsState {
    BattleShotsState();

    // ---- recipes --------------------------------------------------------------------------------
    // The list a scene edits. Lookups tune Single recipes in place and cache beam variants, so
    // both are writable from the view's read-only lookups.
    mutable std::vector<ProjectileVisualConfig> projectileVisualConfigs;
    mutable std::map<Data::GunTier, ProjectileVisualConfig> blastPierceTierVisualConfigs;

    // ---- projectile visuals ---------------------------------------------------------------------
    bool showProjectileVisuals = true;
    bool lockProjectilePathOnSpawn = true;
    int maxActiveProjectileVisuals = 48;
    bool logProjectileDiagnostics = true;
    int projectileDiagnosticsMaxLogs = 20;
    bool useProjectileAdditiveMaterial = true;
    std::shared_ptr<Engine::Material> projectileAdditiveMaterial;
    int maxActiveProjectileTrailImages = 96;

    bool showProjectileCoreGlow = true;
    std::shared_ptr<Engine::Sprite> projectileCoreGlowSprite;
    Engine::Vector2 projectileCoreGlowSize{120, 60};
    Engine::Color projectileCoreGlowColor{0.35f, 1, 1, 0.45f};
    bool showProjectileTrailDots = true;
    std::shared_ptr<Engine::Sprite> projectileTrailDotSprite;
    Engine::Vector2 projectileTrailDotSize{24, 24};
    float projectileTrailDotLifetime = 0.22f;
    float projectileTrailDotSpawnInterval = 0.006f;
    Engine::Color projectileTrailDotStartColor{0.86f, 1, 1, 0.75f};
    Engine::Color projectileTrailDotEndColor{0.1f, 0.85f, 1, 0};
    bool showProjectileSparks = false;
    std::shared_ptr<Engine::Sprite> projectileSparkSprite;
    Engine::Vector2 projectileSparkSize{14, 14};
    float projectileSparkLifetime = 0.12f;
    float projectileSparkSpawnInterval = 0.04f;
    float projectileSparkOffsetPixels = 8;
    float projectileSparkDriftPixels = 14;
    Engine::Color projectileSparkStartColor{0.9f, 1, 1, 0.95f};
    Engine::Color projectileSparkEndColor{0.2f, 0.9f, 1, 0};

    // ---- hit impacts ----------------------------------------------------------------------------
    bool showHitImpactParticles = true;
    Engine::Ref<Engine::GameObject> hitImpactParticleTemplate;
    Engine::Ref<Engine::RectTransform> hitImpactParticleLayer;
    Engine::Vector2 hitImpactParticleOffset{0, 0};
    float hitImpactParticleLocalZ = 0;
    float hitImpactParticleScale = 0.7f;
    float hitImpactVisualCooldownSeconds = 0.1f;
    float hitImpactParticleCleanupSeconds = 0.25f;
    int hitImpactParticleMaxPool = 24;
    bool logHitImpactParticleDiagnostics = false;
    int hitImpactParticleDiagnosticsMaxLogs = 12;

    bool useGeneratedHitImpactParticles = true;
    int generatedHitImpactSparkCount = 6;
    int maxActiveGeneratedHitImpactImages = 144;
    std::shared_ptr<Engine::Sprite> generatedHitImpactFlashSprite;
    std::shared_ptr<Engine::Sprite> generatedHitImpactPulseSprite;
    std::shared_ptr<Engine::Sprite> generatedHitImpactSparkSprite;
    Engine::Vector2 generatedHitImpactFlashSize{86, 86};
    Engine::Vector2 generatedHitImpactPulseSize{126, 126};
    Engine::Vector2 generatedHitImpactSparkSize{24, 10};
    float generatedHitImpactFlashLifetime = 0.1f;
    float generatedHitImpactPulseLifetime = 0.18f;
    float generatedHitImpactSparkLifetime = 0.18f;
    float generatedHitImpactSparkMinSpeed = 110;
    float generatedHitImpactSparkMaxSpeed = 220;
    float generatedHitImpactFlashStartScale = 0.3f;
    float generatedHitImpactFlashPeakScale = 1.15f;
    float generatedHitImpactPulseStartScale = 0.35f;
    float generatedHitImpactPulseEndScale = 1.35f;
    float generatedHitImpactSparkStartScale = 0.9f;
    Engine::Color generatedHitImpactSparkColor{1, 0.82f, 0.28f, 1};
    Engine::Color generatedHitImpactPulseColor{1, 0.48f, 0.08f, 0.65f};

    // ---- run time -------------------------------------------------------------------------------
    int projectileDiagnosticsLoggedThisBattle = 0;
    std::vector<ProjectileTrailImageState> projectileTrailImages;
    std::vector<Engine::Ref<Engine::GameObject>> projectileStreakPool, missileExhaustPool, missileSmokePuffPool;
    std::shared_ptr<Engine::Material> runtimeProjectileAdditiveMaterial;
    int projectileTrailImageSequence = 0;

    std::vector<GeneratedHitImpactImageState> generatedHitImpactImages;
    // The pool of burst objects, one stack per use (flash, pulse, spark); the limit counts all three.
    std::vector<Engine::Ref<Engine::GameObject>> generatedHitImpactImagePool[3];
    std::vector<HitImpactParticleState> hitImpactParticles;
    std::vector<Engine::Ref<Engine::GameObject>> hitImpactParticlePool;

    // Objects the view makes and retires every shot (bodies, beams and their parts, glows, rings,
    // dots, sparks) are kept for reuse too, one stack per kind, so a steady battle allocates
    // nothing. Each kind keeps its own name, so reuse never renames.
    enum class Kind {
        Body, Beam, BeamTrail, BeamGlow, BeamPulse, BeamHeadUnderlay, BeamRing, BeamSpark, BeamHead,
        ExhaustGlow, CoreGlow, BlastRing, TrailDot, Spark, Count
    };
    static constexpr int RecycledPerKindLimit = 128;
    std::vector<Engine::Ref<Engine::GameObject>> recycled[static_cast<int>(Kind::Count)];
    // Shot records kept for reuse (no one else holds them once retired).
    std::vector<std::shared_ptr<ProjectileVisualState>> recycledShots;
    // Scratch for one frame's retirements whose arrival callbacks run after the list is settled.
    std::vector<std::shared_ptr<ProjectileVisualState>> retiredScratch;
};

}  // namespace Quillfen::UI
