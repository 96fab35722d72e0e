/*
 * Binds the login calendar popup to DailyLoginRewardManager and paints the day states from it.
 * Button listeners last from Awake to OnDestroy, while the manager subscriptions last from a
 * successful TryBind to the Unbind in OnDisable or OnDestroy. Refresh reads the manager's current
 * state instead of tracking changes, so the Changed event, OnEnable and the one-second poll can
 * call it in any order. Pressing a day goes through Claim, which closes the popup only when the
 * manager accepts the claim.
 */
#include "game/UI/DailyMissions/DailyLoginRewardPanelUI.h"

#include "engine/Core/Debug.h"
#include "game/UI/ActiveState.h"
#include "engine/Core/Time.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/DailyLoginRewardManager.h"
#include "game/Managers/GameManager.h"
#include "game/Utils/BigNumber.h"

namespace Quillfen::UI::DailyMissions {

void DailyLoginRewardPanelUI::Awake() {
    if (closeButton) closeAction_ = closeButton->onClick.AddListener([this] { Close(); });
    // The close button is wired before this check, so it still works when the day count is wrong.
    // claimActions_ then stays empty, and OnDestroy has no day listeners to remove.
    if (days.size() != DayCount) {
        Engine::Debug::LogError("DailyReward requires its seven existing day buttons to be assigned.");
        return;
    }
    claimActions_.assign(DayCount, Engine::Connection{});
    for (int i = 0; i < DayCount; ++i)
        if (days[i].Button) claimActions_[i] = days[i].Button->onClick.AddListener([this, i] { Claim(i + 1); });
}

void DailyLoginRewardPanelUI::OnDestroy() {
    if (closeButton) closeButton->onClick.RemoveListener(closeAction_);
    for (size_t i = 0; i < claimActions_.size() && i < days.size(); ++i)
        if (days[i].Button) days[i].Button->onClick.RemoveListener(claimActions_[i]);
    claimActions_.clear();
    Unbind();
}

void DailyLoginRewardPanelUI::Open() { gameObject()->SetActive(true); }
void DailyLoginRewardPanelUI::Close() { gameObject()->SetActive(false); }

void DailyLoginRewardPanelUI::Claim(int day) {
    TryBind();
    if (rewards_ && rewards_->Claim(day)) Close();
}

void DailyLoginRewardPanelUI::TryBind() {
    if (rewards_) return;
    Managers::GameManager* root = Managers::GameManager::Instance();
    Managers::DailyLoginRewardManager* login = root ? root->DailyLoginRewardManager() : nullptr;
    // An uninitialised manager counts as missing: rewards_ stays empty, so the next poll in Update
    // tries again.
    if (!login || !login->IsInitialized()) return;
    rewards_ = login;
    currencies_ = root->CurrencyManager();
    changedConnection_ = login->Changed().Add([this] { Refresh(); });
    if (currencies_)
        balanceConnection_ = currencies_->BalanceChanged().Add(
            [this](Data::CurrencyType type, double balance) { OnBalanceChanged(type, balance); });
}

void DailyLoginRewardPanelUI::Unbind() {
    if (rewards_) rewards_->Changed().Remove(changedConnection_);
    if (currencies_) currencies_->BalanceChanged().Remove(balanceConnection_);
    changedConnection_ = balanceConnection_ = {};
    rewards_.reset();
    currencies_.reset();
}

void DailyLoginRewardPanelUI::OnEnable() {
    TryBind();
    Refresh();
}

void DailyLoginRewardPanelUI::OnDisable() { Unbind(); }

void DailyLoginRewardPanelUI::Update() {
    // Once a second: shows a claim falling due while open, and binds late when the root was not ready.
    const double now = Engine::Time::unscaledTime;
    if (now < nextRefreshTime_) return;
    nextRefreshTime_ = now + 1.0;
    TryBind();
    Refresh();
}

// With 3 claimed days, NextDay 4 and CanClaim true, days 1 to 3 show Claimed, day 4 can be pressed
// and days 5 to 7 show Upcoming. When CanClaim is false, day 4 shows Upcoming too. Without a
// manager the defaults leave every day Upcoming and not pressable.
void DailyLoginRewardPanelUI::Refresh() {
    const bool canClaim = rewards_ && rewards_->CanClaim();
    const int claimed = rewards_ ? rewards_->ClaimedDays() : 0;
    const int next = rewards_ ? rewards_->NextDay() : 1;
    for (size_t i = 0; i < days.size(); ++i) {
        const int day = static_cast<int>(i) + 1;
        const DayBinding& binding = days[i];
        const bool isClaimed = day <= claimed;
        const bool due = !isClaimed && day == next && canClaim;
        SetShown(binding.Claimed, isClaimed);
        SetShown(binding.Upcoming, !isClaimed && !due);
        if (binding.Button) binding.Button->SetInteractable(due);
    }
    if (diamondBalance && currencies_)
        diamondBalance->SetText(Utils::BigNumber::Format(currencies_->GetBalance(Data::CurrencyType::Diamond)));
}

// Uses the balance carried by the event, so the text is right without another query; other
// currencies are ignored.
void DailyLoginRewardPanelUI::OnBalanceChanged(Data::CurrencyType type, double balance) {
    if (type == Data::CurrencyType::Diamond && diamondBalance) diamondBalance->SetText(Utils::BigNumber::Format(balance));
}

}  // namespace Quillfen::UI::DailyMissions
