/*
 * Maps named scene values onto the members that hold the battle view's shot and hit impact
 * settings. Two specialisations in Engine handle the values: one gives the firing patterns their
 * text names, the other reads a recipe object through a table of keys and member pointers. The
 * property list then names fields of the shots state, which ShotField reaches through the view.
 * RegisterBattleShotsProperties hands that list to the component registry under a name that must
 * already be registered. The two lookup tables are built once and shared, while the property list
 * is built anew on each call.
 */
#include "game/Scenes/BattleShotsProperties.h"

#include <string>
#include <utility>

#include "engine/Scene/RecordFields.h"
#include "game/Scenes/GunEnumNames.h"
#include "game/UI/BattleVisualsController.h"

namespace Engine {

// Text names for the firing patterns, so that a recipe's "Pattern" can be written as a word
// instead of a number. The specialisation sits in Engine because it specialises a template of that
// namespace, and it has to stay above any code that makes the compiler instantiate EnumNames for
// this enum. A new enumerator needs its own pair here before it has a name.
template <>
struct EnumNames<Quillfen::UI::ProjectileFiringPattern> {
    // Hands out one shared list by const reference, so a caller can walk it without copying and
    // cannot alter it. The reference stays valid after the call because the list has static
    // storage.
    static const std::vector<std::pair<std::string, Quillfen::UI::ProjectileFiringPattern>>& values() {
        using P = Quillfen::UI::ProjectileFiringPattern;
        // Built on the first call and kept from then on; the language makes concurrent first calls
        // wait until it is complete. Each pair ties the text to the enumerator itself, so
        // reordering or renumbering the enum leaves the scene text valid. For example, "FanSpread"
        // stands for P::FanSpread whatever number that enumerator has.
        static const std::vector<std::pair<std::string, P>> v{
            {"StraightLine", P::StraightLine}, {"FanSpread", P::FanSpread}, {"InstantBeam", P::InstantBeam}};
        // Returning a reference is sound here only because v is static; with an ordinary local it
        // would dangle as soon as the function returned.
        return v;
    }
};

// A recipe as an object of its field names, every key optional (missing ones keep the defaults of
// a recipe made without arguments); an unknown key is an error naming it.
template <>
struct ValueReader<Quillfen::UI::ProjectileVisualConfig> {
    using C = Quillfen::UI::ProjectileVisualConfig;
    // The table that drives Read, kept in a function of its own so that it can also be reached
    // without reading a recipe. It is a function-local static rather than a namespace-scope
    // object, which ties its construction to the first use and not to the initialisation order of
    // other source files.
    static const Record::Table<C>& Keys() {
        using Record::Of;
        // Each Of ties a key to a pointer to member. The members differ in type, yet their entries
        // share one Table<C>, so a further setting needs just one more entry here. The key text is
        // the scene format and the pointer is the C++ side: renaming a member without updating its
        // pointer fails to compile, while changing a key's text compiles and makes existing
        // recipes with the old key an error. A member of the recipe left out of this list cannot
        // be set from a recipe, since its name would count as unknown.
        static const Record::Table<C> keys = {
            Of("FiringType", &C::FiringType), Of("MatchAnyTier", &C::MatchAnyTier), Of("Tier", &C::Tier),
            Of("ProjectileSprites", &C::ProjectileSprites), Of("ProjectileCount", &C::ProjectileCount),
            Of("Pattern", &C::Pattern), Of("ProjectileSize", &C::ProjectileSize), Of("TravelSeconds", &C::TravelSeconds),
            Of("ProjectileStartForwardOffsetPixels", &C::ProjectileStartForwardOffsetPixels),
            Of("SpreadPixels", &C::SpreadPixels), Of("Color", &C::Color),
            Of("RotationOffsetDegrees", &C::RotationOffsetDegrees),
            Of("BeamTrailLength", &C::BeamTrailLength), Of("BeamTrailHeadOverlap", &C::BeamTrailHeadOverlap),
            Of("UseBeamPulses", &C::UseBeamPulses), Of("BeamPulseCount", &C::BeamPulseCount),
            Of("BeamPulseSize", &C::BeamPulseSize), Of("BeamPulseColor", &C::BeamPulseColor),
            Of("ContinuePastTargetPixels", &C::ContinuePastTargetPixels), Of("GroupPierceHits", &C::GroupPierceHits),
            Of("PierceCorridorHalfWidthPixels", &C::PierceCorridorHalfWidthPixels),
            Of("UseAdditiveParticles", &C::UseAdditiveParticles),
            Of("UsePierceTravelParticles", &C::UsePierceTravelParticles),
            Of("UseShotgunTravelParticles", &C::UseShotgunTravelParticles),
            Of("UseMissileTravelParticles", &C::UseMissileTravelParticles),
            Of("UseBlastTravelParticles", &C::UseBlastTravelParticles),
            Of("UseBeamGlow", &C::UseBeamGlow), Of("BeamGlowSprite", &C::BeamGlowSprite),
            Of("BeamGlowHeight", &C::BeamGlowHeight), Of("BeamGlowColor", &C::BeamGlowColor),
            Of("UseBeamRing", &C::UseBeamRing), Of("BeamRingSprite", &C::BeamRingSprite),
            Of("BeamRingSize", &C::BeamRingSize), Of("BeamRingColor", &C::BeamRingColor),
            Of("BeamRingRotationSpeed", &C::BeamRingRotationSpeed), Of("BeamRingPathPosition", &C::BeamRingPathPosition),
            Of("UseBeamSparks", &C::UseBeamSparks), Of("BeamSparkSprite", &C::BeamSparkSprite),
            Of("BeamSparkCount", &C::BeamSparkCount), Of("BeamSparkSize", &C::BeamSparkSize),
            Of("BeamSparkColor", &C::BeamSparkColor),
            Of("UseBeamHead", &C::UseBeamHead), Of("BeamHeadSprite", &C::BeamHeadSprite),
            Of("BeamHeadSize", &C::BeamHeadSize), Of("BeamHeadTargetOffset", &C::BeamHeadTargetOffset),
            Of("BeamHeadOverlap", &C::BeamHeadOverlap), Of("BeamHeadColor", &C::BeamHeadColor),
            Of("UseBeamHeadUnderlay", &C::UseBeamHeadUnderlay), Of("BeamHeadUnderlayScale", &C::BeamHeadUnderlayScale),
            Of("BeamHeadUnderlayColor", &C::BeamHeadUnderlayColor), Of("BeamFadeSeconds", &C::BeamFadeSeconds),
            Of("BlastCoreColor", &C::BlastCoreColor), Of("UseBlastEnergyRing", &C::UseBlastEnergyRing),
            Of("BlastEnergyRingSprite", &C::BlastEnergyRingSprite), Of("BlastEnergyRingSize", &C::BlastEnergyRingSize),
            Of("BlastEnergyRingColor", &C::BlastEnergyRingColor),
            Of("BlastEnergyRingRotationSpeed", &C::BlastEnergyRingRotationSpeed),
            Of("BlastEnergyRingPulseMinScale", &C::BlastEnergyRingPulseMinScale),
            Of("BlastEnergyRingPulseMaxScale", &C::BlastEnergyRingPulseMaxScale),
            Of("UseMissileExhaust", &C::UseMissileExhaust), Of("MissileExhaustSprite", &C::MissileExhaustSprite),
            Of("MissileExhaustSize", &C::MissileExhaustSize), Of("MissileExhaustBackOffset", &C::MissileExhaustBackOffset),
            Of("MissileExhaustColor", &C::MissileExhaustColor), Of("MissileExhaustAlpha", &C::MissileExhaustAlpha),
            Of("MissileExhaustFlickerMinScale", &C::MissileExhaustFlickerMinScale),
            Of("MissileExhaustFlickerMaxScale", &C::MissileExhaustFlickerMaxScale),
            Of("MissileExhaustFlickerSpeed", &C::MissileExhaustFlickerSpeed),
            Of("UseMissileExhaustGlow", &C::UseMissileExhaustGlow),
            Of("MissileExhaustGlowSprite", &C::MissileExhaustGlowSprite),
            Of("MissileExhaustGlowSize", &C::MissileExhaustGlowSize),
            Of("MissileExhaustGlowBackOffset", &C::MissileExhaustGlowBackOffset),
            Of("MissileExhaustGlowColor", &C::MissileExhaustGlowColor),
            Of("UseMissileSmoke", &C::UseMissileSmoke), Of("MissileSmokeSprite", &C::MissileSmokeSprite),
            Of("MissileSmokeStartSize", &C::MissileSmokeStartSize), Of("MissileSmokeEndSize", &C::MissileSmokeEndSize),
            Of("MissileSmokeLifetime", &C::MissileSmokeLifetime),
            Of("MissileSmokeSpawnInterval", &C::MissileSmokeSpawnInterval),
            Of("MissileSmokeInitialBurstCount", &C::MissileSmokeInitialBurstCount),
            Of("MissileSmokeMaxPuffs", &C::MissileSmokeMaxPuffs),
            Of("MissileSmokeStartColor", &C::MissileSmokeStartColor),
            Of("MissileSmokeEndColor", &C::MissileSmokeEndColor),
            Of("MissileSmokeBackOffset", &C::MissileSmokeBackOffset),
            Of("MissileSmokeDriftPixels", &C::MissileSmokeDriftPixels),
            Of("UseProjectileStreak", &C::UseProjectileStreak), Of("StreakSprite", &C::StreakSprite),
            Of("StreakSize", &C::StreakSize), Of("StreakBackOffset", &C::StreakBackOffset),
            Of("StreakColor", &C::StreakColor), Of("StreakAlpha", &C::StreakAlpha),
            Of("DisableCoreGlow", &C::DisableCoreGlow), Of("CoreGlowSprite", &C::CoreGlowSprite),
            Of("CoreGlowSize", &C::CoreGlowSize), Of("CoreGlowColor", &C::CoreGlowColor),
            Of("DisableTrailDots", &C::DisableTrailDots), Of("TrailDotSprite", &C::TrailDotSprite),
            Of("TrailDotSize", &C::TrailDotSize), Of("TrailDotLifetime", &C::TrailDotLifetime),
            Of("TrailDotSpawnInterval", &C::TrailDotSpawnInterval), Of("TrailDotStartColor", &C::TrailDotStartColor),
            Of("TrailDotEndColor", &C::TrailDotEndColor),
            Of("DisableSparks", &C::DisableSparks), Of("SparkSprite", &C::SparkSprite), Of("SparkSize", &C::SparkSize),
            Of("SparkLifetime", &C::SparkLifetime), Of("SparkSpawnInterval", &C::SparkSpawnInterval),
            Of("SparkOffsetPixels", &C::SparkOffsetPixels), Of("SparkBackOffsetPixels", &C::SparkBackOffsetPixels),
            Of("SparkDriftPixels", &C::SparkDriftPixels), Of("SparkStartColor", &C::SparkStartColor),
            Of("SparkEndColor", &C::SparkEndColor),
            Of("DisableMuzzleFlash", &C::DisableMuzzleFlash), Of("MuzzleFlashSprite", &C::MuzzleFlashSprite),
            Of("MuzzleFlashColor", &C::MuzzleFlashColor), Of("MuzzleFlashDuration", &C::MuzzleFlashDuration),
            Of("MuzzleFlashStartScale", &C::MuzzleFlashStartScale), Of("MuzzleFlashPeakScale", &C::MuzzleFlashPeakScale),
            Of("UseLayeredMuzzleEffect", &C::UseLayeredMuzzleEffect),
            Of("LayeredMuzzleFlashSize", &C::LayeredMuzzleFlashSize),
            Of("LayeredMuzzleFlashPivot", &C::LayeredMuzzleFlashPivot),
            Of("LayeredMuzzlePositionOffset", &C::LayeredMuzzlePositionOffset),
            Of("LayeredMuzzleFlashOpacity", &C::LayeredMuzzleFlashOpacity),
            Of("MuzzleGlowSprite", &C::MuzzleGlowSprite), Of("MuzzleGlowSize", &C::MuzzleGlowSize),
            Of("MuzzleGlowForwardOffset", &C::MuzzleGlowForwardOffset), Of("MuzzleGlowOpacity", &C::MuzzleGlowOpacity),
            Of("MuzzleGlowLifetime", &C::MuzzleGlowLifetime),
            Of("MuzzleSparkSprite", &C::MuzzleSparkSprite), Of("MuzzleSparkSize", &C::MuzzleSparkSize),
            Of("MuzzleSparkForwardOffset", &C::MuzzleSparkForwardOffset),
            Of("MuzzleSparkMinCount", &C::MuzzleSparkMinCount), Of("MuzzleSparkMaxCount", &C::MuzzleSparkMaxCount),
            Of("MuzzleSparkLifetimeMin", &C::MuzzleSparkLifetimeMin),
            Of("MuzzleSparkLifetimeMax", &C::MuzzleSparkLifetimeMax),
            Of("MuzzleSparkSpeedMin", &C::MuzzleSparkSpeedMin), Of("MuzzleSparkSpeedMax", &C::MuzzleSparkSpeedMax),
            Of("MuzzleSparkSpreadDegrees", &C::MuzzleSparkSpreadDegrees),
        };
        // Later calls skip the construction and return this same object, so reading a long list of
        // recipes does not rebuild the table for each of them.
        return keys;
    }
    // Delegates the work to the shared record reader, giving it the recipe's key table. The recipe
    // is filled in place: nothing here resets out first, so a missing key leaves what the caller's
    // object already held. With a new recipe and an object that has just "Tier" and
    // "ProjectileCount", those two members are written and the rest keep their initial values. The
    // result and any error noted in ctx come from Record::Read and are passed on unchanged.
    static bool Read(const SceneJson& j, C& out, ReadContext& ctx) { return Record::Read(j, out, Keys(), ctx); }
};

}  // namespace Engine

namespace Quillfen::Scenes {

namespace {
using V = UI::BattleVisualsController;
using S = UI::BattleShotsState;

// A property stored in the view's shots state.
template <typename T>
Engine::Property ShotField(std::string name, T S::*member) {
    // Builds the property from two member pointers, first from the view to its shots state and
    // then from that state to the field. T is deduced from the second pointer, so one helper
    // serves fields of different types. For example, "projectileSparkSize" leads to
    // view.shots.projectileSparkSize, although the scene name shows no trace of the nesting. The
    // name was taken by value, so it can be moved on without another copy.
    return Engine::Prop::Field(std::move(name), &V::shots, member);
}
}  // namespace

// Returns a fresh vector that the caller owns. The entries hold names and member pointers, not
// values or a particular view, so the list can be built before a view exists. A new field in the
// shots state becomes settable by name once it has an entry here; adding the member alone is not
// enough.
std::vector<Engine::Property> BattleShotsProperties() {
    // These names start in lower case, unlike the recipe keys above, and the two sets are
    // separate: "projectileSparkSize" here is a field of the shots state, while "SparkSize"
    // belongs to a single recipe. The first entry is the recipe list itself, whose elements have
    // the layout given by the key table above. The order of the entries is the order in which the
    // vector holds them.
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

// Needs the component to be registered already, which is why RegisterBattleViewComponents calls it
// after its own Register call. It passes on the full list at each call and keeps no record of
// having run, so the setup makes one call per registration.
void RegisterBattleShotsProperties() {
    // The text name is the link to the registration, and the compiler does not check it, so it
    // must match the name given to Register exactly. The component under that name also has to be
    // UI::BattleVisualsController, because the properties reach their values through that class's
    // shots member.
    Engine::ComponentRegistry::AddProperties("BattleVisualsController", BattleShotsProperties());
}

}  // namespace Quillfen::Scenes
