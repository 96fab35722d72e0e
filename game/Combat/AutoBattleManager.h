#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vector2.h"
#include "game/Combat/AutoBattleOutcome.h"
#include "game/Data/AutoBattleMonsterEvent.h"
#include "game/Data/AutoBattleTargetSnapshot.h"
#include "game/Data/CombatSimulationResult.h"
#include "game/Data/EquippedCharacter.h"
#include "game/Data/GameConfig.h"
#include "game/Data/StageLevelData.h"
#include "game/Data/StatType.h"
#include "game/Managers/ICurrencyService.h"
#include "game/Managers/IStatService.h"
#include "game/Managers/ServiceRef.h"

namespace Quillfen::Managers {
class StageManager;
class GunManager;
class FishManager;
}  // namespace Quillfen::Managers

namespace Quillfen::Combat {

// Runs the endless main-stage battle: predicts each level, reports hits and kills on a time schedule,
// pays Money per kill, passes when no enemy is left and fails at the time limit; restarts by itself.
class AutoBattleManager : public Engine::Component {
public:
    static constexpr double ScheduleTimeEpsilon = 0.000001;
    static constexpr int MaxReplanTargets = 1000;

    static AutoBattleManager* Instance() { return instance_; }

    // Stat upgrades bought in one go (the offline credit) re-plan a running battle once, when the
    // last batch closes, to the schedule the last of their per-upgrade re-plans would have left.
    class ReplanBatch {
    public:
        explicit ReplanBatch(AutoBattleManager* battle);
        ~ReplanBatch();
        ReplanBatch(const ReplanBatch&) = delete;
        ReplanBatch& operator=(const ReplanBatch&) = delete;

    private:
        Engine::Ref<AutoBattleManager> battle_;
    };

    // Serialized tuning.
    bool autoRun = true;
    float restartDelay = 3;      // after a fail, an abort, or any end that was not a pass
    float passRestartDelay = 3;  // after a pass
    bool logStage13Diagnostics = true;

    // Events.
    Engine::Event<const Data::StageLevelData&, const Data::CombatSimulationResult&>& BattleStarted() {
        return battleStarted_;
    }
    Engine::Event<const Data::StageLevelData&, const Data::CombatSimulationResult&>& BattleCompleted() {
        return battleCompleted_;
    }
    Engine::Event<int>& MonsterHitsRegistered() { return monsterHitsRegistered_; }
    Engine::Event<const Data::AutoBattleMonsterEvent&>& MonsterHitRegistered() { return monsterHitRegistered_; }
    Engine::Event<const Data::AutoBattleMonsterEvent&>& MonsterKilled() { return monsterKilled_; }
    Engine::Event<int>& MonstersSlain() { return monstersSlain_; }
    Engine::Event<const Data::CombatSimulationResult&>& BattleLoadoutRefreshed() { return battleLoadoutRefreshed_; }
    // (previous, current) cached Power.
    Engine::Event<double, double>& EffectivePowerChanged() { return effectivePowerChanged_; }

    // Requests other components answer. While any panel answers true the whole battle stands still.
    Engine::RequestList<bool()>& PanelPauseRequested() { return panelPauseRequested_; }
    Engine::RequestList<Data::AutoBattleTargetSnapshot()>& VisualTargetRequested() { return visualTargetRequested_; }
    Engine::RequestList<Data::AutoBattleTargetSnapshot(std::span<const int>)>& VisualTargetExcludingRequested() {
        return visualTargetExcludingRequested_;
    }
    Engine::RequestList<bool()>& VisualTargetsRemainingRequested() { return visualTargetsRemainingRequested_; }

    // Properties.
    bool AutoRun() const { return autoRun; }
    void SetAutoRun(bool value) { autoRun = value; }
    bool IsRunning() const { return isRunning_; }
    bool ExternalCombatPaused() const { return externalCombatPaused_; }
    bool IsPanelPaused();
    double Timer() const { return timer_; }
    double CombatTimer() const { return combatTimer_; }
    double TimeLimit() const;
    AutoBattleOutcome LastOutcome() const { return lastOutcome_; }
    // Null before the first battle.
    const Data::StageLevelData* CurrentStageData() const { return hasStageData_ ? &currentStageData_ : nullptr; }
    const Data::CombatSimulationResult& CurrentResult() const { return currentResult_; }
    int StageProgressTotalMonsters() const { return stageProgressTotalMonsters_; }
    int StageProgressDefeatedMonsters() const { return stageProgressDefeatedMonsters_; }
    float StageCompletionProgress() const;

    void Initialize(Data::GameConfigPtr config, Managers::StageManager* stageManager,
                    Managers::ICurrencyService* currencyService, Managers::IStatService* statService,
                    Managers::GunManager* gunManager, Managers::FishManager* fishManager);

    bool StartBattle();
    void RefreshEffectiveStatMultipliers(const std::string& reason);
    void StopBattle();
    void SetExternalCombatPaused(bool paused);
    void CompleteBattleNow();

    // Distinct target ids (> 0) of unfinished entries, in schedule order; a null list is ignored.
    void CopyActiveVisualTargetIds(std::vector<int>* ids) const;
    bool TryRetargetActiveVisualTarget(int currentTargetId, const Data::AutoBattleTargetSnapshot& replacement);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct MonsterKillScheduleEntry;

    // Hit counts are 64-bit: hits per kill times kills can pass 2^31 at late stages.
    struct MonsterKillScheduleEntry {
        int TargetId = -1;
        Data::StageTreeType TreeType = Data::StageTreeType::T1;
        Engine::Vector2 Position;
        double StartTime = 0;
        double FirstHitTime = 0;
        double FirstKillTime = 0;
        double SecondsPerHit = 0;
        double WalkDuration = 0;
        double KillInterval = 0;
        int64_t HitsPerTree = 0;
        double MoneyPerKill = 0;
        int MonsterCount = 1;
        int Count = 0;
        int64_t ReportedHitCount = 0;
        int ReportedCount = 0;
        Data::EquippedCharacter SourceCharacter;
        Data::GunFiringType FiringType = Data::GunFiringType::Single;
        int ShooterIndex = 0;
        int ProjectileCountOverride = 1;
        // What the fallback needs to rebuild unreported kills after a loadout change.
        double TreeHP = 0;
        double BasePayout = 0;

        bool Finished() const { return ReportedCount >= Count; }
    };

    void SetStatService(Managers::IStatService* statService);
    void SetGunManager(Managers::GunManager* gunManager);
    void SetFishManager(Managers::FishManager* fishManager);
    void SetStageManager(Managers::StageManager* stageManager);
    void OnStatLevelChanged(Data::StatType type, int level);
    void OnEquippedGunsChanged();
    void OnFishChanged();
    void OnStageProgressChanged();
    void Unsubscribe();
    void UnsubscribeLoadout();
    void ReadCritStats(double& critRate, double& critDmg) const;

    void Step(double deltaSeconds);
    void RefreshCurrentCombatStatCache(const std::string& reason);
    void CompleteBattle(bool passed, double completionTime);
    bool HasRemainingBattleTargets();
    void CacheActiveEquippedCharacters(const std::vector<Data::EquippedCharacter>& characters);
    std::vector<Data::EquippedCharacter> CreateEquippedCharacters();
    bool IsGamePlayScene() const;
    bool Wired() const;
    double EffectivePower() const;
    double EffectiveSpeed() const;
    double EffectiveMoney() const;
    void PayKill(const MonsterKillScheduleEntry& entry);

    // Schedule.
    void ClearSchedule();
    bool TryStartVisualTargetSchedule();
    bool TryAppendNextVisualTargetEntry(double startTime, const Data::EquippedCharacter& shooter);
    void BuildMonsterKillSchedule();
    bool RebuildFallbackFromUnreportedKills(const std::vector<MonsterKillScheduleEntry>& previous);
    // money: the effective Money to plan with when it is not today's (a re-plan held back by a batch).
    void RebuildRemainingScheduleForCurrentLoadout(std::optional<double> money = std::nullopt);
    bool ReplanIgnoresPreviousSchedule();
    void EndReplanBatch();
    void ReportDueHits(double elapsed);
    void ReportDueKills(double elapsed);
    static int64_t CountDueHits(const MonsterKillScheduleEntry& entry, double t);
    Data::AutoBattleTargetSnapshot RequestVisualTarget(std::span<const int> excluded);
    void GetScheduledLiveTargetIds(std::vector<int>& out) const;
    int GetTotalVisualTargetLaneCount() const;
    double GetVisualTargetSecondsPerHit(const Data::EquippedCharacter& shooter) const;
    double GetInitialVisualLanePhaseOffset(int laneOrdinal, int laneCount) const;
    static int GetShooterIndex(const Data::EquippedCharacter& shooter);
    bool IsVisualCriticalHit(int targetId, Data::StageTreeType treeType, int64_t hitIndex) const;
    double GetVisualHitDamage(bool isCritical) const;
    Data::AutoBattleMonsterEvent CreateEvent(const MonsterKillScheduleEntry& entry, int hitCount, int64_t hitIndex) const;
    // The timing of an entry: the walk, then one hit every secondsPerHit, the kill on the last hit.
    static void SetTiming(MonsterKillScheduleEntry& entry, double start, double walk, double secondsPerHit,
                          int64_t hitsPerTree);
    void FillEntryCommon(MonsterKillScheduleEntry& entry, const Data::EquippedCharacter& shooter) const;

    // Diagnostics.
    void LogStage13Start();
    void LogStage13End();
    std::string DescribeGuns() const;
    std::string DescribeLevelsAndEffective() const;

public:
    // 32-bit unsigned hash of a hit, in [0, 1]; the same every time for the same inputs.
    static double Hash01(int targetId, int treeType, int64_t hitIndex);
    // Its low 24 bits, which Hash01 scales.
    static uint32_t HashBits(int targetId, int treeType, int64_t hitIndex);
    // How many of the 2^24 hash values fall below the rate, scaled exactly as Hash01 scales them.
    static uint32_t CritThreshold(double rate);

private:
    static inline AutoBattleManager* instance_ = nullptr;

    Engine::Event<const Data::StageLevelData&, const Data::CombatSimulationResult&> battleStarted_;
    Engine::Event<const Data::StageLevelData&, const Data::CombatSimulationResult&> battleCompleted_;
    Engine::Event<int> monsterHitsRegistered_;
    Engine::Event<const Data::AutoBattleMonsterEvent&> monsterHitRegistered_;
    Engine::Event<const Data::AutoBattleMonsterEvent&> monsterKilled_;
    Engine::Event<int> monstersSlain_;
    Engine::Event<const Data::CombatSimulationResult&> battleLoadoutRefreshed_;
    Engine::Event<double, double> effectivePowerChanged_;
    Engine::RequestList<bool()> panelPauseRequested_;
    Engine::RequestList<Data::AutoBattleTargetSnapshot()> visualTargetRequested_;
    Engine::RequestList<Data::AutoBattleTargetSnapshot(std::span<const int>)> visualTargetExcludingRequested_;
    Engine::RequestList<bool()> visualTargetsRemainingRequested_;

    Data::GameConfigPtr config_;
    Engine::Ref<Managers::StageManager> stageManager_;
    Engine::Ref<Managers::StageManager> subscribedStageManager_;
    Engine::Connection stageConnection_;
    Managers::ServiceRef<Managers::ICurrencyService> currencyService_;
    Managers::ServiceRef<Managers::IStatService> statService_;
    Managers::ServiceRef<Managers::IStatService> subscribedStatService_;
    Engine::Connection statConnection_;
    Engine::Ref<Managers::GunManager> gunManager_;
    Engine::Ref<Managers::GunManager> subscribedGunManager_;
    Engine::Connection gunConnection_;
    Engine::Ref<Managers::FishManager> fishManager_;
    Engine::Ref<Managers::FishManager> subscribedFishManager_;
    Engine::Connection fishConnection_;

    Data::StageLevelData currentStageData_;
    bool hasStageData_ = false;
    Data::CombatSimulationResult currentResult_;
    std::vector<MonsterKillScheduleEntry> monsterKillSchedule_;
    std::vector<Data::EquippedCharacter> currentEquippedCharacters_;
    double secondsPerHit_ = 0;
    int visualTargetScheduleLaneCount_ = 1;
    int scheduledMonsterCount_ = 0;
    bool usingVisualTargetSchedule_ = false;
    double currentVisualHitPower_ = 0;
    double currentVisualCritRate_ = 0;
    double currentVisualCritDamageMultiplier_ = 1;
    // Derived with the cache, so a hit decides and prices itself with one compare: a hit is critical
    // when the low 24 bits of its hash are below the threshold (0: never, 2^24: always).
    uint32_t critThreshold_ = 0;
    double critHitDamage_ = 0;
    double timer_ = 0;
    double combatTimer_ = 0;
    double delayTimer_ = 0;
    bool isRunning_ = false;
    bool hasStartedBattle_ = false;
    bool externalCombatPaused_ = false;
    int stageProgressTotalMonsters_ = 0;
    int stageProgressDefeatedMonsters_ = 0;
    double analyticsBattleMoneyEarned_ = 0;
    AutoBattleOutcome lastOutcome_ = AutoBattleOutcome::None;
    int stage13AttemptCount_ = 0;
    bool advancingStage_ = false;
    std::vector<int> scratchIds_;  // reused so the per-kill target request allocates nothing
    bool scratchInUse_ = false;
    uint64_t scheduleVersion_ = 0;  // bumped whenever the schedule is replaced, so walks notice
    uint64_t battleSerial_ = 0;     // bumped by every battle start
    int announcingTargetId_ = 0;    // the enemy whose kill is being paid and announced
    uint64_t entryEdits_ = 0;       // bumped when a retarget rewrites an entry in place
    int replanBatchDepth_ = 0;
    bool replanPending_ = false;     // a stat re-plan held back until the batch closes
    double replanPendingMoney_ = 0;  // the effective Money that re-plan would have paid at
};

}  // namespace Quillfen::Combat
