#pragma once
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "game/Data/DailyMissionManagerState.h"
#include "game/Data/GameConfig.h"

namespace Quillfen::Combat {
class AutoBattleManager;
}
namespace Quillfen::Minigames {
class MineMinigameController;
}

namespace Quillfen::Managers {

class StageManager;
class RebirthManager;

// Four daily mission counters fed by the game's events, reset when the local date changes.
class DailyMissionManager : public Engine::Component {
public:
    static constexpr int MissionTypeCount = 4;
    enum class DailyMissionType : int32_t { SlayMonsters = 0, ClearStages = 1, Ascend = 2, PlayDungeonMine = 3 };

    static DailyMissionManager* Instance() { return instance_; }

    void Initialize(Data::GameConfigPtr config, Combat::AutoBattleManager* battles, StageManager* stages,
                    RebirthManager* rebirths, Minigames::MineMinigameController* mine);

    bool IsVIP() const { return isVIP_; }
    void SetIsVIP(bool vip) { isVIP_ = vip; }
    const std::string& LastResetDate() const { return lastResetDate_; }
    const std::vector<Data::DailyMissionProgressState>& Missions() const { return missions_; }

    // Adds a positive amount (clamped to the int range) and returns the new progress.
    int AddProgress(DailyMissionType type, int amount);
    int GetProgress(DailyMissionType type);
    Engine::Event<DailyMissionType, int>& ProgressChanged() { return progressChanged_; }

    Data::DailyMissionManagerState CreateStateSnapshot();
    void LoadState(const Data::DailyMissionManagerState* state);

    // The local date as "yyyy-MM-dd".
    static std::string TodayString();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    void EnsureMissionStates();
    void EnsureResetDate();
    void CheckDailyReset();
    void ResetAllMissionStates();
    Data::DailyMissionProgressState& GetMissionState(DailyMissionType type);

    static inline DailyMissionManager* instance_ = nullptr;
    bool isVIP_ = false;
    std::string lastResetDate_;
    std::vector<Data::DailyMissionProgressState> missions_;
    Engine::Event<DailyMissionType, int> progressChanged_;
    Engine::Ref<Combat::AutoBattleManager> autoBattleManager_;
    Engine::Ref<StageManager> stageManager_;
    Engine::Ref<RebirthManager> rebirthManager_;
    Engine::Connection slainConnection_;
    Engine::Connection clearedConnection_;
    Engine::Connection rebirthConnection_;
    Engine::Ref<Minigames::MineMinigameController> mineMinigameController_;
    Engine::Connection mineRunConnection_;
};

}  // namespace Quillfen::Managers
