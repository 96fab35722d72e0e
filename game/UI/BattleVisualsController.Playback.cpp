// Combat playback: battle start, the playback clock and its stop rule, power changes, event
// targets and kills.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Text/NumberText.h"
#include "engine/UI/Canvas.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/Combat/CombatEngine.h"
#include "game/Managers/GameManager.h"
#include "game/UI/BattleVisualsController.h"
#include "game/UI/VirtualJoystick.h"

namespace Quillfen::UI {

using Engine::Vector2;

namespace {
std::string FormatPosition(Vector2 p) {
    return "(" + Engine::NumberText::Format(p.x, "0.0") + "," + Engine::NumberText::Format(p.y, "0.0") + ")";
}
}  // namespace

// True only while the main battle plays back with a player image and at least one enemy laid out.
// The minigame shares playbackActive, so its own flag has to be ruled out here.
bool BattleVisualsController::IsReplayingLaidOutBattle() const {
    return playbackActive && !playMinigamePlaybackActive && playerImage && treeContainer && !trees.empty();
}

// State of the last battle is cleared first, then the player is placed, then the world is laid
// out, and only then is playback scheduled from the enemies that now exist. Keep that order:
// SchedulePlayback works on the trees list, so it has nothing to count before BuildTreeVisuals has
// run. Without spawns or a container the layout block is skipped.
void BattleVisualsController::OnBattleStarted(const Data::StageLevelData& stageData,
                                              const Data::CombatSimulationResult& result) {
    ClearVisuals();
    HideResultCharacter();

    heroHasStartedMoving = false;
    playerUnderManualControl = false;
    manualCombatRangeLockActive = autoCombatRangeLockActive = false;
    targetRetargetTimer = 0;
    targetRetargetNeedsFinalCheck = false;
    characters.playerStateTransitionLogsThisBattle = 0;
    attackRangeDiagnosticsLoggedThisBattle = 0;
    ResetSupportFollowState();
    // Lifted together with the range locks, so a pause set during the previous battle cannot hold
    // up this one.
    if (auto* battle = battleManager.get()) battle->SetExternalCombatPaused(false);
    hasManualFurthestRouteProgress = false;
    ResetJoystickInputs();
    projectileHitEventSequence = 0;
    ResetProjectileDiagnosticsForBattle();

    ApplyPlayerSprite(result.CharacterCount > 0);
    ResetPlayerPosition();
    ApplyFixedPlayerTransform();
    ResetSupportFollowState();
    ApplySupportCharacterVisuals();

    if (!stageData.Spawns.empty() && treeContainer) {
        // Pending layout is resolved first, so rect sizes read while the world is configured are
        // current.
        Engine::Canvas::ForceUpdateCanvases();
        ConfigureWorldLayout(&stageData);
        ApplyBiomeVisualProfile(&stageData);
        ResetWorldScroll();
        ResetSupportFollowState();
        ApplySupportCharacterVisuals();
        // Enemies are built, then reordered, then placed, so positions are handed out in the
        // shuffled order.
        BuildTreeVisuals(stageData);
        ShuffleTreeVisualOrder(stageData);
        PlaceTreeVisuals();
        ExtendBiomeBackgroundToScrollRange();
    }

    // An infinite clear time would put the stop time out of the clock's reach, and NaN has no
    // order to compare by, so neither starts playback.
    const bool finite = std::isfinite(result.ClearTime);
    if (!trees.empty() && result.CharacterCount >= 1 && finite)
        SchedulePlayback(stageData, result);
    else
        playbackActive = false;
    SyncAliveTargetsQuery();
}

// Turns each enemy into a budget of hits and starts the clock. An entry standing for 3 monsters at
// 4 hits each gets 12 RemainingHits, and its health bar is scaled to the same 12. Pending popup
// and hit reaction state is wiped so that nothing from an earlier schedule shows up later.
void BattleVisualsController::SchedulePlayback(const Data::StageLevelData&, const Data::CombatSimulationResult& result) {
    ClearProjectileVisuals();
    // These values stand when there is no game manager or it has no stats.
    double power = 1, money = 100;
    if (auto* root = gameManager.get())
        if (auto* stats = root->Stats()) {
            power = std::max(1.0, stats->GetEffectivePower());
            money = stats->GetEffectiveMoney();
        }
    treeFades.reserve(trees.size());  // kills then fade without allocating
    idleWalkStale = true;
    int64_t total = 0;
    for (const auto& entry : trees) {
        if (!entry) continue;
        entry->HitsPerTree = std::max(1, Combat::CombatEngine::HitsToKill(entry->TreeHP, power));
        // Multiplied in 64 bits and capped at the int maximum below, because a large count times
        // many hits can exceed an int.
        const int64_t hits = static_cast<int64_t>(entry->HitsPerTree) * std::max(1, entry->RepresentedCount);
        entry->RemainingHits = static_cast<int>(std::min<int64_t>(hits, std::numeric_limits<int>::max()));
        entry->MaxHealthBarHits = std::max(1, entry->RemainingHits);
        entry->MoneyAmount = Combat::CombatEngine::MoneyPerTree(entry->BasePayout, money) * entry->RepresentedCount;
        entry->IsDying = false;
        entry->HitReactionTimeRemaining = 0;
        entry->PendingHitReactionPulses = 0;
        entry->PendingDamagePopupAmount = 0;
        entry->PendingDamagePopupCritical = false;
        // A negative ready time means that no popup is waiting; QueueDamagePopup opens a new
        // window only when it finds one.
        entry->DamagePopupReadyTime = -1;
        entry->PendingMoneyPopupAmount = 0;
        entry->MoneyPopupReadyTime = -1;
        entry->IsAlive = entry->RemainingHits > 0;
        entry->BossCashHitCounter = 0;
        entry->BossCashParticleSide = -1;
        UpdateEnemyHealthBar(entry);
        total += std::max(0, entry->RemainingHits);
    }
    // Each non-null entry adds at least one hit, so a total below one means there was no entry to
    // play.
    if (total < 1) {
        playbackActive = false;
        SyncAliveTargetsQuery();
        return;
    }
    // The stop time is at least 0.01. A failed battle is also capped at the time limit: with a
    // clear time of 200 and a limit of 165 it stops at 165, while a passed one keeps 200.
    playbackStopTime = std::max(0.01, result.ClearTime);
    if (!result.Passed) {
        auto* battle = battleManager.get();
        playbackStopTime = std::min(playbackStopTime, battle ? battle->TimeLimit() : 165.0);
    }
    playbackTimer = 0;
    playbackActive = true;
    SyncAliveTargetsQuery();
    SelectNextTarget();
}

// Runs one frame in one of two modes. The minigame ends on its clock or when no enemy lives. The
// main battle moves the player, then picks the target, then updates the range lock, and the clock
// step after that relies on the lock being up to date.
void BattleVisualsController::UpdatePlayback() {
    if (!playbackActive) return;
    const double dt = Engine::Time::deltaTime;
    if (playMinigamePlaybackActive) {
        playbackTimer += dt;
        UpdatePlayMinigameCombat();
        // The combat step can end the minigame by itself; the rest of this frame is then skipped.
        if (!playMinigamePlaybackActive) return;
        UpdateEnemyIdleAnimations();
        if (playbackTimer >= playbackStopTime || !HasAliveTargets()) {
            playbackActive = playMinigamePlaybackActive = false;
            currentTarget.reset();
            HideTargetIndicator();
            PlayPlayerState(playerIdleState, "Play minigame playback complete");
            StopGunFireSound();
        }
        return;
    }

    UpdatePlayerMovement();
    UpdateDynamicTargetSelection();
    UpdateCombatRangeLock();
    // Time spent under either range lock does not count toward the stop time.
    if (!manualCombatRangeLockActive && !autoCombatRangeLockActive) playbackTimer += dt;
    if (!playerUnderManualControl) UpdateWorldScroll();
    UpdateEnemyIdleAnimations();
    UpdateTargetIndicator(false);

    auto* battle = battleManager.get();
    // Reaching the stop time is not enough while the battle still runs. With a stop time of 30 and
    // the clock at 31, playback goes on until IsRunning turns false. Without a battle manager the
    // clock alone decides.
    if (playbackTimer >= playbackStopTime && (!battle || !battle->IsRunning())) {
        playbackActive = false;
        playerIsWalking = false;
        heroMoveTween.Kill(false);
        heroMoveTween = {};
        HideTargetIndicator();
        PlayPlayerState(playerIdleState, "UpdatePlayback stop time");
        SyncAliveTargetsQuery();
    }
}

// Applies a new result in the middle of playback without resetting the clock. With the clock at 12
// and a new clear time of 8, the stop time becomes 12.01, just ahead of the present. For a failed
// result the time limit is applied last and wins over that margin.
void BattleVisualsController::OnBattleLoadoutRefreshed(const Data::CombatSimulationResult& result) {
    playbackStopTime = std::max(playbackTimer + 0.01, result.ClearTime);
    if (!result.Passed) {
        auto* battle = battleManager.get();
        playbackStopTime = std::min(playbackStopTime, battle ? battle->TimeLimit() : 165.0);
    }
    // Lane counts and pending shots belong to the old loadout, so they are dropped before the
    // weapon visuals are rebuilt.
    shotgunVisualLaneEventCounts.clear();
    missileVisualLaneEventCounts.clear();
    blastVisualLaneEventCounts.clear();
    blastPierceVisualLaneEventCounts.clear();
    pendingPierceVisualShots.clear();
    suppressedPierceSecondLaneShooters.clear();
    ClearVisibleShotTimes();
    RefreshEquippedGunVisualOrder();
    ApplyEquippedPlayerWeaponSprite();
    ApplySupportCharacterVisuals();
}

void BattleVisualsController::OnEffectivePowerChanged(double previousPower, double currentPower) {
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // power.
    if (!(previousPower > 0) || !(currentPower > 0) || !playbackActive) return;
    RecalculateRemainingHitsForPowerChange(previousPower, currentPower);
    if (playMinigamePlaybackActive) playMinigameEffectivePower = currentPower;
}

// Rebuilds each living enemy's hit budget for the new power while keeping the damage already
// dealt. Example: 3 monsters of 100 HP at 4 hits, old power 25, 7 hits left. Then 5 are consumed,
// 1 monster is dead, 1 is untouched and 1 hit sits on the current one, which has 75 HP left. If
// HitsToKill now gives 2 for both 100 and 75 HP, RemainingHits is 2 + 1 * 2 = 4 and the bar's
// maximum is 6.
void BattleVisualsController::RecalculateRemainingHitsForPowerChange(double previousPower, double currentPower) {
    if (!(previousPower > 0) || !(currentPower > 0)) return;
    for (const auto& entry : trees) {
        if (!entry || !entry->IsAlive || entry->RemainingHits <= 0) continue;
        const int64_t n = std::max(1, entry->RepresentedCount);
        const int64_t h = std::max(1, entry->HitsPerTree);
        const int64_t consumed = std::max<int64_t>(0, n * h - entry->RemainingHits);
        const int64_t killed = consumed / h;
        // The monster being hit is taken out by the minus one; its hits are worked out from hpLeft
        // instead.
        const int64_t untouched = std::max<int64_t>(0, n - 1 - std::min(n, killed));
        const int64_t leftover = consumed % h;
        const double hpLeft = std::max(0.0, entry->TreeHP - static_cast<double>(leftover) * previousPower);
        const int64_t hNew = std::max(1, Combat::CombatEngine::HitsToKill(entry->TreeHP, currentPower));
        const int64_t current = hpLeft > 0 ? Combat::CombatEngine::HitsToKill(hpLeft, currentPower) : 0;
        constexpr int64_t cap = std::numeric_limits<int>::max();
        entry->HitsPerTree = static_cast<int>(hNew);
        // The lower bound of 1 means a power change alone never uses up an enemy's last hit.
        entry->RemainingHits = static_cast<int>(std::clamp<int64_t>(current + untouched * hNew, 1, cap));
        entry->MaxHealthBarHits = static_cast<int>(std::clamp<int64_t>(n * hNew, 1, cap));
        UpdateEnemyHealthBar(entry);
    }
}

// Finds the enemy an event refers to. A living enemy with the event's id comes first, and an id of
// zero or less stands for the current target. Failing that, the living current target is used,
// then whatever SelectNextTarget picks, so the result can be null.
BattleVisualsController::TreePtr BattleVisualsController::ResolveEventTarget(const Data::AutoBattleMonsterEvent& e) {
    TreePtr candidate = e.TargetId <= 0 ? currentTarget : FindTreeById(e.TargetId);
    if (candidate && candidate->IsAlive) {
        // The hero is redirected only when he has no living target; an event for another enemy
        // does not pull him off his own.
        if (!currentTarget || !currentTarget->IsAlive) {
            currentTarget = candidate;
            UpdateTargetIndicator(false);
            BeginWalkToTarget(candidate);
        }
        return candidate;
    }
    if (currentTarget && currentTarget->IsAlive) return currentTarget;
    SelectNextTarget();
    return currentTarget;
}

// The event decides the kill: hits still left on the enemy are zeroed and its money replaces the
// amount worked out at scheduling. The sync log runs before KillTree, while the entry is still in
// its state before death.
void BattleVisualsController::OnMonsterKilled(const Data::AutoBattleMonsterEvent& killEvent) {
    if (!playbackActive) return;
    TreePtr entry = ResolveEventTarget(killEvent);
    if (!entry) return;
    entry->RemainingHits = 0;
    entry->MoneyAmount = killEvent.MoneyAmount;
    LogKillTargetSync(entry, killEvent);
    KillTree(entry, killEvent.MoneyAmount);
    // Only the loss of the hero's own target stops his walk and calls for a new one.
    if (entry == currentTarget) {
        heroMoveTween.Kill(false);
        heroMoveTween = {};
        playerMoveTweenComplete = false;
        currentTarget.reset();
        SelectNextTarget();
    }
}

// The IsDying check makes a second call for the same enemy do nothing. The damage sum is shown
// before the money, so the money popup is placed with that number already in the air.
void BattleVisualsController::KillTree(const TreePtr& entry, double moneyAmount) {
    if (!entry || entry->IsDying || !entry->Image || !entry->Image->gameObject()->activeInHierarchy()) return;
    entry->IsAlive = false;
    entry->IsDying = true;
    ShowDamageSumAtKill(entry);
    SetEnemyHealthBarVisible(entry, false);
    if (entry->TreeType != Data::StageTreeType::Boss) SpawnCashParticles(entry, cashParticleCount);
    ShowMoneyAtKill(entry, moneyAmount);
    BeginTreeFadeAfterHitReactions(entry);
}

void BattleVisualsController::LogKillTargetSync(const TreePtr& visualTarget, const Data::AutoBattleMonsterEvent& kill) {
    if (!logKillTargetSync) return;
    const Vector2 hero = playerImage ? GetPlayerPosition() : Vector2{0, 0};
    double distance = std::numeric_limits<double>::infinity();
    if (visualTarget) distance = Vector2::Distance(hero, GetTargetPositionInPlayerSpace(visualTarget));
    // In sync means the same id and a distance within attack range plus 1.5: a range of 100
    // accepts up to 101.5. Without a visual target the distance stays infinite.
    const bool ok = visualTarget && visualTarget->TargetId == kill.TargetId &&
                    distance <= std::max(0.f, playerAttackRangePixels) + 1.5;
    const auto describe = [&](const TreePtr& t) -> std::string {
        if (!t) return "<null>";
        return "id=" + std::to_string(t->TargetId) + " type=" + Data::StageTreeTypeName(t->TreeType) +
               " livePos=" + FormatPosition(GetTargetPositionInPlayerSpace(t));
    };
    const std::string money = Engine::NumberText::Format(kill.MoneyAmount, "0.###");
    Engine::Debug::Log(std::string("[BattleVisuals Kill Sync ") + (ok ? "OK" : "MISMATCH") +
                       "] visualTarget=" + describe(visualTarget) + " heroPos=" + FormatPosition(hero) +
                       " heroDistance=" + Engine::NumberText::Format(distance, "0.0") +
                       " scheduledKill=id=" + std::to_string(kill.TargetId) +
                       " type=" + Data::StageTreeTypeName(kill.TreeType) + " snapshotPos=" +
                       FormatPosition(kill.Position) + " money=" + money +
                       " represented=" + std::to_string(std::max(1, kill.MonsterCount)));
}

// Ends playback however far the clock got, and clears locks, movement and input so that none of it
// reaches into the result display. The result character comes last, once the battle state is
// settled.
void BattleVisualsController::OnBattleCompleted(const Data::StageLevelData&, const Data::CombatSimulationResult& result) {
    StopGunFireSound();
    playbackActive = false;
    SyncAliveTargetsQuery();
    targetRetargetTimer = 0;
    targetRetargetNeedsFinalCheck = false;
    playerIsWalking = false;
    playerUnderManualControl = false;
    manualCombatRangeLockActive = autoCombatRangeLockActive = false;
    if (auto* battle = battleManager.get()) battle->SetExternalCombatPaused(false);
    hasManualFurthestRouteProgress = false;
    if (auto* stick = movementJoystick.get()) stick->ResetInput();
    playerMoveTweenComplete = false;
    walkTarget.reset();
    heroMoveTween.Kill(false);
    heroMoveTween = {};
    HideTargetIndicator();
    // With a target set and enemies still alive, the player's present animation is left as it is.
    if (!currentTarget || !HasAliveTargets()) PlayPlayerState(playerIdleState, "OnBattleCompleted");
    ShowResultCharacter(result.Passed);
}

}  // namespace Quillfen::UI
