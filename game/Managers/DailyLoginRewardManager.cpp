#include "game/Managers/DailyLoginRewardManager.h"

#include <algorithm>

#include "game/Managers/CurrencyManager.h"
#include "game/Utils/SaveSystem.h"

namespace Quillfen::Managers {

void DailyLoginRewardManager::Awake() {
    if (instance_ && instance_ != this) {
        SetEnabled(false);
        return;
    }
    instance_ = this;
}

void DailyLoginRewardManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void DailyLoginRewardManager::Initialize(CurrencyManager* currencyManager, Utils::SaveSystem* saves) {
    currencyManager_ = currencyManager;
    saves_ = saves;
}

Data::DailyLoginRewardState DailyLoginRewardManager::Sanitize(const Data::DailyLoginRewardState& state) {
    Data::DailyLoginRewardState s = state;
    s.ClaimedDays = std::clamp(s.ClaimedDays, 0, DaysInCycle);
    s.LastClaimUtcTicks = std::clamp<int64_t>(s.LastClaimUtcTicks, 0, MaxUtcTicks);
    if (s.LastClaimUtcTicks == 0) s.ClaimedDays = 0;
    return s;
}

Data::DailyLoginRewardState DailyLoginRewardManager::CreateStateSnapshot() const { return Sanitize(state_); }

void DailyLoginRewardManager::LoadState(const Data::DailyLoginRewardState* state) {
    state_ = state ? Sanitize(*state) : Data::DailyLoginRewardState();
    changed_.Raise();
}

}  // namespace Quillfen::Managers
