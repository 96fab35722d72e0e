/*
 * Runs the automatic battle as a timetable: StartBattle predicts the level and plans entries with
 * exact hit and kill times, and Step advances the clocks and reports what has fallen due. Plans
 * come from targets the view offers, one entry per lane with the next appended on each kill, or
 * from the level's tree groups when the view offers none. Stat, gun and core changes re-plan what
 * is left. Handlers may stop, restart or re-plan the battle from inside an event, so loops compare
 * scheduleVersion_, battleSerial_ and isRunning_ after raising one.
 */
#include "game/Combat/AutoBattleManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>

#include "engine/Core/Debug.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Text/NumberText.h"
#include "game/AdsKit/GameAnalytics.h"
#include "game/Combat/CombatEngine.h"
#include "game/Managers/StageManager.h"

namespace Quillfen::Combat {

using Data::AutoBattleMonsterEvent;
using Data::AutoBattleTargetSnapshot;
using Data::EquippedCharacter;
using Data::GunFiringType;
using Data::StatType;

namespace {
constexpr int64_t Int64Max = std::numeric_limits<int64_t>::max();

// Hit totals can outgrow 64 bits, because an enemy that cannot be killed counts as INT32_MAX hits.
// Overflow sticks at the maximum, so comparisons such as "hits <= 0" still hold for the
// non-negative counts used here.
int64_t SaturatingMul(int64_t a, int64_t b) {
    int64_t out = 0;
    if (__builtin_mul_overflow(a, b, &out)) return Int64Max;
    return out;
}
int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t out = 0;
    if (__builtin_add_overflow(a, b, &out)) return Int64Max;
    return out;
}
// floor(x) as a count in [lo, hi]; NaN counts as lo.
int64_t FloorClamped(double x, int64_t lo, int64_t hi) {
    // NaN is handled first because each later comparison with it would be false and it would reach
    // the cast. The bounds are compared as doubles before casting, since converting an
    // out-of-range double to int64_t is undefined.
    if (std::isnan(x)) return lo;
    const double f = std::floor(x);
    if (f <= static_cast<double>(lo)) return lo;
    if (f >= static_cast<double>(hi)) return hi;
    return static_cast<int64_t>(f);
}
int ClampToIntCount(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// HitsToKill that cannot throw: with no power an enemy takes as many hits as can be counted.
int SafeHitsToKill(double treeHP, double power) {
    if (treeHP <= 0) return 0;
    // Written as a negated comparison so that a NaN power takes this branch as well as zero and
    // negative ones.
    if (!(power > 0)) return INT32_MAX;
    return CombatEngine::HitsToKill(treeHP, power);
}

std::string F3(double v) { return Engine::NumberText::Format(v, "0.###"); }
}  // namespace

// ---- wiring ----------------------------------------------------------------------------------

void AutoBattleManager::Awake() {
    // The first instance to wake keeps the slot. A later one disables itself and leaves instance_
    // alone, and OnDestroy clears the slot only for the instance that holds it.
    if (instance_ && instance_ != this) {
        SetEnabled(false);
        return;
    }
    instance_ = this;
}

void AutoBattleManager::OnDestroy() {
    Unsubscribe();
    if (instance_ == this) instance_ = nullptr;
}

// The event callbacks capture this, so they have to be detached before the object goes away.
// Resetting the references afterwards makes a second call find nothing to remove.
void AutoBattleManager::Unsubscribe() {
    if (auto* s = subscribedStatService_.get()) s->LevelChanged().Remove(statConnection_);
    UnsubscribeLoadout();
    if (auto* m = subscribedStageManager_.get()) m->StageProgressChanged().Remove(stageConnection_);
    subscribedStatService_.reset();
    subscribedStageManager_.reset();
}

// Stores the services and subscribes to the four that raise change events. The setters can also be
// called on their own later; each returns early when the same object is already subscribed, so
// repeated wiring does not add a second callback.
void AutoBattleManager::Initialize(Data::GameConfigPtr config, Managers::StageManager* stageManager,
                                   Managers::ICurrencyService* currencyService, Managers::IStatService* statService,
                                   Managers::GunManager* gunManager, Managers::FishManager* fishManager) {
    config_ = std::move(config);
    SetStageManager(stageManager);
    currencyService_ = Managers::ServiceRef<Managers::ICurrencyService>(currencyService);
    SetStatService(statService);
    SetGunManager(gunManager);
    SetFishManager(fishManager);
}

void AutoBattleManager::SetStageManager(Managers::StageManager* stageManager) {
    stageManager_ = Engine::Ref<Managers::StageManager>(stageManager);
    if (subscribedStageManager_.get() == stageManager) return;
    // The old source is detached while stageConnection_ still belongs to it; the handle is then
    // cleared so that it cannot refer to the former manager when stageManager is null.
    if (auto* old = subscribedStageManager_.get()) old->StageProgressChanged().Remove(stageConnection_);
    subscribedStageManager_ = stageManager_;
    stageConnection_ = {};
    if (stageManager)
        stageConnection_ = stageManager->StageProgressChanged().Add([this](int, int) { OnStageProgressChanged(); });
}

void AutoBattleManager::SetStatService(Managers::IStatService* statService) {
    statService_ = Managers::ServiceRef<Managers::IStatService>(statService);
    if (subscribedStatService_.get() == statService) return;
    if (auto* old = subscribedStatService_.get()) old->LevelChanged().Remove(statConnection_);
    subscribedStatService_ = statService_;
    statConnection_ = {};
    if (statService)
        statConnection_ =
            statService->LevelChanged().Add([this](StatType type, int level) { OnStatLevelChanged(type, level); });
}

// ---- properties ------------------------------------------------------------------------------

bool AutoBattleManager::IsPanelPaused() {
    bool paused = false;
    // Each answer overwrites the one before, so the callback returns false after a yes to keep a
    // later handler's no from replacing it. With no handler attached the panel counts as not
    // paused.
    panelPauseRequested_.Ask([&](bool answer) {
        paused = answer;
        return !answer;
    });
    return paused;
}

double AutoBattleManager::TimeLimit() const { return config_ ? config_->TIME_LIMIT : 165.0; }

// Gives 0 before a level with monsters has started, which also avoids the division by zero. The
// counts come from StartBattle and PayKill.
float AutoBattleManager::StageCompletionProgress() const {
    if (stageProgressTotalMonsters_ <= 0) return 0.f;
    const float p = static_cast<float>(stageProgressDefeatedMonsters_) / static_cast<float>(stageProgressTotalMonsters_);
    return std::clamp(p, 0.f, 1.f);
}

// The least a battle needs. The other services are optional: without a gun manager there are no
// shooters, without a core manager crits stay at their neutral values, and without a currency
// service kills pay nothing.
bool AutoBattleManager::Wired() const { return config_ && stageManager_ && statService_; }

bool AutoBattleManager::IsGamePlayScene() const { return Engine::SceneManager::activeSceneName() == "GamePlay"; }

// The three getters read the service live and give 0 without one. Hit damage during a battle comes
// from the cached copy made by RefreshCurrentCombatStatCache instead, so that cache must be
// refreshed when stats change.
double AutoBattleManager::EffectivePower() const { return statService_ ? statService_->GetEffectivePower() : 0; }
double AutoBattleManager::EffectiveSpeed() const { return statService_ ? statService_->GetEffectiveSpeed() : 0; }
double AutoBattleManager::EffectiveMoney() const { return statService_ ? statService_->GetEffectiveMoney() : 0; }

// ---- the frame -------------------------------------------------------------------------------

void AutoBattleManager::Update() { Step(Engine::Time::deltaTime); }

// A frame outside the gameplay scene, under a pausing panel or without wiring changes nothing, so
// neither the battle clocks nor the restart delay advance. Otherwise it serves either the running
// battle or the wait for the next one, never both in one call.
void AutoBattleManager::Step(double deltaSeconds) {
    if (!IsGamePlayScene()) return;
    if (IsPanelPaused()) return;
    if (!Wired()) return;

    if (isRunning_) {
        // There are two clocks. timer_ runs through an external combat pause and decides the time
        // limit, while combatTimer_ stands still and drives the schedule. Pausing combat therefore
        // delays hits and kills but does not stop the battle from timing out.
        timer_ += deltaSeconds;
        if (!externalCombatPaused_) {
            combatTimer_ += deltaSeconds;
            // The schedule is never read past the limit, however long the frame. With a limit of
            // 165, a combatTimer_ of 164.9 and a step of 0.5, elapsed is 165 and not 165.4, so
            // nothing planned for 165.2 is reported.
            const double elapsed = std::min(combatTimer_, TimeLimit());
            // Hits go before kills because the last hit of an enemy and its kill share the same
            // moment, and listeners should hear of the hit first. Handlers of either may end the
            // battle, hence the check after each call.
            ReportDueHits(elapsed);
            if (!isRunning_) return;
            ReportDueKills(elapsed);
            if (!isRunning_) return;
        }
        // Remaining targets are looked at before the clock, so a battle whose last enemy falls in
        // the very frame that crosses the limit is still a pass.
        if (HasRemainingBattleTargets()) {
            if (timer_ >= TimeLimit()) CompleteBattle(false, TimeLimit());
        } else {
            CompleteBattle(true, timer_);
        }
        return;
    }

    delayTimer_ += deltaSeconds;
    // The first battle starts at once. StartBattle sets lastOutcome_ to None, so a battle that was
    // stopped midway waits restartDelay just like a failed one; only a pass uses passRestartDelay.
    const double delay = !hasStartedBattle_                          ? 0.0
                         : lastOutcome_ == AutoBattleOutcome::Pass ? static_cast<double>(passRestartDelay)
                                                                   : static_cast<double>(restartDelay);
    if (autoRun && delayTimer_ >= delay) StartBattle();
}

// Decides between pass and fail, from the most direct source there is. Without shooters nothing
// can be killed, so the level's own tree count answers. With a view attached its word counts, even
// where the schedule disagrees. Otherwise an unfinished schedule entry means the battle goes on.
bool AutoBattleManager::HasRemainingBattleTargets() {
    if (currentResult_.CharacterCount <= 0) return hasStageData_ && currentStageData_.ActualTreeCount > 0;
    if (!visualTargetsRemainingRequested_.Empty()) {
        bool any = false;
        visualTargetsRemainingRequested_.Ask([&](bool answer) {
            any = answer;
            return !answer;
        });
        return any;
    }
    return std::any_of(monsterKillSchedule_.begin(), monsterKillSchedule_.end(),
                       [](const MonsterKillScheduleEntry& e) { return !e.Finished(); });
}

// ---- start, end, stop ------------------------------------------------------------------------

void AutoBattleManager::CacheActiveEquippedCharacters(const std::vector<EquippedCharacter>& characters) {
    // The member is cleared before the argument is read, so the argument must not be the member
    // itself. The list is cut to MAX_CHARACTERS, with a setting below 1 treated as 1.
    currentEquippedCharacters_.clear();
    if (!config_) return;
    const size_t n = std::min(characters.size(), static_cast<size_t>(std::max(1, config_->MAX_CHARACTERS)));
    currentEquippedCharacters_.assign(characters.begin(), characters.begin() + static_cast<std::ptrdiff_t>(n));
}

// Generates the level, predicts its outcome, resets the battle state, announces the start and then
// plans the schedule. Returns false only when wiring is missing; a battle that cannot be predicted
// still starts and returns true.
bool AutoBattleManager::StartBattle() {
    if (!Wired()) {
        Engine::Debug::LogWarning("AutoBattleManager.StartBattle needs GameConfig, StageManager, and StatManager wiring.");
        return false;
    }
    currentStageData_ = stageManager_->GenerateCurrentLevel();
    hasStageData_ = true;
    GameAnalytics::StageStart(currentStageData_.StageNumber, currentStageData_.Level, currentStageData_.Biome);

    const auto shooters = CreateEquippedCharacters();
    const double speed = EffectiveSpeed();
    const double money = EffectiveMoney();
    // Must come before SimulateLevel, which is given the power and crit values cached here, so
    // prediction and reported hits use the same numbers.
    RefreshCurrentCombatStatCache("StartBattle");
    try {
        currentResult_ = CombatEngine::SimulateLevel(config_.get(), currentStageData_.TreeGroups, shooters,
                                                     currentVisualHitPower_, speed, money, currentVisualCritRate_,
                                                     currentVisualCritDamageMultiplier_, false, true);
    } catch (const std::exception& e) {
        // Unusable stats (no Power or Speed) must not take the frame down: the battle runs unwinnable.
        Engine::Debug::LogWarning(std::string("AutoBattleManager.StartBattle could not predict the battle (") +
                                  e.what() + "). The battle runs without shooters and fails at the time limit.");
        currentResult_ = Data::CombatSimulationResult{};
        // An infinite clear time makes both schedule builders decline, so this battle has no
        // entries and reports no hits or kills.
        currentResult_.ClearTime = std::numeric_limits<double>::infinity();
        currentResult_.TreeCount = currentStageData_.ActualTreeCount;
        currentResult_.CritMultiplier = CombatEngine::CritMultiplier(currentVisualCritRate_,
                                                                     currentVisualCritDamageMultiplier_);
    }
    CacheActiveEquippedCharacters(shooters);

    // Logged after the shooters are cached, because DescribeGuns falls back on that list. The
    // attempt count set here is printed again by LogStage13End.
    if (logStage13Diagnostics && currentStageData_.StageNumber == 1 && currentStageData_.Level == 3) {
        ++stage13AttemptCount_;
        LogStage13Start();
    }

    analyticsBattleMoneyEarned_ = 0;
    externalCombatPaused_ = false;
    combatTimer_ = delayTimer_ = timer_ = 0;
    isRunning_ = true;
    hasStartedBattle_ = true;
    lastOutcome_ = AutoBattleOutcome::None;
    stageProgressTotalMonsters_ = std::max(0, currentStageData_.ActualTreeCount);
    stageProgressDefeatedMonsters_ = 0;
    // battleSerial_ rises only when a battle starts, while scheduleVersion_ rises with every
    // cleared schedule, re-plans included. ReportDueKills needs both: after a re-plan it finishes
    // paying the kills already counted, after a new battle it must not.
    ++battleSerial_;
    ClearSchedule();

    // Taken after ClearSchedule, so a difference after the event means that a handler replaced the
    // schedule. Building one here would then wipe out the handler's plan.
    const uint64_t version = scheduleVersion_;
    battleStarted_.Raise(currentStageData_, currentResult_);
    // A handler that stopped or restarted the battle owns what happens next.
    if (!isRunning_ || version != scheduleVersion_) return true;

    // The view's targets are preferred. The group-based plan is built only when no lane got a
    // target.
    if (!TryStartVisualTargetSchedule()) BuildMonsterKillSchedule();
    return true;
}

// Ends the battle, reports it, moves the stage on after a pass and raises battleCompleted_.
// isRunning_ falls before any outside call, so handlers that look at the battle find it over.
void AutoBattleManager::CompleteBattle(bool passed, double completionTime) {
    const double limit = TimeLimit();
    currentResult_.Passed = passed;
    // A pass found slightly late is held to the limit: finishing at 165.02 with a limit of 165
    // records 165. A fail always records the limit itself. timer_ takes the same value, so later
    // readers see one time.
    currentResult_.ClearTime = passed ? std::min(completionTime, limit) : limit;
    isRunning_ = false;
    externalCombatPaused_ = false;
    timer_ = currentResult_.ClearTime;
    delayTimer_ = 0;

    const int stage = currentStageData_.StageNumber;
    const int level = currentStageData_.Level;
    // Kill payments were already made one by one in PayKill; this sends their sum to analytics as
    // a single entry and pays nothing more.
    if (analyticsBattleMoneyEarned_ > 0 && hasStageData_)
        GameAnalytics::EarnVirtualCurrency(Data::CurrencyType::Money, analyticsBattleMoneyEarned_,
                                           "stage_" + std::to_string(stage) + "_" + std::to_string(level));
    if (hasStageData_) {
        if (passed)
            GameAnalytics::StageComplete(stage, level, currentStageData_.Biome, currentResult_.ClearTime);
        else
            GameAnalytics::StageFail(stage, level, currentStageData_.Biome, currentResult_.ClearTime, "time_limit");
    }

    if (passed) {
        // Sets progress to full on a pass, since the view may declare the field empty before the
        // kill count has reached the total.
        stageProgressDefeatedMonsters_ = stageProgressTotalMonsters_;
        if (auto* stages = stageManager_.get()) {
            advancingStage_ = true;
            stages->AdvanceLevel();
            advancingStage_ = false;
        }
        lastOutcome_ = AutoBattleOutcome::Pass;
    } else {
        lastOutcome_ = AutoBattleOutcome::Fail;
    }

    if (logStage13Diagnostics && hasStageData_ && stage == 1 && level == 3) LogStage13End();

    const uint64_t version = scheduleVersion_;
    // Handlers receive copies, because one that starts the next battle rewrites currentStageData_
    // and currentResult_ while later handlers still have to be told about this one.
    const Data::StageLevelData level_ = currentStageData_;
    const Data::CombatSimulationResult result = currentResult_;
    battleCompleted_.Raise(level_, result);
    // Leave a battle that a handler started alone.
    if (version == scheduleVersion_ && !isRunning_) ClearSchedule();
}

// Ends the battle without an outcome: no stage analytics, no battleCompleted_ and no change of
// stage. Kills already paid stay paid. The cleared schedule raises scheduleVersion_, which makes a
// report loop that is further up the call stack return.
void AutoBattleManager::StopBattle() {
    isRunning_ = false;
    externalCombatPaused_ = false;
    delayTimer_ = 0;
    ClearSchedule();
}

// Acts only on the running battle, as starting, completing or stopping one clears the flag.
void AutoBattleManager::SetExternalCombatPaused(bool paused) { externalCombatPaused_ = paused; }

// Applies the verdict Step would give, without waiting for the clock. Anything still standing
// makes it a fail recorded at the full time limit, not at the current time.
void AutoBattleManager::CompleteBattleNow() {
    if (!isRunning_) return;
    if (HasRemainingBattleTargets())
        CompleteBattle(false, TimeLimit());
    else
        CompleteBattle(true, timer_);
}

void AutoBattleManager::PayKill(const MonsterKillScheduleEntry& entry) {
    if (auto* wallet = currencyService_.get()) wallet->Add(Data::CurrencyType::Money, entry.MoneyPerKill);
    // MoneyPerKill already covers all monsters bundled in the entry, so it is not multiplied by
    // MonsterCount. A negative amount does not lower the analytics sum.
    analyticsBattleMoneyEarned_ += std::max(0.0, entry.MoneyPerKill);
    // Added in 64 bits and capped at the level's total, so progress never passes 100 percent. With
    // 10 of 12 defeated, an entry standing for 5 gives 15, stored as 12. An entry with no count
    // still counts as one monster.
    const int64_t defeated = static_cast<int64_t>(stageProgressDefeatedMonsters_) + std::max(1, entry.MonsterCount);
    stageProgressDefeatedMonsters_ = static_cast<int>(std::min<int64_t>(stageProgressTotalMonsters_, defeated));
}

// ---- combat-stat cache and its triggers ------------------------------------------------------

void AutoBattleManager::RefreshCurrentCombatStatCache(const std::string& reason) {
    // Without a stat service the cache keeps its previous values.
    if (!statService_) return;
    double critRate = 0, critDmg = 1;
    ReadCritStats(critRate, critDmg);
    currentVisualHitPower_ = statService_->GetEffectivePower();
    // NaN is tested separately because std::clamp would hand it back unchanged. A rate of 1.4
    // becomes 1, and a damage multiplier of 0.5 becomes 1, so a crit never hurts less than a
    // normal hit.
    currentVisualCritRate_ = std::isnan(critRate) ? 0.0 : std::clamp(critRate, 0.0, 1.0);
    currentVisualCritDamageMultiplier_ = std::isnan(critDmg) ? 1.0 : std::max(1.0, critDmg);
    // Both are derived from the cleaned values just above and must be renewed with them. They
    // spare the hit loop a division and a multiplication per hit.
    critThreshold_ = CritThreshold(currentVisualCritRate_);
    critHitDamage_ = currentVisualHitPower_ * currentVisualCritDamageMultiplier_;
    // The refresh at the start of an ordinary battle is not logged. One made by a StartBattle that
    // replaces a running battle is.
    if (!isRunning_ && reason == "StartBattle") return;
    Engine::Debug::Log("[Combat Stat Refresh] reason=" + reason + " " + "effectivePower=" + F3(currentVisualHitPower_) +
                       " " + "critRate=" + F3(currentVisualCritRate_) + " " +
                       "critDmgMultiplier=" + F3(currentVisualCritDamageMultiplier_));
}

void AutoBattleManager::OnStatLevelChanged(StatType type, int) {
    if (!isRunning_ || !gunManager_) return;
    // A Money level changes neither damage nor fire rate, so it causes no re-plan here, and
    // entries already planned keep the MoneyPerKill they were given.
    if (type != StatType::Power && type != StatType::Speed) return;
    RefreshCurrentCombatStatCache(std::string(Data::StatTypeName(type)) + "LevelChanged");
    // Within a batch, a re-plan that would plan everything afresh is only noted. Once one is held
    // back, the short circuit spares further changes the question to the view.
    if (replanBatchDepth_ > 0 && (replanPending_ || ReplanIgnoresPreviousSchedule())) {
        replanPending_ = true;
        // Money is recorded as it was at this change, the value an immediate re-plan would have
        // used. If Power is bought and then Money within one batch, the held re-plan still pays at
        // the rate from before the Money purchase.
        replanPendingMoney_ = EffectiveMoney();
        return;
    }
    RebuildRemainingScheduleForCurrentLoadout();
}

// Scope guard: re-plans are held back from construction to destruction. Batches may nest, and a
// null battle makes the guard do nothing.
AutoBattleManager::ReplanBatch::ReplanBatch(AutoBattleManager* battle) : battle_(battle) {
    if (battle) ++battle->replanBatchDepth_;
}

AutoBattleManager::ReplanBatch::~ReplanBatch() {
    // The reference is asked again here, since the battle may have been destroyed while the batch
    // was open.
    if (auto* battle = battle_.get()) battle->EndReplanBatch();
}

void AutoBattleManager::EndReplanBatch() {
    if (replanBatchDepth_ > 0) --replanBatchDepth_;
    // Only the outermost batch acts. With two open, the first to close takes the depth from 2 to 1
    // and returns; the second brings it to 0 and runs the one pending re-plan. If the battle has
    // ended by then, the plan is dropped.
    if (replanBatchDepth_ > 0 || !replanPending_) return;
    replanPending_ = false;
    if (isRunning_ && gunManager_) RebuildRemainingScheduleForCurrentLoadout(replanPendingMoney_);
}

// A re-plan that finds a view target and a shooter plans every target afresh and reads nothing of
// the schedule it replaces, so of several in a row only the last one counts. A fallback re-plan
// carries the unreported kills of the schedule before it and must run each time.
bool AutoBattleManager::ReplanIgnoresPreviousSchedule() {
    // Asks the same question, with the same exclusion, as the first round of
    // RebuildRemainingScheduleForCurrentLoadout and tests the same conditions. The two must change
    // together, or a batch could drop a re-plan that mattered.
    std::vector<int> excluded;
    if (announcingTargetId_ > 0) excluded.push_back(announcingTargetId_);
    const AutoBattleTargetSnapshot answer = RequestVisualTarget(excluded);
    return answer.TargetId >= 1 && answer.RemainingHits >= 1 && config_ && !CreateEquippedCharacters().empty();
}

// Re-plans at once, even inside a batch. That also cancels a re-plan held back earlier, because
// the new plan already reads the current loadout and stats.
void AutoBattleManager::OnEquippedGunsChanged() {
    if (!isRunning_ || !config_ || !statService_ || !gunManager_) return;
    RefreshCurrentCombatStatCache("EquippedGunsChanged");
    RebuildRemainingScheduleForCurrentLoadout();
}

void AutoBattleManager::OnFishChanged() {
    // The cache is refreshed outside a battle too; only the re-plan needs a running one.
    RefreshCurrentCombatStatCache("FishChanged");
    if (isRunning_ && gunManager_) RebuildRemainingScheduleForCurrentLoadout();
}

void AutoBattleManager::RefreshEffectiveStatMultipliers(const std::string& reason) {
    // The old power is read before the refresh overwrites it, so listeners can get both values.
    // The tiny tolerance keeps rounding noise from raising the event, and the event is raised
    // before the re-plan so that listeners can adjust before they are asked for targets.
    const double previous = currentVisualHitPower_;
    RefreshCurrentCombatStatCache(reason);
    if (!isRunning_ || !gunManager_ || !statService_) return;
    if (previous > 0 && std::abs(currentVisualHitPower_ - previous) > 0.000001)
        effectivePowerChanged_.Raise(previous, currentVisualHitPower_);
    RebuildRemainingScheduleForCurrentLoadout();
}

void AutoBattleManager::OnStageProgressChanged() {
    // Every change of place the battle did not cause itself stops it here: a rebirth, a loaded or
    // cloud-restored save, and StageManager::SetProgress from anywhere (developer tools, a minigame).
    // That battle's level no longer exists, so it must not pay at the old rates or advance the new
    // place; the next battle starts at the new place after the restart delay. The battle's own pass
    // moves the place under advancingStage_ and is not stopped.
    if (isRunning_ && !advancingStage_) StopBattle();
}

// ---- schedule --------------------------------------------------------------------------------

void AutoBattleManager::ClearSchedule() {
    // Invalidates references and pointers into the list. Every caller that loops over the schedule
    // must therefore compare scheduleVersion_, raised below, before touching an entry again.
    monsterKillSchedule_.clear();
    secondsPerHit_ = 0;
    usingVisualTargetSchedule_ = false;
    visualTargetScheduleLaneCount_ = 1;
    scheduledMonsterCount_ = 0;
    ++scheduleVersion_;
}

int AutoBattleManager::GetShooterIndex(const EquippedCharacter& shooter) { return std::max(0, shooter.SlotIndex); }

// Sums the firing lanes of the shooters in play. The minimum of 1 lets the result be used as a
// factor when no shooter is cached.
int AutoBattleManager::GetTotalVisualTargetLaneCount() const {
    int lanes = 0;
    for (const auto& c : currentEquippedCharacters_) lanes += CombatEngine::FiringTypeLaneCount(c.FiringType);
    return std::max(1, lanes);
}

// Zero means the lane cannot fire. Callers test for a positive value and plan no entry otherwise.
double AutoBattleManager::GetVisualTargetSecondsPerHit(const EquippedCharacter& shooter) const {
    if (!config_ || !statService_) return 0;
    const double speed = statService_->GetEffectiveSpeed();
    if (!(speed > 0)) return 0;  // a lane without speed stops rather than throwing
    return CombatEngine::VisualSecondsPerHit(config_.get(), speed, shooter);
}

double AutoBattleManager::GetInitialVisualLanePhaseOffset(int laneOrdinal, int laneCount) const {
    if (!config_) return 0;
    const int n = std::max(1, laneCount);
    // Starts lanes in the past so their arrivals are spread by one WALK_SEC. With 3 lanes and a
    // WALK_SEC of 0.5 the starts are -1.0, -0.5 and 0; each walks 1.5 seconds for a single
    // monster, so they arrive at 0.5, 1.0 and 1.5.
    return -(n - 1 - std::clamp(laneOrdinal, 0, n - 1)) * config_->WALK_SEC;
}

void AutoBattleManager::SetTiming(MonsterKillScheduleEntry& entry, double start, double walk, double secondsPerHit,
                                  int64_t hitsPerTree) {
    entry.StartTime = start;
    entry.WalkDuration = walk;
    entry.SecondsPerHit = secondsPerHit;
    entry.HitsPerTree = hitsPerTree;
    // One kill is the walk plus all its hits. Start 2, walk 1, 0.5 seconds per hit and 4 hits give
    // an interval of 3, a first hit at 3.5 and a first kill at 5, the same moment as the fourth
    // hit. Code that changes one of these fields has to go through here to keep the derived ones
    // in step.
    entry.KillInterval = secondsPerHit * static_cast<double>(hitsPerTree) + walk;
    entry.FirstHitTime = start + walk + secondsPerHit;
    entry.FirstKillTime = start + entry.KillInterval;
}

void AutoBattleManager::FillEntryCommon(MonsterKillScheduleEntry& entry, const EquippedCharacter& shooter) const {
    entry.SourceCharacter = shooter;
    entry.FiringType = shooter.FiringType;
    entry.ShooterIndex = GetShooterIndex(shooter);
    entry.ProjectileCountOverride = 1;
}

bool AutoBattleManager::TryStartVisualTargetSchedule() {
    // Refuses a battle without shooters or with an infinite predicted time, and below one without
    // a single hit to land. In each of these cases StartBattle goes on to the group-based plan,
    // which applies the same tests.
    if (!config_ || !hasStageData_ || currentResult_.CharacterCount <= 0 || !std::isfinite(currentResult_.ClearTime))
        return false;
    const double power = EffectivePower();
    int64_t hits = 0;
    for (const auto& g : currentStageData_.TreeGroups)
        if (std::max(0, g.Count) > 0) hits = SaturatingAdd(hits, SaturatingMul(g.Count, SafeHitsToKill(g.TreeHP, power)));
    if (hits <= 0 || currentResult_.TreeCount <= 0) return false;

    visualTargetScheduleLaneCount_ = GetTotalVisualTargetLaneCount();
    scheduledMonsterCount_ = 0;
    // Has to be set before the loop, as TryAppendNextVisualTargetEntry declines while it is false.
    usingVisualTargetSchedule_ = true;

    const uint64_t version = scheduleVersion_;
    // A copy, because asking the view for a target may lead to a re-plan that replaces
    // currentEquippedCharacters_ during the loop.
    const std::vector<EquippedCharacter> shooters = currentEquippedCharacters_;
    const int laneCount = visualTargetScheduleLaneCount_;
    int ordinal = 0;
    bool appended = false;
    for (const auto& shooter : shooters) {
        const int lanes = CombatEngine::FiringTypeLaneCount(shooter.FiringType);
        for (int lane = 0; lane < lanes; ++lane) {
            if (TryAppendNextVisualTargetEntry(GetInitialVisualLanePhaseOffset(ordinal, laneCount), shooter))
                appended = true;
            // Counted even when the lane found no target, so the start offset depends on the
            // lane's place and not on how many targets were available.
            ++ordinal;
            if (version != scheduleVersion_) return true;  // a view answer re-planned the battle
        }
    }
    if (appended) return true;
    usingVisualTargetSchedule_ = false;
    scheduledMonsterCount_ = 0;
    ClearSchedule();
    return false;
}

void AutoBattleManager::GetScheduledLiveTargetIds(std::vector<int>& out) const {
    out.clear();
    // Group-based entries carry the id -1 and are left out, since they stand for no target in the
    // view.
    for (const auto& e : monsterKillSchedule_)
        if (!e.Finished() && e.TargetId > 0) out.push_back(e.TargetId);
}

AutoBattleTargetSnapshot AutoBattleManager::RequestVisualTarget(std::span<const int> excluded) {
    const auto isExcluded = [&](int id) {
        return !excluded.empty() && std::find(excluded.begin(), excluded.end(), id) != excluded.end();
    };
    AutoBattleTargetSnapshot chosen;
    bool found = false;
    // Every answer is checked against the excluded ids here too, so a handler that ignores the
    // list cannot bring a planned target back. Returning false ends the search at the first usable
    // answer.
    const auto consider = [&](const AutoBattleTargetSnapshot& answer) {
        if (answer.TargetId >= 1 && !isExcluded(answer.TargetId)) {
            chosen = answer;
            found = true;
            return false;
        }
        return true;
    };
    // Handlers that know about exclusions are asked first. The plain request is a fallback for
    // when they give nothing usable, and an empty snapshot means there is no target.
    if (!visualTargetExcludingRequested_.Empty()) visualTargetExcludingRequested_.Ask(consider, excluded);
    if (!found) visualTargetRequested_.Ask(consider);
    return found ? chosen : AutoBattleTargetSnapshot{};
}

bool AutoBattleManager::TryAppendNextVisualTargetEntry(double startTime, const EquippedCharacter& shooter) {
    // The level's monster count bounds what can be scheduled, so a view that keeps offering
    // targets cannot stretch the battle.
    if (!usingVisualTargetSchedule_ || scheduledMonsterCount_ >= currentResult_.TreeCount) return false;
    const double p = GetVisualTargetSecondsPerHit(shooter);

    AutoBattleTargetSnapshot answer;
    // The member buffer saves an allocation per kill. An answer from the view can lead back into
    // this method while the outer call's span still points at that buffer, so a nested call uses
    // its own vector.
    if (!scratchInUse_) {
        scratchInUse_ = true;
        GetScheduledLiveTargetIds(scratchIds_);
        answer = RequestVisualTarget(scratchIds_);
        scratchInUse_ = false;
    } else {
        std::vector<int> ids;
        GetScheduledLiveTargetIds(ids);
        answer = RequestVisualTarget(ids);
    }
    if (!usingVisualTargetSchedule_) return false;  // the view's answer re-planned the battle
    // All reasons for not planning are gathered after the request; the lane then simply gets no
    // entry.
    if (answer.TargetId <= 0 || !(p > 0) || !(answer.TreeHP > 0) || answer.RepresentedCount <= 0) return false;

    // One target may stand for several monsters, but no more than are left to schedule. With 10 in
    // the level, 8 scheduled and an answer for 5, b is 2, and pay and walk are worked out for 2.
    const int b = std::min(std::max(0, currentResult_.TreeCount - scheduledMonsterCount_), answer.RepresentedCount);
    if (b <= 0) return false;
    // The view's own count of remaining hits wins, as it knows what the target has already taken.
    // Otherwise it is hits per tree times b: 7 hits and b of 2 give 14.
    const int64_t hits = answer.RemainingHits > 0
                             ? answer.RemainingHits
                             : std::max<int64_t>(1, SaturatingMul(b, SafeHitsToKill(answer.TreeHP, EffectivePower())));
    // Lanes walk in parallel, so each walks longer by the number of lanes to keep the overall pace
    // at one WALK_SEC per monster. With 3 lanes, a WALK_SEC of 0.5 and b of 2 a lane walks 3
    // seconds, and the lanes together bring 6 monsters in that time.
    const double walk = config_->WALK_SEC * std::max(1, visualTargetScheduleLaneCount_) * b;
    MonsterKillScheduleEntry entry;
    SetTiming(entry, startTime, walk, p, hits);
    if (!(entry.KillInterval > 0)) return false;
    entry.TargetId = answer.TargetId;
    entry.TreeType = answer.TreeType;
    entry.Position = answer.Position;
    entry.MoneyPerKill = CombatEngine::MoneyPerTree(answer.BasePayout, EffectiveMoney()) * b;
    entry.MonsterCount = b;
    // The whole bundle dies in one kill and MonsterCount carries its size. Group-based entries do
    // the reverse: Count is the number of kills and each kill is one monster.
    entry.Count = 1;
    entry.TreeHP = answer.TreeHP;
    entry.BasePayout = answer.BasePayout;
    FillEntryCommon(entry, shooter);
    monsterKillSchedule_.push_back(entry);
    scheduledMonsterCount_ += b;
    return true;
}

// Plans the battle without a view: one entry per tree group, fought one after another, with a hit
// interval chosen so that the plan ends at the predicted clear time.
void AutoBattleManager::BuildMonsterKillSchedule() {
    ClearSchedule();
    if (!config_ || !hasStageData_ || currentStageData_.TreeGroups.empty() || currentResult_.CharacterCount <= 0 ||
        !std::isfinite(currentResult_.ClearTime))
        return;
    const double power = EffectivePower();
    const double money = EffectiveMoney();
    int64_t hits = 0;
    for (const auto& g : currentStageData_.TreeGroups)
        if (std::max(0, g.Count) > 0) hits = SaturatingAdd(hits, SaturatingMul(g.Count, SafeHitsToKill(g.TreeHP, power)));
    if (hits <= 0 || currentResult_.TreeCount <= 0) return;

    const double walkSec = config_->WALK_SEC;
    // What remains of the clear time after all walking is shared evenly among the hits. A clear
    // time of 60 with 20 trees and a WALK_SEC of 0.5 leaves 50 seconds; at 5 hits per tree that is
    // 0.5 per hit, so each tree takes 3 seconds and 20 of them take 60 again.
    secondsPerHit_ = std::max(0.0, currentResult_.ClearTime - walkSec * currentResult_.TreeCount) / static_cast<double>(hits);
    // The group plan does not divide work among shooters; the first one stands for all of them in
    // the events' firing type and slot.
    const EquippedCharacter shooter = currentEquippedCharacters_.empty()
                                          ? EquippedCharacter(100, GunFiringType::Single, 0)
                                          : currentEquippedCharacters_.front();
    double t = 0;
    const auto& groups = currentStageData_.TreeGroups;
    for (size_t i = 0; i < groups.size(); ++i) {
        const int n = std::max(0, groups[i].Count);
        // Skipped groups leave t where it is, so the next group follows without a gap.
        if (n <= 0) continue;
        const int h = SafeHitsToKill(groups[i].TreeHP, power);
        MonsterKillScheduleEntry entry;
        SetTiming(entry, t, walkSec, secondsPerHit_, h);
        const double k = entry.KillInterval;
        if (!(k > 0)) continue;
        // The id -1 marks an entry that belongs to a group. RebuildFallbackFromUnreportedKills
        // picks its entries by this value.
        entry.TargetId = -1;
        // Spawns are matched to groups by index, so the two lists must be in the same order; a
        // group without a spawn is shown as T1.
        entry.TreeType = i < currentStageData_.Spawns.size() ? currentStageData_.Spawns[i].TreeType : Data::StageTreeType::T1;
        entry.MoneyPerKill = CombatEngine::MoneyPerTree(groups[i].BasePayout, money);
        entry.MonsterCount = 1;
        entry.Count = n;
        entry.TreeHP = groups[i].TreeHP;
        entry.BasePayout = groups[i].BasePayout;
        FillEntryCommon(entry, shooter);
        monsterKillSchedule_.push_back(entry);
        t += k * n;
    }
}

// Counts the hits landed by time t, from whole kills plus the part of the current one. For 3 trees
// of 4 hits, walk 1 and 0.5 per hit, the interval is 3. At 4.6 seconds after the start one tree is
// done, which makes 4 hits; 0.6 seconds of shooting at the second add 1, so 5 are due.
int64_t AutoBattleManager::CountDueHits(const MonsterKillScheduleEntry& e, double t) {
    const int64_t total = SaturatingMul(e.Count, e.HitsPerTree);
    const double a = std::max(0.0, t - e.StartTime);
    const int64_t k = e.KillInterval > 0 ? FloorClamped(a / e.KillInterval, 0, e.Count) : e.Count;
    int64_t due = SaturatingMul(k, e.HitsPerTree);
    if (k < e.Count) {
        // Negative while the next enemy is still walking, which FloorClamped turns into no hits.
        const double into = a - static_cast<double>(k) * e.KillInterval - e.WalkDuration;
        due = SaturatingAdd(due, FloorClamped(into / e.SecondsPerHit, 0, e.HitsPerTree));
    }
    return std::min(due, total);
}

void AutoBattleManager::ReportDueHits(double elapsed) {
    if (std::isnan(elapsed)) return;
    // The small allowance lets an event due exactly now be reported even if rounding puts it just
    // after elapsed. ReportDueKills adds the same amount, so a last hit and its kill fall in the
    // same frame.
    const double t = elapsed + ScheduleTimeEpsilon;
    const uint64_t version = scheduleVersion_;
    for (size_t i = 0; i < monsterKillSchedule_.size(); ++i) {
        MonsterKillScheduleEntry& e = monsterKillSchedule_[i];
        if (e.Count <= 0 || e.HitsPerTree <= 0 || !(e.SecondsPerHit > 0)) continue;
        if (t < e.FirstHitTime) continue;
        // Every hit of the entry told already: nothing can fall due, so the count is not worked out.
        if (e.ReportedHitCount >= SaturatingMul(e.Count, e.HitsPerTree)) continue;
        const int64_t due = CountDueHits(e, t);
        if (due <= e.ReportedHitCount) continue;
        const int64_t first = e.ReportedHitCount + 1;
        // Stored before any event is raised, so the same hits are not reported again if a handler
        // causes the schedule to be read. Hit numbers start at 1: with 2 told and 5 due, this pass
        // reports hits 3, 4 and 5.
        e.ReportedHitCount = due;
        // Nobody listening: the count is all that matters, and thousands of hits a frame stay cheap.
        if (monsterHitsRegistered_.Empty() && monsterHitRegistered_.Empty()) continue;
        // Late stages report thousands of hits a frame: the event is built once per entry and each
        // hit only decides its crit and damage. A retarget from a handler rewrites the entry, so the
        // event is rebuilt when that happens.
        uint64_t edits = entryEdits_;
        AutoBattleMonsterEvent event = CreateEvent(e, 1, first);
        for (int64_t hit = first; hit <= due; ++hit) {
            if (!monsterHitsRegistered_.Empty()) {
                // This handler too may re-plan or retarget, so the version is checked directly
                // after it and the edit counter before the detailed event is sent.
                monsterHitsRegistered_.Raise(1);
                if (version != scheduleVersion_) return;
            }
            if (monsterHitRegistered_.Empty()) continue;
            if (edits != entryEdits_) {
                edits = entryEdits_;
                event = CreateEvent(monsterKillSchedule_[i], 1, hit);
            }
            event.IsCritical = IsVisualCriticalHit(event.TargetId, event.TreeType, hit);
            event.DamageAmount = GetVisualHitDamage(event.IsCritical);
            monsterHitRegistered_.Raise(event);
            if (version != scheduleVersion_) return;
        }
    }
}

void AutoBattleManager::ReportDueKills(double elapsed) {
    if (std::isnan(elapsed)) return;
    const double t = elapsed + ScheduleTimeEpsilon;
    const uint64_t version = scheduleVersion_;
    const uint64_t battle = battleSerial_;
    // By index, re-reading the size: kills append the lane's next entry, which may fall due in this pass.
    for (size_t i = 0; i < monsterKillSchedule_.size(); ++i) {
        MonsterKillScheduleEntry& e = monsterKillSchedule_[i];
        if (e.Finished() || t < e.FirstKillTime) continue;
        // The first kill is due at FirstKillTime, the others one interval apart. With a first kill
        // at 3, an interval of 3 and t at 7, floor(4 / 3 + 1) gives 2, the kills at 3 and 6. The
        // division relies on the planners keeping only entries with a positive interval.
        const int due = static_cast<int>(FloorClamped((t - e.FirstKillTime) / e.KillInterval + 1, 0, e.Count));
        const int fresh = due - e.ReportedCount;
        if (fresh <= 0) continue;
        // Marked before paying, so a re-plan from inside the payment counts these kills as done
        // and does not plan them again.
        e.ReportedCount = due;
        const MonsterKillScheduleEntry killed = e;  // appends and re-plans may move or replace the list
        for (int n = 0; n < fresh; ++n) {
            // A kill counted as reported is paid and announced whatever its handlers do: a re-plan
            // inside the payment (a listener buying an upgrade) plans only what is left after it.
            announcingTargetId_ = killed.TargetId;
            PayKill(killed);
            monsterKilled_.Raise(CreateEvent(killed, 0, 0));
            // From here on the view has heard of the death, so re-plans no longer need to leave
            // this target out.
            announcingTargetId_ = 0;
            monstersSlain_.Raise(std::max(1, killed.MonsterCount));
            if (!isRunning_ || battle != battleSerial_) return;  // a handler ended the battle: no further kill is its
            // The next target starts when the killed one's time ended, not at the current frame,
            // so a long frame costs the lane nothing. After a re-plan nothing is appended, since
            // the new list already covers the remaining targets.
            if (version == scheduleVersion_ && usingVisualTargetSchedule_)
                TryAppendNextVisualTargetEntry(killed.StartTime + killed.KillInterval, killed.SourceCharacter);
        }
        // A re-plan already holds every remaining target; the old list is gone.
        if (version != scheduleVersion_) return;
    }
}

// A fixed mix of target, tree type and hit number instead of a random generator, so asking twice
// about one hit gives the same answer. Unsigned arithmetic is used because it wraps on overflow.
// The result keeps 24 bits, 0 to 16777215.
uint32_t AutoBattleManager::HashBits(int targetId, int treeType, int64_t hitIndex) {
    uint32_t x = (static_cast<uint32_t>(targetId) * 73856093u) ^ (static_cast<uint32_t>(treeType) * 19349663u) ^
                 (static_cast<uint32_t>(hitIndex) * 83492791u);
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x & 0xFFFFFFu;
}

// Maps the hash onto 0 to 1 with both ends included. CritThreshold has to use the same divisor for
// its integer comparison to agree with this value.
double AutoBattleManager::Hash01(int targetId, int treeType, int64_t hitIndex) {
    return static_cast<double>(HashBits(targetId, treeType, hitIndex)) / 16777215.0;
}

uint32_t AutoBattleManager::CritThreshold(double rate) {
    // One above the largest hash value, so at a rate of 1 or more every hit is critical. The test
    // below sends zero, negative and NaN rates to 0, which no hash value is under.
    constexpr uint32_t all = 0x1000000u;
    if (!(rate > 0)) return 0;
    if (rate >= 1) return all;
    // The first value v with v / 16777215 >= rate, found with the same division Hash01 uses.
    uint32_t v = static_cast<uint32_t>(std::clamp(rate * 16777215.0, 0.0, 16777215.0));
    while (v > 0 && !(static_cast<double>(v - 1) / 16777215.0 < rate)) --v;
    while (v < all && static_cast<double>(v) / 16777215.0 < rate) ++v;
    // For a rate of 0.5 the estimate 8388607 lies just under one half after the division, so it
    // moves up to 8388608. The hash values 0 to 8388607 are then critical, exactly half of them.
    return v;
}

// Both are called once per hit and stay in this file so they inline into the hit loop; neither
// branches on the outcome, which is as good as random at crit rates near one half.
bool AutoBattleManager::IsVisualCriticalHit(int targetId, Data::StageTreeType treeType, int64_t hitIndex) const {
    // For a rate below 1 this equals asking whether Hash01 is less than the rate, but with an
    // integer comparison in place of a floating-point division per hit.
    return HashBits(targetId, static_cast<int>(treeType), hitIndex) < critThreshold_;
}

double AutoBattleManager::GetVisualHitDamage(bool isCritical) const {
    if (currentVisualHitPower_ > 0) {
        const double damage[2] = {currentVisualHitPower_, critHitDamage_};
        return damage[isCritical];
    }
    // Without a positive cached power the service is read directly, and the multiplier is applied
    // here because critHitDamage_ was derived from the cached power.
    const double power = statService_ ? statService_->GetEffectivePower() : 0;
    return isCritical ? power * std::max(1.0, currentVisualCritDamageMultiplier_) : power;
}

AutoBattleMonsterEvent AutoBattleManager::CreateEvent(const MonsterKillScheduleEntry& entry, int hitCount,
                                                      int64_t hitIndex) const {
    bool critical = false;
    double damage = 0;
    // A hitCount of 0 marks a kill event, which carries neither damage nor a crit. ReportDueKills
    // uses that form.
    if (hitCount > 0) {
        critical = IsVisualCriticalHit(entry.TargetId, entry.TreeType, hitIndex);
        damage = GetVisualHitDamage(critical);
    }
    return AutoBattleMonsterEvent(entry.TargetId, entry.TreeType, entry.Position, hitCount, std::max(1, entry.MonsterCount),
                                  entry.MoneyPerKill, damage, critical, entry.FiringType, entry.ShooterIndex,
                                  entry.ProjectileCountOverride);
}

// ---- re-plan ---------------------------------------------------------------------------------

void AutoBattleManager::RebuildRemainingScheduleForCurrentLoadout(std::optional<double> plannedMoney) {
    // Cleared before any handler can run, so the end of a surrounding batch does not repeat the
    // work unless a later change asks for it again.
    replanPending_ = false;  // this re-plan supersedes one held back
    std::vector<AutoBattleTargetSnapshot> targets;
    std::vector<int> collected;
    // A kill being paid is still alive in the view until it hears of it; planning it again would kill it twice.
    std::vector<int> excluded;
    if (announcingTargetId_ > 0) excluded.push_back(announcingTargetId_);
    // Collects the view's remaining targets one by one, excluding each from the next question. It
    // ends at the first answer without an id or without hits left, and MaxReplanTargets bounds it
    // in case the view never runs out.
    for (int n = 0; n < MaxReplanTargets; ++n) {
        const AutoBattleTargetSnapshot answer = RequestVisualTarget(excluded);
        if (answer.TargetId < 1 || answer.RemainingHits < 1) break;
        if (std::find(collected.begin(), collected.end(), answer.TargetId) != collected.end()) break;
        collected.push_back(answer.TargetId);
        excluded.push_back(answer.TargetId);
        targets.push_back(answer);
    }

    const bool wasFallback = !usingVisualTargetSchedule_;
    std::vector<MonsterKillScheduleEntry> previous;
    // Kept before ClearSchedule empties the list, as the group-based re-plan needs the unreported
    // kills from it. The flag is also false after an earlier re-plan onto view targets; those
    // entries have real ids and are skipped later.
    if (wasFallback) previous = monsterKillSchedule_;
    CacheActiveEquippedCharacters(CreateEquippedCharacters());
    ClearSchedule();

    const int active = static_cast<int>(currentEquippedCharacters_.size());
    if (!targets.empty() && active > 0) {
        std::vector<EquippedCharacter> laneShooters;
        // A shooter appears once for every lane it fires, so a list index is a lane number.
        for (const auto& c : currentEquippedCharacters_)
            for (int lane = 0; lane < CombatEngine::FiringTypeLaneCount(c.FiringType); ++lane) laneShooters.push_back(c);
        visualTargetScheduleLaneCount_ = std::max(1, static_cast<int>(laneShooters.size()));
        // The time at which each lane is next free. Targets are dealt out in turn: with 2 lanes,
        // targets 0, 2 and 4 queue up on the first and 1 and 3 on the second.
        std::vector<double> freeAt(laneShooters.size(), combatTimer_);
        double latest = combatTimer_;
        int64_t monsters = 0, hits = 0;
        // A re-plan held back by a batch brings the Money value of the change that asked for it.
        const double money = plannedMoney ? *plannedMoney : EffectiveMoney();
        for (size_t i = 0; i < targets.size(); ++i) {
            const auto& target = targets[i];
            const size_t lane = i % laneShooters.size();
            const EquippedCharacter& shooter = laneShooters[lane];
            const int b = std::max(1, target.RepresentedCount);
            const int64_t h = std::max(1, target.RemainingHits);
            const double p = GetVisualTargetSecondsPerHit(shooter);
            if (!(p > 0)) continue;
            const double s = freeAt[lane];
            MonsterKillScheduleEntry entry;
            // No walk is planned, so the first hit comes one hit interval after the lane is free.
            // The hits are those the target still has left, so damage already done is not
            // repeated.
            SetTiming(entry, s, 0, p, h);
            entry.TargetId = target.TargetId;
            entry.TreeType = target.TreeType;
            entry.Position = target.Position;
            entry.MonsterCount = b;
            entry.Count = 1;
            entry.MoneyPerKill = CombatEngine::MoneyPerTree(target.BasePayout, money) * b;
            entry.TreeHP = target.TreeHP;
            entry.BasePayout = target.BasePayout;
            FillEntryCommon(entry, shooter);
            monsterKillSchedule_.push_back(entry);
            freeAt[lane] = s + entry.KillInterval;
            latest = std::max(latest, freeAt[lane]);
            monsters = SaturatingAdd(monsters, b);
            hits = SaturatingAdd(hits, h);
        }
        usingVisualTargetSchedule_ = false;  // every remaining target is planned; kills append nothing
        scheduledMonsterCount_ = ClampToIntCount(monsters);

        // From here on the result describes what is left of the battle, not the whole level.
        // stageProgressTotalMonsters_ keeps the level's total for the progress display.
        currentResult_.TreeCount = ClampToIntCount(monsters);
        currentResult_.CharacterCount = active;
        currentResult_.TotalHits = ClampToIntCount(hits);
        const double speed = EffectiveSpeed();
        currentResult_.TotalDPS =
            speed > 0 ? CombatEngine::TotalDPS(currentEquippedCharacters_, EffectivePower(),
                                               CombatEngine::FireInterval(config_.get(), speed),
                                               currentResult_.CritMultiplier, config_->MAX_CHARACTERS, true)
                      : 0;
        // The plan is in combatTimer_ time and the limit in timer_ time, so only the remaining
        // duration is carried over. With timer_ at 50, combatTimer_ at 40 and the last lane free
        // at 70, the clear time is 80.
        currentResult_.ClearTime = timer_ + std::max(0.0, latest - combatTimer_);
        currentResult_.Passed = currentResult_.ClearTime <= TimeLimit();
    } else if (!(targets.empty() && wasFallback && RebuildFallbackFromUnreportedKills(previous))) {
        // There is nothing to plan: no shooters, or no targets and no group plan to continue. The
        // schedule stays empty and the clear time is now, a pass only while shooters remain and
        // the limit has not gone by.
        currentResult_.CharacterCount = active;
        currentResult_.ClearTime = timer_;
        currentResult_.Passed = active > 0 && timer_ <= TimeLimit();
    }
    battleLoadoutRefreshed_.Raise(currentResult_);
}

// Plans the unreported kills of a group-based schedule again with the present stats and shooters.
// It returns false with the schedule list still empty when nothing can be continued, and the
// caller then fills in the result.
bool AutoBattleManager::RebuildFallbackFromUnreportedKills(const std::vector<MonsterKillScheduleEntry>& previous) {
    if (!config_ || currentEquippedCharacters_.empty()) return false;
    // The enemy being fought keeps what it has been through: the part of its walk already walked,
    // the hits already landed and the time already spent towards the next hit.
    struct InProgress {
        double walkLeft = 0;
        int64_t hitsDone = 0;
        double towardsNextHit = 0;  // fraction of one hit interval, 0..1
    };
    struct Remaining {
        Data::StageTreeType type;
        double hp, payout;
        int kills;
        std::optional<InProgress> current;
    };
    std::vector<Remaining> remaining;
    std::vector<Data::TreeGroup> groups;
    for (const auto& e : previous) {
        // Entries for view targets are passed over; without a target in the view there is nothing
        // of theirs to continue.
        if (e.TargetId != -1 || e.Finished()) continue;
        const int kills = e.Count - e.ReportedCount;
        std::optional<InProgress> current;
        // Time spent on the enemy now being fought. With start 0, interval 3, 2 kills reported and
        // combatTimer_ at 7.7 it is 1.7. A walk of 1 and 0.5 per hit make that 1.4 hits: one
        // landed and 0.4 of the way to the next. Groups that have not begun give zero or less and
        // carry no progress.
        const double into = combatTimer_ - (e.StartTime + e.ReportedCount * e.KillInterval);
        if (into > 0 && e.SecondsPerHit > 0) {
            InProgress p;
            p.walkLeft = std::max(0.0, e.WalkDuration - into);
            // Reported hits less those of the enemies already killed. The cap leaves at least one
            // hit to land, because this enemy's kill has not been reported yet.
            p.hitsDone = std::clamp<int64_t>(e.ReportedHitCount - SaturatingMul(e.ReportedCount, e.HitsPerTree), 0,
                                             std::max<int64_t>(0, e.HitsPerTree - 1));
            if (p.walkLeft <= 0) {
                const double hitting = (into - e.WalkDuration) / e.SecondsPerHit;
                p.towardsNextHit = std::clamp(hitting - static_cast<double>(p.hitsDone), 0.0, 1.0);
            }
            current = p;
        }
        remaining.push_back({e.TreeType, e.TreeHP, e.BasePayout, kills, current});
        groups.emplace_back(e.TreeHP, e.BasePayout, kills);
    }
    if (remaining.empty()) return false;

    const double power = EffectivePower();
    Data::CombatSimulationResult prediction;
    try {
        // The prediction treats every remaining enemy as fresh. It serves to find the new pace;
        // the progress of the current enemy is taken off later.
        prediction = CombatEngine::SimulateLevel(config_.get(), groups, currentEquippedCharacters_, power,
                                                 EffectiveSpeed(), EffectiveMoney(), currentVisualCritRate_,
                                                 currentVisualCritDamageMultiplier_, false, true);
    } catch (const std::exception&) {
        return false;
    }
    if (prediction.CharacterCount <= 0 || !std::isfinite(prediction.ClearTime)) return false;

    int64_t hits = 0;
    // Counts full hits for the current enemy too, to match the prediction, which also knows
    // nothing of the hits already landed. Leaving them out here would make the hit interval too
    // long.
    for (const auto& r : remaining) hits = SaturatingAdd(hits, SaturatingMul(r.kills, SafeHitsToKill(r.hp, power)));
    if (hits <= 0) return false;
    const double walkSec = config_->WALK_SEC;
    secondsPerHit_ = std::max(0.0, prediction.ClearTime - walkSec * prediction.TreeCount) / static_cast<double>(hits);

    const EquippedCharacter shooter = currentEquippedCharacters_.front();
    const double money = EffectiveMoney();
    // The running end of the plan. append moves it past each entry, so entries follow each other
    // without a gap.
    double t = combatTimer_;
    int64_t plannedHits = 0;
    int64_t monsters = 0;
    const auto append = [&](const Remaining& r, int count, int64_t h, double walk, double start) {
        MonsterKillScheduleEntry entry;
        SetTiming(entry, start, walk, secondsPerHit_, h);
        const double k = entry.KillInterval;
        // A count of 0 is normal here: it happens when the enemy being fought was the last of its
        // group.
        if (!(k > 0) || count <= 0) return;
        entry.TargetId = -1;
        entry.TreeType = r.type;
        entry.MoneyPerKill = CombatEngine::MoneyPerTree(r.payout, money);
        entry.MonsterCount = 1;
        entry.Count = count;
        entry.TreeHP = r.hp;
        entry.BasePayout = r.payout;
        FillEntryCommon(entry, shooter);
        monsterKillSchedule_.push_back(entry);
        t = start + k * count;
        plannedHits = SaturatingAdd(plannedHits, SaturatingMul(count, h));
        monsters += count;
    };
    for (const auto& r : remaining) {
        const int64_t h = SafeHitsToKill(r.hp, power);
        int kills = r.kills;
        if (r.current) {
            // Started earlier by the time already spent towards the next hit, so that hit lands when it would have.
            const double start = t - r.current->towardsNextHit * secondsPerHit_;
            // The current enemy gets its own entry because its walk and hits differ from the rest.
            // If it needs 7 hits and took 3, 4 are left. If more power lowers the need to 2, at
            // least 1 remains, so that it still dies by a reported hit.
            append(r, 1, std::max<int64_t>(1, h - r.current->hitsDone), r.current->walkLeft, start);
            --kills;
        }
        append(r, kills, h, walkSec, t);
    }
    if (monsterKillSchedule_.empty()) return false;

    currentResult_.TreeCount = ClampToIntCount(monsters);
    currentResult_.CharacterCount = static_cast<int>(currentEquippedCharacters_.size());
    // Counts the hits in the plan itself, so hits already landed on the current enemy are not
    // included, unlike the total used for the pace.
    currentResult_.TotalHits = ClampToIntCount(plannedHits);
    currentResult_.TotalDPS = prediction.TotalDPS;
    currentResult_.ClearTime = timer_ + std::max(0.0, t - combatTimer_);
    currentResult_.Passed = currentResult_.ClearTime <= TimeLimit();
    return true;
}

// ---- retargeting -----------------------------------------------------------------------------

void AutoBattleManager::CopyActiveVisualTargetIds(std::vector<int>* ids) const {
    // Lists each live target once, in schedule order. A null list is ignored, and previous
    // contents are dropped.
    if (!ids) return;
    ids->clear();
    for (const auto& e : monsterKillSchedule_)
        if (!e.Finished() && e.TargetId > 0 && std::find(ids->begin(), ids->end(), e.TargetId) == ids->end())
            ids->push_back(e.TargetId);
}

// Moves the entry of one target onto another in place, keeping its lane and rate of fire. It
// refuses once a re-plan has fixed all remaining targets, as usingVisualTargetSchedule_ is then
// false.
bool AutoBattleManager::TryRetargetActiveVisualTarget(int currentTargetId, const AutoBattleTargetSnapshot& replacement) {
    if (!isRunning_ || currentTargetId <= 0 || !usingVisualTargetSchedule_) return false;
    if (replacement.TargetId < 1 || replacement.TargetId == currentTargetId || !(replacement.TreeHP > 0) ||
        replacement.RemainingHits < 1)
        return false;
    MonsterKillScheduleEntry* candidate = nullptr;
    for (auto& e : monsterKillSchedule_) {
        if (e.Finished()) continue;
        // The search goes on after the candidate is found, because a later live entry may already
        // hold the replacement. Accepting it would have two entries kill and pay for the same
        // target.
        if (e.TargetId == replacement.TargetId) return false;
        if (!candidate && e.TargetId == currentTargetId) candidate = &e;
    }
    if (!candidate || !(candidate->SecondsPerHit > 0)) return false;

    const double now = combatTimer_;
    const int b = std::max(1, replacement.RepresentedCount);
    const int64_t h = std::max(1, replacement.RemainingHits);
    auto& e = *candidate;
    e.TargetId = replacement.TargetId;
    e.TreeType = replacement.TreeType;
    e.Position = replacement.Position;
    // The new target starts now, without a walk and with its own hits. The reported counts are
    // reset below to match; left as they were, its first hits or its kill would count as already
    // told.
    SetTiming(e, now, 0, e.SecondsPerHit, h);
    e.MonsterCount = b;
    e.MoneyPerKill = CombatEngine::MoneyPerTree(replacement.BasePayout, EffectiveMoney()) * b;
    e.Count = 1;
    e.ReportedCount = 0;
    e.ReportedHitCount = 0;
    e.TreeHP = replacement.TreeHP;
    e.BasePayout = replacement.BasePayout;
    // The list itself is unchanged, so scheduleVersion_ stays and running report loops go on. This
    // counter tells ReportDueHits that its prepared event describes the old target.
    ++entryEdits_;
    return true;
}

// ---- diagnostics -----------------------------------------------------------------------------

std::string AutoBattleManager::DescribeLevelsAndEffective() const {
    auto* stats = statService_.get();
    const auto level = [&](StatType t) { return stats ? stats->GetLevel(t) : 0; };
    return "levels=P" + std::to_string(level(StatType::Power)) + "/S" + std::to_string(level(StatType::Speed)) + "/M" +
           std::to_string(level(StatType::Money)) + " " + "effective=P" + F3(EffectivePower()) + "/S" +
           F3(EffectiveSpeed()) + "/M" + F3(EffectiveMoney());
}

// Runs before the battle's clocks are reset and before any schedule exists, so PASS or FAIL here
// is the simulation's prediction.
void AutoBattleManager::LogStage13Start() {
    const double balance = currencyService_ ? currencyService_->GetBalance(Data::CurrencyType::Money) : 0;
    Engine::Debug::Log(std::string("[Stage 1-3 Diagnostic START] ") + "attempt=" + std::to_string(stage13AttemptCount_) +
                       " " + "predicted=" + (currentResult_.Passed ? "PASS" : "FAIL") + " " +
                       "clearTime=" + F3(currentResult_.ClearTime) + "s " + "timeLimit=" + F3(TimeLimit()) + "s " +
                       "treeCount=" + std::to_string(currentResult_.TreeCount) + "/" +
                       std::to_string(currentStageData_.ActualTreeCount) + " " +
                       "totalHits=" + std::to_string(currentResult_.TotalHits) + " " +
                       "hp=" + F3(currentStageData_.ActualTotalHP) + " " +
                       "basePayout=" + F3(currentStageData_.ActualBasePayout) + " " + "moneyBalance=" + F3(balance) +
                       " " + DescribeLevelsAndEffective() + " " +
                       "characters=" + std::to_string(currentResult_.CharacterCount) + " " +
                       "critRate=" + F3(currentVisualCritRate_) + " critDmg=" + F3(currentVisualCritDamageMultiplier_) +
                       " " + "guns=" + DescribeGuns());
}

// Runs after CompleteBattle has written the real outcome and moved the stage on, so stageNow shows
// the new place after a pass and the money balance includes the battle's kills.
void AutoBattleManager::LogStage13End() {
    const double balance = currencyService_ ? currencyService_->GetBalance(Data::CurrencyType::Money) : 0;
    auto* stages = stageManager_.get();
    Engine::Debug::Log(std::string("[Stage 1-3 Diagnostic END] ") + "attempt=" + std::to_string(stage13AttemptCount_) +
                       " " + "outcome=" + (currentResult_.Passed ? "PASS" : "FAIL") + " " + "timer=" + F3(timer_) +
                       "s " + "clearTime=" + F3(currentResult_.ClearTime) + "s " + "timeLimit=" + F3(TimeLimit()) +
                       "s " + "stageNow=" + std::to_string(stages ? stages->StageNumber() : 0) + "-" +
                       std::to_string(stages ? stages->Level() : 0) + " " + "moneyBalance=" + F3(balance) + " " +
                       DescribeLevelsAndEffective());
}

}  // namespace Quillfen::Combat
