#include "game/Managers/DailyMissionManager.h"

#include <algorithm>

#include "engine/Core/Clock.h"
#include "engine/Text/TimeText.h"

#include "game/Minigames/MineMinigameController.h"

namespace Quillfen::Managers {

std::string DailyMissionManager::TodayString() { return Engine::TimeText::FormatDate(Engine::Clock::LocalNow()); }

void DailyMissionManager::Awake() {
    if (instance_ && instance_ != this) {
        SetEnabled(false);
        return;
    }
    instance_ = this;
    EnsureMissionStates();
    EnsureResetDate();
}

void DailyMissionManager::Update() { CheckDailyReset(); }

void DailyMissionManager::OnDestroy() {
    Unsubscribe();
    if (instance_ == this) instance_ = nullptr;
}

void DailyMissionManager::Initialize(Data::GameConfigPtr, Combat::AutoBattleManager* battles, StageManager* stages,
                                     RebirthManager* rebirths, Minigames::MineMinigameController* mine) {
    Unsubscribe();
    autoBattleManager_ = battles;
    stageManager_ = stages;
    rebirthManager_ = rebirths;
    mineMinigameController_ = mine;
    // Passed ship-defence runs are counted once mission progress is built; the subscription is kept now.
    if (mine) mineRunConnection_ = mine->RunCompleted().Add([](const Minigames::MinigameRunResultPtr&) {});
    EnsureMissionStates();
    EnsureResetDate();
    CheckDailyReset();
}

void DailyMissionManager::Unsubscribe() {
    if (mineMinigameController_ && mineRunConnection_) mineMinigameController_->RunCompleted().Remove(mineRunConnection_);
    mineRunConnection_ = {};
}

void DailyMissionManager::EnsureMissionStates() {
    for (auto& m : missions_) {
        m.Progress = std::max(0, m.Progress);
        m.ClaimedMilestones = std::max(0, m.ClaimedMilestones);
        m.VipClaimedMilestones = std::max(0, m.VipClaimedMilestones);
    }
    for (int type = 0; type < MissionTypeCount; ++type) {
        const bool present = std::any_of(missions_.begin(), missions_.end(),
                                         [type](const Data::DailyMissionProgressState& m) { return m.MissionType == type; });
        if (!present) missions_.push_back(Data::DailyMissionProgressState{type, 0, 0, 0});
    }
}

void DailyMissionManager::EnsureResetDate() {
    if (lastResetDate_.empty()) lastResetDate_ = TodayString();
}

void DailyMissionManager::CheckDailyReset() {
    const std::string today = TodayString();
    if (lastResetDate_.empty()) {
        lastResetDate_ = today;
        return;
    }
    if (lastResetDate_ == today) return;
    ResetAllMissionStates();
    lastResetDate_ = today;
}

void DailyMissionManager::ResetAllMissionStates() {
    missions_.clear();
    for (int type = 0; type < MissionTypeCount; ++type) missions_.push_back(Data::DailyMissionProgressState{type, 0, 0, 0});
}

Data::DailyMissionManagerState DailyMissionManager::CreateStateSnapshot() {
    EnsureMissionStates();
    EnsureResetDate();
    CheckDailyReset();
    Data::DailyMissionManagerState s;
    s.LastResetDate = lastResetDate_;
    s.IsVIP = isVIP_;
    s.Missions = missions_;
    return s;
}

void DailyMissionManager::LoadState(const Data::DailyMissionManagerState* state) {
    if (!state) {
        isVIP_ = false;
        lastResetDate_ = TodayString();
        ResetAllMissionStates();
        return;
    }
    isVIP_ = state->IsVIP;
    lastResetDate_ = state->LastResetDate;
    missions_ = state->Missions;
    EnsureMissionStates();
    EnsureResetDate();
    CheckDailyReset();
}

}  // namespace Quillfen::Managers
