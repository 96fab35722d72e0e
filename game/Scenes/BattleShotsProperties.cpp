#include "game/Scenes/BattleShotsProperties.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "game/UI/BattleVisualsController.h"

namespace Engine {

template <>
struct EnumNames<Quillfen::UI::ProjectileFiringPattern> {
    static const std::vector<std::pair<std::string, Quillfen::UI::ProjectileFiringPattern>>& values() {
        using P = Quillfen::UI::ProjectileFiringPattern;
        static const std::vector<std::pair<std::string, P>> v{
            {"StraightLine", P::StraightLine}, {"FanSpread", P::FanSpread}, {"InstantBeam", P::InstantBeam}};
        return v;
    }
};

template <>
struct EnumNames<Quillfen::Data::GunFiringType> {
    static const std::vector<std::pair<std::string, Quillfen::Data::GunFiringType>>& values() {
        using T = Quillfen::Data::GunFiringType;
        static const std::vector<std::pair<std::string, T>> v{{"Single", T::Single},   {"Pierce", T::Pierce},
                                                              {"Shotgun", T::Shotgun}, {"Missile", T::Missile},
                                                              {"Blast", T::Blast},     {"BlastPierce", T::BlastPierce}};
        return v;
    }
};

template <>
struct EnumNames<Quillfen::Data::GunTier> {
    static const std::vector<std::pair<std::string, Quillfen::Data::GunTier>>& values() {
        using T = Quillfen::Data::GunTier;
        static const std::vector<std::pair<std::string, T>> v{{"D", T::D},     {"C", T::C},   {"B", T::B},
                                                              {"A", T::A},     {"S", T::S},   {"SS", T::SS},
                                                              {"SSS", T::SSS}, {"X", T::X},   {"XX", T::XX},
                                                              {"XXX", T::XXX}};
        return v;
    }
};

// A recipe as an object of its field names, every key optional (missing ones keep the defaults of
// a recipe made without arguments); an unknown key is an error naming it.
template <>
struct ValueReader<Quillfen::UI::ProjectileVisualConfig> {
    using C = Quillfen::UI::ProjectileVisualConfig;
    struct Key {
        const char* name;
        std::function<bool(C&, const SceneJson&, ReadContext&)> read;
    };
    template <typename V>
    static Key K(const char* name, V C::*member) {
        return {name, [member](C& c, const SceneJson& j, ReadContext& ctx) { return ReadValue(j, c.*member, ctx); }};
    }
    static const std::vector<Key>& Keys() {
        static const std::vector<Key> keys = {
            K("FiringType", &C::FiringType), K("MatchAnyTier", &C::MatchAnyTier), K("Tier", &C::Tier),
            K("ProjectileSprites", &C::ProjectileSprites), K("ProjectileCount", &C::ProjectileCount),
            K("Pattern", &C::Pattern), K("ProjectileSize", &C::ProjectileSize), K("TravelSeconds", &C::TravelSeconds),
            K("ProjectileStartForwardOffsetPixels", &C::ProjectileStartForwardOffsetPixels),
            K("SpreadPixels", &C::SpreadPixels), K("Color", &C::Color),
            K("RotationOffsetDegrees", &C::RotationOffsetDegrees),
            K("BeamTrailLength", &C::BeamTrailLength), K("BeamTrailHeadOverlap", &C::BeamTrailHeadOverlap),
            K("UseBeamPulses", &C::UseBeamPulses), K("BeamPulseCount", &C::BeamPulseCount),
            K("BeamPulseSize", &C::BeamPulseSize), K("BeamPulseColor", &C::BeamPulseColor),
            K("ContinuePastTargetPixels", &C::ContinuePastTargetPixels), K("GroupPierceHits", &C::GroupPierceHits),
            K("PierceCorridorHalfWidthPixels", &C::PierceCorridorHalfWidthPixels),
            K("UseAdditiveParticles", &C::UseAdditiveParticles),
            K("UsePierceTravelParticles", &C::UsePierceTravelParticles),
            K("UseShotgunTravelParticles", &C::UseShotgunTravelParticles),
            K("UseMissileTravelParticles", &C::UseMissileTravelParticles),
            K("UseBlastTravelParticles", &C::UseBlastTravelParticles),
            K("UseBeamGlow", &C::UseBeamGlow), K("BeamGlowSprite", &C::BeamGlowSprite),
            K("BeamGlowHeight", &C::BeamGlowHeight), K("BeamGlowColor", &C::BeamGlowColor),
            K("UseBeamRing", &C::UseBeamRing), K("BeamRingSprite", &C::BeamRingSprite),
            K("BeamRingSize", &C::BeamRingSize), K("BeamRingColor", &C::BeamRingColor),
            K("BeamRingRotationSpeed", &C::BeamRingRotationSpeed), K("BeamRingPathPosition", &C::BeamRingPathPosition),
            K("UseBeamSparks", &C::UseBeamSparks), K("BeamSparkSprite", &C::BeamSparkSprite),
            K("BeamSparkCount", &C::BeamSparkCount), K("BeamSparkSize", &C::BeamSparkSize),
            K("BeamSparkColor", &C::BeamSparkColor),
            K("UseBeamHead", &C::UseBeamHead), K("BeamHeadSprite", &C::BeamHeadSprite),
            K("BeamHeadSize", &C::BeamHeadSize), K("BeamHeadTargetOffset", &C::BeamHeadTargetOffset),
            K("BeamHeadOverlap", &C::BeamHeadOverlap), K("BeamHeadColor", &C::BeamHeadColor),
            K("UseBeamHeadUnderlay", &C::UseBeamHeadUnderlay), K("BeamHeadUnderlayScale", &C::BeamHeadUnderlayScale),
            K("BeamHeadUnderlayColor", &C::BeamHeadUnderlayColor), K("BeamFadeSeconds", &C::BeamFadeSeconds),
            K("BlastCoreColor", &C::BlastCoreColor), K("UseBlastEnergyRing", &C::UseBlastEnergyRing),
            K("BlastEnergyRingSprite", &C::BlastEnergyRingSprite), K("BlastEnergyRingSize", &C::BlastEnergyRingSize),
            K("BlastEnergyRingColor", &C::BlastEnergyRingColor),
            K("BlastEnergyRingRotationSpeed", &C::BlastEnergyRingRotationSpeed),
            K("BlastEnergyRingPulseMinScale", &C::BlastEnergyRingPulseMinScale),
            K("BlastEnergyRingPulseMaxScale", &C::BlastEnergyRingPulseMaxScale),
            K("UseMissileExhaust", &C::UseMissileExhaust), K("MissileExhaustSprite", &C::MissileExhaustSprite),
            K("MissileExhaustSize", &C::MissileExhaustSize), K("MissileExhaustBackOffset", &C::MissileExhaustBackOffset),
            K("MissileExhaustColor", &C::MissileExhaustColor), K("MissileExhaustAlpha", &C::MissileExhaustAlpha),
            K("MissileExhaustFlickerMinScale", &C::MissileExhaustFlickerMinScale),
            K("MissileExhaustFlickerMaxScale", &C::MissileExhaustFlickerMaxScale),
            K("MissileExhaustFlickerSpeed", &C::MissileExhaustFlickerSpeed),
            K("UseMissileExhaustGlow", &C::UseMissileExhaustGlow),
            K("MissileExhaustGlowSprite", &C::MissileExhaustGlowSprite),
            K("MissileExhaustGlowSize", &C::MissileExhaustGlowSize),
            K("MissileExhaustGlowBackOffset", &C::MissileExhaustGlowBackOffset),
            K("MissileExhaustGlowColor", &C::MissileExhaustGlowColor),
            K("UseMissileSmoke", &C::UseMissileSmoke), K("MissileSmokeSprite", &C::MissileSmokeSprite),
            K("MissileSmokeStartSize", &C::MissileSmokeStartSize), K("MissileSmokeEndSize", &C::MissileSmokeEndSize),
            K("MissileSmokeLifetime", &C::MissileSmokeLifetime),
            K("MissileSmokeSpawnInterval", &C::MissileSmokeSpawnInterval),
            K("MissileSmokeInitialBurstCount", &C::MissileSmokeInitialBurstCount),
            K("MissileSmokeMaxPuffs", &C::MissileSmokeMaxPuffs),
            K("MissileSmokeStartColor", &C::MissileSmokeStartColor),
            K("MissileSmokeEndColor", &C::MissileSmokeEndColor),
            K("MissileSmokeBackOffset", &C::MissileSmokeBackOffset),
            K("MissileSmokeDriftPixels", &C::MissileSmokeDriftPixels),
            K("UseProjectileStreak", &C::UseProjectileStreak), K("StreakSprite", &C::StreakSprite),
            K("StreakSize", &C::StreakSize), K("StreakBackOffset", &C::StreakBackOffset),
            K("StreakColor", &C::StreakColor), K("StreakAlpha", &C::StreakAlpha),
            K("DisableCoreGlow", &C::DisableCoreGlow), K("CoreGlowSprite", &C::CoreGlowSprite),
            K("CoreGlowSize", &C::CoreGlowSize), K("CoreGlowColor", &C::CoreGlowColor),
            K("DisableTrailDots", &C::DisableTrailDots), K("TrailDotSprite", &C::TrailDotSprite),
            K("TrailDotSize", &C::TrailDotSize), K("TrailDotLifetime", &C::TrailDotLifetime),
            K("TrailDotSpawnInterval", &C::TrailDotSpawnInterval), K("TrailDotStartColor", &C::TrailDotStartColor),
            K("TrailDotEndColor", &C::TrailDotEndColor),
            K("DisableSparks", &C::DisableSparks), K("SparkSprite", &C::SparkSprite), K("SparkSize", &C::SparkSize),
            K("SparkLifetime", &C::SparkLifetime), K("SparkSpawnInterval", &C::SparkSpawnInterval),
            K("SparkOffsetPixels", &C::SparkOffsetPixels), K("SparkBackOffsetPixels", &C::SparkBackOffsetPixels),
            K("SparkDriftPixels", &C::SparkDriftPixels), K("SparkStartColor", &C::SparkStartColor),
            K("SparkEndColor", &C::SparkEndColor),
            K("DisableMuzzleFlash", &C::DisableMuzzleFlash), K("MuzzleFlashSprite", &C::MuzzleFlashSprite),
            K("MuzzleFlashColor", &C::MuzzleFlashColor), K("MuzzleFlashDuration", &C::MuzzleFlashDuration),
            K("MuzzleFlashStartScale", &C::MuzzleFlashStartScale), K("MuzzleFlashPeakScale", &C::MuzzleFlashPeakScale),
            K("UseLayeredMuzzleEffect", &C::UseLayeredMuzzleEffect),
            K("LayeredMuzzleFlashSize", &C::LayeredMuzzleFlashSize),
            K("LayeredMuzzleFlashPivot", &C::LayeredMuzzleFlashPivot),
            K("LayeredMuzzlePositionOffset", &C::LayeredMuzzlePositionOffset),
            K("LayeredMuzzleFlashOpacity", &C::LayeredMuzzleFlashOpacity),
            K("MuzzleGlowSprite", &C::MuzzleGlowSprite), K("MuzzleGlowSize", &C::MuzzleGlowSize),
            K("MuzzleGlowForwardOffset", &C::MuzzleGlowForwardOffset), K("MuzzleGlowOpacity", &C::MuzzleGlowOpacity),
            K("MuzzleGlowLifetime", &C::MuzzleGlowLifetime),
            K("MuzzleSparkSprite", &C::MuzzleSparkSprite), K("MuzzleSparkSize", &C::MuzzleSparkSize),
            K("MuzzleSparkForwardOffset", &C::MuzzleSparkForwardOffset),
            K("MuzzleSparkMinCount", &C::MuzzleSparkMinCount), K("MuzzleSparkMaxCount", &C::MuzzleSparkMaxCount),
            K("MuzzleSparkLifetimeMin", &C::MuzzleSparkLifetimeMin),
            K("MuzzleSparkLifetimeMax", &C::MuzzleSparkLifetimeMax),
            K("MuzzleSparkSpeedMin", &C::MuzzleSparkSpeedMin), K("MuzzleSparkSpeedMax", &C::MuzzleSparkSpeedMax),
            K("MuzzleSparkSpreadDegrees", &C::MuzzleSparkSpreadDegrees),
        };
        return keys;
    }
    static bool Read(const SceneJson& j, C& out, ReadContext& ctx) {
        if (!j.is_object()) return ctx.Fail("expected an object");
        const auto& keys = Keys();
        C value;
        for (const auto& [name, v] : j.items()) {
            const auto key = std::find_if(keys.begin(), keys.end(), [&](const Key& k) { return name == k.name; });
            if (key == keys.end()) return ctx.Fail("unknown key \"" + name + "\"");
            if (!key->read(value, v, ctx)) {
                ctx.error = name + ": " + ctx.error;
                return false;
            }
        }
        out = std::move(value);
        return true;
    }
};

}  // namespace Engine

namespace Quillfen::Scenes {

namespace {
using V = UI::BattleVisualsController;
using S = UI::BattleShotsState;

// A property stored in the view's shots state.
template <typename T>
Engine::Property ShotField(std::string name, T S::*member) {
    return {std::move(name), [member](Engine::Component& c, const Engine::SceneJson& j, Engine::ReadContext& ctx) {
                T value = static_cast<V&>(c).shots.*member;
                if (!Engine::ReadValue(j, value, ctx)) return false;
                static_cast<V&>(c).shots.*member = std::move(value);
                return true;
            }};
}
}  // namespace

std::vector<Engine::Property> BattleShotsProperties() {
    return {
        ShotField("projectileVisualConfigs", &S::projectileVisualConfigs),
        ShotField("showProjectileVisuals", &S::showProjectileVisuals),
        ShotField("lockProjectilePathOnSpawn", &S::lockProjectilePathOnSpawn),
        ShotField("maxActiveProjectileVisuals", &S::maxActiveProjectileVisuals),
        ShotField("logProjectileDiagnostics", &S::logProjectileDiagnostics),
        ShotField("projectileDiagnosticsMaxLogs", &S::projectileDiagnosticsMaxLogs),
        ShotField("useProjectileAdditiveMaterial", &S::useProjectileAdditiveMaterial),
        ShotField("projectileAdditiveMaterial", &S::projectileAdditiveMaterial),
        ShotField("maxActiveProjectileTrailImages", &S::maxActiveProjectileTrailImages),
        ShotField("showProjectileCoreGlow", &S::showProjectileCoreGlow),
        ShotField("projectileCoreGlowSprite", &S::projectileCoreGlowSprite),
        ShotField("projectileCoreGlowSize", &S::projectileCoreGlowSize),
        ShotField("projectileCoreGlowColor", &S::projectileCoreGlowColor),
        ShotField("showProjectileTrailDots", &S::showProjectileTrailDots),
        ShotField("projectileTrailDotSprite", &S::projectileTrailDotSprite),
        ShotField("projectileTrailDotSize", &S::projectileTrailDotSize),
        ShotField("projectileTrailDotLifetime", &S::projectileTrailDotLifetime),
        ShotField("projectileTrailDotSpawnInterval", &S::projectileTrailDotSpawnInterval),
        ShotField("projectileTrailDotStartColor", &S::projectileTrailDotStartColor),
        ShotField("projectileTrailDotEndColor", &S::projectileTrailDotEndColor),
        ShotField("showProjectileSparks", &S::showProjectileSparks),
        ShotField("projectileSparkSprite", &S::projectileSparkSprite),
        ShotField("projectileSparkSize", &S::projectileSparkSize),
        ShotField("projectileSparkLifetime", &S::projectileSparkLifetime),
        ShotField("projectileSparkSpawnInterval", &S::projectileSparkSpawnInterval),
        ShotField("projectileSparkOffsetPixels", &S::projectileSparkOffsetPixels),
        ShotField("projectileSparkDriftPixels", &S::projectileSparkDriftPixels),
        ShotField("projectileSparkStartColor", &S::projectileSparkStartColor),
        ShotField("projectileSparkEndColor", &S::projectileSparkEndColor),
        ShotField("showHitImpactParticles", &S::showHitImpactParticles),
        ShotField("hitImpactParticleTemplate", &S::hitImpactParticleTemplate),
        ShotField("hitImpactParticleLayer", &S::hitImpactParticleLayer),
        ShotField("hitImpactParticleOffset", &S::hitImpactParticleOffset),
        ShotField("hitImpactParticleLocalZ", &S::hitImpactParticleLocalZ),
        ShotField("hitImpactParticleScale", &S::hitImpactParticleScale),
        ShotField("hitImpactVisualCooldownSeconds", &S::hitImpactVisualCooldownSeconds),
        ShotField("hitImpactParticleCleanupSeconds", &S::hitImpactParticleCleanupSeconds),
        ShotField("hitImpactParticleMaxPool", &S::hitImpactParticleMaxPool),
        ShotField("logHitImpactParticleDiagnostics", &S::logHitImpactParticleDiagnostics),
        ShotField("hitImpactParticleDiagnosticsMaxLogs", &S::hitImpactParticleDiagnosticsMaxLogs),
        ShotField("useGeneratedHitImpactParticles", &S::useGeneratedHitImpactParticles),
        ShotField("generatedHitImpactSparkCount", &S::generatedHitImpactSparkCount),
        ShotField("maxActiveGeneratedHitImpactImages", &S::maxActiveGeneratedHitImpactImages),
        ShotField("generatedHitImpactFlashSprite", &S::generatedHitImpactFlashSprite),
        ShotField("generatedHitImpactPulseSprite", &S::generatedHitImpactPulseSprite),
        ShotField("generatedHitImpactSparkSprite", &S::generatedHitImpactSparkSprite),
        ShotField("generatedHitImpactFlashSize", &S::generatedHitImpactFlashSize),
        ShotField("generatedHitImpactPulseSize", &S::generatedHitImpactPulseSize),
        ShotField("generatedHitImpactSparkSize", &S::generatedHitImpactSparkSize),
        ShotField("generatedHitImpactFlashLifetime", &S::generatedHitImpactFlashLifetime),
        ShotField("generatedHitImpactPulseLifetime", &S::generatedHitImpactPulseLifetime),
        ShotField("generatedHitImpactSparkLifetime", &S::generatedHitImpactSparkLifetime),
        ShotField("generatedHitImpactSparkMinSpeed", &S::generatedHitImpactSparkMinSpeed),
        ShotField("generatedHitImpactSparkMaxSpeed", &S::generatedHitImpactSparkMaxSpeed),
        ShotField("generatedHitImpactFlashStartScale", &S::generatedHitImpactFlashStartScale),
        ShotField("generatedHitImpactFlashPeakScale", &S::generatedHitImpactFlashPeakScale),
        ShotField("generatedHitImpactPulseStartScale", &S::generatedHitImpactPulseStartScale),
        ShotField("generatedHitImpactPulseEndScale", &S::generatedHitImpactPulseEndScale),
        ShotField("generatedHitImpactSparkStartScale", &S::generatedHitImpactSparkStartScale),
        ShotField("generatedHitImpactSparkColor", &S::generatedHitImpactSparkColor),
        ShotField("generatedHitImpactPulseColor", &S::generatedHitImpactPulseColor),
    };
}

void RegisterBattleShotsProperties() {
    const Engine::ComponentType* registered = Engine::ComponentRegistry::Find("BattleVisualsController");
    if (!registered) return;
    Engine::ComponentType type = *registered;
    for (auto& property : BattleShotsProperties()) type.properties.push_back(std::move(property));
    Engine::ComponentRegistry::RegisterWith(std::move(type));
}

}  // namespace Quillfen::Scenes
