/*
 * Each frame rechecks the purchase and the trial time left, redraws the panel from both and, while
 * access holds and the switch is on, spends money on the cheapest stat at a fixed interval. The
 * switch, the claimed flag and the expiry sit in PlayerPrefs, so a trial keeps running out across
 * restarts. The trial ad is followed through a request object shared with its callbacks, which
 * matches a late or repeated answer to the press that caused it. Awake must bind the buttons
 * before they do anything.
 */
#include "game/UI/AutoUpgradePanelController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Clock.h"
#include "engine/Core/Debug.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Text/NumberText.h"
#include "engine/Text/TimeText.h"
#include "game/AdsKit/AdmobRewarded.h"
#include "game/AdsKit/AdsManager.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/ShopManager.h"
#include "game/Managers/StatManager.h"
#include "game/UI/ActiveState.h"
#include "game/UI/CountdownText.h"

namespace Quillfen::UI {

using Engine::PlayerPrefs;

namespace {
// Clearing first means that binding twice still leaves one listener, so a press runs its action
// once. An empty action leaves the button with no listener, and a missing button is skipped.
void Rebind(const Engine::Ref<Engine::Button>& button, std::function<void()> action) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    if (action) button->onClick.AddListener(std::move(action));
}
void ShowButton(const Engine::Ref<Engine::Button>& button, bool shown) {
    if (button) SetShown(button->gameObject(), shown);
}
}  // namespace

double AutoUpgradePanelController::GetUtcSeconds() {
    return static_cast<double>(Engine::Clock::UtcNow() - Engine::TimeText::UnixEpochTicks) / Engine::TimeText::TicksPerSecond;
}

bool AutoUpgradePanelController::IsTrialClaimed() { return PlayerPrefs::GetInt(TrialClaimedKey, 0) == 1; }
bool AutoUpgradePanelController::IsAutoUpgradeEnabled() { return PlayerPrefs::GetInt(EnabledKey, 0) == 1; }

// Passing false for save lets a caller write several keys and store them with one Save, as
// CompleteRewardedTrial does.
void AutoUpgradePanelController::SetAutoUpgradeEnabled(bool value, bool save) {
    PlayerPrefs::SetInt(EnabledKey, value ? 1 : 0);
    if (save) PlayerPrefs::Save();
}

// Drops the expiry but leaves the claimed flag, so the remaining time reads 0 and the trial is not
// offered a second time.
void AutoUpgradePanelController::CancelTrialTimer() {
    PlayerPrefs::DeleteKey(TrialExpiryUtcKey);
    PlayerPrefs::Save();
}

double AutoUpgradePanelController::GetTrialRemainingSeconds() const {
    if (!IsTrialClaimed() || !PlayerPrefs::HasKey(TrialExpiryUtcKey)) return 0;
    const std::string text = PlayerPrefs::GetString(TrialExpiryUtcKey, "0");
    const auto expiry = Engine::NumberText::ParseDouble(text.empty() ? std::string_view("0") : std::string_view(text));
    // An infinite expiry would otherwise pass the test below and be turned into a full trial.
    if (!expiry || !std::isfinite(*expiry)) return 0;
    const double now = GetUtcSeconds();
    const double longest = std::max(1.0, static_cast<double>(trialDurationSeconds));
    // With a 600 s trial, an expiry 900 s ahead is rewritten as now + 600 and 600 is returned.
    // Storing the new value matters: later calls count down from it instead of returning 600
    // again.
    if (*expiry - now > longest) {
        // No endless trial: a clock set back or an edited preference counts as one trial from now.
        PlayerPrefs::SetString(TrialExpiryUtcKey, Engine::NumberText::Invariant(now + longest));
        PlayerPrefs::Save();
        return longest;
    }
    return std::max(0.0, *expiry - now);
}

// Looks the manager up again whenever the cached reference is empty, so callers still have to test
// the result for null.
Managers::GameManager* AutoUpgradePanelController::Root() {
    if (!gameManager_) gameManager_ = Managers::GameManager::EnsureInstance();
    return gameManager_.get();
}

// Being const, this cannot fill the cache as Root does, so it falls back to the current instance.
// With no manager or no shop the answer is no access.
bool AutoUpgradePanelController::HasPermanentAccess() const {
    Managers::GameManager* root = gameManager_ ? gameManager_.get() : Managers::GameManager::Instance();
    Managers::ShopManager* shop = root ? root->ShopManager() : nullptr;
    return shop && shop->State().AutoUpgradeUnlocked;
}

void AutoUpgradePanelController::Awake() {
    Rebind(openButton, [this] { OpenPanel(); });
    Rebind(closeButton, [this] { ClosePanel(); });
    Rebind(onButton, [this] { EnableAutoUpgrade(); });
    Rebind(offButton, [this] { DisableAutoUpgrade(); });
    Rebind(rewardedTrialButton, [this] { RequestRewardedTrial(); });
    Rebind(goToShopButton, nullptr);  // the shop binds it to open at its packs
}

void AutoUpgradePanelController::OnEnable() { RefreshPanelState(); }

void AutoUpgradePanelController::Start() {
    Root();
    RefreshFromEntitlement();
}

// The source is held as a plain component, hence the cast. After EndTrialRequest has cleared it
// the cast gives null and there is nothing to remove.
void AutoUpgradePanelController::OnDestroy() {
    if (auto* rewarded = dynamic_cast<AdmobRewarded*>(trialAdSource_.get())) rewarded->PresentationEnded.Remove(trialEndConnection_);
}

// A purchase replaces the trial: the expiry is dropped and the switch turned on. Without one, this
// only records the state and redraws.
void AutoUpgradePanelController::RefreshFromEntitlement() {
    Root();
    permanentStateLastFrame_ = HasPermanentAccess();
    if (permanentStateLastFrame_) {
        CancelTrialTimer();
        SetAutoUpgradeEnabled(true, true);
    }
    RefreshPanelState();
}

void AutoUpgradePanelController::RefreshPanelState() {
    const bool permanent = HasPermanentAccess();
    RefreshPanelState(permanent, GetTrialRemainingSeconds());
}

// Exactly one of the four state buttons is shown. A purchase shows on or off without the timer; an
// unclaimed trial shows the ad button; a claimed trial with 120 s left shows on or off and the
// timer; a claimed trial at 0 s shows the shop button.
void AutoUpgradePanelController::RefreshPanelState(bool permanent, double remainingSeconds) {
    permanentStateLastFrame_ = permanent;
    const bool claimed = IsTrialClaimed();
    const bool access = HasActiveAccess(permanent, remainingSeconds);
    const bool on = access && IsAutoUpgradeEnabled();
    const bool timerShown = remainingSeconds > 0 && !permanent;
    SetShown(timerBackground, timerShown);
    if (timerShown && timerText) timerText->SetText(MinutesSecondsText(remainingSeconds));
    ShowButton(rewardedTrialButton, !permanent && !claimed);
    if (rewardedTrialButton) rewardedTrialButton->SetInteractable(!rewardedAdPending_);
    ShowButton(onButton, access && !on);
    ShowButton(offButton, access && on);
    ShowButton(goToShopButton, !access && claimed);
    if (goToShopButton) goToShopButton->SetInteractable(true);
}

// Costs are read again in each round because an upgrade can change them. With Power 10, Speed 8
// and Money 8, Speed is bought. When the cheapest cannot be afforded the others cannot either, so
// the loop ends there.
void AutoUpgradePanelController::PurchaseAffordableUpgrades() {
    Managers::GameManager* root = Root();
    Managers::StatManager* stats = root ? root->StatManager() : nullptr;
    Managers::CurrencyManager* wallet = root ? root->CurrencyManager() : nullptr;
    if (!stats || !wallet) return;
    constexpr std::array<Data::StatType, 3> kOrder = {Data::StatType::Power, Data::StatType::Speed, Data::StatType::Money};
    // A cap of zero or less still allows one purchase.
    for (int i = 0; i < std::max(1, maximumPurchasesPerTick); ++i) {
        Data::StatType best = kOrder[0];
        double bestCost = stats->GetUpgradeCost(best);
        for (size_t s = 1; s < kOrder.size(); ++s) {
            const double cost = stats->GetUpgradeCost(kOrder[s]);
            if (cost < bestCost) {  // a tie keeps the earlier stat
                best = kOrder[s];
                bestCost = cost;
            }
        }
        if (!wallet->CanAfford(Data::CurrencyType::Money, bestCost) || !stats->TryUpgrade(best)) return;
    }
}

void AutoUpgradePanelController::Update() {
    Root();
    const bool permanent = HasPermanentAccess();
    if (permanent != permanentStateLastFrame_) RefreshFromEntitlement();
    const double remaining = GetTrialRemainingSeconds();
    if (permanent) {
        RefreshPanelState(true, remaining);
    } else {
        // Testing the switch first means the preferences are written once when the trial runs out,
        // not in every frame after it.
        if (remaining <= 0 && IsTrialClaimed() && IsAutoUpgradeEnabled()) SetAutoUpgradeEnabled(false, true);
        RefreshPanelState(false, remaining);
        // Clearing the tick here and below keeps a partly filled interval from carrying over to
        // the next time the feature runs.
        if (!(remaining > 0)) {
            upgradeTick_ = 0.f;
            return;
        }
    }
    if (!IsAutoUpgradeEnabled()) {
        upgradeTick_ = 0.f;
        return;
    }
    // Unscaled time keeps the purchases at the same pace when the game clock is slowed or stopped.
    upgradeTick_ += static_cast<float>(Engine::Time::unscaledDeltaTime);
    // The overshoot is dropped: with 0.1 s frames and a 0.25 s interval it buys on the third
    // frame, at 0.3 s, and counts from 0 again. The 0.05 s floor keeps a zero interval from buying
    // in every frame.
    if (upgradeTick_ >= std::max(0.05f, autoUpgradeIntervalSeconds)) {
        upgradeTick_ = 0.f;
        PurchaseAffordableUpgrades();
    }
}

void AutoUpgradePanelController::OpenPanel() {
    RefreshPanelState();
    if (!panelRoot) return;
    panelRoot->SetActive(true);
    panelRoot->transform()->SetAsLastSibling();
}

void AutoUpgradePanelController::ClosePanel() {
    if (panelRoot) panelRoot->SetActive(false);
}

void AutoUpgradePanelController::EnableAutoUpgrade() {
    // The trial may have run out since the buttons were last drawn, so access is tested again at
    // the press.
    if (!HasActiveAccess(HasPermanentAccess(), GetTrialRemainingSeconds())) return;
    SetAutoUpgradeEnabled(true, true);
    // Buys at once instead of waiting for the next tick.
    PurchaseAffordableUpgrades();
    RefreshPanelState();
}

void AutoUpgradePanelController::DisableAutoUpgrade() {
    if (!HasActiveAccess(HasPermanentAccess(), GetTrialRemainingSeconds())) return;
    SetAutoUpgradeEnabled(false, true);
    RefreshPanelState();
}

void AutoUpgradePanelController::RequestRewardedTrial() {
    if (rewardedAdPending_ || HasPermanentAccess() || IsTrialClaimed()) return;
    AdsManager* ads = AdsManager::instance;
    if (!ads) {
        Engine::Debug::LogWarning("Auto Upgrade rewarded trial requested, but AdsManager is unavailable.");
        return;
    }
    // Refused up front when nothing can be shown: the facade would answer neither way before its
    // network is up, which would leave the button disabled.
    if (!ads->CanShowRewardedAdNow()) {
        Engine::Debug::LogWarning("Auto Upgrade rewarded trial requested, but no rewarded ad is ready. Nothing was started.");
        return;
    }
    auto request = std::make_shared<TrialRequest>();
    trialRequest_ = request;
    // Set before the show call. Were it set afterwards, a failure answered inside that call would
    // be ignored and the button could stay disabled.
    rewardedAdPending_ = true;
    if (AdmobRewarded* rewarded = ads->admobRewarded.get()) {
        trialAdSource_ = rewarded;
        Engine::Ref<AutoUpgradePanelController> self(this);
        trialEndConnection_ = rewarded->PresentationEnded.Add([self, request] {
            if (auto* panel = self.get()) panel->EndTrialRequest(request);
        });
    }
    RefreshPanelState();
    Engine::Ref<AutoUpgradePanelController> self(this);
    auto answer = [self, request](bool earned) {
        // Both callbacks hold copies of this lambda but share one request, so whichever comes
        // first settles it and the other does nothing.
        if (request->answered) return;
        request->answered = true;
        auto* panel = self.get();
        if (!panel) return;
        // A reward reported after the close still pays the request it belongs to, once.
        if (earned && !panel->rewardedAdPending_ && panel->trialRequest_ == request) panel->rewardedAdPending_ = true;
        // An answer to an older request is dropped once a newer one has taken its place.
        if (panel->trialRequest_ == request) panel->CompleteRewardedTrial(earned);
    };
    ads->_ShowRewardedAd([answer] { answer(true); }, [answer] { answer(false); }, "auto_upgrade_trial",
                         "auto_upgrade_seconds", trialDurationSeconds);
}

// The presentation ended: the request is over whatever it earned, so the button is usable again.
void AutoUpgradePanelController::EndTrialRequest(const std::shared_ptr<TrialRequest>& request) {
    if (auto* rewarded = dynamic_cast<AdmobRewarded*>(trialAdSource_.get())) rewarded->PresentationEnded.Remove(trialEndConnection_);
    trialAdSource_.reset();
    trialEndConnection_ = {};
    // If the answer came before the close, the pending flag is already clear and nothing is left
    // to do. Otherwise the request stays unanswered here, which is what lets a later reward still
    // be paid.
    if (trialRequest_ != request || !rewardedAdPending_) return;
    rewardedAdPending_ = false;
    RefreshPanelState();
}

void AutoUpgradePanelController::CompleteRewardedTrial(bool earnedReward) {
    if (!rewardedAdPending_) return;  // only the first answer counts
    rewardedAdPending_ = false;
    // Purchase and claim are tested again because either can have changed while the ad was on
    // screen.
    if (earnedReward && !HasPermanentAccess() && !IsTrialClaimed()) {
        // The same floor of one second is used in GetTrialRemainingSeconds, so a fresh expiry is
        // not taken for one too far ahead.
        const double expiry = GetUtcSeconds() + std::max(1.0, static_cast<double>(trialDurationSeconds));
        PlayerPrefs::SetInt(TrialClaimedKey, 1);
        PlayerPrefs::SetString(TrialExpiryUtcKey, Engine::NumberText::Invariant(expiry));
        SetAutoUpgradeEnabled(true, false);
        PlayerPrefs::Save();
        PurchaseAffordableUpgrades();
    }
    RefreshPanelState();
}

}  // namespace Quillfen::UI
