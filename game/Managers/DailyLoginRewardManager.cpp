/*
 * Grants a day of the login calendar so that the login record, the wallet and the save agree.
 * Claim takes snapshots of record and wallet, marks the day, credits the diamonds and saves; when
 * Save returns false, both snapshots are put back. Until Initialize has supplied the wallet and
 * the save system, CanClaim is false.
 */
#include "game/Managers/DailyLoginRewardManager.h"

#include "engine/Core/Clock.h"
#include "engine/Core/Debug.h"

#include "game/AdsKit/GameAnalytics.h"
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
    currencies_ = currencyManager;
    saveSystem_ = saves;
}

bool DailyLoginRewardManager::CanClaim() const {
    // claiming_ keeps a handler that runs during the credit or the save from starting a second
    // claim.
    return IsInitialized() && !claiming_ && state_.CanClaim(Engine::Clock::UtcNow());
}

int DailyLoginRewardManager::ClaimedDays() const { return state_.DisplayedClaimedDays(Engine::Clock::UtcNow()); }

int DailyLoginRewardManager::NextDay() const { return state_.NextDay(Engine::Clock::UtcNow()); }

bool DailyLoginRewardManager::Claim(int day) {
    if (!CanClaim()) return false;
    const Data::DailyLoginRewardState loginBefore = CreateStateSnapshot();
    const Data::CurrencyState walletBefore = currencies_->CreateStateSnapshot();
    int diamonds = 0;
    // A refused day returns before the guard below exists, so it raises no event.
    if (!state_.TryClaim(day, Engine::Clock::UtcNow(), diamonds)) return false;

    // Changed follows every claim that got this far, also when a handler or the save throws.
    struct EndOfClaim {
        DailyLoginRewardManager& self;
        ~EndOfClaim() {
            // Cleared before the event, so that handlers asking CanClaim aren't refused because of
            // the claim that just ended.
            self.claiming_ = false;
            self.changed_.Raise();
        }
    } end{*this};
    claiming_ = true;

    currencies_->Add(Data::CurrencyType::Diamond, diamonds);
    if (saveSystem_ && saveSystem_->Save()) {
        GameAnalytics::DailyRewardClaim(day, "diamond_" + std::to_string(diamonds));
        return true;
    }
    state_ = loginBefore;
    // Handlers and the save have run since the first use, so the reference is tested again before
    // the old balances are loaded.
    if (currencies_) currencies_->LoadState(&walletBefore);
    Engine::Debug::LogError("Daily login reward could not be saved. Claim was cancelled; please try again.");
    return false;
}

Data::DailyLoginRewardState DailyLoginRewardManager::CreateStateSnapshot() const {
    return Data::DailyLoginRewardState::Sanitized(&state_);
}

void DailyLoginRewardManager::LoadState(const Data::DailyLoginRewardState* state) {
    state_ = Data::DailyLoginRewardState::Sanitized(state);
    changed_.Raise();
}

}  // namespace Quillfen::Managers
