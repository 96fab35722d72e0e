/*
 * Keeps a battle's picture in one component: scene references, tuning values, the enemy entries in
 * trees and the run-time state its method families share. ConfigureWorldLayout comes first, since
 * it sets the limits that scroll writes are clamped to; UpdateWorldScrollTarget then picks an
 * offset, and UpdateWorldScroll moves toward it frame by frame and lets a hero walk complete.
 * Enemies pass between the families as TreePtr, a shared pointer, so a shot or a fade can hold an
 * entry after the list has dropped it. Several positions and limits come with a has or ready flag
 * that must be read first.
 */
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Animation/Animator.h"
#include "engine/Animation/Tween.h"
#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Random.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Rect.h"
#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"
#include "engine/Render/Sprite.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "game/Data/AutoBattleMonsterEvent.h"
#include "game/Data/AutoBattleTargetSnapshot.h"
#include "game/Data/CombatSimulationResult.h"
#include "game/Data/GunState.h"
#include "game/Data/StageLevelData.h"
#include "game/UI/BattleCharactersState.h"
#include "game/UI/BattleEffectsState.h"
#include "game/UI/BattleMinigameState.h"
#include "game/UI/BattleShotsState.h"
#include "game/UI/BiomeVisualProfile.h"
#include "game/UI/PopupFlight.h"
#include "game/UI/ProjectileVisualConfig.h"
#include "game/UI/ProjectileVisualState.h"
#include "game/UI/TreeVisualEntry.h"

namespace Quillfen::Combat {
// A declaration is enough here because the manager is named through pointers and references to it;
// code that calls it has to include its own header.
class AutoBattleManager;
}
namespace Quillfen::Managers {
class GameManager;
}
namespace Quillfen::Minigames {
class MineShipDefenceRuntime;
}

namespace Quillfen::UI {

// A transform as the rectangle it is, without a cast: only a RectTransform says it is one.
inline Engine::RectTransform* AsRectTransform(Engine::Transform* t) {
    // Null and plain transforms both come back as null, so ConfigureTreeField can pass a parent
    // straight in and test the result once.
    return t && t->isRectTransform() ? static_cast<Engine::RectTransform*>(t) : nullptr;
}

// Decides the shape of the scroll range. Vertical allows sideways moves both ways but y from the
// negative limit up to 0; Horizontal uses one limit in both directions on both axes.
enum class WorldScrollOrientation { Vertical = 0, Horizontal = 1 };
// Chooses which set of the indicator's size and head gap settings applies; the chevron and the
// ring have their own values.
enum class TargetIndicatorMarker { Chevron = 0, Ring = 1 };

class VirtualJoystick;

// The battle on the gameplay canvas: binds to the battle simulation, lays out the enemies,
// answers the simulation's target queries and replays its hits and kills. One class whose
// families live in BattleVisualsController.<Family>.cpp.
class BattleVisualsController : public Engine::Component {
public:
    using TreePtr = std::shared_ptr<TreeVisualEntry>;

    // One placed enemy of the horizontal path layout, in world-container space.
    struct EnemyPlacementRecord {
        Engine::Vector2 Position;
        // Body and health bar have a drawn and a collision rectangle apiece, so spacing between
        // enemies can be widened without changing what is shown.
        Engine::Rect BodyRect;
        Engine::Rect HealthBarRect;
        Engine::Rect BodyCollisionRect;
        Engine::Rect HealthBarCollisionRect;
        Engine::Rect CombinedCollisionRect;
        // Measured along the path, whereas Position is a point in the container, so records can be
        // compared in path order whatever way the path points.
        float ForwardDistance = 0;
        int Lane = 1;
    };

    // A visible pierce shot waiting for its second target.
    struct PierceVisualShotState {
        // Shared ownership keeps the shot's state alive for as long as it waits here, even after
        // projectileVisuals has let it go.
        std::shared_ptr<ProjectileVisualState> Projectile;
        // Start, direction, distance and half width describe the line of the first hit.
        // IsPierceSecondaryTargetAligned takes them as const, so testing a candidate leaves the
        // waiting shot unchanged.
        Engine::Vector2 StartPosition;
        Engine::Vector2 Direction;
        float PrimaryDistance = 0;
        float CorridorHalfWidthPixels = 0;
    };

    BattleVisualsController();
    // Sets serialized fields and scene references before the creation hook runs, as a scene does.
    explicit BattleVisualsController(const std::function<void(BattleVisualsController&)>& serialized);
    ~BattleVisualsController() override;

    // ---- scene references ---------------------------------------------------------------------
    Engine::Ref<Engine::RectTransform> visualRoot;
    // Its anchored position is the scroll itself: the offset is that position minus
    // worldHomePosition. Without it there is no layout, scroll writes do nothing and
    // IsWorldScrollAtTarget answers true.
    Engine::Ref<Engine::RectTransform> worldContainer;
    // The sprite on its image sets the proportions of the world, with 724 by 2172 used when there
    // is none. In the horizontal layout its enabled graphics also set the scroll bounds.
    Engine::Ref<Engine::RectTransform> biomeBackground;
    // ConfigureTreeField gives it the same anchors, pivot, position and size as the tree field, so
    // points can be shared between the two without conversion.
    Engine::Ref<Engine::RectTransform> worldFxLayer;
    Engine::Ref<Engine::RectTransform> projectileLayer;
    // The scroll target is left at its last value while this is empty, because there is no hero to
    // frame.
    Engine::Ref<Engine::Image> playerImage;
    Engine::Ref<Engine::Animator> playerAnimator;
    Engine::Ref<Engine::Image> resultCharacterImage;
    Engine::Ref<Engine::Animator> resultCharacterAnimator;
    Engine::Ref<Engine::RectTransform> victoryConfettiRoot;
    Engine::Ref<Engine::RectTransform> levelCompleteTransitionRoot;
    // ConfigureTreeField sizes this container's parent and stretches the container over it, so the
    // parent has to be a RectTransform for the layout to take place.
    Engine::Ref<Engine::RectTransform> treeContainer;
    Engine::Ref<Engine::RectTransform> popupLayer;
    // The part of the main battle that no HUD control covers: the fight is framed inside it and
    // its numbers stay inside it. Without it, the popup layer's own rectangle.
    Engine::Ref<Engine::RectTransform> fightArea;
    // Typed as the base component, so the kind of popup is not fixed by this field and has to be
    // found out from the object.
    Engine::Ref<Engine::Component> moneyPopupTemplate;
    Engine::Ref<Engine::Image> treeVisualTemplate;
    Engine::Ref<Engine::RectTransform> playerStart;
    // The two ends define the path frame. PathFrameMemo keeps a stamp for each of them, so moving
    // either one makes the kept frame out of date.
    Engine::Ref<Engine::RectTransform> pathStart;
    Engine::Ref<Engine::RectTransform> pathEnd;
    Engine::Ref<VirtualJoystick> movementJoystick;
    Engine::Ref<VirtualJoystick> playMinigameMovementJoystick;

    // ---- tuning: hero and layout --------------------------------------------------------------
    WorldScrollOrientation worldScrollOrientation = WorldScrollOrientation::Vertical;
    Engine::Vector2 fixedPlayerAnchoredPosition{0, 0};
    // These names are settings, while the mirrored variants used in the arenas are constants
    // further down. Renaming a state here does not rename its mirrored partner.
    std::string playerIdleState = "Idle";
    std::string playerWalkState = "Walk";
    std::string playerAutoFireState = "AutoFire";
    // The gap at which the scroll frames a target. It also enters the required world height, and a
    // negative value counts as 0 in both places. With the hero at y -200 on an upward path, the
    // target comes to rest at 240 unless the scroll limits stop it.
    float playerAttackRangePixels = 440;

    // ---- tuning: world and scroll -------------------------------------------------------------
    float worldTreeFieldWidthRatio = 1;
    // Added on both sides of the covered background in the vertical layout, so the world gains
    // twice this width. When the background is as wide as the view, 420 allows 420 pixels of
    // sideways scroll each way. Negative values count as 0.
    float worldHorizontalScrollPadding = 420;
    // Raising it by 100 lowers the extent needed below by 100, which can cut the required world
    // height by 200. UpdateWorldScrollTarget does not read it, so it does not shift the framing
    // itself.
    float worldScrollTargetYOffset = 0;
    // Subtracted from the framing along the path. With a range of 440, a value of 50 brings the
    // target to rest 390 pixels ahead of the hero; a negative value counts as 0.
    float forwardViewOffsetPixels = 0;
    // Smaller values make the scroll settle faster. UpdateWorldScroll raises it to at least 0.01,
    // since the damped step divides by it.
    float worldScrollSmoothTime = 0.14f;
    // Together with the smooth time it caps the gap one step reacts to: 360 * 0.14 = 50.4 pixels.
    // Raising either value lets a distant target pull harder.
    float worldScrollMaxSpeed = 360;
    // Both the snap in UpdateWorldScroll and the answer of IsWorldScrollAtTarget use this distance
    // with the same 0.01 floor. Keep them alike, or a scroll could stop at a place that does not
    // count as arrived.
    float worldScrollArrivalDistance = 1.25f;
    float horizontalTargetFocusOffsetPixels = 440;
    // Limits the sideways part of the horizontal scroll target to 100 pixels either way, so an
    // enemy far from the path's middle does not drag the view after it. The part along the path is
    // not touched by it.
    float playerCrossPathTravelPixels = 100;

    // ---- tuning: walk, corridor and range lock ------------------------------------------------
    float playerWalkSpeedPixelsPerSecond = 250;
    // At 250 pixels per second, 0.66 seconds is the time for 165 pixels, the distance at which
    // speed and minimum duration agree by default.
    float playerWalkMinimumDuration = 0.66f;
    // Both limits lie beyond the default attack range of 440, and the manual one is 100 longer.
    // IsTargetWithinShootingRange takes its limit as an argument, so the caller decides which of
    // them counts.
    float autoMaximumShootingDistancePixels = 600;
    float manualMaximumShootingDistancePixels = 700;
    float pathHalfWidth = 120;
    float playerDiagonalTravelPixels = 180;
    // The upper and the lower edge of the path have their own padding and body clearance. The
    // defaults match, so a difference between the two sides comes from the scene.
    float playerUpperPathEdgePaddingPixels = 60, playerLowerPathEdgePaddingPixels = 60;
    float playerUpperBodyClearancePixels = 72, playerLowerBodyClearancePixels = 72;
    bool logAttackRangeDiagnostics = true;
    int attackRangeDiagnosticsMaxLogs = 3;
    // A running count that sits next to its limit of 3; it is battle state and not a setting.
    int attackRangeDiagnosticsLoggedThisBattle = 0;

    // ---- tuning: manual movement --------------------------------------------------------------
    float manualJoystickDeadZone = 0.15f;
    float manualPlayerSpeedPixelsPerSecond = 260;
    float manualBackwardAllowancePixels = 150;
    float manualCameraDeadZonePixels = 90;

    // ---- tuning: target indicator -------------------------------------------------------------
    bool showTargetIndicator = true;
    TargetIndicatorMarker targetIndicatorMarker = TargetIndicatorMarker::Chevron;
    // Either sprite may be empty, as shared pointers start out null, so the look cannot be taken
    // for granted from the marker choice alone.
    std::shared_ptr<Engine::Sprite> targetIndicatorChevronSprite, targetIndicatorRingSprite;
    bool targetIndicatorBluntDiagnostic = false;
    Engine::Color targetIndicatorColor{1, 1, 1, 1};
    Engine::Color targetIndicatorOutlineColor{0.08f, 0.04f, 0, 0.85f};
    Engine::Vector2 targetIndicatorOutlineDistance{3, -3};
    Engine::Vector2 targetIndicatorChevronSize{58, 58};
    Engine::Vector2 targetIndicatorRingSize{76, 76};
    float targetIndicatorChevronHeadGap = 8;
    float targetIndicatorChevronHealthBarGap = 8;
    float targetIndicatorRingHeadGap = 0;
    float targetIndicatorRotationDegrees = 0;
    float targetIndicatorBobDistance = 3;
    float targetIndicatorBobDuration = 0.7f;

    // ---- tuning: result -----------------------------------------------------------------------
    std::string resultVictoryState = "Victory";
    std::string resultFailState = "Fail";
    float levelCompleteTransitionStartDelay = 3;
    float levelCompleteTransitionScaleDuration = 3;
    float levelCompleteTransitionTargetScale = 6;

    // ---- tuning: enemies ----------------------------------------------------------------------
    std::shared_ptr<Engine::Sprite> treeT1Sprite, treeT2Sprite, treeT3Sprite;
    // Replaceable at run time along with the other active values, so the boss look can follow the
    // stage while the tier sprites stay as set.
    std::shared_ptr<Engine::Sprite> activeBossSprite;
    Engine::Color treeT1Color{0.25f, 0.72f, 0.35f, 1};
    Engine::Color treeT2Color{0.8f, 0.62f, 0.22f, 1};
    Engine::Color treeT3Color{0.84f, 0.35f, 0.28f, 1};
    float treeT1Scale = 1, treeT2Scale = 1, treeT3Scale = 1;
    bool showEnemyShadows = true;
    Engine::Color enemyShadowColor{0, 0, 0, 0.35f};
    Engine::Vector2 enemyShadowSizeRatio{0.62f, 0.16f};
    float enemyShadowFootYOffsetRatio = -0.12f;
    bool animateEnemyIdle = true;
    float enemyIdleScaleAmplitude = 0.05f;
    float enemyIdleBobPixels = 24;
    float enemyIdleSpeed = 3.1f;
    float enemyIdleShadowScaleResponse = 0.5f;
    bool animateEnemyHitReaction = true;
    float enemyHitReactionPeakScale = 1.1f;
    float enemyHitReactionDuration = 0.1f;
    // Three queued pulses of 0.1 seconds last 0.3 seconds. A fade that waits for them begins that
    // much later, so raising this cap or the duration can keep a dead enemy on screen longer.
    int enemyHitReactionMaxQueuedPulses = 3;
    bool showEnemyHealthBars = true;
    Engine::Vector2 enemyHealthBarSize{78, 18};
    Engine::Vector2 bossHealthBarSize{150, 24};
    float enemyHealthBarHeadGap = 12;
    float bossHealthBarHeadGap = 18;
    float enemyHealthBarPadding = 3;
    Engine::Color enemyHealthBarBackgroundColor{0.04f, 0.025f, 0.02f, 0.95f};
    Engine::Color enemyHealthBarTrackColor{0.22f, 0.045f, 0.035f, 0.95f};
    Engine::Color enemyHealthBarLowColor{1, 0.18f, 0.12f, 1};
    Engine::Color enemyHealthBarHighlightColor{1, 1, 1, 0.32f};
    float treeFadeSeconds = 0.16f;
    // The active shadow values start out neutral: no offset, and multipliers of 1. They are
    // separate from the base shadow tuning, so a stage's adjustment does not overwrite it.
    Engine::Vector2 activeEnemyShadowOffsetPixels{0, 0};
    Engine::Vector2 activeEnemyShadowSizeMultiplier{1, 1};
    float activeEnemyShadowOpacityMultiplier = 1;
    Engine::Vector2 activeBossSizePixels{380, 380};
    Engine::Vector2 activeBossShadowOffsetPixels{0, 0};
    Engine::Vector2 activeBossShadowSizeMultiplier{1, 1};
    float activeBossShadowOpacityMultiplier = 1;
    float enemyAlphaBoundsThreshold = 0.1f;

    // Held by value, so changing the list moves its elements; a profile pointer into it must not
    // be kept across such a change.
    std::vector<BiomeVisualProfile> biomeVisualProfiles;

    // ---- tuning: placement --------------------------------------------------------------------
    float rowPitchPixels = 150;
    float treeGridMinAspect = 0.02f;
    // With at most two columns, the number of rows is at least half the number of enemies, and the
    // rows set the height of the vertical world.
    int treeGridMaxColumns = 2;
    float treeGridCellFill = 0.95f;
    float treeGridSingleEnemyRowChance = 0.18f;
    float treeGridDoubleEnemyRowChance = 0.48f;
    float treeBottomViewportPaddingRatio = 0.5f;
    // Used as a share of the view height, held between 0 and 0.9. At 0.35 a 900 pixel view adds
    // 315 pixels above the last row, and the required world height counts that twice.
    float treeTopViewportPaddingRatio = 0.35f;

    // ---- tuning: horizontal path placement ----------------------------------------------------
    float randomEnemyEdgeGapPixels = 8.4f;
    float randomEnemyEdgePaddingPixels = 60;
    // A limit on tries, so a crowded path cannot keep the search for a free place running without
    // end.
    int randomEnemyPlacementAttempts = 25;
    int randomEnemyTargetVisibleCount = 7;
    float randomEnemyPairChance = 0.28f;
    float randomEnemyTripleChance = 0.08f;
    float randomEnemyBreathingGapChance = 0.2f;
    float randomEnemyOpeningClearViewportRatio = 0.05f;
    int randomEnemyOpeningFullWidthGroups = 2;
    float randomEnemyTypicalDepthSpacingPixels = 63;
    float randomEnemyCalculatedSpacingMultiplier = 0.35f;
    // The minimum has to stay at or below the maximum; by default the two leave a spread of 35
    // pixels.
    float randomEnemyGroupGapMinPixels = 98;
    float randomEnemyGroupGapMaxPixels = 133;
    float randomEnemyBoundsExpansionRatio = 0.063f;
    float randomEnemyCliffClearanceWidthRatio = 0.1f;
    float randomEnemyPlayerSafeRadiusWidths = 1.5f;
    float randomEnemySameDepthTolerancePixels = 80;
    int randomEnemyMaxAtSameDepth = 3;
    int randomEnemyRecentLaneHistory = 6;
    bool useFixedEnemyPlacementSeed = false;
    int fixedEnemyPlacementSeed = 12345;
    bool showEnemyPlacementDebugGizmos = false;

    // ---- tuning: playback, targeting, hits ----------------------------------------------------
    int cashParticleCount = 5;
    bool logKillTargetSync = false;
    float targetSweepRowTolerancePixels = 42;
    float targetRetargetCheckIntervalSeconds = 0.15f;
    float targetRetargetMinimumDistanceAdvantagePixels = 80;
    int bossCashParticleHitInterval = 5;
    bool showAllEquippedShootersPerCombatEvent = true;
    bool limitVisibleShotRate = true;
    // Ten shots per second leave 0.1 seconds between visible shots of one shooter. The next
    // allowed time is kept per shooter in nextVisibleShotTimeByShooter, so one gun does not use up
    // another's share.
    float maxVisibleShotsPerSecondPerShooter = 10;

    // ---- engine hooks -------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

    // ---- lifecycle and frame (Lifecycle) ------------------------------------------------------
    void TryBindBattleManager();
    void UnbindBattleManager();
    // Reports the stored flag and does not look at the manager itself, so ask BattleManager() for
    // a pointer before calling into it.
    bool IsBattleManagerBound() const { return battleEventsBound; }
    Combat::AutoBattleManager* BattleManager() const;
    void ClearVisuals();
    void HideResultCharacter();
    void StopLevelCompleteTransition();
    void ResetPlayerPosition();
    void ApplyFixedPlayerTransform();
    void ConstrainPlayerToPathCorridor();
    void UnbindSkinManager();
    bool IsMainBattlePanelPaused();
    void UpdatePanelVisualPause(bool paused);

    int ActiveTreeVisualCount() const;
    // Counts the whole list, and that list also holds enemies that are dead, so it can be larger
    // than the number of enemies still fighting.
    int InstantiatedTreeVisualCount() const { return static_cast<int>(trees.size()); }
    int VisibleTreeVisualCount() const;
    // The clamped offset from the last scroll write. GetWorldScrollOffsetVector reads the world's
    // real position instead, so the two differ if something else has moved the container.
    float WorldScrollOffsetX() const { return worldScrollOffset.x; }
    float WorldScrollOffsetY() const { return worldScrollOffset.y; }
    float WorldScrollMaxHorizontalDistance() const { return worldScrollMaxHorizontalDistance; }
    // Keeps the rectangle of the last horizontal layout. A vertical layout clears the flag beside
    // it but not the rectangle, so check the orientation before relying on it.
    Engine::Rect HorizontalEnvironmentBounds() const { return horizontalEnvironmentBounds; }
    // A positive distance, although the vertical offset runs from its negative up to 0. It is 0
    // after a horizontal layout.
    float WorldScrollMaxDistance() const { return worldScrollMaxDistance; }
    // Stays 0 until ConfigureWorldLayout has found both the root and the world container, since it
    // returns before writing sizes otherwise.
    float ConfiguredWorldWidth() const { return configuredWorldWidth; }
    float ConfiguredWorldHeight() const { return configuredWorldHeight; }
    int BackgroundTileCount() const { return backgroundTileCountThisBattle; }

    // ---- world (World) ------------------------------------------------------------------------
    float GetVisualViewportHeight() const;
    // Accepts a null stage, which counts as no enemies. It replaces the limits and bounds
    // outright, so anything that widens them for placed enemies has to run after it.
    void ConfigureWorldLayout(const Data::StageLevelData* stageData);
    void ApplyBiomeVisualProfile(const Data::StageLevelData* stageData);
    // Hands back a borrowed pointer; the profile is not copied and the caller does not own it.
    const BiomeVisualProfile* FindBiomeVisualProfile(const Data::StageLevelData* stageData) const;
    void ApplyBiomeEnemyVisualProfile(const BiomeVisualProfile* profile);
    void SetBiomeChildSprite(const char* childName, const std::shared_ptr<Engine::Sprite>& sprite);
    void ResetWorldScroll();
    // Also drives the end of the hero's walk, so it is needed on frames where the world stands
    // still. Until heroHasStartedMoving is set it does neither.
    void UpdateWorldScroll();
    // Sets the goal and moves nothing. Without scroll room on both axes, or without a usable
    // target, the previous goal stays in force.
    void UpdateWorldScrollTarget(const TreePtr& target);
    // Not const because it makes sure the home position is captured before subtracting it.
    Engine::Vector2 GetWorldScrollOffsetVector();
    // Moves the world alone. Use the syncing variant for visible scrolling, so the backgrounds
    // follow, and this one for a jump such as the reset.
    void SetWorldScrollOffset(float x, float y);
    void SetWorldScrollOffsetAndSyncEnvironment(float x, float y);
    bool IsWorldScrollAtTarget();
    // The goal has already been clamped to the limits, so it can be reached; compare it with the
    // current offset through IsWorldScrollAtTarget, which allows for the arrival distance.
    Engine::Vector2 WorldTargetOffset() const { return worldTargetOffset; }
    static int GetTotalTreeCount(const Data::StageLevelData* stageData);
    // Not const, because it may have to settle the visual seed before it can count the rows.
    float GetRequiredWorldHeightForRows(int totalTrees, float viewHeight, float backgroundHeight);

    // ---- enemies (Enemies) --------------------------------------------------------------------
    static std::vector<Data::StageTreeSpawn> GetActiveSpawns(const Data::StageLevelData* stageData);
    void CreateTreeVisual(const Data::StageTreeSpawn& spawn);
    std::shared_ptr<Engine::Sprite> GetTreeSprite(Data::StageTreeType type) const;
    // Tests the configured sprite and not GetTreeSprite's result, so a true answer means a sprite
    // has been set up for the type.
    bool HasTreeSprite(Data::StageTreeType type) const { return GetConfiguredTreeSprite(type) != nullptr; }
    std::shared_ptr<Engine::Sprite> GetConfiguredTreeSprite(Data::StageTreeType type) const;
    Engine::Color GetTreeTint(Data::StageTreeType type) const;
    Engine::Color GetTreeColor(Data::StageTreeType type) const;
    Engine::Vector2 GetTreeBaseSize(Data::StageTreeType type) const;
    static float GetTreeShadowTierScale(Data::StageTreeType type);
    Engine::Vector2 GetTreeShadowSize(Data::StageTreeType type, Engine::Vector2 drawSize, const Engine::Rect& vb) const;
    // Takes the finished shadow size, so GetTreeShadowSize has to be called first.
    Engine::Vector2 GetTreeShadowOffset(Data::StageTreeType type, Engine::Vector2 drawSize, const Engine::Rect& vb,
                                        Engine::Vector2 shadowSize) const;
    Engine::Color GetTreeShadowColor(Data::StageTreeType type) const;
    Engine::Image* CreateTreeShadowImage(Data::StageTreeType type, int index, Engine::Vector2 size);
    // Gives back three pieces at once: an image as the result, and the fill's image and rectangle
    // through the two references. The caller has to keep the latter, as a later change of fill
    // needs them.
    Engine::Image* CreateEnemyHealthBar(Engine::RectTransform* parent, Data::StageTreeType type, int index,
                                        Engine::Image*& fillImage, Engine::RectTransform*& fillRect);
    Engine::Image* CreateEnemyHealthBar(Data::StageTreeType type, int index, Engine::Image*& fillImage,
                                        Engine::RectTransform*& fillRect);
    Engine::Vector2 GetEnemyHealthBarSize(Data::StageTreeType type) const;
    // Depends on the bar size, so GetEnemyHealthBarSize comes first; using another size here would
    // place the bar for a shape it does not have.
    Engine::Vector2 GetEnemyHealthBarOffset(Data::StageTreeType type, Engine::Vector2 drawSize, const Engine::Rect& vb,
                                            Engine::Vector2 barSize) const;
    Engine::Color GetEnemyHealthBarFillColor(float fill) const;
    void UpdateEnemyHealthBar(const TreePtr& entry);
    void SetEnemyHealthBarVisible(const TreePtr& entry, bool visible);
    static void UpdateEnemyHealthBarTransform(const TreePtr& entry, Engine::Vector2 position, float visualScale);
    void UpdateEnemyIdleAnimations();
    static bool EnemyImageShown(TreeVisualEntry& entry);
    // Returns a reference to a kept list, not a copy. Use it for one pass and do not hold it while
    // trees changes, since the list may then be rebuilt.
    const std::vector<TreePtr>& IdleWalkEntries();
    // Moves only the entry's own objects, so a const view may apply it.
    void ApplyEnemyIdlePose(const TreePtr& entry, float wave, float hitScale) const;
    // Applies the idle pose a run that draws nothing left pending, for a reader of the body's place.
    void SyncEnemyIdlePose(const TreePtr& entry) const;
    // The time comes in as an argument, so the pose for a chosen moment can be worked out without
    // moving a clock forward.
    float IdleWave(const TreePtr& entry, float time) const;
    void TriggerEnemyHitReaction(const TreePtr& entry);
    bool HasPendingEnemyHitReaction(const TreePtr& entry) const;
    float UpdateEnemyHitReaction(const TreePtr& entry);
    // The routines take the entry by value, so a running one owns a share of it. A reference could
    // outlive the caller's pointer between two steps.
    Engine::Routine FadeOutTreeAfterHitReactions(TreePtr entry);
    Engine::Routine FadeOutTree(TreePtr entry);
    // The same fade-out, driven from the frame step so a kill allocates nothing; it starts in
    // the frame of the kill, as a started routine would.
    void BeginTreeFadeAfterHitReactions(const TreePtr& entry);
    void UpdateTreeFades();
    // Includes enemies still waiting for their hit pulses, because they enter treeFades before
    // they begin to fade.
    int FadingTreeCount() const { return static_cast<int>(treeFades.size()); }
    // Other holders, such as currentTarget or a shot in flight, may still share the entry
    // afterwards. They have to test its Rect, as UpdateWorldScrollTarget does, and not just the
    // pointer.
    static void DestroyTreeEntry(const TreePtr& entry);
    static void DestroyTreeImage(Engine::Image* image);
    static float IdlePhaseForId(int targetId);

    // ---- run-time sprites and bounds (Sprites) ------------------------------------------------
    void EnsureFallbackSprite();
    static std::shared_ptr<Engine::Sprite> CreateShadowSprite();
    static std::shared_ptr<Engine::Sprite> CreateRoundedRectSprite(int width, int height, float radius);
    static std::vector<std::shared_ptr<Engine::Sprite>> CreateCashParticleSprites();
    static std::shared_ptr<Engine::Sprite> CreateCashParticleSprite(float bendPixels, float shearPixels);
    // The cached way to the bounds, which is why it is not const;
    // CalculateSpriteAlphaNormalizedBounds is const and cannot store its result in the cache.
    Engine::Rect GetSpriteAlphaNormalizedBounds(const std::shared_ptr<Engine::Sprite>& sprite);
    Engine::Rect CalculateSpriteAlphaNormalizedBounds(const std::shared_ptr<Engine::Sprite>& sprite) const;
    static Engine::Rect GetSpriteVertexNormalizedBounds(const std::shared_ptr<Engine::Sprite>& sprite);
    static Engine::Vector2 GetPreservedSpriteDrawSize(const std::shared_ptr<Engine::Sprite>& sprite,
                                                      Engine::Vector2 rectSize);
    // Returns the stored pointer by reference, which is null until the sprite has been made.
    const std::shared_ptr<Engine::Sprite>& RuntimeFallbackSprite() const { return runtimeFallbackSprite; }
    const std::shared_ptr<Engine::Sprite>& RuntimeShadowSprite() const { return runtimeShadowSprite; }
    const std::shared_ptr<Engine::Sprite>& RuntimeHealthBarSprite() const { return runtimeHealthBarSprite; }
    const std::vector<std::shared_ptr<Engine::Sprite>>& RuntimeCashParticleSprites() const {
        return runtimeCashParticleSprites;
    }
    size_t SpriteAlphaBoundsCacheSize() const { return spriteAlphaBoundsCache.size(); }

    // ---- placement (Placement) ----------------------------------------------------------------
    void BuildTreeVisuals(const Data::StageLevelData& stageData);
    void ShuffleTreeVisualOrder(const Data::StageLevelData& stageData);
    void PlaceTreeVisuals();
    void GridTreeVisuals();
    void PlaceTreeVisualsRandomHorizontal();
    void ApplyTreeDepthOrder();
    static void SetTreePosition(const TreePtr& target, float x, float y);
    Engine::Rect GetCircularPlacementBounds(Engine::RectTransform* circularArea) const;
    uint32_t CreateVisualSeed(const Data::StageLevelData* level);
    // A null level is allowed: the world height is worked out that way. Once a seed is ready,
    // using the same one keeps the rows counted for the height in step with the rows laid out
    // later.
    uint32_t EnsureCurrentVisualSeed(const Data::StageLevelData* level);
    // Takes seed, index and salt as plain values and no running state, so asking for one number
    // does not disturb the order of others.
    static float Hash01(uint32_t seed, int index, int salt);
    static uint32_t XorShiftStep(uint32_t x);
    static float Roll(uint32_t x);
    // Advances the state it is given. The order and number of calls are therefore part of the
    // layout, and adding a call changes what follows for the same seed.
    static int NextShuffleIndex(uint32_t& state, int exclusiveMax);
    static float NextRowOccupancyRoll(uint32_t& state);
    float GetTreeScale(Data::StageTreeType type) const;
    Engine::Vector2 GetTreePlayableVerticalRange(Engine::Vector2 containerSize) const;
    int GetGridColumnCount(int treeCount) const;
    // Returns one number per row, so its size is the row count. GetRequiredWorldHeightForRows
    // calls it with GetGridColumnCount of the same total; a layout made with other arguments could
    // need a different height.
    std::vector<int> BuildGridRowCounts(int totalCount, int maxColumns);
    // Looks at the rows already chosen and returns the count to use for the next one. It may draw
    // from state, so it belongs to the same sequence of random numbers.
    static int AvoidLongUniformRowRun(const std::vector<int>& rowCounts, int rowCount, int maxColumns,
                                      uint32_t& state);
    Engine::Vector2 GetTreeContainerSize() const;
    bool CurrentVisualSeedReady() const { return currentVisualSeedReady; }

    // ---- horizontal path placement (HorizontalPlacement) --------------------------------------
    std::vector<EnemyPlacementRecord> BuildRandomPathEnemyPositions(const std::vector<TreePtr>& entries,
                                                                    const Engine::Rect& fallbackBounds);
    // The object stays unchanged, but the caller's random state moves on, so repeated calls with
    // the same lanes can give different answers.
    int ChooseBalancedEnemyPlacementLane(uint32_t& state, const std::vector<int>& recentLanes, int excludedLane) const;
    EnemyPlacementRecord BuildEnemyPlacementRecord(const TreePtr& entry, Engine::Vector2 position, float forwardDistance,
                                                   int lane) const;
    // Checks a candidate against the records accepted so far, so acceptance depends on the order
    // in which enemies are tried.
    bool IsEnemyPlacementValid(const EnemyPlacementRecord& candidate, const std::vector<EnemyPlacementRecord>& placements,
                               Engine::Vector2 pathOrigin, Engine::Vector2 pathSideways, float corridorHalfWidth,
                               float edgePadding, Engine::Vector2 playerPosition, float playerSafeRadius) const;
    static bool IsRectInsidePathWidth(const Engine::Rect& rect, Engine::Vector2 pathOrigin, Engine::Vector2 pathSideways,
                                      float allowedSideways);
    static Engine::Rect UnionRect(const Engine::Rect& a, const Engine::Rect& b);
    float GetEnemyPlacementBodyWidth(const TreePtr& entry) const;
    float GetEnemyPlacementSidewaysHalfExtent(const TreePtr& entry, Engine::Vector2 pathSideways) const;
    Engine::Vector2 GetPlacementMarkerPosition(Engine::RectTransform* marker, Engine::Vector2 fallback) const;
    Engine::Vector2 GetEnemyPlacementPlayerPosition(Engine::Vector2 fallback) const;
    float GetPlacementForwardDistanceToViewportEdge(Engine::Vector2 pathDirection, Engine::Vector2 playerPosition,
                                                    const Engine::Rect& fallbackBounds) const;
    void RecordRejectedEnemyPlacement(Engine::Vector2 position);
    // Belongs after ConfigureWorldLayout, which would overwrite the widened bounds and limits with
    // freshly measured ones.
    void ExpandHorizontalScrollBoundsForPlacements(const std::vector<EnemyPlacementRecord>& records);
    Engine::Vector2 GetPlayerWorldReferencePosition() const;
    // Added to the x of GetPlayerWorldReferencePosition to form the focus from which
    // ConfigureWorldLayout measures the horizontal limit, so a larger offset moves both distances.
    float GetHorizontalTargetFocusOffset() const;
    // Works from a count, so ConfigureWorldLayout can make room for the last enemy without going
    // through placed entries. It is asked for counts above 0.
    float GetHorizontalLastEnemyX(int enemyCount) const;
    float GetVisualViewportWidth() const;
    const std::vector<Engine::Rect>& EnemyPlacementDebugAcceptedBounds() const { return enemyPlacementDebugAcceptedBounds; }
    // Starts as 0, which looks like any other number; CurrentVisualSeedReady tells whether it has
    // been set.
    uint32_t CurrentVisualSeed() const { return currentVisualSeed; }

    // ---- playback (Playback) ------------------------------------------------------------------
    void OnBattleStarted(const Data::StageLevelData& stageData, const Data::CombatSimulationResult& result);
    void OnBattleLoadoutRefreshed(const Data::CombatSimulationResult& result);
    // Both powers are doubles, so swapping them still compiles.
    // RecalculateRemainingHitsForPowerChange expects the same order, previous first.
    void OnEffectivePowerChanged(double previousPower, double currentPower);
    void OnMonsterKilled(const Data::AutoBattleMonsterEvent& killEvent);
    void OnBattleCompleted(const Data::StageLevelData& stageData, const Data::CombatSimulationResult& result);
    void SchedulePlayback(const Data::StageLevelData& stageData, const Data::CombatSimulationResult& result);
    void UpdatePlayback();
    void RecalculateRemainingHitsForPowerChange(double previousPower, double currentPower);
    // Returns a shared pointer that can be null, so check it before presenting the event on an
    // enemy.
    TreePtr ResolveEventTarget(const Data::AutoBattleMonsterEvent& e);
    void KillTree(const TreePtr& entry, double moneyAmount);
    void LogKillTargetSync(const TreePtr& visualTarget, const Data::AutoBattleMonsterEvent& scheduledKill);
    // Whether the view replays a battle it laid out, so its answer on the enemies left counts.
    bool IsReplayingLaidOutBattle() const;

    // ---- targeting (Targeting) ----------------------------------------------------------------
    void SelectNextTarget();
    // The excluded ids are a view of the caller's memory. They need to live just for the call, so
    // copy them if they are wanted later.
    TreePtr FindNextSweepTarget(std::span<const int> excludedTargetIds);
    TreePtr FindNextHorizontalSweepTarget(std::span<const int> excludedTargetIds);
    // The result refers to kept storage with one position per tree, so the next call may overwrite
    // it. Read it by tree index and do not save the reference.
    const std::vector<Engine::Vector2>& SweepPositions(std::span<const int> excludedTargetIds);
    TreePtr FindNearestRetargetCandidate(float x, float y, std::span<const int> excludedTargetIds);
    void UpdateDynamicTargetSelection();
    // Ids start at 1 and the lookup table is indexed by id - 1, so id 0 has no slot.
    TreePtr FindTreeById(int targetId) const;
    static bool ContainsTargetId(std::span<const int> targetIds, int targetId);
    // A snapshot is returned by value, so the simulation gets a picture of the target at this
    // moment and not a link to the live entry.
    Data::AutoBattleTargetSnapshot CreateTargetSnapshot(const TreePtr& entry) const;
    Data::AutoBattleTargetSnapshot OnVisualTargetRequested();
    Data::AutoBattleTargetSnapshot OnVisualTargetExcludingRequested(std::span<const int> excludedTargetIds);
    bool HasAliveTargets() const;
    Engine::Vector2 GetPlayerPosition() const;
    Engine::Vector2 GetTargetPositionInPlayerSpace(const TreePtr& target) const;
    // Hero space for many points in one go: the hero parent's inverse and each source's world
    // matrix are worked out once, and the points come out exactly as ToPlayerSpace gives them.
    struct PlayerSpaceMap {
        Engine::RectTransform* heroParent = nullptr;
        // Set once the inverse matrix has been worked out. The map does not notice a later move of
        // the hero's parent, so make a new one for each batch of points.
        bool worldToHeroReady = false;
        Engine::Matrix4x4 worldToHero;
        // Remembers the matrix of the last source. Points grouped by source reuse it, while
        // switching back and forth works it out again; the source must not move during the batch.
        Engine::RectTransform* lastFrom = nullptr;
        Engine::Matrix4x4 lastFromToWorld;
        Engine::Vector2 Map(Engine::RectTransform* from, Engine::Vector2 local);
    };
    PlayerSpaceMap MakePlayerSpaceMap() const;
    Engine::Vector2 GetTargetPositionInPlayerSpace(const TreePtr& target, PlayerSpaceMap& map) const;
    // The scroll code splits moves into parts along and across this vector with plain dot and
    // cross products, which needs it to have length 1.
    Engine::Vector2 GetPlayerPathDirection() const;
    static bool ApproximatelyEqual(float a, float b);

    // ---- hit presentation (HitPresentation) ---------------------------------------------------
    void OnMonsterHitRegistered(const Data::AutoBattleMonsterEvent& hitEvent);
    // Four switches stand side by side and would compile in any order, so check each one against
    // its name when changing a call. The hit index counts within eventHitCount, while the sequence
    // number identifies the event.
    int ProcessVisualHit(const Data::AutoBattleMonsterEvent& hitEvent, int hitEventSequence, int visualHitIndex,
                         int eventHitCount, bool spawnProjectileVisual, bool showHitPresentation,
                         bool triggerShooterPresentation, bool showImpactParticles);
    void ProcessGroupedShotgunVisualHit(const Data::AutoBattleMonsterEvent& e, int seq, int index, int count);
    void ProcessGroupedMissileVisualHit(const Data::AutoBattleMonsterEvent& e, int seq, int index, int count);
    void ProcessGroupedBlastVisualHit(const Data::AutoBattleMonsterEvent& e, int seq, int index, int count);
    void ProcessGroupedBlastPierceVisualHit(const Data::AutoBattleMonsterEvent& e, int seq, int index, int count);
    void ProcessGroupedPierceVisualHit(const Data::AutoBattleMonsterEvent& e, int seq, int index, int count);
    bool ShouldGroupBlastPierceVisualHit(const Data::AutoBattleMonsterEvent& hitEvent) const;
    bool ShouldGroupPierceVisualHit(const Data::AutoBattleMonsterEvent& hitEvent) const;
    // Not const: asking may also book the shooter's next shot time, so ask once for each shot and
    // reuse the answer.
    bool TryBeginVisibleShot(int shooterIndex);
    Engine::Color GetProjectileColorForHitEvent(const Data::AutoBattleMonsterEvent& hitEvent) const;
    // Adds to the shot's own state, so the impact is shown as the shot passes distanceFromStart
    // and not at the moment of the call.
    static void QueuePierceImpact(const std::shared_ptr<ProjectileVisualState>& projectile, const TreePtr& target,
                                  float distanceFromStart, Engine::Color color);
    // Use forwardDistance after a true result; after false it carries no meaning for the caller.
    bool IsPierceSecondaryTargetAligned(const PierceVisualShotState& shot, const TreePtr& target,
                                        float& forwardDistance) const;
    int GetAvailableProjectileShooterCount() const;
    static bool IsConfiguredBlastPierceVisual(const ProjectileVisualConfig* config);
    int GetClampedShooterVisualIndex(int shooterIndex) const;
    void ClearPerShotBookkeeping();

    // ---- walk, range lock (Walk) ---------------------------------------------------------------
    void BeginWalkToTarget(const TreePtr& target);
    Engine::Vector2 GetConstrainedPlayerDestination(float targetX, float targetY) const;
    Engine::Vector2 ClampPlayerPositionToPathCorridor(float x, float y) const;
    // Called at the end of each UpdateWorldScroll that gets past its start check, so it has to
    // cope with frames in which no walk is due to end.
    void TryCompletePlayerWalk();
    void CompletePlayerWalk();
    // One capped console line comparing the configured attack range with what the screen shows.
    void LogAttackRangeDiagnostics(const TreePtr& target, std::string_view context);
    void SetPlayerPosition(float x, float y);
    // The limit is an argument, so automatic and manual play can share one distance test with
    // their own maximum.
    bool IsTargetWithinShootingRange(const TreePtr& target, float maximumDistancePixels) const;
    bool CanPlayerShootTarget(const TreePtr& target) const;
    bool IsPlayerCombatActive() const;
    // Holds the last destination even when no walk is running. The scroll target uses it just
    // while playerIsWalking is set and the player is not under manual control.
    Engine::Vector2 PlayerWalkDestination() const { return playerWalkDestination; }
    void UpdateCombatRangeLock();

    // ---- manual movement and camera follow (Manual) -------------------------------------------
    void UpdatePlayerMovement();
    bool HasAllowedManualJoystickInput() const;
    void BeginManualPlayerControl();
    void UpdateManualPlayerMovement();
    void EndManualPlayerControl();
    void TrackManualRouteProgress(float x, float y);
    // Receives both the wanted and the present position, since how far a move may go depends on
    // where it began.
    Engine::Vector2 ClampManualPlayerPosition(Engine::Vector2 candidate, Engine::Vector2 current);
    Engine::Vector2 ResolveManualEnemyBarriers(Engine::Vector2 current, Engine::Vector2 candidate);
    // Returns a position instead of setting it, so the caller must go on with the result and not
    // with the one it passed in.
    Engine::Vector2 ApplyManualCameraFollow(Engine::Vector2 desired);
    // The four outputs are meaningful after true. The const method can still refresh
    // pathFrameMemo, which is mutable.
    bool TryGetWorldContainerPathFrame(Engine::Vector2& origin, Engine::Vector2& direction, Engine::Vector2& sideways,
                                       float& length) const;
    // The path frame, kept until the world container or either path end moves.
    struct PathFrameMemo {
        // One stamp for each transform the frame depends on. A single differing stamp is enough to
        // make the kept frame stale.
        uint64_t worldStamp = 0, startStamp = 0, endStamp = 0;
        Engine::Vector2 origin, direction, sideways;
        float length = 0;
        // Part of the memo, so a failed search can be remembered as well as a found frame and need
        // not be repeated until something moves.
        bool found = false;
    };
    // Mutable so that const queries can fill it. This makes those queries writes in disguise, so
    // they must not run on several threads at once.
    mutable PathFrameMemo pathFrameMemo;
    bool TryGetPlayerRouteCoordinates(float x, float y, float& forward, float& sideways) const;
    // The way back from TryGetPlayerRouteCoordinates: forward and sideways go in, a hero position
    // comes out. Keep the two in step, or a round trip would move the hero.
    Engine::Vector2 GetPlayerPositionFromRouteCoordinates(float forward, float sideways) const;
    bool TryGetTargetRouteCoordinates(const TreePtr& target, float& forward, float& sideways) const;
    bool TryGetTargetRouteProgress(const TreePtr& target, float& forward) const;
    static bool TryGetManualBarrierContact(Engine::Vector2 start, Engine::Vector2 movement, Engine::Vector2 enemyPosition,
                                           float radius, float distanceEpsilon, float& contact);
    void ResetJoystickInputs();
    bool HasManualFurthestRouteProgress() const { return hasManualFurthestRouteProgress; }
    // Read it together with HasManualFurthestRouteProgress, because 0 is both the starting value
    // and a possible distance.
    float ManualFurthestRouteProgress() const { return manualFurthestRouteProgress; }

    // ---- target indicator (Indicator) ---------------------------------------------------------
    void UpdateTargetIndicator(bool snap);
    void HideTargetIndicator();
    void EnsureTargetIndicator();
    std::shared_ptr<Engine::Sprite> GetTargetIndicatorSprite() const;
    bool ShouldUseTargetIndicatorOutline() const;
    Engine::Vector2 GetTargetIndicatorOffset(const TreePtr& target, float targetScale);
    float GetTargetIndicatorVisibleBottomY();
    Engine::Vector2 GetTargetIndicatorSize() const;
    float GetEnemyHealthBarHeadGap(Data::StageTreeType type) const;
    // May be null while the indicator has no image, so callers have to check.
    Engine::Image* TargetIndicatorImage() const { return targetIndicatorImage.get(); }

    // ---- result (Result) ----------------------------------------------------------------------
    void ShowResultCharacter(bool passed);
    void PlayVictoryConfetti();
    void StopVictoryConfetti();
    void ScheduleLevelCompleteTransition();
    void UpdateLevelCompleteTransition();
    void PlayGunFireSound();
    void StopGunFireSound();

    // ---- characters, weapons and effects (the least their families allow: nothing drawn) ------
    void PlayPlayerState(const std::string& stateName, std::string_view reason);
    // "<prefix><targetId>" in the kept reason buffer, for PlayPlayerState.
    const std::string& TargetReason(std::string_view prefix, int targetId);
    // Decimal digits of value appended without a temporary string.
    static void AppendInt(std::string& out, int value);
    // The name that was asked for. The animator may show another one, since a state can be
    // remapped or replaced by the preview.
    const std::string& LastRequestedPlayerState() const { return lastRequestedPlayerState; }
    void BindSkinManager();
    void ApplySelectedGameplaySkin(bool force);
    void ApplyPlayerSprite(bool hasCharacter);
    void ApplyEquippedPlayerWeaponSprite();
    void RefreshEquippedGunVisualOrder();
    void RestoreOriginalPlayerTransform();
    void RestorePlayerWeaponTransform();
    void ResetSupportFollowState();
    void ApplySupportCharacterVisuals();
    void HideSupportCharacters();
    void UpdateSupportWeaponAttackTimers();
    void UpdateSupportWeaponMuzzleFlash(int supportCharacter);
    void UpdatePlayerWeaponAnimation();
    void UpdatePlayerWeaponMuzzleFlash();
    void HidePlayerWeaponMuzzleFlash();
    void HideSupportWeaponMuzzleFlashes();
    void UpdateLayeredMuzzleEffects();
    void ClearLayeredMuzzleEffects(bool destroy);
    int GetShooterVisualIndex(int requestedShooterIndex) const;
    bool IsShooterVisualActive(int visualIndex) const;
    // An empty result means there is no gun for that index, so test it before reading the value.
    std::optional<Data::GunState> GetCachedEquippedGunForVisualIndex(int visualIndex) const;
    const ProjectileVisualConfig* GetProjectileVisualConfig(Data::GunFiringType firingType,
                                                            const std::optional<Data::GunState>& gun) const;
    // The shooter asked for and the shooter used can differ: the first goes in by value, and the
    // second comes back through the last argument. Use the returned index for the effects that
    // follow.
    int SpawnProjectileVisuals(const TreePtr& target, int hitEventSequence, int visualHitIndex, int eventHitCount,
                               Data::GunFiringType firingType, int requestedShooterIndex, int projectileCountOverride,
                               int& shooterIndex);
    Engine::Vector2 GetProjectileTargetPosition(const TreePtr& target) const;
    void UpdateProjectileVisuals();
    void UpdateProjectileTrailImages();
    void ClearProjectileVisuals();
    void SpawnHitImpactParticles(const TreePtr& target, Engine::Color color);
    void UpdateHitImpactParticles();
    void UpdateGeneratedHitImpactImages();
    void StopHitImpacts(bool destroyPooled);
    void SetSupportWeaponAimTarget(int shooterIndex, const TreePtr& target, const ProjectileVisualConfig* config);
    void TriggerShooterWeaponAttack(int shooterIndex);
    void TriggerShooterWeaponMuzzleFlash(int shooterIndex, const ProjectileVisualConfig* config, const TreePtr& target);
    void SpawnSupportingShooterPresentations(const TreePtr& target, int hitEventSequence, int visualHitIndex,
                                             int eventHitCount, int shooterIndex);
    // Damage is collected on the entry and shown as a sum later, so a queued amount is not on
    // screen yet. UpdatePendingDamagePopups has to keep running for it to appear.
    void QueueDamagePopup(const TreePtr& entry, double damageAmount, bool isCritical);
    void FlushPendingDamagePopup(const TreePtr& entry);
    void UpdatePendingDamagePopups();
    void ShowPendingPopupsOnceClear(const TreePtr& entry, float now);
    void ShowDamageSumAtKill(const TreePtr& entry);
    void ShowMoneyAtKill(const TreePtr& entry, double amount);
    void UpdateMoneyPopups();
    // True when shown; with onlyWhereClear, a popup with no place clear of those in the air is not.
    bool ShowMoneyPopup(const TreePtr& entry, double amount, float fontSizeMultiplier, float horizontalDirection,
                        bool onlyWhereClear = false);
    void SpawnCashParticles(const TreePtr& entry, int count);
    void UpdateCashParticles();

    // ---- characters: hero and skins (Hero), weapon rig (Weapon), support characters (Supports),
    // ---- simple muzzle flashes and shooter presentation (Shooters) ----------------------------
    BattleCharactersState characters;

    void ResolvePlayerAnimator();
    void CaptureDefaultGameplaySkinVisuals();
    void OnSelectedGameplaySkinChanged(int tier);
    const GameplayCharacterSkinProfile* GetGameplayCharacterSkinProfile(int skinTier) const;
    bool IsAnimatorInState(std::string_view stateName) const;
    void ApplyPlayerAnimationPreview();
    bool IsPlayerAnimationPreviewActive() const;
    // Empty while the preview is off.
    std::string GetPlayerAnimationPreviewStateName() const;
    void LogPlayerStateTransition(std::string_view requested, std::string_view applied, std::string_view reason,
                                  bool previewActive, bool canApply, bool alreadyInState, bool stateRemapped);
    float GetMineDefenceCharacterSizeFactor() const;
    float GetMineDefenceShadowOpacityFactor() const;
    // What disabling the view clears of the characters beyond hiding them.
    void ResetCharacterStateOnDisable();
    static std::vector<std::shared_ptr<Engine::Sprite>> CloneSpriteArray(
        const std::vector<std::shared_ptr<Engine::Sprite>>& sprites);
    static bool HasAnySprite(const std::vector<std::shared_ptr<Engine::Sprite>>& sprites);

    const PlayerWeaponVisualProfile* GetPlayerWeaponVisualProfile(const std::optional<Data::GunState>& gun) const;
    const PlayerWeaponVisualProfile* GetActivePlayerWeaponVisualProfile() const;
    const PlayerWeaponVisualProfile* GetShooterWeaponVisualProfile(int shooterIndex) const;
    const PlayerWeaponVisualProfile* GetWeaponVisualProfile(const Engine::Image* weaponImage) const;
    void BuildGunSpriteLookup();
    // Not const, so it may prepare or store lookup data while answering; an empty optional is a
    // valid input for no gun.
    std::shared_ptr<Engine::Sprite> GetGunSprite(const std::optional<Data::GunState>& gun);
    void EnsurePlayerWeaponImage();
    bool HasPlayerWeaponVisual() const;
    void ApplyPlayerWeaponVisibility(bool hasCharacter);
    void ApplyPlayerWeaponRenderLayer();
    void UpdateExclusiveMuzzleRoot(Engine::Image* weaponImage, Data::GunFiringType firingType);
    void ApplyPlayerWeaponBaseTransform();
    void SetPlayerWeaponAnchoredPosition(float x, float y, float localZ);
    void TriggerPlayerWeaponAttack();
    // The timer is passed by reference because each supporting weapon keeps its own, and the
    // trigger writes to the one it is given.
    void TriggerSupportWeaponAttack(int visualIndex, float& weaponAttackTimer);
    float GetWeaponAttackPunch(const PlayerWeaponVisualProfile* profile, float attackTimer) const;
    float GetDesiredPlayerWeaponAimOffsetDegrees();
    float GetDesiredSupportWeaponAimOffsetDegrees(Engine::Image* bodyImage, Engine::Image* weaponImage,
                                                  Engine::RectTransform* weaponRect,
                                                  const PlayerWeaponVisualProfile* profile, const TreePtr& target,
                                                  float aimHoldTimer);
    bool TryGetPlayMinigameBackwardWeaponPose(Engine::Vector3& position, Engine::Quaternion& rotation) const;
    void ApplyPlayMinigameBackwardWeaponPoseForProjectileOrigin();
    // aimOffsetDegrees is carried from frame to frame through the reference, which lets the aim
    // turn gradually with deltaTime instead of jumping to the target.
    void ApplySupportWeaponVisual(Engine::Image* bodyImage, Engine::Image* weaponImage, float supportScale,
                                  const std::optional<Data::GunState>& gun, float weaponAttackTimer,
                                  const TreePtr& aimTarget, float aimHoldTimer, float& aimOffsetDegrees,
                                  float deltaTime);
    Engine::Vector3 GetWeaponMuzzleWorldPosition(Engine::Image* weaponImage, Engine::RectTransform* weaponRect);
    Engine::Vector3 GetPlayerWeaponMuzzleWorldPosition();
    Engine::Rect GetImageDrawLocalRect(const Engine::Image* image, const Engine::RectTransform* rect) const;
    // This overload starts from a world point; the one further down starts from a rectangle. The
    // argument type alone picks between them.
    static Engine::Vector2 GetLocalPosition(const Engine::Vector3& worldPoint, Engine::RectTransform* targetLayer);
    Engine::RectTransform* GetShooterBodyRect(int shooterIndex) const;
    Engine::Image* GetShooterWeaponImage(int shooterIndex) const;
    static bool IsShooterVisualActive(const Engine::Image* image);
    static const char* GetProjectileShooterName(int shooterIndex);
    static std::string FormatVector2(Engine::Vector2 value, std::string_view format);
    void CapturePlayerWeaponMuzzleFlashBaseTransform();
    // Relies on the base transform having been captured first, since there is otherwise nothing to
    // go back to.
    void RestorePlayerWeaponMuzzleFlashTransform();

    const std::vector<Data::GunSlot>* GetEquippedGunSlots() const;
    // Takes the slot list by pointer and answers with an optional, so a missing list and a slot
    // without a gun can both be reported as empty.
    static std::optional<Data::GunState> GetEquippedGunAt(const std::vector<Data::GunSlot>* slots, int index);
    void EnsureSupportCharacterImages();
    // Takes the reference itself, so an image made here can be stored in it and found again next
    // time.
    Engine::Image* EnsureSupportImage(Engine::RectTransform* parent, Engine::Ref<Engine::Image>& image,
                                      const char* name);
    Engine::Image* EnsureSupportChildImage(Engine::RectTransform* parent, Engine::Ref<Engine::Image>& image,
                                           const char* name);
    void SnapSupportCharactersToCurrentFormation();
    void ApplySupportCharacterSiblingOrder();
    bool IsSupportMinigameMode() const;
    Engine::Vector2 GetSupportWorldScrollVector() const;
    // Samples have to be recorded before GetDelayedSupportPathPosition can look back along them;
    // without any, its fallback is what remains.
    void RecordSupportPathSample(Engine::Vector2 leader);
    Engine::Vector2 GetDelayedSupportPathPosition(float delaySeconds, Engine::Vector2 fallback) const;
    Engine::Vector2 GetSupportTravelOffset(Engine::Vector2 startingOffset, float extraDistance) const;
    static Engine::Vector2 GetSupportSideDirection(Engine::Vector2 forward);
    bool ShouldUseSupportCombatHold(const SupportCharacterState& state, Engine::Vector2 leader,
                                    Engine::Vector2 followPosition, float extraDistance) const;
    Engine::Vector2 GetSupportCombatHoldPosition(Engine::Vector2 leader, Engine::Vector2 startingOffset,
                                                 float extraDistance) const;
    // Keeps its progress in the state it is given, so each support needs its own, and calling it
    // twice in a frame would advance that support twice.
    Engine::Vector2 GetSupportMovementPosition(Engine::Vector2 leader, Engine::Vector2 startingOffset,
                                               float extraDistance, float delaySeconds, float followDeltaTime,
                                               SupportCharacterState& state);
    float GetCurrentSupportMoveSpeed() const;
    float GetCurrentPlayerMoveSpeed() const;
    Engine::Vector2 ClampSupportFormationPosition(Engine::Vector2 formationPosition) const;
    Engine::Rect GetSquadBodyBounds() const;
    // The fallback direction is there for positions that coincide, where no direction away from
    // the other can be derived.
    Engine::Vector2 KeepSupportClearOf(Engine::Vector2 position, Engine::Vector2 other, float otherScale,
                                       Engine::Vector2 fallbackDirection) const;
    void ApplySupportCharacterVisual(int support, bool show, int visualIndex, Engine::Vector2 startingOffset,
                                     float extraDistance, float delaySeconds, Engine::Vector2 leader,
                                     float followDeltaTime);
    std::shared_ptr<Engine::Sprite> GetSupportWalkSprite(SupportCharacterState& state, float deltaTime) const;
    void ResetSupportState(int support);

    void TriggerPlayerWeaponMuzzleFlash(const ProjectileVisualConfig* config);
    void TriggerSupportWeaponMuzzleFlash(int shooterIndex, const ProjectileVisualConfig* config);
    void EnsurePlayerWeaponMuzzleFlashImage(const std::shared_ptr<Engine::Sprite>& fallbackSprite);
    void EnsureSupportWeaponMuzzleFlashImage(Engine::Image* weaponImage, SupportWeaponMuzzleFlashState* state,
                                             const std::shared_ptr<Engine::Sprite>& fallbackSprite);
    static void CaptureSupportWeaponMuzzleFlashBaseTransform(SupportWeaponMuzzleFlashState* state);
    static void RestoreSupportWeaponMuzzleFlashTransform(SupportWeaponMuzzleFlashState* state);
    static void UpdateSupportWeaponMuzzleFlash(SupportWeaponMuzzleFlashState* state);
    static void HideSupportWeaponMuzzleFlash(SupportWeaponMuzzleFlashState* state);
    // Returns a pointer so that an index without a flash state can be answered with null; check it
    // before use.
    SupportWeaponMuzzleFlashState* GetSupportWeaponMuzzleFlashState(int shooterIndex);
    std::shared_ptr<Engine::Material> GetMuzzleFlashMaterial(const ProjectileVisualConfig* config);
    // ---- minigame modes: ship defence (MineDefence) and the free arena (PlayMinigame) ---------
    static constexpr float MineDefencePopupSizeMultiplier = 0.7f;
    // Much tighter than the 12 and 18 pixel gaps of the main battle's bars, and a constant, so
    // changing those settings leaves it alone.
    static constexpr float MineDefenceEnemyHealthBarHeadGap = 3;
    // These must match state names in the animator, as nothing here ties them to the configurable
    // names of the unmirrored states.
    static constexpr const char* PlayerMirrorIdleState = "MirrorIdle";
    static constexpr const char* PlayerMirrorWalkState = "MirrorWalk";
    static constexpr const char* PlayerMirrorAutoFireState = "MirrorAutoFire";
    BattleMinigameState minigame;
    void BeginMineDefencePresentation();
    // Borrows the runtime and does not own it, so it has to stay alive until the combat has been
    // stopped.
    bool StartMineDefenceCombat(Minigames::MineShipDefenceRuntime* runtime);
    void FreezeMineDefenceCombatForShipDestruction();
    void EndMineDefencePresentation();
    void StopMineDefenceCombat();
    void UpdateMineDefenceCombat();
    void UpdateMineDefenceDamagePopups();
    bool MineDefenceCombatActive() const;
    bool UsesFreeArenaPresentation() const;
    float MineDefenceCharacterSizeMultiplier() const;
    float MineDefenceShadowOpacityMultiplier() const;
    Engine::Vector2 ClampMineSupportPosition(Engine::Vector2 position) const;
    Engine::Vector2 GetMineFacingDirection(Engine::Vector2 fallback) const;
    Engine::Vector2 GetPlayMinigameTargetDirection() const;
    // The hero's state in either arena; skinTier is the applied gameplay skin's tier.
    std::string GetPlayMinigamePlayerState(const std::string& requestedState, int skinTier);
    bool GetPlayMinigameSupportMirrored(Engine::Vector2 supportPosition, bool supportIsMoving, const TreePtr& aimTarget,
                                        bool currentMirrored) const;
    Engine::Image* CreateMineDefenceEnemyHealthBar(Engine::RectTransform* parent, int enemyId, Engine::Image*& fillImage,
                                                   Engine::RectTransform*& fillRect);
    void UpdateMineDefenceEnemyHealthBar(Engine::Image* background, Engine::Image* fillImage,
                                         Engine::RectTransform* fillRect, double health, double maxHealth);
    Engine::Vector3 GetMineDefenceEnemyHealthBarTop(Engine::Image* enemy);
    // Wraps an enemy known by id and image in a TreePtr, so the targeting and firing methods that
    // expect battle entries can work on it too.
    TreePtr GetMineTargetProxy(int id, Engine::Image* image);
    bool MineTargetInRange(const TreePtr& target, Engine::RectTransform* shooter, float range) const;
    void PlaceMineCharacter(Engine::RectTransform* actor, const Engine::Vector3& worldPosition) const;
    bool FireMineDefenceShot(const Data::EquippedCharacter& character, int slot, const TreePtr& target, double power);
    // Carries the run the shot was fired in, so a hit that lands late can be compared with the run
    // now in progress.
    void ApplyMineDefenceHitWithDamagePopup(Minigames::MineShipDefenceRuntime* battle,
                                            const Minigames::MinigameRunResultPtr& expectedRun, const TreePtr& target,
                                            double damage, bool critical);
    void ClearMineDefenceDamagePopups();
    // The hashed crit roll of both arenas, in [0, 1].
    static float MinigameCritRoll(uint32_t seed);
    // Returns whether the enemies could be shown, so the result decides if starting the combat
    // makes sense.
    bool ShowPlayMinigameEnemies(const Data::StageLevelData& stageData, Engine::RectTransform* circularArea);
    // The arena's playback stops at timeLimit, the controller's limit of the run.
    bool StartPlayMinigameCombat(const Data::CombatSimulationResult& result, double timeLimit);
    void StopPlayMinigameCombat();
    void ClearPlayMinigameEnemies();
    Managers::GameManager* MinigameRoot() const;
    bool ConfigurePlayMinigameTreeField(Engine::RectTransform* environment);
    void ApplyPlayMinigameEnvironmentSprite(const Data::StageLevelData& stageData, Engine::RectTransform* environment);
    void PlaceTreeVisualsInCircle(Engine::RectTransform* circularArea);
    double GetPlayMinigameCombinedHitInterval() const;
    TreePtr FindNextPlayMinigameTarget() const;
    bool IsPlayMinigameTargetInFiringRange(const TreePtr& target) const;
    bool ShouldPlayMinigameAutoApproachTarget(const TreePtr& target) const;
    void HoldPlayMinigameHitForRetarget();
    void BeginPlayMinigameWalkToTarget(const TreePtr& target);
    void CompletePlayMinigameWalk(const TreePtr& target);
    bool UpdatePlayMinigameManualMovement();
    Engine::Vector2 ClampPlayMinigameWorldDelta(Engine::Vector2 requestedWorldDelta) const;
    Engine::Vector2 ClampPlayMinigamePlayerPosition(Engine::Vector2 position) const;
    void RefreshPlayMinigameCombatStats();
    void UpdatePlayMinigameCombat();
    void KillPlayMinigameTree(const TreePtr& entry);
    Engine::RectTransform* MineShooterBody(int visualIndex) const;
    // The arena joystick's direction; false while it is not held.
    bool ReadArenaJoystick(Engine::Vector2& direction) const;
    // The arena joystick, found by its name when the scene does not wire it.
    VirtualJoystick* FindArenaJoystick();
    // The minigames fill the screen: the view's clip to the main battle's band is off meanwhile.
    void SetMinigameViewClipLifted(bool lifted);

    // ---- effects: layered muzzle effects, popups, cash notes (MuzzleEffects, Popups, Cash) ----
    using MoneyPopupState = UI::MoneyPopupState;
    using CashParticleState = UI::CashParticleState;
    using LayeredMuzzleEffectState = UI::LayeredMuzzleEffectState;
    // Shared by the popup, cash note and muzzle families. Its free lists hold objects ready for
    // reuse, so an effect that has ended may still have a live object.
    BattleEffectsState effects;
    // True in a run that draws nothing while the main battle shows: work whose only result is
    // pixels (shots, sparks, cash notes, the supports' poses, the idle bob) is skipped. The
    // arenas and the ship defence keep theirs, since their shots land with effects.
    bool SkipsPixelOnlyWork() const;
    // Sparks and cash notes draw from this, never from the shared generator, so a run that draws
    // nothing may skip them and still ask the shared generator what a drawn run asks it.
    Engine::RandomStream visualRandom;
    // By default the number is shown even where it overlaps others; with onlyWhereClear a false
    // result means it was not shown and the amount still has to be presented.
    bool ShowDamagePopup(const TreePtr& entry, double damageAmount, bool isCritical, bool onlyWhereClear = false);
    bool ShowFloatingPopup(const TreePtr& entry, std::string_view text, float fontSize, Engine::Color textColor,
                           float yOffset, Engine::Vector2 initialOffset, Engine::Vector2 velocity,
                           float fadeStartNormalized, float damageThrowDirection, bool isCriticalDamage,
                           bool onlyWhereClear = false);
    // The result is a reference to kept text. Use or copy it before formatting the next amount.
    const std::string& FormatMoneyPopupText(std::string_view amountText);
    Engine::Text* CreateFallbackPopup(Engine::RectTransform* parent);
    std::shared_ptr<Engine::Material> ApplyPopupStyle(MoneyPopupState& popup, float fontSize, Engine::Color textColor,
                                                      bool isDamagePopup);
    std::shared_ptr<Engine::Material> ConfigurePopupMaterial(MoneyPopupState& popup, float outlineWidth,
                                                             float underlayDilate, float faceDilate,
                                                             bool isDamagePopup);
    static void BuildDamageSpriteText(MoneyPopupState& popup, std::string_view text, float fontSize,
                                      const std::shared_ptr<Engine::Texture2D>& spriteSheet);
    // Adds a group when the object has none, so the call can change the object and is more than a
    // lookup.
    static Engine::CanvasGroup* GetOrAddFadeGroup(Engine::GameObject* go);
    static void DestroyPopupMaterial(MoneyPopupState& popup);
    Engine::Vector2 GetLocalPopupPosition(Engine::RectTransform* rect) const;
    // Where popups fly, in the popup layer's anchored (centre-based) space: the fight area during
    // the main battle, else the layer itself.
    Engine::Rect GetPopupArea() const;
    PopupFlight::Shape GetPopupFlightShape() const;
    static PopupFlight FlightOf(const MoneyPopupState& popup);
    // Where a new popup starts (written to its start): its flight inside the popup area and clear
    // of the first `airborneCount` popups in the air; a thrown one may change side when `mayFlip`.
    // False when no clear start exists.
    bool PlacePopupFlight(PopupFlight& flight, size_t airborneCount, bool mayFlip);
    float DamagePopupFontSize(bool isCritical) const;
    // The flight an enemy's damage number would take now (its side, height and drawn size).
    PopupFlight GetDamagePopupFlight(const TreePtr& entry, double damageAmount, bool isCritical);
    // A ready sum waits for a clear place at most one popup life past its window (by then the
    // enemy's earlier numbers are gone), so numbers of one enemy never print over each other when
    // several guns hit it.
    float GetDamagePopupMaxWaitSeconds() const { return std::max(0.f, effects.popupLifetime) + 0.05f; }
    Engine::Vector2 GetCashParticleOrigin(const TreePtr& entry) const;
    bool HasCashParticleSprite() const;
    std::shared_ptr<Engine::Sprite> GetCashParticleSprite(int index) const;
    // Ends every popup and cash note at once; with destroyPools their pooled objects and
    // material copies go as well (the view's destruction).
    void ClearPopupsAndCashNotes(bool destroyPools);
    static constexpr float AuthoredMuzzleSparkTravelPixels = 150;
    static constexpr const char* SingleMuzzleEffectRootName = "Single Muzzle Effect";
    void TriggerLayeredMuzzleEffect(int shooterIndex, const ProjectileVisualConfig* config,
                                    Data::GunFiringType firingType, const TreePtr& target);
    bool HasAuthoredMuzzleEffectRoot(int shooterIndex, Data::GunFiringType firingType) const;
    void UpdateLayeredMuzzleEffect(int shooterIndex, LayeredMuzzleEffectState* state);
    static void HideLayeredMuzzleEffect(LayeredMuzzleEffectState* state);
    static Engine::Transform* FindMuzzleRoot(Engine::Transform* gun, Data::GunFiringType firingType);
    static bool IsMuzzleEffectRootName(std::string_view name);
    static void SetExclusiveMuzzleRootActive(Engine::Transform* gun, Engine::Transform* activeRoot);
    // Changes the weapon's children and not just the effect state, so the result tells whether a
    // layout was there to copy.
    bool CopyAuthoredMuzzleLayoutToWeapon(Engine::Image* weaponImage, Data::GunFiringType firingType);
    void EnsureLayeredMuzzleEffectImages(LayeredMuzzleEffectState* state, Engine::Image* weaponImage,
                                         Data::GunFiringType firingType);
    static bool TryBindAuthoredMuzzleLayout(LayeredMuzzleEffectState* state, Engine::Image* weaponImage,
                                            Data::GunFiringType firingType);
    Engine::Vector3 GetLayeredMuzzleWorldPosition(int shooterIndex, Engine::Image* weaponImage,
                                                  Engine::RectTransform* weaponRect,
                                                  const ProjectileVisualConfig* config) const;
    static void ConfigureAuthoredLayeredMuzzleEffect(LayeredMuzzleEffectState* state,
                                                     const ProjectileVisualConfig* config);
    static void ConfigureLayeredMuzzleImage(Engine::Image* image, Engine::RectTransform* rect,
                                            const std::shared_ptr<Engine::Sprite>& sprite, Engine::Vector2 position,
                                            Engine::Vector2 size, Engine::Vector2 pivot, Engine::Color color);
    // Flash and glow have separate progress values, which lets one end before the other.
    static void UpdateAuthoredLayeredMuzzleEffect(LayeredMuzzleEffectState* state, float flashProgress,
                                                  float glowProgress);
    LayeredMuzzleEffectState* GetLayeredMuzzleEffectState(int shooterIndex);
    // What the weapon rig gives the layered effect: the gun image of a shooter, the switches, the
    // default flash time, the simple flash's muzzle point, hiding the simple flash, the flash colour.
    Engine::Image* GetLayeredMuzzleWeaponImage(int shooterIndex) const;
    bool LayeredMuzzleEffectsShown() const;
    float GetDefaultMuzzleFlashDuration() const;
    Engine::Vector2 GetSimpleMuzzleFlashBasePosition(int shooterIndex) const;
    void HideSimpleMuzzleFlash(int shooterIndex);
    Engine::Color GetLayeredMuzzleFlashColor(const ProjectileVisualConfig* config) const;
    // Counts the popups resting in the free list; those in the air are not included.
    int PooledPopupCount() const { return static_cast<int>(effects.freePopups.size()); }
    int PooledCashParticleCount() const { return static_cast<int>(effects.freeCashParticles.size()); }

    // ---- state the other families and the minigame modes share --------------------------------
    std::vector<TreePtr> trees;
    // The entries the idle walk visits: the alive and the still pulsing. Rebuilt from `trees`
    // when that list changes or an entry may have come back to life.
    std::vector<TreePtr> idleWalkEntries;
    // Address and size of trees when the walk list was last built. They reveal a reallocation or a
    // different length, but not an entry replaced in place; that case needs idleWalkStale.
    const TreePtr* idleWalkSourceData = nullptr;
    size_t idleWalkSourceSize = 0;
    // Starts true so the first request builds the list. Set it after reviving an entry, which
    // changes neither the address nor the size of trees.
    bool idleWalkStale = true;
    // Set when an enemy's damage sum or kill money starts waiting for a clear place.
    bool popupsMayBePending = false;
    // The target being fought and the one being walked to are separate shares, so clearing one
    // does not release the other. Both can keep an entry alive after trees has been cleared.
    TreePtr currentTarget;
    TreePtr walkTarget;
    Engine::Tween heroMoveTween;
    Engine::Tween levelCompleteTransitionScaleTween;
    // The tween's end is recorded separately from playerIsWalking, since the walk may still have
    // to wait for the scroll before it can be completed.
    bool playerMoveTweenComplete = false;
    bool playerIsWalking = false;
    // Holds the scroll still until the hero first moves: UpdateWorldScroll returns at once while
    // it is false, so the goal can be set earlier without effect.
    bool heroHasStartedMoving = false;
    // While it is set, the scroll target follows the hero's present position even if an automatic
    // walk had set a destination.
    bool playerUnderManualControl = false;
    bool manualCombatRangeLockActive = false;
    bool autoCombatRangeLockActive = false;
    // The main battle, the arena and the ship defence have a flag apiece, so code that asks
    // whether a fight is running has to look at the one for its own mode.
    bool playbackActive = false;
    bool playMinigamePlaybackActive = false;
    bool mineDefencePresentationActive = false;
    double playbackTimer = 0;
    double playbackStopTime = 0;
    double playMinigameEffectivePower = 0;
    // Starts at 1 to fit treesById, where the entry with id 1 sits at index 0. Starting at 0 would
    // point one place before the table.
    int nextTreeVisualId = 1;
    int projectileHitEventSequence = 0;
    // Marks that a hit is being worked through, so code called from inside it can tell that it is
    // nested.
    bool isProcessingVisualHit = false;
    std::vector<std::shared_ptr<ProjectileVisualState>> projectileVisuals;
    // Counts are kept apart by gun kind, so volleys of different kinds do not mix.
    // ProcessGroupedVolleyHit is told by reference which map to use.
    std::map<int, int> shotgunVisualLaneEventCounts, missileVisualLaneEventCounts, blastVisualLaneEventCounts,
        blastPierceVisualLaneEventCounts;
    // A node taken out of a map keeps its allocation and can be put back under another key, so a
    // later volley needs no new memory.
    std::vector<std::map<int, int>::node_type> laneCountSpareNodes;  // closed volleys' nodes, for reuse
    std::map<int, PierceVisualShotState> pendingPierceVisualShots;
    std::set<int> suppressedPierceSecondLaneShooters;
    // Holds a point in time and not a delay, so its entries belong to the clock of the battle that
    // wrote them and are cleared between battles.
    std::map<int, float> nextVisibleShotTimeByShooter;
    // Its nodes, kept when a battle clears it, so the first shots of the next one allocate none.
    std::vector<std::map<int, float>::node_type> spareVisibleShotTimeNodes;
    void ClearVisibleShotTimes();

    // ==== shots and hit impacts (BattleVisualsController.Projectiles / .ProjectileDecorations /
    // .Impacts; tuning and state in `shots`) =======================================================
    static constexpr int ProjectileStreakPoolLimit = 48;
    // Pools have their own sizes: 48 streaks, 16 exhausts and 32 smoke puffs. ReleasePooledObject
    // is given the limit along with the pool, so a mismatched pair would cap the wrong kind.
    static constexpr int MissileExhaustPoolLimit = 16;
    static constexpr int MissileSmokePuffPoolLimit = 32;
    static constexpr float GeneratedHitImpactPeakTime = 0.22f;
    static constexpr int GeneratedHitImpactPoolMultiplier = 8;
    enum class ImpactUse { Flash = 0, Pulse = 1, Spark = 2 };
    // Tuning, live objects and pools of the shots and impacts sit together here, so a tuning reset
    // by replacing the whole value would drop the pools too.
    BattleShotsState shots;

    // Recipes.
    const ProjectileVisualConfig* GetBlastPierceTierVisualConfig(const ProjectileVisualConfig& templ,
                                                                 Data::GunTier tier) const;
    Engine::Color GetTierProjectileColor(Data::GunTier tier, Engine::Color fallback) const;
    // Changes the config it is given and returns the same object for chaining. Pass a copy when
    // the shared recipe has to stay as it is.
    static ProjectileVisualConfig& ApplySingleGunVisualTuning(ProjectileVisualConfig& config);
    static Engine::Color GetProjectileStreakColor(const ProjectileVisualConfig* c);
    static float GetProjectileStreakAlpha(const ProjectileVisualConfig* c);
    static Engine::Vector2 GetProjectileStreakSize(const ProjectileVisualConfig* c);
    static float GetProjectileStreakBackOffset(const ProjectileVisualConfig* c);
    // Returns a reference to a stored pointer, so it costs no reference count change; copy the
    // pointer if it must outlive the config.
    const std::shared_ptr<Engine::Sprite>& GetProjectileCoreGlowSprite(const ProjectileVisualConfig* c) const;
    Engine::Vector2 GetProjectileCoreGlowSize(const ProjectileVisualConfig* c) const;
    Engine::Color GetProjectileCoreGlowColor(const ProjectileVisualConfig* c) const;
    const std::shared_ptr<Engine::Sprite>& GetProjectileTrailDotSprite(const ProjectileVisualConfig* c) const;
    Engine::Vector2 GetProjectileTrailDotSize(const ProjectileVisualConfig* c) const;
    float GetProjectileTrailDotLifetime(const ProjectileVisualConfig* c) const;
    float GetProjectileTrailDotSpawnInterval(const ProjectileVisualConfig* c) const;
    Engine::Color GetProjectileTrailDotStartColor(const ProjectileVisualConfig* c) const;
    Engine::Color GetProjectileTrailDotEndColor(const ProjectileVisualConfig* c) const;
    const std::shared_ptr<Engine::Sprite>& GetProjectileSparkSprite(const ProjectileVisualConfig* c) const;
    Engine::Vector2 GetProjectileSparkSize(const ProjectileVisualConfig* c) const;
    float GetProjectileSparkLifetime(const ProjectileVisualConfig* c) const;
    float GetProjectileSparkSpawnInterval(const ProjectileVisualConfig* c) const;
    float GetProjectileSparkOffsetPixels(const ProjectileVisualConfig* c) const;
    float GetProjectileSparkDriftPixels(const ProjectileVisualConfig* c) const;
    Engine::Color GetProjectileSparkStartColor(const ProjectileVisualConfig* c) const;
    Engine::Color GetProjectileSparkEndColor(const ProjectileVisualConfig* c) const;
    static bool IsPierceTravelParticlesEnabled(const ProjectileVisualConfig* c);
    static bool IsShotgunTravelParticlesEnabled(const ProjectileVisualConfig* c);
    static bool IsMissileTravelParticlesEnabled(const ProjectileVisualConfig* c);
    static bool IsBlastTravelParticlesEnabled(const ProjectileVisualConfig* c);
    static bool IsProfileTravelParticlesEnabled(const ProjectileVisualConfig* c);
    static bool IsDOnlyMissileVisual(const ProjectileVisualConfig* c);
    bool ShouldShowProjectileCoreGlow(const ProjectileVisualConfig* c) const;
    bool ShouldShowProjectileTrailDots(const ProjectileVisualConfig* c) const;
    bool ShouldShowProjectileSparks(const ProjectileVisualConfig* c) const;
    static bool ShouldShowMissileExhaust(const ProjectileVisualConfig* c);
    static bool ShouldShowMissileExhaustGlow(const ProjectileVisualConfig* c);
    static bool ShouldShowMissileSmoke(const ProjectileVisualConfig* c);
    static bool ShouldShowBlastEnergyRing(const ProjectileVisualConfig* c);

    // Spawning and flight.
    Engine::RectTransform* ResolveProjectileLayer();
    static Engine::Vector2 GetLocalPosition(Engine::RectTransform* source, Engine::RectTransform* layer);
    static float GetProjectileAngle(Engine::Vector2 start, Engine::Vector2 end);
    Engine::Vector2 GetProjectileStartPosition(int shooterIndex);
    void RefreshProjectileTargetPosition(ProjectileVisualState& shot);
    void LogProjectileSpawnDiagnostic(int hitEventSequence, int visualHitIndex, int eventHitCount,
                                      const TreePtr& target, int shooterIndex, Data::GunFiringType firingType,
                                      const ProjectileVisualConfig* recipe, int spawned, Engine::Vector2 start,
                                      Engine::Vector2 targetPoint, const char* note);
    void CreateTravelingProjectile(const std::shared_ptr<Engine::Sprite>& sprite, Engine::Vector2 start,
                                   Engine::Vector2 end, const TreePtr& target, float spread,
                                   const ProjectileVisualConfig& recipe);
    // Takes the same arguments as CreateTravelingProjectile, so the two are easy to mix up in a
    // call.
    void CreateProjectileBeam(const std::shared_ptr<Engine::Sprite>& sprite, Engine::Vector2 start,
                              Engine::Vector2 end, const TreePtr& target, float spread,
                              const ProjectileVisualConfig& recipe);
    void UpdatePierceImpacts(ProjectileVisualState& shot);
    void ResetProjectileDiagnosticsForBattle() { shots.projectileDiagnosticsLoggedThisBattle = 0; }
    // Ends the lifetime of the stored variants, so no shot may still hold a pointer to one of them
    // when it is called.
    void ClearProjectileTierVariants() { shots.blastPierceTierVisualConfigs.clear(); }
    // Frees everything the shots and impacts keep for reuse, at the view's destruction.
    void DestroyShotPools();

    // Decorations, trail images, pools and the additive material.
    const std::shared_ptr<Engine::Material>& GetProjectileRenderMaterial();
    const std::shared_ptr<Engine::Material>& GetProjectileParticleMaterial(bool useAdditiveParticles);
    void DestroyRuntimeProjectileMaterial();
    Engine::Image* CreateMissileExhaust(Engine::Vector2 start, Engine::Vector2 end, const ProjectileVisualConfig& r);
    Engine::Image* CreateMissileExhaustGlow(Engine::Vector2 start, Engine::Vector2 end,
                                            const ProjectileVisualConfig& r);
    Engine::Image* CreateProjectileStreak(Engine::Vector2 start, Engine::Vector2 end, const ProjectileVisualConfig& r);
    Engine::Image* CreateProjectileCoreGlow(Engine::Vector2 start, float rotationDegrees,
                                            const ProjectileVisualConfig& r);
    Engine::Image* CreateBlastEnergyRing(Engine::Vector2 start, const ProjectileVisualConfig& r);
    void UpdateProjectileCoreGlow(ProjectileVisualState& shot);
    void UpdateBlastEnergyRing(ProjectileVisualState& shot);
    void UpdateMissileExhaust(ProjectileVisualState& shot);
    void UpdateProjectileStreak(ProjectileVisualState& shot);
    void SpawnProjectileTrailImages(const std::shared_ptr<ProjectileVisualState>& shot);
    void SpawnMissileSmokePuff(ProjectileVisualState& shot, Engine::Vector2 position, Engine::Vector2 direction,
                               Engine::Vector2 perpendicular, float angle, float extraBackOffset);
    // The kind is optional, so an image may have no kind of its own. The smoke flag and
    // ownerProjectile settle where the image goes back to and which shot it belongs to, so pass
    // them to match the kind.
    Engine::Image* CreateProjectileTrailImage(std::optional<BattleShotsState::Kind> kind,
                                              const std::shared_ptr<Engine::Sprite>& sprite, Engine::Vector2 position,
                                              Engine::Vector2 drift, Engine::Vector2 size, Engine::Vector2 endSize,
                                              float lifetime, Engine::Color startColor, Engine::Color endColor,
                                              float rotationDegrees, bool useAdditiveParticles,
                                              bool returnToMissileSmokePool,
                                              const std::shared_ptr<ProjectileVisualState>& ownerProjectile,
                                              bool renderAboveProjectile);
    void DestroyProjectileGlow(ProjectileVisualState& shot);
    Engine::Image* GetProjectileStreakInstance(Engine::RectTransform* layer);
    Engine::Image* GetMissileExhaustInstance(Engine::RectTransform* layer);
    Engine::Image* GetMissileSmokePuffInstance(Engine::RectTransform* layer);
    void ReleaseMissileExhaust(Engine::GameObject* go);
    void ReleaseMissileSmokePuff(Engine::GameObject* go);
    void ClearProjectileStreakPool();
    void ClearMissileExhaustPool();
    void ClearMissileSmokePuffPool();

    // Hit impacts.
    void ClearGeneratedHitImpactImages(bool destroyPooled);
    void ClearHitImpactParticles(bool destroyPooled);
    void PrepareHitImpactParticleTemplate();
    Engine::RectTransform* ResolveHitImpactParticleLayer();
    Engine::RectTransform* ResolveWorldFxLayer();
    void CreateGeneratedHitImpactImage(ImpactUse use, Engine::RectTransform* layer,
                                       const std::shared_ptr<Engine::Sprite>& sprite, Engine::Vector2 position,
                                       Engine::Vector2 size, Engine::Color startColor, Engine::Color endColor,
                                       Engine::Vector2 velocity, float lifetime, float startScale, float peakScale,
                                       float endScale, float rotationDegrees, bool useAdditiveMaterial);
    Engine::Image* GetGeneratedHitImpactImageInstance(Engine::RectTransform* layer, ImpactUse use);
    int GeneratedHitImpactPoolCount() const;
    // A pure curve over one number, unlike the damped step used for scrolling, which carries a
    // velocity between frames.
    static float SmoothStep01(float x);

private:
    bool MineDefenceCombatActiveForShots() const;
    Engine::Image* NewShotImageObject(const char* name);
    // Pairs with ReleaseShotObject. The kind asked for decides which objects can be reused, so
    // take and release have to agree on it.
    Engine::Image* TakeShotImage(BattleShotsState::Kind kind, Engine::RectTransform* parent);
    void ReleaseShotObject(Engine::GameObject* go);
    std::shared_ptr<ProjectileVisualState> TakeShotRecord();
    // Takes the pointer by value, so the caller can move its share in. A record that others still
    // hold must not be filled anew for another shot.
    void KeepShotRecord(std::shared_ptr<ProjectileVisualState> shot);
    // Works by index, so an index found before another removal may no longer mean the same shot.
    void RetireShot(size_t index);
    void FillProjectileDecorationSettings(ProjectileVisualState& shot, const ProjectileVisualConfig& recipe);
    void CreateProjectileDecorations(ProjectileVisualState& shot, Engine::Vector2 start, Engine::Vector2 end,
                                     const ProjectileVisualConfig& recipe);
    Engine::Image* TakePooledImage(std::vector<Engine::Ref<Engine::GameObject>>& pool, const char* name,
                                   Engine::RectTransform* layer);
    // The limit belongs to the pool passed with it; the caller should not use the object after
    // handing it over.
    void ReleasePooledObject(std::vector<Engine::Ref<Engine::GameObject>>& pool, size_t limit, Engine::GameObject* go);
    void RetireTrailImage(ProjectileTrailImageState& trail);
    void ClearProjectileTrailImages();
    void ClearRecycledShotObjects();
    void RetireGeneratedHitImpactObject(Engine::GameObject* go);
    // ==== end of shots and hit impacts ==========================================================

public:

private:
    // One enemy's fade-out: waiting for its hit pulses, then fading.
    struct TreeFade {
        TreePtr Entry;
        // True by default, so a dying enemy first plays out its hit pulses; set it to false for a
        // fade that should begin at once.
        bool WaitForHitReactions = true;
        bool Started = false;
        float Elapsed = 0;
        // Colours and scales are stored with the fade, which lets each step start from the same
        // values rather than from the result of the previous step, where errors would add up.
        Engine::Color BodyColor, ShadowColor;
        Engine::Vector3 BodyScale, ShadowScale;
        // Starts at -1, which is not the number of a real frame, so the first step is not mistaken
        // for a repeat within the same frame.
        int64_t LastStepFrame = -1;
    };
    // One frame's step of a fade; true once it has ended.
    bool StepTreeFade(TreeFade& fade);
    // Holds the fades by value, so adding one can move the others; do not keep a reference to an
    // element across a change.
    std::vector<TreeFade> treeFades;

    // ConfigureWorldLayout calls this again for each layout, so it has to be fit for repeated
    // calls.
    void ResolveSceneReferences();
    void ProcessGroupedVolleyHit(std::map<int, int>& counts, Data::GunFiringType type, bool showEveryHit,
                                 const Data::AutoBattleMonsterEvent& e, int seq, int index, int count);
    void CapturePlayerTransforms();
    void CaptureStartPosition();
    // Runs before each read and write of the scroll. Capturing afresh each time would make every
    // offset zero, which is what hasWorldHomePosition is there to prevent.
    void CaptureWorldHomePosition();
    void SubscribeBattle(Combat::AutoBattleManager* battle);
    void SetAliveTargetsQueryBound(bool bound);
    void SyncAliveTargetsQuery();
    Engine::Vector2 ToPlayerSpace(Engine::RectTransform* from, Engine::Vector2 local) const;

    Engine::Ref<Managers::GameManager> gameManager;
    Engine::Ref<Combat::AutoBattleManager> battleManager;
    bool battleEventsBound = false;
    // Room for eight subscriptions; one more event needs a larger array, and unbinding has to go
    // through the whole of it.
    std::array<Engine::Connection, 8> battleConnections;
    Engine::Connection aliveTargetsConnection;
    // Remembers which manager received the query, so it can be withdrawn from that one even if
    // battleManager has changed since.
    Engine::Ref<Combat::AutoBattleManager> aliveTargetsQueryOwner;

    // The raw pointer serves as the key, and the Ref beside it shows whether the animator still
    // exists before its old speed is put back.
    std::unordered_map<const Engine::Animator*, std::pair<Engine::Ref<Engine::Animator>, float>>
        panelPausedAnimatorSpeeds;
    std::vector<Engine::Tween> panelPausedTweens;

    bool hasOriginalPlayerTransform = false;
    Engine::Vector3 originalPlayerLocalScale{1, 1, 1};
    Engine::Quaternion originalPlayerLocalRotation;
    // Tells a captured home at (0, 0) from none at all. The world height falls back to the hero's
    // present position while it is false.
    bool hasPlayerHomePosition = false;
    Engine::Vector2 playerHomePosition;
    // Must be set before worldHomePosition is used, since scroll offsets are measured from it.
    bool hasWorldHomePosition = false;
    Engine::Vector2 worldHomePosition;
    bool hasPlayerStartPosition = false;
    Engine::Vector2 playerStartPosition;

    // World.
    Engine::Rect ComputeHorizontalEnvironmentBounds(float viewWidth, float viewHeight) const;
    void ConfigureTreeField();
    // Written after clamping by SetWorldScrollOffset, so it holds what was applied and not what
    // was asked for.
    Engine::Vector2 worldScrollOffset;
    Engine::Vector2 worldTargetOffset;
    // Carried from frame to frame by the damped step. It is zeroed on arrival, on passing the
    // target and on reset, so a new glide starts from rest.
    Engine::Vector2 worldScrollVelocity;
    Engine::Rect horizontalEnvironmentBounds;
    // Guards the rectangle above: the tree field is centred on it in the horizontal layout when
    // this is set, and on the origin otherwise.
    bool hasHorizontalEnvironmentBounds = false;
    Engine::Vector2 playerWalkDestination;
    // Limits both axes in the horizontal layout and x alone in the vertical one. When both maximum
    // distances are 0, UpdateWorldScrollTarget returns without setting a goal.
    float worldScrollMaxHorizontalDistance = 0;
    float worldScrollMaxDistance = 0;
    float configuredWorldWidth = 0;
    float configuredWorldHeight = 0;
    // ConfigureWorldLayout zeroes it before the background is extended, so counts do not pile up
    // over several layouts.
    int backgroundTileCountThisBattle = 0;

    // Biome strip continuation: mirrored copies of every layer beyond the strip's ends and the
    // sky and deep-ground fills carried past their outer edges, so no scroll the limits allow
    // shows past the art (a long boss stage, a taller or wider window).
    void ExtendBiomeBackgroundToScrollRange();
    void RefreshBiomeBackgroundExtensionIfStale();
    Engine::Rect GetReachableBackgroundRect(Engine::RectTransform* background, Engine::Vector2 openBelowAbove) const;
    bool OpensBattleViewBehindHud() const;
    Engine::Vector2 OpenBattleViewBehindHud();  // below, above
    const std::shared_ptr<Engine::Sprite>& GetBackgroundFillEdgeSprite(const std::shared_ptr<Engine::Sprite>& source,
                                                                       bool topEdge);
    Engine::Image* AcquireBiomeBackgroundExtensionTile(size_t index);
    // Left out when the horizontal bounds are measured. Counting it would widen the limits, which
    // would lengthen the extension and widen them again at the next layout.
    Engine::Ref<Engine::RectTransform> biomeBackgroundExtension;
    // Tiles are fetched by index and kept, so a shorter extension can leave unused ones behind
    // that must not be shown.
    std::vector<Engine::Ref<Engine::Image>> biomeBackgroundExtensionTiles;
    struct BackgroundFillEdgeSprite {
        // A weak pointer does not keep the source sprite loaded, and it shows when the edge sprite
        // was made from one that has since gone.
        std::weak_ptr<Engine::Sprite> source;
        std::shared_ptr<Engine::Sprite> edge;
    };
    std::array<BackgroundFillEdgeSprite, 2> backgroundFillEdgeSprites;  // top, bottom
    // Size and range start at -1, which no real view matches, so the first comparison finds the
    // extension out of date.
    Engine::Vector2 biomeBackgroundExtendedViewSize{-1, -1};
    float biomeBackgroundExtendedRange = -1;
    bool biomeBackgroundExtendedBehindHud = false;

    // Run-time sprites.
    std::shared_ptr<Engine::Sprite> runtimeFallbackSprite;
    std::shared_ptr<Engine::Sprite> runtimeShadowSprite;
    std::shared_ptr<Engine::Sprite> runtimeHealthBarSprite;
    std::vector<std::shared_ptr<Engine::Sprite>> runtimeCashParticleSprites;
    std::shared_ptr<Engine::Sprite> runtimeCashParticleSprite;
    // A freed sprite's address can be given to a new one. The weak pointer stored beside the
    // bounds lets a lookup spot that, without the cache keeping old sprites alive.
    std::unordered_map<const Engine::Sprite*, std::pair<std::weak_ptr<Engine::Sprite>, Engine::Rect>>
        spriteAlphaBoundsCache;

    // Manual movement.
    void PlayManualStandingState(std::string_view reason);
    Engine::Vector2 manualCameraAnchorPosition;
    bool hasManualFurthestRouteProgress = false;
    // Meaningful while the flag above is set; a new battle has to clear the flag, or old progress
    // would count for the new route.
    float manualFurthestRouteProgress = 0;

    // Target indicator.
    bool UsesRingTargetIndicator() const;
    void ApplyTargetIndicatorLook();
    Engine::Ref<Engine::Image> targetIndicatorImage;
    // Belongs to the same object as the indicator image, so the two references have to be set and
    // dropped together.
    Engine::Ref<Engine::RectTransform> targetIndicatorRect;

    // Level-complete transition.
    float levelCompleteTransitionElapsed = 0;
    // Waiting and playing are separate phases that share one elapsed time, so that time has to
    // start again when the first gives way to the second.
    bool levelCompleteTransitionPending = false;
    bool levelCompleteTransitionPlaying = false;

    // Horizontal placement overlay data (drawn by no one in the game; kept for inspection).
    std::vector<Engine::Rect> enemyPlacementDebugAcceptedBounds;
    // Kept by position alone, unlike the accepted places, whose rectangles are stored, so the two
    // lists do not run in parallel.
    std::vector<Engine::Vector2> enemyPlacementDebugRejectedPositions;
    Engine::Vector2 enemyPlacementDebugPathStart, enemyPlacementDebugPathEnd, enemyPlacementDebugPlayerPosition;
    float enemyPlacementDebugCorridorHalfWidth = 0, enemyPlacementDebugPlayerSafeRadius = 0;

    // Seeds.
    uint32_t currentVisualSeed = 0;
    bool currentVisualSeedReady = false;
    // A counter beside the seed, so shuffles of the same stage can be told apart.
    uint32_t visualShuffleSequence = 0;

    // Targeting.
    float targetRetargetTimer = 0;
    bool targetRetargetNeedsFinalCheck = false;
    // Kept as a member so its memory is reused between checks; it can back the span passed to the
    // target search for the length of that call.
    std::vector<int> dynamicRetargetExcludedTargetIds;
    std::vector<Engine::Vector2> sweepPositionsScratch;  // one per tree, for the sweep's two passes
    std::vector<char> sweepEligibleScratch;

    std::string lastRequestedPlayerState;
    std::string playerStateReasonScratch;  // reused so a hit's reason text allocates nothing
    std::string playerStateLogScratch;     // the same for the player-state log line
    std::string diagnosticsLineScratch;    // the same for the first shots' diagnostics lines
    std::vector<TreePtr> treesById;        // index id - 1: hits look their enemy up in constant time
    // Holds shared pointers, so entries left in it after use stay alive until it is cleared or
    // filled again.
    std::vector<TreePtr> depthOrderScratch;
};

}  // namespace Quillfen::UI
