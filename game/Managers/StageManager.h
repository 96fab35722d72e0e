#pragma once
#include <array>
#include <optional>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "game/Data/GameConfig.h"
#include "game/Data/StageLevelData.h"
#include "game/Data/StageManagerState.h"

namespace Quillfen::Managers {

class RebirthManager;

// The player's place in the endless stages (five levels each, level 5 the boss) and level generation:
// every stage is stage one's tables scaled by the tuning record.
class StageManager : public Engine::Component {
public:
    static constexpr std::array<double, 5> StageOneBasePools = {740, 1747, 3703, 6115, 10965};
    static constexpr double StageOneBossHP = 50000;

    static StageManager* Instance() { return instance_; }

    // (stage, level) of the current place, after every change of place.
    Engine::Event<int, int>& StageProgressChanged() { return stageProgressChanged_; }
    Engine::Event<const Data::StageLevelData&>& StageGenerated() { return stageGenerated_; }
    // (stage, level) just cleared; raised before StageProgressChanged.
    Engine::Event<int, int>& StageCleared() { return stageCleared_; }

    int StageNumber() const { return stageNumber_; }
    int Level() const { return level_; }
    int MaxStageNumber() const { return maxStageNumber_; }
    int MaxLevel() const { return maxLevel_; }
    int Biome() const { return GetBiome(stageNumber_); }
    bool IsBossLevel() const { return level_ == 5; }
    // The cached level of the current place, generated when none is cached.
    const Data::StageLevelData& CurrentLevelData();

    void Initialize(Data::GameConfigPtr config, RebirthManager* rebirthManager);

    Data::StageLevelData GenerateLevel(int stage, int level);
    Data::StageLevelData GenerateCurrentLevel();
    Data::StageLevelData GeneratePlayMinigameStage(int stage);
    double GetBasePool(int stage, int level);

    void AdvanceLevel();
    void SetProgress(int stage, int level);
    void ResetProgress() { SetProgress(1, 1); }
    void SetMaxProgress(int stage, int level);

    Data::StageManagerState CreateStateSnapshot() const;
    // Null means 1-1 everywhere.
    void LoadState(const Data::StageManagerState* state);

    static int GetBiome(int stage);
    static int GetProgressIndex(int stage, int level);

    void Awake() override;
    void OnDestroy() override;

private:
    struct Counts {
        int t1, t2, t3;
    };
    Data::StageLevelData Generate(int stage, int level, double pool, Counts counts, bool withBoss);
    static void AddSpawn(Data::StageLevelData& data, Data::StageTreeType type, double hp, double payout, int count);
    void SanitizeProgress();
    void SyncProgress();
    void SyncAnalyticsUnlocks();
    const Data::GameConfig& GetConfig();
    void Unsubscribe();
    void BindRebirthManager(RebirthManager* rebirthManager);
    void MirrorProgressToRebirth();

    static inline StageManager* instance_ = nullptr;
    Engine::Event<int, int> stageProgressChanged_;
    Engine::Event<const Data::StageLevelData&> stageGenerated_;
    Engine::Event<int, int> stageCleared_;
    int stageNumber_ = 1;
    int level_ = 1;
    int maxStageNumber_ = 1;
    int maxLevel_ = 1;
    Data::GameConfigPtr config_;
    Engine::Ref<RebirthManager> rebirthManager_;
    Engine::Connection rebirthConnection_;
    std::optional<Data::StageLevelData> currentLevelData_;
};

}  // namespace Quillfen::Managers
