#include "game/Managers/SeasonPassManager.h"

#include <algorithm>

#include "engine/Core/Clock.h"
#include "engine/Text/TimeText.h"

#include "game/Managers/DailyMissionManager.h"
#include "game/Managers/GunManager.h"

namespace Quillfen::Managers {

std::string SeasonPassManager::CurrentMonthSeasonId() { return Engine::TimeText::FormatYearMonth(Engine::Clock::LocalNow()); }

void SeasonPassManager::Awake() {
    if (instance_ && instance_ != this) {
        SetEnabled(false);
        return;
    }
    instance_ = this;
}

void SeasonPassManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void SeasonPassManager::Initialize(Data::GameConfigPtr, ICurrencyService* currencyService, GunManager* guns,
                                   DailyMissionManager* dailyMissions) {
    currencyService_ = currencyService;
    gunManager_ = guns;
    dailyMissionManager_ = dailyMissions;
    EnsureState();
}

void SeasonPassManager::EnsureState() {
    currentLevel_ = std::clamp(currentLevel_, 1, MaxLevel);
    currentXp_ = std::clamp(currentXp_, 0, XpPerLevel - 1);
}

bool SeasonPassManager::CheckSeason() {
    const std::string id = CurrentMonthSeasonId();
    if (seasonId_.find_first_not_of(" \t\r\n") == std::string::npos) {
        seasonId_ = id;
        return false;
    }
    if (seasonId_ == id) return false;
    seasonId_ = id;
    currentLevel_ = 1;
    currentXp_ = 0;
    isPremiumUnlocked_ = false;
    claimedRewards_.clear();
    return true;
}

Data::SeasonPassManagerState SeasonPassManager::CreateStateSnapshot() {
    EnsureState();
    CheckSeason();
    Data::SeasonPassManagerState s;
    s.SeasonId = seasonId_;
    s.CurrentLevel = currentLevel_;
    s.CurrentXp = currentXp_;
    s.IsPremiumUnlocked = isPremiumUnlocked_;
    s.ClaimedRewards = claimedRewards_;
    return s;
}

void SeasonPassManager::LoadState(const Data::SeasonPassManagerState* state) {
    claimedRewards_.clear();
    if (!state) {
        seasonId_ = CurrentMonthSeasonId();
        currentLevel_ = 1;
        currentXp_ = 0;
        isPremiumUnlocked_ = false;
        return;
    }
    seasonId_ = state->SeasonId.empty() ? CurrentMonthSeasonId() : state->SeasonId;
    currentLevel_ = std::clamp(state->CurrentLevel, 1, MaxLevel);
    currentXp_ = std::clamp(state->CurrentXp, 0, XpPerLevel - 1);
    isPremiumUnlocked_ = state->IsPremiumUnlocked;
    for (const auto& claim : state->ClaimedRewards)
        if (claim.Level > 0) claimedRewards_.push_back(claim);
    EnsureState();
    CheckSeason();
}

}  // namespace Quillfen::Managers
