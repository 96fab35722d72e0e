/*
 * Runs the missions popup: it collects the authored cards once, fills them from the milestone
 * table and repaints them from DailyMissionManager. Awake wires the buttons, and OnEnable
 * subscribes to the manager, looks for the cards, repaints and selects the daily tab. Progress and
 * claim events lead back to RefreshAllCards, which recomputes everything from the manager's state.
 * OnDisable drops the subscriptions but keeps the cards and button wiring for the next opening.
 */
#include "game/UI/DailyMissions/DailyMissionsPanelUI.h"

#include <string>

#include "engine/Core/Debug.h"
#include "game/UI/ActiveState.h"
#include "game/Managers/DailyMissionManager.h"
#include "game/UI/DailyMissions/DailyMissionCardUI.h"
#include "game/UI/DailyMissions/MonthlyMissionsPanelUI.h"

namespace Quillfen::UI::DailyMissions {

using Managers::DailyMissionManager;

namespace {
constexpr const char* kScrollPath = "boostsPanelbg/Daily Missions Scroll View";

Engine::GameObject* ChildAt(Engine::Transform* root, const std::string& path) {
    Engine::Transform* t = root->Find(path);
    return t ? t->gameObject() : nullptr;
}
}  // namespace

// Fills only empty references, so repeated calls keep what was assigned or found before.
// claimAllButton has no lookup here; the code that uses it accepts an empty one.
void DailyMissionsPanelUI::ResolveReferences() {
    Engine::Transform* root = transform();
    // scrollRect comes first because the content parent below is taken from it when possible. The
    // named path is preferred, and the fallback is a ScrollRect anywhere below the panel, inactive
    // objects included.
    if (!scrollRect) {
        Engine::GameObject* scroll = ChildAt(root, kScrollPath);
        scrollRect = scroll ? scroll->GetComponent<Engine::ScrollRect>() : nullptr;
        if (!scrollRect) scrollRect = gameObject()->GetComponentInChildren<Engine::ScrollRect>(true);
    }
    if (!cardsContentParent) {
        if (scrollRect && scrollRect->content) cardsContentParent = static_cast<Engine::Transform*>(scrollRect->content.get());
        else if (Engine::GameObject* content = ChildAt(root, std::string(kScrollPath) + "/Viewport/Content"))
            cardsContentParent = content->transform();
    }
    if (!dailyYellowTab) dailyYellowTab = ChildAt(root, "boostsPanelbg/dailyyellow");
    if (!dailyWhiteTab) dailyWhiteTab = ChildAt(root, "boostsPanelbg/dailywhite");
    if (!monthlyYellowTab) monthlyYellowTab = ChildAt(root, "boostsPanelbg/monthlyyellow");
    if (!monthlyWhiteTab) monthlyWhiteTab = ChildAt(root, "boostsPanelbg/monthlywhite");
    if (!monthlyRewardsPanel) monthlyRewardsPanel = gameObject()->GetComponentInChildren<MonthlyMissionsPanelUI>(true);
    if (!closeButton)
        if (Engine::GameObject* cross = ChildAt(root, "boostsPanelbg/crossBtn")) closeButton = cross->GetComponent<Engine::Button>();
}

// Keeps one entry per button in wired_, so OnDestroy can remove exactly what was added. Wiring a
// button again replaces its earlier action, even with a different one.
void DailyMissionsPanelUI::Wire(Engine::Button* button, std::function<void()> action) {
    if (!button) return;
    // The same action is removed before it is added, so it is never there twice.
    for (auto& w : wired_)
        if (w.button.get() == button && w.connection) {
            button->onClick.RemoveListener(w.connection);
        }
    // Drops the old entry together with its removed listener; otherwise OnDestroy would walk over
    // stale connections.
    std::erase_if(wired_, [button](const Wired& w) { return w.button.get() == button; });
    wired_.push_back({button, button->onClick.AddListener(std::move(action))});
}

void DailyMissionsPanelUI::WireTab(const Engine::Ref<Engine::GameObject>& tab, std::function<void()> action) {
    if (!tab) return;
    Engine::Button* button = tab->GetComponent<Engine::Button>();
    if (!button) {
        Engine::Debug::LogError("[DailyMissionsPanelUI] '" + tab->name() + "' needs a manually assigned Button component.");
        return;
    }
    Wire(button, std::move(action));
}

void DailyMissionsPanelUI::Awake() {
    ResolveReferences();
    Wire(closeButton.get(), [this] { ClosePanel(); });
    Wire(claimAllButton.get(), [this] { OnClaimAllClicked(); });
    // Both looks of a tab run the same action, so pressing the tab that is already selected simply
    // applies its state again.
    WireTab(dailyWhiteTab, [this] { ShowDailyTab(); });
    WireTab(dailyYellowTab, [this] { ShowDailyTab(); });
    WireTab(monthlyWhiteTab, [this] { ShowMonthlyTab(); });
    WireTab(monthlyYellowTab, [this] { ShowMonthlyTab(); });
}

void DailyMissionsPanelUI::OnDestroy() {
    for (auto& w : wired_)
        if (w.button) w.button->onClick.RemoveListener(w.connection);
    wired_.clear();
    Unsubscribe();
}

void DailyMissionsPanelUI::Subscribe() {
    // Clearing first means a second call cannot leave two handlers for one event, and a replaced
    // manager is let go before the new one is stored.
    Unsubscribe();
    DailyMissionManager* missions = DailyMissionManager::Instance();
    if (!missions) return;
    subscribedManager_ = missions;
    progressConnection_ = missions->ProgressChanged().Add([this](Data::DailyMissionType, int) { RefreshAllCards(); });
    claimedConnection_ = missions->MissionClaimed().Add([this](Data::DailyMissionType, int, bool) { RefreshAllCards(); });
}

// Removes the handlers from the manager they were added to, not from the current Instance(), which
// may be a different one. Calling it while unsubscribed changes nothing.
void DailyMissionsPanelUI::Unsubscribe() {
    if (subscribedManager_) {
        subscribedManager_->ProgressChanged().Remove(progressConnection_);
        subscribedManager_->MissionClaimed().Remove(claimedConnection_);
    }
    progressConnection_ = claimedConnection_ = {};
    subscribedManager_.reset();
}

void DailyMissionsPanelUI::OnEnable() {
    ResolveReferences();
    Subscribe();
    FindCards();
    RefreshAllCards();
    ShowDailyTab();
}

void DailyMissionsPanelUI::OnDisable() { Unsubscribe(); }

void DailyMissionsPanelUI::Update() {
    // Until a content parent exists, every frame looks for the cards again.
    if (isInitialized_) return;
    FindCards();
    if (isInitialized_) RefreshAllCards();
}

// Takes a snapshot of the cards below the content parent, inactive ones included, and does so
// once. Without a content parent it returns with isInitialized_ still false, which keeps Update
// searching.
void DailyMissionsPanelUI::FindCards() {
    if (isInitialized_) return;
    ResolveReferences();
    if (!cardsContentParent) return;
    spawnedCards_.clear();
    for (DailyMissionCardUI* card : cardsContentParent->gameObject()->GetComponentsInChildren<DailyMissionCardUI>(true))
        spawnedCards_.emplace_back(card);
    // Set before the empty check, so a panel without cards logs its error once instead of every
    // frame.
    isInitialized_ = true;
    if (spawnedCards_.empty()) {
        Engine::Debug::LogError(
            "[DailyMissionsPanelUI] No manually authored DailyMissionCardUI objects were found. Automatic card "
            "spawning is disabled to protect the saved Daily UI.");
        return;
    }
    SyncCardsWithTable();
    Engine::Debug::Log("[DailyMissionsPanelUI] Found " + std::to_string(spawnedCards_.size()) + " existing cards in " +
                       cardsContentParent->gameObject()->name() + "!");
}

// Overwrites the authored target and XP with the table's values, using the card's type and index
// as the key. If the type has 5 milestones but 4 XP entries, a card with index 4 takes the fifth
// target and keeps its own xpReward.
void DailyMissionsPanelUI::SyncCardsWithTable() {
    for (const auto& ref : spawnedCards_) {
        DailyMissionCardUI* card = ref.get();
        if (!card) continue;
        const auto milestones = DailyMissionManager::GetMilestones(card->missionType);
        const auto xp = DailyMissionManager::GetXpRewards(card->missionType);
        const int index = card->milestoneIndex;
        if (index < 0 || index >= static_cast<int>(milestones.size())) continue;  // keeps its authored values
        const int reward = index < static_cast<int>(xp.size()) ? xp[static_cast<size_t>(index)] : card->xpReward;
        card->Setup(card->missionType, index, milestones[static_cast<size_t>(index)], reward);
    }
}

// Syncs targets before painting, because UpdateDisplay compares progress with the stored target.
// Without a manager the cards still get their table values, but their progress and state are left
// as they were and the claim-all button is disabled.
void DailyMissionsPanelUI::RefreshAllCards() {
    SyncCardsWithTable();
    DailyMissionManager* missions = DailyMissionManager::Instance();
    for (const auto& ref : spawnedCards_) {
        DailyMissionCardUI* card = ref.get();
        if (!card || !missions) continue;
        // Stays 0 when the manager has no entry for this type, so none of its milestones counts as
        // claimed.
        int claimed = 0;
        for (const auto& state : missions->Missions())
            if (state.MissionType == static_cast<int>(card->missionType)) {
                claimed = state.ClaimedMilestones;
                break;
            }
        card->UpdateDisplay(missions->GetProgress(card->missionType), claimed);
    }
    // Checked after the loop, so a panel without this button still repaints its cards.
    if (!claimAllButton) return;
    bool any = false;
    // One claimable mission type is enough to enable the button; once one is found, CanClaim is
    // not asked again.
    if (missions)
        for (const auto& def : DailyMissionManager::Definitions()) any = any || missions->CanClaim(def.MissionType, false);
    claimAllButton->SetInteractable(any);
}

void DailyMissionsPanelUI::OnClaimAllClicked() {
    if (DailyMissionManager* missions = DailyMissionManager::Instance()) missions->ClaimAll(false);
    // Repaints directly, so the result does not depend on the claim raising an event.
    RefreshAllCards();
}

// A tab has a yellow object for selected and a white one for not selected, so exactly one of each
// pair is shown. The daily list and the monthly panel are switched in the same step to keep them
// from overlapping.
void DailyMissionsPanelUI::ShowDailyTab() {
    SetShown(dailyYellowTab.get(), true);
    SetShown(dailyWhiteTab.get(), false);
    SetShown(monthlyYellowTab.get(), false);
    SetShown(monthlyWhiteTab.get(), true);
    if (scrollRect) SetShown(scrollRect->gameObject(), true);
    if (monthlyRewardsPanel) SetShown(monthlyRewardsPanel->gameObject(), false);
}

void DailyMissionsPanelUI::ShowMonthlyTab() {
    ResolveReferences();
    SetShown(dailyYellowTab.get(), false);
    SetShown(dailyWhiteTab.get(), true);
    SetShown(monthlyYellowTab.get(), true);
    SetShown(monthlyWhiteTab.get(), false);
    if (scrollRect) SetShown(scrollRect->gameObject(), false);
    if (monthlyRewardsPanel) {
        // The monthly panel is activated first and then refreshed explicitly, which also covers a
        // press while it is already showing and no enabling takes place.
        SetShown(monthlyRewardsPanel->gameObject(), true);
        monthlyRewardsPanel->RefreshAll();
    }
}

void DailyMissionsPanelUI::ClosePanel() { gameObject()->SetActive(false); }

}  // namespace Quillfen::UI::DailyMissions
