/*
 * Registers the battle view, the virtual joystick and the moving background with the component
 * registry, so that scenes can name them and set their fields. The specialisations in Engine come
 * first and supply the value formats that some fields need: names for two enums and a keyed object
 * for a biome profile. RegisterBattleViewComponents then registers the battle view with its main
 * property list and extends it with the shot and effect lists from their own functions. That order
 * matters, since the extra lists are added to a component that must already exist under its name.
 */
#include "game/Scenes/BattleViewComponents.h"

#include <string>
#include <vector>

#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/RecordFields.h"
#include "game/Animations/MovingBg.h"
#include "game/Scenes/BattleEffectsProperties.h"
#include "game/Scenes/BattleShotsProperties.h"
#include "game/UI/BattleVisualsController.h"
#include "game/UI/VirtualJoystick.h"

namespace Engine {
// Lets the view's "worldScrollOrientation" be written as a word in the scene. It must be declared
// before anything instantiates EnumNames for this enum, so it stands above the registration that
// uses the field.
template <>
struct EnumNames<Quillfen::UI::WorldScrollOrientation> {
    // The signature has the same form as in the other EnumNames specialisations: a static function
    // giving a const reference to name and value pairs. Code written against that form can then
    // treat one enum like another.
    static const std::vector<std::pair<std::string, Quillfen::UI::WorldScrollOrientation>>& values() {
        // Constructed at the first call and reused afterwards. The enumerators are written out in
        // full, so the pairing does not depend on their numeric values or their order:
        // "Horizontal" gives WorldScrollOrientation::Horizontal even if the enum is rearranged.
        // The text is part of the scene format, so changing it here means changing the scenes that
        // use it.
        static const std::vector<std::pair<std::string, Quillfen::UI::WorldScrollOrientation>> v{
            {"Vertical", Quillfen::UI::WorldScrollOrientation::Vertical},
            {"Horizontal", Quillfen::UI::WorldScrollOrientation::Horizontal}};
        // The static outlives the call, so the caller may keep this reference instead of copying
        // the pairs.
        return v;
    }
};

// Does the same for the marker shape, which the view takes through "targetIndicatorMarker". Each
// enum needs a specialisation of its own, because the names are looked up by type.
template <>
struct EnumNames<Quillfen::UI::TargetIndicatorMarker> {
    // Returns the pairs as read-only shared data; a call after the first costs little more than
    // the check that the list has been built.
    static const std::vector<std::pair<std::string, Quillfen::UI::TargetIndicatorMarker>>& values() {
        // Two shapes can be named, and each has matching settings in the view's list below:
        // "Chevron" goes with targetIndicatorChevronSprite and targetIndicatorChevronSize, "Ring"
        // with targetIndicatorRingSprite and targetIndicatorRingSize. A further shape needs a pair
        // here as well as its enumerator.
        static const std::vector<std::pair<std::string, Quillfen::UI::TargetIndicatorMarker>> v{
            {"Chevron", Quillfen::UI::TargetIndicatorMarker::Chevron}, {"Ring", Quillfen::UI::TargetIndicatorMarker::Ring}};
        // Must remain a reference to the static list and not to a temporary, since the return type
        // hands out no copy.
        return v;
    }
};

// A biome profile as an object of its field names; unknown keys are an error.
template <>
struct ValueReader<Quillfen::UI::BiomeVisualProfile> {
    using P = Quillfen::UI::BiomeVisualProfile;
    // Fills a profile in place through a key table, in the same way as the shot recipes, but with
    // the table kept inside the function because nothing else here needs it. The profile is not
    // reset first, so what out holds on entry matters for any member that the reader does not
    // write.
    static bool Read(const SceneJson& j, P& out, ReadContext& ctx) {
        using Record::Of;
        // Built when the first profile is read and reused for the following ones, so several
        // biomes share one table. The keys are the scene format and start with a capital, as the
        // members do. A member added to the profile also needs an entry here, otherwise its key is
        // unknown and a scene that uses it is rejected. The boss and the ordinary enemies have
        // separate shadow keys, so setting "BossShadowOffsetPixels" writes nothing to
        // EnemyShadowOffsetPixels.
        static const Record::Table<P> keys = {
            Of("Biome", &P::Biome),
            Of("BackgroundSprite", &P::BackgroundSprite),
            Of("GroundSprite", &P::GroundSprite),
            Of("CliffSprite", &P::CliffSprite),
            Of("TreeT1Sprite", &P::TreeT1Sprite),
            Of("TreeT2Sprite", &P::TreeT2Sprite),
            Of("TreeT3Sprite", &P::TreeT3Sprite),
            Of("BossSprite", &P::BossSprite),
            Of("BossSizePixels", &P::BossSizePixels),
            Of("BossShadowOffsetPixels", &P::BossShadowOffsetPixels),
            Of("BossShadowSizeMultiplier", &P::BossShadowSizeMultiplier),
            Of("BossShadowOpacityMultiplier", &P::BossShadowOpacityMultiplier),
            Of("EnemyShadowOffsetPixels", &P::EnemyShadowOffsetPixels),
            Of("EnemyShadowSizeMultiplier", &P::EnemyShadowSizeMultiplier),
            Of("EnemyShadowOpacityMultiplier", &P::EnemyShadowOpacityMultiplier),
        };
        // Passes the reader's result straight back, so the caller learns of a failure such as an
        // unknown key from the return value and ctx. Nothing is undone here in that case, so a
        // rejected profile should not be taken as unchanged.
        return Record::Read(j, out, keys, ctx);
    }
};

}  // namespace Engine

namespace Quillfen::Scenes {

// Has to run before a scene that uses these component names is loaded. It takes no arguments and
// returns nothing; its whole effect is on the shared registry. The calls name their components by
// text, so a renamed component has to be changed here, in RegisterBattleShotsProperties and in the
// scenes together.
void RegisterBattleViewComponents() {
    using Engine::Prop::Field;
    using V = UI::BattleVisualsController;
    // The template argument fixes the C++ type behind the name, and each Field ties a scene name
    // to a member held directly in the view, in contrast to the shot settings, which lie one level
    // deeper. References to other scene objects and plain tuning values go through the same Field
    // call, with the type taken from the member pointer. "biomeVisualProfiles" relies on the
    // profile reader above, and the two enum fields on their name lists. A new member of the view
    // stays out of reach of the scene until it is listed.
    Engine::ComponentRegistry::Register<V>(
        "BattleVisualsController",
        {
            // Scene references.
            Field("visualRoot", &V::visualRoot),
            Field("worldContainer", &V::worldContainer),
            Field("biomeBackground", &V::biomeBackground),
            Field("worldFxLayer", &V::worldFxLayer),
            Field("projectileLayer", &V::projectileLayer),
            Field("playerImage", &V::playerImage),
            Field("playerAnimator", &V::playerAnimator),
            Field("resultCharacterImage", &V::resultCharacterImage),
            Field("resultCharacterAnimator", &V::resultCharacterAnimator),
            Field("victoryConfettiRoot", &V::victoryConfettiRoot),
            Field("levelCompleteTransitionRoot", &V::levelCompleteTransitionRoot),
            Field("treeContainer", &V::treeContainer),
            Field("popupLayer", &V::popupLayer),
            Field("fightArea", &V::fightArea),
            Field("moneyPopupTemplate", &V::moneyPopupTemplate),
            Field("treeVisualTemplate", &V::treeVisualTemplate),
            Field("playerStart", &V::playerStart),
            Field("pathStart", &V::pathStart),
            Field("pathEnd", &V::pathEnd),
            Field("movementJoystick", &V::movementJoystick),
            Field("playMinigameMovementJoystick", &V::playMinigameMovementJoystick),
            // Hero and layout.
            Field("worldScrollOrientation", &V::worldScrollOrientation),
            Field("fixedPlayerAnchoredPosition", &V::fixedPlayerAnchoredPosition),
            Field("playerIdleState", &V::playerIdleState),
            Field("playerWalkState", &V::playerWalkState),
            Field("playerAutoFireState", &V::playerAutoFireState),
            Field("playerAttackRangePixels", &V::playerAttackRangePixels),
            // World and scroll.
            Field("worldTreeFieldWidthRatio", &V::worldTreeFieldWidthRatio),
            Field("worldHorizontalScrollPadding", &V::worldHorizontalScrollPadding),
            Field("worldScrollTargetYOffset", &V::worldScrollTargetYOffset),
            Field("forwardViewOffsetPixels", &V::forwardViewOffsetPixels),
            Field("worldScrollSmoothTime", &V::worldScrollSmoothTime),
            Field("worldScrollMaxSpeed", &V::worldScrollMaxSpeed),
            Field("worldScrollArrivalDistance", &V::worldScrollArrivalDistance),
            Field("horizontalTargetFocusOffsetPixels", &V::horizontalTargetFocusOffsetPixels),
            Field("playerCrossPathTravelPixels", &V::playerCrossPathTravelPixels),
            // Walk, corridor and range lock.
            Field("playerWalkSpeedPixelsPerSecond", &V::playerWalkSpeedPixelsPerSecond),
            Field("playerWalkMinimumDuration", &V::playerWalkMinimumDuration),
            Field("autoMaximumShootingDistancePixels", &V::autoMaximumShootingDistancePixels),
            Field("manualMaximumShootingDistancePixels", &V::manualMaximumShootingDistancePixels),
            Field("pathHalfWidth", &V::pathHalfWidth),
            Field("playerDiagonalTravelPixels", &V::playerDiagonalTravelPixels),
            Field("playerUpperPathEdgePaddingPixels", &V::playerUpperPathEdgePaddingPixels),
            Field("playerLowerPathEdgePaddingPixels", &V::playerLowerPathEdgePaddingPixels),
            Field("playerUpperBodyClearancePixels", &V::playerUpperBodyClearancePixels),
            Field("playerLowerBodyClearancePixels", &V::playerLowerBodyClearancePixels),
            // Manual movement.
            Field("manualJoystickDeadZone", &V::manualJoystickDeadZone),
            Field("manualPlayerSpeedPixelsPerSecond", &V::manualPlayerSpeedPixelsPerSecond),
            Field("manualBackwardAllowancePixels", &V::manualBackwardAllowancePixels),
            Field("manualCameraDeadZonePixels", &V::manualCameraDeadZonePixels),
            // Target indicator.
            Field("showTargetIndicator", &V::showTargetIndicator),
            Field("targetIndicatorMarker", &V::targetIndicatorMarker),
            Field("targetIndicatorChevronSprite", &V::targetIndicatorChevronSprite),
            Field("targetIndicatorRingSprite", &V::targetIndicatorRingSprite),
            Field("targetIndicatorBluntDiagnostic", &V::targetIndicatorBluntDiagnostic),
            Field("targetIndicatorColor", &V::targetIndicatorColor),
            Field("targetIndicatorOutlineColor", &V::targetIndicatorOutlineColor),
            Field("targetIndicatorOutlineDistance", &V::targetIndicatorOutlineDistance),
            Field("targetIndicatorChevronSize", &V::targetIndicatorChevronSize),
            Field("targetIndicatorRingSize", &V::targetIndicatorRingSize),
            Field("targetIndicatorChevronHeadGap", &V::targetIndicatorChevronHeadGap),
            Field("targetIndicatorChevronHealthBarGap", &V::targetIndicatorChevronHealthBarGap),
            Field("targetIndicatorRingHeadGap", &V::targetIndicatorRingHeadGap),
            Field("targetIndicatorRotationDegrees", &V::targetIndicatorRotationDegrees),
            Field("targetIndicatorBobDistance", &V::targetIndicatorBobDistance),
            Field("targetIndicatorBobDuration", &V::targetIndicatorBobDuration),
            // Result.
            Field("resultVictoryState", &V::resultVictoryState),
            Field("resultFailState", &V::resultFailState),
            Field("levelCompleteTransitionStartDelay", &V::levelCompleteTransitionStartDelay),
            Field("levelCompleteTransitionScaleDuration", &V::levelCompleteTransitionScaleDuration),
            Field("levelCompleteTransitionTargetScale", &V::levelCompleteTransitionTargetScale),
            // Enemies.
            Field("biomeVisualProfiles", &V::biomeVisualProfiles),
            Field("treeT1Sprite", &V::treeT1Sprite),
            Field("treeT2Sprite", &V::treeT2Sprite),
            Field("treeT3Sprite", &V::treeT3Sprite),
            Field("activeBossSprite", &V::activeBossSprite),
            Field("treeT1Color", &V::treeT1Color),
            Field("treeT2Color", &V::treeT2Color),
            Field("treeT3Color", &V::treeT3Color),
            Field("treeT1Scale", &V::treeT1Scale),
            Field("treeT2Scale", &V::treeT2Scale),
            Field("treeT3Scale", &V::treeT3Scale),
            Field("showEnemyShadows", &V::showEnemyShadows),
            Field("enemyShadowColor", &V::enemyShadowColor),
            Field("enemyShadowSizeRatio", &V::enemyShadowSizeRatio),
            Field("enemyShadowFootYOffsetRatio", &V::enemyShadowFootYOffsetRatio),
            Field("animateEnemyIdle", &V::animateEnemyIdle),
            Field("enemyIdleScaleAmplitude", &V::enemyIdleScaleAmplitude),
            Field("enemyIdleBobPixels", &V::enemyIdleBobPixels),
            Field("enemyIdleSpeed", &V::enemyIdleSpeed),
            Field("enemyIdleShadowScaleResponse", &V::enemyIdleShadowScaleResponse),
            Field("animateEnemyHitReaction", &V::animateEnemyHitReaction),
            Field("enemyHitReactionPeakScale", &V::enemyHitReactionPeakScale),
            Field("enemyHitReactionDuration", &V::enemyHitReactionDuration),
            Field("enemyHitReactionMaxQueuedPulses", &V::enemyHitReactionMaxQueuedPulses),
            Field("showEnemyHealthBars", &V::showEnemyHealthBars),
            Field("enemyHealthBarSize", &V::enemyHealthBarSize),
            Field("bossHealthBarSize", &V::bossHealthBarSize),
            Field("enemyHealthBarHeadGap", &V::enemyHealthBarHeadGap),
            Field("bossHealthBarHeadGap", &V::bossHealthBarHeadGap),
            Field("enemyHealthBarPadding", &V::enemyHealthBarPadding),
            Field("enemyHealthBarBackgroundColor", &V::enemyHealthBarBackgroundColor),
            Field("enemyHealthBarTrackColor", &V::enemyHealthBarTrackColor),
            Field("enemyHealthBarLowColor", &V::enemyHealthBarLowColor),
            Field("enemyHealthBarHighlightColor", &V::enemyHealthBarHighlightColor),
            Field("treeFadeSeconds", &V::treeFadeSeconds),
            Field("activeEnemyShadowOffsetPixels", &V::activeEnemyShadowOffsetPixels),
            Field("activeEnemyShadowSizeMultiplier", &V::activeEnemyShadowSizeMultiplier),
            Field("activeEnemyShadowOpacityMultiplier", &V::activeEnemyShadowOpacityMultiplier),
            Field("activeBossSizePixels", &V::activeBossSizePixels),
            Field("activeBossShadowOffsetPixels", &V::activeBossShadowOffsetPixels),
            Field("activeBossShadowSizeMultiplier", &V::activeBossShadowSizeMultiplier),
            Field("activeBossShadowOpacityMultiplier", &V::activeBossShadowOpacityMultiplier),
            Field("enemyAlphaBoundsThreshold", &V::enemyAlphaBoundsThreshold),
            // Placement.
            Field("rowPitchPixels", &V::rowPitchPixels),
            Field("treeGridMinAspect", &V::treeGridMinAspect),
            Field("treeGridMaxColumns", &V::treeGridMaxColumns),
            Field("treeGridCellFill", &V::treeGridCellFill),
            Field("treeGridSingleEnemyRowChance", &V::treeGridSingleEnemyRowChance),
            Field("treeGridDoubleEnemyRowChance", &V::treeGridDoubleEnemyRowChance),
            Field("treeBottomViewportPaddingRatio", &V::treeBottomViewportPaddingRatio),
            Field("treeTopViewportPaddingRatio", &V::treeTopViewportPaddingRatio),
            // Horizontal path placement.
            Field("randomEnemyEdgeGapPixels", &V::randomEnemyEdgeGapPixels),
            Field("randomEnemyEdgePaddingPixels", &V::randomEnemyEdgePaddingPixels),
            Field("randomEnemyPlacementAttempts", &V::randomEnemyPlacementAttempts),
            Field("randomEnemyTargetVisibleCount", &V::randomEnemyTargetVisibleCount),
            Field("randomEnemyPairChance", &V::randomEnemyPairChance),
            Field("randomEnemyTripleChance", &V::randomEnemyTripleChance),
            Field("randomEnemyBreathingGapChance", &V::randomEnemyBreathingGapChance),
            Field("randomEnemyOpeningClearViewportRatio", &V::randomEnemyOpeningClearViewportRatio),
            Field("randomEnemyOpeningFullWidthGroups", &V::randomEnemyOpeningFullWidthGroups),
            Field("randomEnemyTypicalDepthSpacingPixels", &V::randomEnemyTypicalDepthSpacingPixels),
            Field("randomEnemyCalculatedSpacingMultiplier", &V::randomEnemyCalculatedSpacingMultiplier),
            Field("randomEnemyGroupGapMinPixels", &V::randomEnemyGroupGapMinPixels),
            Field("randomEnemyGroupGapMaxPixels", &V::randomEnemyGroupGapMaxPixels),
            Field("randomEnemyBoundsExpansionRatio", &V::randomEnemyBoundsExpansionRatio),
            Field("randomEnemyCliffClearanceWidthRatio", &V::randomEnemyCliffClearanceWidthRatio),
            Field("randomEnemyPlayerSafeRadiusWidths", &V::randomEnemyPlayerSafeRadiusWidths),
            Field("randomEnemySameDepthTolerancePixels", &V::randomEnemySameDepthTolerancePixels),
            Field("randomEnemyMaxAtSameDepth", &V::randomEnemyMaxAtSameDepth),
            Field("randomEnemyRecentLaneHistory", &V::randomEnemyRecentLaneHistory),
            Field("useFixedEnemyPlacementSeed", &V::useFixedEnemyPlacementSeed),
            Field("fixedEnemyPlacementSeed", &V::fixedEnemyPlacementSeed),
            Field("showEnemyPlacementDebugGizmos", &V::showEnemyPlacementDebugGizmos),
            // Playback, targeting, hits.
            Field("cashParticleCount", &V::cashParticleCount),
            Field("logKillTargetSync", &V::logKillTargetSync),
            Field("targetSweepRowTolerancePixels", &V::targetSweepRowTolerancePixels),
            Field("targetRetargetCheckIntervalSeconds", &V::targetRetargetCheckIntervalSeconds),
            Field("targetRetargetMinimumDistanceAdvantagePixels", &V::targetRetargetMinimumDistanceAdvantagePixels),
            Field("bossCashParticleHitInterval", &V::bossCashParticleHitInterval),
            Field("showAllEquippedShootersPerCombatEvent", &V::showAllEquippedShootersPerCombatEvent),
            Field("limitVisibleShotRate", &V::limitVisibleShotRate),
            Field("maxVisibleShotsPerSecondPerShooter", &V::maxVisibleShotsPerSecondPerShooter),
        });
    // Must follow the Register call above, as it extends that entry and does not create one. The
    // shot settings are kept apart because they live in the view's shots state and bring their own
    // recipe reader.
    RegisterBattleShotsProperties();
    // Adds the popup and cash note properties under the same name, so the scene sees one component
    // with one flat set of names although three lists supply them. A name used in one list should
    // therefore not be reused in another.
    Engine::ComponentRegistry::AddProperties("BattleVisualsController", BattleEffectsProperties());
    using J = UI::VirtualJoystick;
    // The joystick is a component of its own, with its own name and type, so its properties are
    // given in one go and need no later addition. The member pointers are of J, so a field of the
    // battle view put in this list by mistake would not fit the registered type.
    Engine::ComponentRegistry::Register<J>("VirtualJoystick", {Field("handle", &J::handle),
                                                             Field("handleTravelRatio", &J::handleTravelRatio),
                                                             Field("useFloatingJoystick", &J::useFloatingJoystick),
                                                             Field("canvasGroup", &J::canvasGroup),
                                                             Field("releaseFadeDuration", &J::releaseFadeDuration),
                                                             Field("ignoreSelectableUi", &J::ignoreSelectableUi)});
    // Registers the background with its two tuning values. The class lives in the Animations
    // namespace and not in UI like the other two, but the scene does not see this: it uses the
    // plain name "MovingBg", which can stay the same if the class is moved to another namespace.
    Engine::ComponentRegistry::Register<Animations::MovingBg>(
        "MovingBg", {Field("scrollSpeed", &Animations::MovingBg::scrollSpeed),
                     Field("textureScale", &Animations::MovingBg::textureScale)});
}

}  // namespace Quillfen::Scenes
