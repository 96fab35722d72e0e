#include "game/Managers/DailyMissionManager.h"

#include <algorithm>
#include <limits>

#include "engine/Core/Clock.h"
#include "engine/Text/TimeText.h"

#include "game/Combat/AutoBattleManager.h"
#include "game/Managers/RebirthManager.h"
#include "game/Managers/StageManager.h"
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
    if (battles)
        slainConnection_ = battles->MonstersSlain().Add([this](int count) { AddProgress(DailyMissionType::SlayMonsters, count); });
    if (stages)
        clearedConnection_ = stages->StageCleared().Add([this](int, int) { AddProgress(DailyMissionType::ClearStages, 1); });
    if (rebirths)
        rebirthConnection_ = rebirths->RebirthPerformed().Add([this] { AddProgress(DailyMissionType::Ascend, 1); });
    if (mine)
        mineRunConnection_ = mine->RunCompleted().Add([this](const Minigames::MinigameRunResultPtr& run) {
            if (run && run->Passed) AddProgress(DailyMissionType::PlayDungeonMine, 1);
        });
    EnsureMissionStates();
    EnsureResetDate();
    CheckDailyReset();
}

void DailyMissionManager::Unsubscribe() {
    if (autoBattleManager_ && slainConnection_) autoBattleManager_->MonstersSlain().Remove(slainConnection_);
    if (stageManager_ && clearedConnection_) stageManager_->StageCleared().Remove(clearedConnection_);
    if (rebirthManager_ && rebirthConnection_) rebirthManager_->RebirthPerformed().Remove(rebirthConnection_);
    slainConnection_ = clearedConnection_ = rebirthConnection_ = {};
    if (mineMinigameController_ && mineRunConnection_) mineMinigameController_->RunCompleted().Remove(mineRunConnection_);
    mineRunConnection_ = {};
}

// Exactly one state per mission type, in type order: the first stored state of each type wins.
void DailyMissionManager::EnsureMissionStates() {
    bool normal = static_cast<int>(missions_.size()) == MissionTypeCount;
    for (int i = 0; normal && i < MissionTypeCount; ++i) {
        const auto& m = missions_[i];
        normal = m.MissionType == i && m.Progress >= 0 && m.ClaimedMilestones >= 0 && m.VipClaimedMilestones >= 0;
    }
    if (normal) return;
    std::vector<Data::DailyMissionProgressState> ordered;
    for (int type = 0; type < MissionTypeCount; ++type) {
        auto it = std::find_if(missions_.begin(), missions_.end(),
                               [type](const Data::DailyMissionProgressState& m) { return m.MissionType == type; });
        Data::DailyMissionProgressState m = it != missions_.end() ? *it : Data::DailyMissionProgressState{type, 0, 0, 0};
        m.Progress = std::max(0, m.Progress);
        m.ClaimedMilestones = std::max(0, m.ClaimedMilestones);
        m.VipClaimedMilestones = std::max(0, m.VipClaimedMilestones);
        ordered.push_back(m);
    }
    missions_ = std::move(ordered);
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

Data::DailyMissionProgressState& DailyMissionManager::GetMissionState(DailyMissionType type) {
    EnsureMissionStates();
    for (auto& m : missions_)
        if (m.MissionType == static_cast<int>(type)) return m;
    missions_.push_back(Data::DailyMissionProgressState{static_cast<int>(type), 0, 0, 0});
    return missions_.back();
}

int DailyMissionManager::GetProgress(DailyMissionType type) { return GetMissionState(type).Progress; }

int DailyMissionManager::AddProgress(DailyMissionType type, int amount) {
    CheckDailyReset();
    Data::DailyMissionProgressState& state = GetMissionState(type);
    if (amount <= 0) return state.Progress;
    const int64_t sum = static_cast<int64_t>(state.Progress) + amount;
    state.Progress = static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
    const int progress = state.Progress;
    progressChanged_.Raise(type, progress);
    return progress;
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
