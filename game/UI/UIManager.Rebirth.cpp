/*
 * Binds the rebirth panel's buttons and upgrade rows, repaints them, and handles their presses.
 * Binding looks objects up by name and stores the references that repainting later writes to.
 * Repainting reads balances, payouts and levels from the managers, and a press handler changes the
 * managers first and repaints afterwards. The rewarded path spans several callbacks: a press marks
 * an ad as pending, then the ad's answer and the end of its presentation may arrive in either
 * order. The pending flag, the reward-due flag and the current request object together let one
 * request pay out at most once.
 */
#include "engine/Core/Debug.h"
#include "game/AdsKit/AdmobRewarded.h"
#include "game/AdsKit/AdsManager.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/RebirthManager.h"
#include "game/UI/UIManager.h"
#include "game/UI/UIButtonPressFeedbackInstaller.h"
#include "game/Utils/BigNumber.h"

namespace Quillfen::UI {

namespace {
// Passes null through, so a lookup that found nothing can be fed straight in and yields a null
// component.
template <typename T>
T* ComponentOf(Engine::GameObject* go) {
    return go ? go->GetComponent<T>() : nullptr;
}
// Looks one level down only and returns the first match in sibling order. A same-named object
// deeper in the tree is not found, which keeps the parts of one row from being mixed up with
// nested ones.
Engine::GameObject* DirectChild(Engine::GameObject* parent, const std::string& name) {
    if (!parent) return nullptr;
    Engine::Transform* t = parent->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (t->GetChild(i)->gameObject()->name() == name) return t->GetChild(i)->gameObject();
    return nullptr;
}
// Repaints run often with the same values, so equal text is left alone and its vertices are not
// marked dirty. An unbound text is skipped, which lets callers pass optional fields without
// checking them.
void SetTextIfChanged(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (text && text->text() != value) {
        text->SetText(value);
        text->SetVerticesDirty();
    }
}
const Engine::Color kRebirthBannerColor{0.95f, 0.25f, 0.72f, 1.f};
}  // namespace

// ---- Binding

void UIManager::ResolveRebirthRewardedButton() {
    // Once bound, later calls cost nothing. After a failed lookup the field stays empty, so the
    // next call searches again.
    if (rebirthRewardedButton) return;
    Engine::GameObject* panel = rebirthPanel.get();
    Engine::GameObject* found = FindChildByName(panel, "Rewarded Watch Preview (Not Wired)");
    // The second place to look is inside the boosted preview, by prefix among its direct children,
    // so a name with a different ending still matches.
    if (!found) found = FindDirectChildByPrefix(FindChildByName(panel, "Boosted Ascend Preview (Not Wired)"), "Rewarded Watch Preview");
    if (!found) {
        Engine::Debug::LogWarning("Rebirth rewarded button object was not found.");
        return;
    }
    auto* button = found->GetComponent<Engine::Button>();
    if (!button) button = found->AddComponent<Engine::Button>();
    // The image has to be a raycast target to receive presses, and as target graphic it is what
    // the disabled tint colours.
    if (auto* image = found->GetComponent<Engine::Image>()) {
        image->raycastTarget = true;
        button->targetGraphic = image;
    }
    // No press tint (the press scale gives the feedback), but a disabled look while it can't be used.
    button->SetTransition(Engine::Selectable::Transition::DisabledTint);
    UIButtonPressFeedbackInstaller::NoteTransitionSet();
    rebirthRewardedButton = button;
}

void UIManager::BindRebirthUpgradeRows() {
    // Rows are appended below, so without this a second binding would list each row twice. It also
    // drops the cached strings kept in the old bindings.
    rebirthUpgradeCards.clear();
    BindRebirthUpgradeRow(Data::RebirthUpgradeType::Power, "Power Increase");
    BindRebirthUpgradeRow(Data::RebirthUpgradeType::Speed, "Speed Increase");
    BindRebirthUpgradeRow(Data::RebirthUpgradeType::Money, "Money Increase");
}

// Adds one row to the list only if it has enough parts to be painted and pressed; otherwise it
// logs a warning and leaves the list as it was. The other rows still bind.
void UIManager::BindRebirthUpgradeRow(Data::RebirthUpgradeType type, const std::string& label) {
    Engine::GameObject* container = rebirthUpgradeContainer ? rebirthUpgradeContainer->gameObject()
                                                            : DirectChild(rebirthPanel.get(), "Rebirth Upgrade Container");
    if (!container) {
        // With no panel at all there is nothing to report, so the warning is kept for a panel that
        // lacks its container.
        if (rebirthPanel) Engine::Debug::LogWarning("Rebirth Upgrade Container is missing from Rebirth Panel.");
        return;
    }
    const std::string rowName = label + " Row";
    Engine::GameObject* row = DirectChild(container, rowName);
    if (!row) {
        Engine::Debug::LogWarning(rowName + " is missing from Rebirth Upgrade Container.");
        return;
    }
    RebirthUpgradeCardBinding b;
    b.UpgradeType = type;
    b.Label = label;
    auto text = [row](const char* name) { return ComponentOf<Engine::Text>(DirectChild(row, name)); };
    b.SummaryText = text("Summary");
    b.LevelText = text("Level");
    b.CurrentText = text("Current");
    b.NextText = text("Next");
    // Searched by name through the helper rather than among direct children, unlike the other
    // texts of the row.
    b.CostText = ComponentOf<Engine::Text>(FindChildByName(row, "Cost"));
    b.UpgradeButton = ComponentOf<Engine::Button>(DirectChild(row, "Upgrade Button"));
    if (b.UpgradeButton) {
        Engine::GameObject* button = b.UpgradeButton->gameObject();
        b.ButtonText = ComponentOf<Engine::Text>(DirectChild(button, "Label"));
        if (!b.ButtonText) b.ButtonText = button->GetComponentInChildren<Engine::Text>(true);
    }
    const bool values = b.LevelText && b.CurrentText && b.NextText && b.CostText;
    // Either layout is enough, but the button is required. A row with Level, Current and Next but
    // no Cost is accepted only if it also has a Summary, and is then painted in the summary form.
    if ((!values && !b.SummaryText) || !b.UpgradeButton) {
        Engine::Debug::LogWarning(rowName + " must contain either separate value texts or a Summary text, plus an Upgrade Button.");
        return;
    }
    rebirthUpgradeCards.push_back(std::move(b));
}

// ---- Repaint

void UIManager::RefreshRebirth() {
    Managers::RebirthManager* rebirth = gameManager_ ? gameManager_->RebirthManager() : nullptr;
    Managers::CurrencyManager* wallet = gameManager_ ? gameManager_->CurrencyManager() : nullptr;
    if (!rebirth || !wallet) return;
    const double balance = wallet->GetBalance(Data::CurrencyType::RebirthGem);
    const double payout = rebirth->GetCurrentRebirthPayout(false);
    const double boosted = rebirth->GetCurrentRebirthPayout(true);
    // Stage number 3 at level 7 reads "3-7".
    const std::string reached = std::to_string(rebirth->MaxStageNumber()) + "-" + std::to_string(rebirth->MaxStageLevel());
    if (useAscensionLayout) {
        SetTextIfChanged(rebirthLevelText, BalanceText(Data::CurrencyType::RebirthGem, balance));
        SetTextIfChanged(rebirthStageText, "STAGE " + reached);
        SetTextIfChanged(rebirthRewardText, "+" + rebirthPayoutText_.Of(payout));
        SetTextIfChanged(rebirthBoostedRewardText, "+" + rebirthBoostedPayoutText_.Of(boosted));
        SetTextIfChanged(rebirthButtonText, "ASCEND");
    } else {
        SetTextIfChanged(rebirthLevelText, "Rebirth Gems: " + BalanceText(Data::CurrencyType::RebirthGem, balance));
        SetTextIfChanged(rebirthBoostText, "Available reward: " + rebirthPayoutText_.Of(payout) +
                                               " RebirthGem\nMax reached: Stage " + reached);
        SetTextIfChanged(rebirthCostText, "Rebirth resets stage progress, money, and P/S/M levels. Permanent upgrades stay.");
        SetTextIfChanged(rebirthButtonText, "Rebirth");
    }
    // Both buttons follow the same flag, so while an ad is pending neither a plain nor a boosted
    // rebirth can be started from the panel.
    const bool usable = rebirth->CanRebirth() && !rebirthRewardedAdPending;
    if (rebirthButton) rebirthButton->SetInteractable(usable);
    if (rebirthRewardedButton) rebirthRewardedButton->SetInteractable(usable);
    if (rebirthConfirmationOverlay && rebirthConfirmationOverlay->activeSelf()) rebirthConfirmationOverlay->SetActive(false);
    RefreshRebirthUpgradeRows(rebirth);
}

// Formats strings only when a number or the layout has changed since the last pass, and keeps them
// in the row's made record. The button state is outside that cache because affordability can
// change while level and cost stay the same.
void UIManager::RefreshRebirthUpgradeRows(Managers::RebirthManager* rebirth) {
    if (!rebirth) return;
    for (auto& row : rebirthUpgradeCards) {
        const int level = rebirth->GetUpgradeLevel(row.UpgradeType);
        const double current = rebirth->GetUpgradeBoost(row.UpgradeType);
        // The boost after one more purchase: at level 4 this asks for level 5.
        const double next = rebirth->GetUpgradeBoostForLevel(row.UpgradeType, level + 1);
        const double cost = rebirth->GetNextUpgradeCost(row.UpgradeType);
        const bool detailed = row.LevelText && row.CurrentText && row.NextText && row.CostText;
        auto& made = row.made;
        // The valid flag forces the first build, when the stored numbers mean nothing yet. Every
        // input of the strings must be compared here; one left out would leave old text on screen
        // after it changed.
        if (!made.valid || made.detailed != detailed || made.level != level || made.current != current ||
            made.next != next || made.cost != cost) {
            if (detailed) {
                made.first = "LEVEL " + std::to_string(level);
                made.second = "+" + FormatPercent(current);
                made.third = "+" + FormatPercent(next);
                made.fourth = Utils::BigNumber::Format(cost);
            } else {
                // The summary form packs label, level and current boost into one text and puts the
                // cost on the button, so third and fourth are not used.
                made.first = row.Label + "\nLv." + std::to_string(level) + "  +" + FormatPercent(current);
                made.second = "Upgrade\n" + Utils::BigNumber::Format(cost);
            }
            made.valid = true;
            made.detailed = detailed;
            made.level = level;
            made.current = current;
            made.next = next;
            made.cost = cost;
        }
        if (detailed) {
            SetTextIfChanged(row.LevelText, made.first);
            SetTextIfChanged(row.CurrentText, made.second);
            SetTextIfChanged(row.NextText, made.third);
            SetTextIfChanged(row.CostText, made.fourth);
        } else {
            SetTextIfChanged(row.SummaryText, made.first);
            SetTextIfChanged(row.ButtonText, made.second);
        }
        if (row.UpgradeButton) row.UpgradeButton->SetInteractable(rebirth->CanUpgrade(row.UpgradeType));
    }
}

// ---- Actions

void UIManager::OnRebirthPressed() {
    // Guards the handler itself as well as the button, so a plain rebirth cannot run while an ad's
    // answer is awaited.
    if (rebirthRewardedAdPending) return;
    Managers::RebirthManager* rebirth = gameManager_ ? gameManager_->RebirthManager() : nullptr;
    if (rebirth && rebirth->DoRebirth(false)) ShowBannerWhenBattleVisible("REBIRTH", kRebirthBannerColor);
    // Runs even when the rebirth was refused, bringing the panel back in line with the managers.
    RefreshAll(true);
}

void UIManager::OnRebirthRewardedPressed() {
    Managers::RebirthManager* rebirth = gameManager_ ? gameManager_->RebirthManager() : nullptr;
    if (rebirthRewardedAdPending || !rebirth || !rebirth->CanRebirth(true)) return;
    AdsManager* ads = AdsManager::instance;
    if (!ads) ads = Engine::GameObject::FindObjectOfType<AdsManager>(true);
    if (!ads) {
        Engine::Debug::LogWarning("Rebirth rewarded ad requested, but AdsManager is unavailable.");
        return;
    }
    // Asked only when an ad can really be shown: before the ads service has started the facade
    // answers neither way, which would lock both buttons for good.
    if (!ads->CanShowRewardedAdNow()) {
        Engine::Debug::Log("Rebirth rewarded ad is not ready; the buttons stay usable.");
        return;
    }
    // Set before the repaint below, which reads it to disable both buttons. Clearing the due flag
    // gives up any late reward of an earlier request.
    rebirthRewardedAdPending = true;
    rewardedRebirthRewardDue_ = false;
    RefreshRebirth();
    // Removes the earlier subscription before its source and connection are overwritten, since
    // they are needed to remove it.
    UnbindRewardedRebirthPresentation();
    AdmobRewarded* adapter = ads->admobRewarded.get();
    rewardedRebirthPresentationSource_ = adapter;
    rewardedRebirthPresentationConnection_ = adapter->PresentationEnded.Add([this] { OnRewardedRebirthPresentationEnded(); });
    // Shared by both callbacks. The first answer sets handled and later ones are dropped, and the
    // identity check below ignores an answer that belongs to a request since replaced.
    auto request = std::make_shared<RewardedRebirthRequest>();
    rewardedRebirthRequest_ = request;
    Engine::Ref<UIManager> self(this);
    auto answer = [self, request](bool earned) {
        if (request->handled) return;
        request->handled = true;
        if (auto* ui = self.get(); ui && ui->rewardedRebirthRequest_ == request) ui->CompleteRewardedRebirth(earned);
    };
    // The amount passed along is the payout at the time of the press; the gems themselves are
    // granted later by DoRebirth(true).
    ads->_ShowRewardedAd([answer] { answer(true); }, [answer] { answer(false); }, RebirthRewardedPlacement, "ascend_gems",
                         rebirth->GetCurrentRebirthPayout(true));
}

// If the answer came first, pending is already false and only the subscription is removed. If the
// presentation ends first, the buttons are released and the unanswered request is marked as due.
void UIManager::OnRewardedRebirthPresentationEnded() {
    UnbindRewardedRebirthPresentation();
    if (!rebirthRewardedAdPending) return;
    // Both buttons are free again; a reward the network still reports for this request counts once.
    rebirthRewardedAdPending = false;
    rewardedRebirthRewardDue_ = rewardedRebirthRequest_ && !rewardedRebirthRequest_->handled;
    RefreshRebirth();
}

void UIManager::UnbindRewardedRebirthPresentation() {
    // The cast gives null for an empty source, so calling this with nothing bound just resets the
    // fields.
    if (auto* adapter = dynamic_cast<AdmobRewarded*>(rewardedRebirthPresentationSource_.get()))
        adapter->PresentationEnded.Remove(rewardedRebirthPresentationConnection_);
    rewardedRebirthPresentationConnection_ = {};
    rewardedRebirthPresentationSource_.reset();
}

void UIManager::CompleteRewardedRebirth(bool earnedReward) {
    // Example: the presentation ends unanswered, so pending is false and due is true. A later
    // earned answer still passes and rebirths, while a later "not earned" answer returns at the
    // next line.
    const bool lateReward = earnedReward && rewardedRebirthRewardDue_;
    if (!rebirthRewardedAdPending && !lateReward) return;
    // Both flags are cleared before the rebirth and the repaint, so RefreshAll sees no ad pending.
    rebirthRewardedAdPending = false;
    rewardedRebirthRewardDue_ = false;
    Managers::RebirthManager* rebirth = gameManager_ ? gameManager_->RebirthManager() : nullptr;
    if (earnedReward && rebirth && rebirth->DoRebirth(true)) ShowBannerWhenBattleVisible("ASCEND x3", kRebirthBannerColor);
    RefreshAll(true);
}

void UIManager::OnRebirthUpgradePressed(Data::RebirthUpgradeType type) {
    Managers::RebirthManager* rebirth = gameManager_ ? gameManager_->RebirthManager() : nullptr;
    // A refused upgrade changes nothing on screen. After a successful one, balances, the upgrade
    // view and the rebirth panel are all repainted.
    if (!rebirth || !rebirth->TryUpgrade(type)) return;
    RefreshCurrencies();
    RefreshUpgrades();
    RefreshRebirth();
}

}  // namespace Quillfen::UI
