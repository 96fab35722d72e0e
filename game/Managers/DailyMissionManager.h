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
    static constexpr int MissionTypeCount = 4;  // SlayMonsters, ClearStages, Ascend, PlayDungeonMine

    static DailyMissionManager* Instance() { return instance_; }

    void Initialize(Data::GameConfigPtr config, Combat::AutoBattleManager* battles, StageManager* stages,
                    RebirthManager* rebirths, Minigames::MineMinigameController* mine);

    bool IsVIP() const { return isVIP_; }
    void SetIsVIP(bool vip) { isVIP_ = vip; }
    const std::string& LastResetDate() const { return lastResetDate_; }
    const std::vector<Data::DailyMissionProgressState>& Missions() const { return missions_; }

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

    static inline DailyMissionManager* instance_ = nullptr;
    bool isVIP_ = false;
    std::string lastResetDate_;
    std::vector<Data::DailyMissionProgressState> missions_;
    // Progress sources live on the composition root's object for the life of the process.
    Combat::AutoBattleManager* autoBattleManager_ = nullptr;
    StageManager* stageManager_ = nullptr;
    RebirthManager* rebirthManager_ = nullptr;
    Engine::Ref<Minigames::MineMinigameController> mineMinigameController_;
    Engine::Connection mineRunConnection_;
};

}  // namespace Quillfen::Managers
