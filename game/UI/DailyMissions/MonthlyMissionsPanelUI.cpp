/*
 * Shows the monthly pass: a header with month, level and XP, one row per level with a free and a
 * premium reward, and the purchase and claim-all buttons. ResolveSceneReferences has to succeed
 * before anything is painted or wired, since the repaint methods use the required references
 * unchecked. SeasonPassManager owns the state; its events and the button handlers end in
 * RefreshAll, which repaints from scratch. Rewarded ads run as numbered requests, so a late
 * callback cannot disturb a newer one, and the premium price is loaded by a coroutine.
 */
#include "game/UI/DailyMissions/MonthlyMissionsPanelUI.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/Core/Clock.h"
#include "engine/Core/Debug.h"
#include "game/UI/ActiveState.h"
#include "engine/Core/Time.h"
#include "engine/Text/TimeText.h"
#include "engine/UI/Canvas.h"
#include "game/AdsKit/AdmobRewarded.h"
#include "game/AdsKit/AdsManager.h"
#include "game/AdsKit/IAP_Manager.h"
#include "game/UI/DailyMissions/MonthlyRewardClaimButtonUI.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/SeasonPassManager.h"
#include "game/Utils/SaveSystem.h"

namespace Quillfen::UI::DailyMissions {

using Data::SeasonPassTrack;
using Engine::TimeText;
using Managers::SeasonPassManager;

namespace {
using UI::SetShown;
// The using-declaration above keeps the UI overloads visible; without it this overload would hide
// them, including the one it calls. A missing button is passed on as a null object.
void SetShown(const Engine::Ref<Engine::Button>& b, bool shown) { SetShown(b ? b->gameObject() : nullptr, shown); }

// Accepts a null root, so lookups can be chained without a check at each step.
Engine::GameObject* At(Engine::Transform* root, const std::string& path) {
    Engine::Transform* t = root ? root->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}
template <typename T>
T* ComponentAt(Engine::Transform* root, const std::string& path) {
    Engine::GameObject* go = At(root, path);
    return go ? go->GetComponent<T>() : nullptr;
}
// The first direct child whose name starts with prefix (exact, case-sensitive).
Engine::GameObject* ChildWithPrefix(Engine::GameObject* parent, const std::string& prefix) {
    if (!parent) return nullptr;
    // rfind from position 0 can match only at the very start, so "claimyellowwithad (1)" is found
    // by the prefix "claimyellowwithad".
    for (Engine::Transform* child : parent->transform()->children())
        if (child->gameObject()->name().rfind(prefix, 0) == 0) return child->gameObject();
    return nullptr;
}
// Counts only listeners stored with the scene; those added at run time do not make this true.
bool HasSceneListener(const Engine::Ref<Engine::Button>& b) { return b && b->onClick.GetPersistentEventCount() > 0; }

constexpr std::array<const char*, 12> kMonths = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                                 "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
}  // namespace

// The clamp keeps the index between 0 and 11 whatever month number comes in.
std::string MonthlyMissionsPanelUI::MonthName(int64_t localTicks) {
    const auto date = TimeText::DateFromTicks(localTicks);
    return kMonths[static_cast<size_t>(std::clamp(date.month, 1, 12) - 1)];
}

// Counts today as a remaining day: on day 10 of a 30-day month the result is 30 - 10 + 1 = 21, and
// on the last day it is 1.
int MonthlyMissionsPanelUI::DaysLeftInMonth(int64_t localTicks) {
    const auto date = TimeText::DateFromTicks(localTicks);
    return std::max(0, TimeText::DaysInMonth(date.year, date.month) - date.day + 1);
}

// Fills empty references by path and reports whether the required ones are present. It can be
// called repeatedly, because assigned references and a complete row list are left alone.
bool MonthlyMissionsPanelUI::ResolveSceneReferences() {
    Engine::Transform* root = transform();
    if (!monthText) monthText = ComponentAt<Engine::Text>(root, "Monthly Header/Month");
    if (!daysAndLevelText) daysAndLevelText = ComponentAt<Engine::Text>(root, "Monthly Header/level");
    if (!timeText) timeText = ComponentAt<Engine::Text>(root, "Monthly Header/time");
    if (!xpText) xpText = ComponentAt<Engine::Text>(root, "Monthly Header/XP");
    if (!xpFill) xpFill = ComponentAt<Engine::Image>(root, "Monthly Header/XP Progress Background/XP Progress Fill");
    if (!rewardsScroll) rewardsScroll = ComponentAt<Engine::ScrollRect>(root, "Monthly Rewards Scroll View");
    if (!premiumButton) premiumButton = ComponentAt<Engine::Button>(root, "Premium Button");
    if (!premiumButtonText) premiumButtonText = ComponentAt<Engine::Text>(root, "Premium Button/Price Text");
    if (!premiumActive) premiumActive = At(root, "Premium Button/Premiumactive");
    if (!claimAllButton) claimAllButton = ComponentAt<Engine::Button>(root, "Claim All Button");
    if (!claimAllGray) claimAllGray = At(root, "Claim All Button/claimgray");

    // An incomplete list is thrown away and rebuilt whole, so a later call can pick up rows that
    // were absent before without duplicating the others.
    if (rows_.size() != RowCount) {
        rows_.clear();
        for (int level = 1; level <= RowCount; ++level) {
            char name[96];
            // The level is padded to two digits, so level 7 looks for "Monthly Reward 07".
            std::snprintf(name, sizeof name, "Monthly Rewards Scroll View/Viewport/Content/Monthly Reward %02d", level);
            Engine::Transform* row = root->Find(name);
            if (!row) continue;
            RewardRowBinding b;
            b.Level = level;
            b.FreeButton = ComponentAt<Engine::Button>(row, "lvlfreebg/Free Reward/Free Claim");
            b.FreeClaimed = At(row, "lvlfreebg/Free Reward/clamiedsuccessfully");
            b.FreeLocked = At(row, "lvlfreebg/Free Reward/claimgray");
            Engine::GameObject* freeReward = At(row, "lvlfreebg/Free Reward");
            // Looked up by prefix rather than by full path, so a suffix after the name does not
            // matter.
            if (Engine::GameObject* ad = ChildWithPrefix(freeReward, "claimyellowwithad"))
                b.FreeAdButton = ad->GetComponent<Engine::Button>();
            b.FreeAdLocked = ChildWithPrefix(freeReward, "claimgraywithad");
            b.PremiumButton = ComponentAt<Engine::Button>(row, "preimumbg/Premium Reward/Premium Claim");
            b.PremiumClaimed = At(row, "preimumbg/Premium Reward/Premiumclamiedsuccessfully");
            b.PremiumLevelLocked = At(row, "preimumbg/Premium Reward/Premiumclaimgray");
            b.PremiumPurchaseLocked = At(row, "preimumbg/Premium Reward/Premiumlocked");
            rows_.push_back(std::move(b));
        }
    }
    // Price text, premium marker and gray claim-all image are left out because the panel works
    // without them. Whatever is listed here may be used unchecked once layoutResolved_ is true; a
    // reference dropped from the list needs its own null check.
    layoutResolved_ = monthText && daysAndLevelText && timeText && xpText && xpFill && rewardsScroll && premiumButton &&
                      claimAllButton && rows_.size() == RowCount;
    return layoutResolved_;
}

// Adds the button actions once, and only after the layout is complete. An early call leaves the
// flag unset, so OnEnable can try again after Awake came too soon.
void MonthlyMissionsPanelUI::BindRuntimeFallbackListeners() {
    if (runtimeFallbackListenersBound_ || !layoutResolved_) return;
    runtimeFallbackListenersBound_ = true;
    for (const RewardRowBinding& row : rows_) {
        // Copied into a local so that the lambdas hold the number itself and not a reference into
        // rows_, which can be rebuilt.
        const int level = row.Level;
        if (row.FreeButton)
            if (auto* tag = row.FreeButton->GetComponent<MonthlyRewardClaimButtonUI>()) tag->Configure(level, SeasonPassTrack::Free);
        if (row.PremiumButton)
            if (auto* tag = row.PremiumButton->GetComponent<MonthlyRewardClaimButtonUI>())
                tag->Configure(level, SeasonPassTrack::Premium);
        // The ad button gets its action without the scene-listener test that the other buttons go
        // through.
        if (row.FreeAdButton) row.FreeAdButton->onClick.AddListener([this, level] { WatchFreeRewardAd(level); });
        // A button that the scene already wired keeps only its own action.
        if (row.FreeButton && !HasSceneListener(row.FreeButton))
            row.FreeButton->onClick.AddListener([this, level] { ClaimReward(level, SeasonPassTrack::Free); });
        if (row.PremiumButton && !HasSceneListener(row.PremiumButton))
            row.PremiumButton->onClick.AddListener([this, level] { ClaimReward(level, SeasonPassTrack::Premium); });
    }
    // premiumButton and claimAllButton can be used without a null check because layoutResolved_
    // requires both.
    if (!HasSceneListener(premiumButton)) premiumButton->onClick.AddListener([this] { OnPremiumClicked(); });
    if (!HasSceneListener(claimAllButton)) claimAllButton->onClick.AddListener([this] { ClaimAll(); });
}

void MonthlyMissionsPanelUI::Awake() {
    ResolveSceneReferences();
    BindRuntimeFallbackListeners();
}

void MonthlyMissionsPanelUI::OnEnable() {
    ResolveSceneReferences();
    // Starts the price load only when there is a text to fill and no earlier load is still
    // running.
    if (premiumButtonText && !IsRoutineRunning(premiumPriceLoadCoroutine_))
        premiumPriceLoadCoroutine_ = StartRoutine(LoadPremiumPrice());
    BindRuntimeFallbackListeners();
    BindManager();
    RefreshAll();
    // Scrolls to the current level on the first opening; later openings keep the player's scroll
    // position until a season reset clears the flag.
    if (!positionedForCurrentLevel_) PositionScrollView();
}

// Stops the price load and the manager events, but leaves a running ad request alone, so its
// callbacks can still finish while the panel is hidden.
void MonthlyMissionsPanelUI::OnDisable() {
    if (premiumPriceLoadCoroutine_) StopRoutine(premiumPriceLoadCoroutine_);
    premiumPriceLoadCoroutine_ = {};
    UnbindManager();
}

void MonthlyMissionsPanelUI::OnDestroy() {
    if (monthlyRewardAdSource_) monthlyRewardAdSource_->PresentationEnded.Remove(monthlyRewardAdEndHandler_);
    monthlyRewardAdSource_.reset();
    monthlyRewardAdEndHandler_ = {};
    UnbindManager();
}

// Prefers the manager's own instance and falls back to the one held by GameManager. If a different
// manager turns up, the old subscriptions are removed before the new ones are added.
void MonthlyMissionsPanelUI::BindManager() {
    SeasonPassManager* pass = SeasonPassManager::Instance();
    if (!pass)
        if (Managers::GameManager* root = Managers::GameManager::Instance()) pass = root->SeasonPassManager();
    // Makes repeated calls cheap, which matters because RefreshAll calls this each time, even from
    // inside the manager's own events.
    if (pass && seasonPass_.get() == pass && subscribed_) return;
    UnbindManager();
    if (!pass) return;
    seasonPass_ = pass;
    xpConnection_ = pass->XpChanged().Add([this](int, int) { RefreshAll(); });
    levelConnection_ = pass->LevelChanged().Add([this](int) { RefreshAll(); });
    claimedConnection_ = pass->RewardClaimed().Add(
        [this](int, SeasonPassTrack, const Data::SeasonPassRewardDefinition&, int) { RefreshAll(); });
    premiumConnection_ = pass->PremiumChanged().Add([this](bool) { RefreshAll(); });
    resetConnection_ = pass->SeasonReset().Add([this](const std::string&) {
        // A new season changes the current level, so the list is positioned again. If there is no
        // scroll view, the flag stays false and the next OnEnable tries once more.
        positionedForCurrentLevel_ = false;
        RefreshAll();
        PositionScrollView();
    });
    subscribed_ = true;
}

void MonthlyMissionsPanelUI::UnbindManager() {
    if (SeasonPassManager* pass = seasonPass_.get()) {
        pass->XpChanged().Remove(xpConnection_);
        pass->LevelChanged().Remove(levelConnection_);
        pass->RewardClaimed().Remove(claimedConnection_);
        pass->PremiumChanged().Remove(premiumConnection_);
        pass->SeasonReset().Remove(resetConnection_);
    }
    xpConnection_ = levelConnection_ = claimedConnection_ = premiumConnection_ = resetConnection_ = {};
    seasonPass_.reset();
    subscribed_ = false;
}

void MonthlyMissionsPanelUI::Update() {
    if (!seasonPass_) BindManager();
    // No event subscribed here reports a change of the bypass setting, so it is compared with the
    // last painted value each frame.
    if (seasonPass_ && seasonPass_->MonthlyRewardAdsBypassed() != monthlyRewardAdsBypassed_) RefreshAll();
    const double now = Engine::Time::unscaledTime;
    // The header depends on the clock as well as on events, so month and days left are repainted
    // at an interval even when nothing else changes.
    if (now >= nextClockRefresh_) {
        nextClockRefresh_ = now + ClockRefreshSeconds;
        RepaintHeader();
    }
}

void MonthlyMissionsPanelUI::PositionScrollView() {
    if (!rewardsScroll) return;
    // Brings the layout up to date first, because a normalized position is relative to the
    // content's size.
    Engine::Canvas::ForceUpdateCanvases();
    const int level = seasonPass_ ? seasonPass_->CurrentLevel() : 1;
    // Level 1 gives 1, level 6 gives 1 - 5/25 = 0.8, and level 26 or above gives 0.
    rewardsScroll->SetVerticalNormalizedPosition(1.f - std::clamp((level - 1) / 25.f, 0.f, 1.f));
    positionedForCurrentLevel_ = true;
}

void MonthlyMissionsPanelUI::RefreshAll() {
    if (!ResolveSceneReferences()) return;
    BindManager();
    // Stored before the rows are painted, because RepaintRows reads this copy and Update compares
    // against it.
    monthlyRewardAdsBypassed_ = seasonPass_ && seasonPass_->MonthlyRewardAdsBypassed();
    RepaintHeader();
    RepaintRows();
    RepaintBottomButtons();
}

void MonthlyMissionsPanelUI::RepaintHeader() {
    if (!layoutResolved_) return;
    const int level = seasonPass_ ? seasonPass_->CurrentLevel() : 1;
    const int xp = seasonPass_ ? seasonPass_->CurrentXp() : 0;
    const int64_t local = Engine::Clock::LocalNow();
    monthText->SetText(MonthName(local));
    daysAndLevelText->SetText("Lv. " + std::to_string(level));
    timeText->SetText(std::to_string(DaysLeftInMonth(local)) + "d left");
    const bool max = level >= SeasonPassManager::MaxLevel;
    // At the top level the XP count gives way to a fixed text and a full bar, so leftover XP is
    // not shown as progress.
    xpText->SetText(max ? std::string("MAX LEVEL") : std::to_string(xp) + "/" + std::to_string(SeasonPassManager::XpPerLevel) + " XP");
    xpFill->fillAmount = max ? 1.f : std::clamp(static_cast<float>(xp) / SeasonPassManager::XpPerLevel, 0.f, 1.f);
}

void MonthlyMissionsPanelUI::RepaintRows() {
    SeasonPassManager* pass = seasonPass_.get();
    const int current = pass ? pass->CurrentLevel() : 1;
    const bool premium = pass && pass->IsPremiumUnlocked();
    // The free side chooses between claim, claimed, locked and ad states. With current level 5, an
    // unclaimed level 7 is locked: an ad row shows FreeAdLocked and any other row FreeLocked. A
    // reached level is also locked while an earlier ad reward blocks it.
    for (const RewardRowBinding& row : rows_) {
        const int L = row.Level;
        const bool adRow = SeasonPassManager::RequiresFreeRewardAd(L) && !monthlyRewardAdsBypassed_;
        bool available, claimed, locked, adReady;
        if (pass) {
            available = pass->CanClaimReward(L, SeasonPassTrack::Free);
            claimed = pass->IsRewardClaimed(L, SeasonPassTrack::Free);
            locked = !claimed && (L > current || pass->IsBlockedByEarlierFreeRewardAd(L));
            adReady = adRow && pass->CanWatchFreeRewardAd(L);
        } else {
            // Without a manager the rows show a fresh pass: level 1 looks claimable and the rest
            // locked. A press still grants nothing, because ClaimReward needs a manager.
            available = L == 1;
            claimed = false;
            locked = L != 1;
            adReady = false;
        }
        SetShown(row.FreeButton, available);
        if (row.FreeButton) row.FreeButton->SetInteractable(available);
        SetShown(row.FreeClaimed, claimed);
        SetShown(row.FreeLocked, locked && !adRow);
        SetShown(row.FreeAdButton, adReady);
        // A pending ad disables the button but keeps it visible, so the row does not change its
        // look while the ad runs.
        if (row.FreeAdButton) row.FreeAdButton->SetInteractable(adReady && !monthlyRewardAdPending_);
        SetShown(row.FreeAdLocked, locked && !claimed && adRow);

        // Without premium a row shows just the purchase lock on this side. With premium and
        // current level 5, unclaimed levels 1 to 5 show the claim button and level 6 onward the
        // level lock.
        const bool reached = pass && L <= current;
        const bool premiumClaimed = pass && pass->IsRewardClaimed(L, SeasonPassTrack::Premium);
        const bool claimablePremium = reached && premium && !premiumClaimed;
        SetShown(row.PremiumButton, claimablePremium);
        if (row.PremiumButton) row.PremiumButton->SetInteractable(claimablePremium);
        SetShown(row.PremiumClaimed, premiumClaimed && premium);
        SetShown(row.PremiumLevelLocked, premium && L > current);
        SetShown(row.PremiumPurchaseLocked, !premium);
    }
}

void MonthlyMissionsPanelUI::RepaintBottomButtons() {
    SeasonPassManager* pass = seasonPass_.get();
    const bool premium = pass && pass->IsPremiumUnlocked();
    premiumButton->SetInteractable(!premium);
    SetShown(premiumActive, premium);
    bool claimable = false;
    if (pass) {
        // Levels above the current one are not asked about, and the loop ends at the first
        // claimable reward on either track.
        const int top = std::min(SeasonPassManager::MaxLevel, pass->CurrentLevel());
        for (int level = 1; level <= top && !claimable; ++level)
            claimable = pass->CanClaimReward(level, SeasonPassTrack::Free) || pass->CanClaimReward(level, SeasonPassTrack::Premium);
    }
    claimAllButton->SetInteractable(claimable);
    SetShown(claimAllGray, !claimable);
}

// Returns false when the game root or the save system is absent, as well as when the save itself
// fails.
bool MonthlyMissionsPanelUI::SaveProgress() {
    Managers::GameManager* root = Managers::GameManager::Instance();
    Utils::SaveSystem* saves = root ? root->SaveSystem() : nullptr;
    return saves && saves->Save();
}

void MonthlyMissionsPanelUI::ClaimReward(int level, SeasonPassTrack track) {
    if (!seasonPass_) BindManager();
    // A refused claim ends here, so nothing is saved or repainted for it.
    if (!seasonPass_ || !seasonPass_->ClaimReward(level, track, false)) return;
    // The claim stands even when the save fails; the save system says why, and the next save writes it.
    SaveProgress();
    RefreshAll();
}

void MonthlyMissionsPanelUI::ClaimAll() {
    if (!seasonPass_) BindManager();
    if (!seasonPass_) return;
    // Saves once for the whole batch, and not at all when nothing was claimed.
    if (seasonPass_->ClaimAllAvailableRewards() > 0) SaveProgress();
    RefreshAll();
}

void MonthlyMissionsPanelUI::OnPremiumClicked() {
    if (!seasonPass_) BindManager();
    // An owned premium only triggers a repaint, which disables the button, so no second purchase
    // is started.
    if (seasonPass_ && seasonPass_->IsPremiumUnlocked()) {
        RefreshAll();
        return;
    }
    if (!IAP_Manager::instance) {
        Engine::Debug::LogError("Monthly Premium purchase could not start because IAP_Manager is unavailable.");
        return;
    }
    // Nothing is unlocked at this point; the rows change once the manager raises PremiumChanged.
    IAP_Manager::instance->UnlockMonthlyPremiumInApp();
}

// Starts at most one ad at a time. The level is checked again here because the manager's state may
// have moved on since the button was painted.
void MonthlyMissionsPanelUI::WatchFreeRewardAd(int level) {
    BindManager();
    if (monthlyRewardAdPending_ || !seasonPass_ || !seasonPass_->CanWatchFreeRewardAd(level)) return;
    AdsManager* ads = AdsManager::instance;
    if (!ads || !ads->CanShowRewardedAdNow()) {
        Engine::Debug::LogWarning("Monthly reward ad is not ready. No reward or claim access was granted.");
        return;
    }
    // Shared by the three callbacks below, so the handled flag set by one is seen by the others.
    // The season is recorded now, so a reward that arrives after a season change still names the
    // season the ad was started in.
    auto request = std::make_shared<AdRequest>();
    request->number = ++monthlyRewardAdRequest_;
    request->level = level;
    request->seasonId = seasonPass_->CurrentSeasonId();
    request->manager = seasonPass_;
    monthlyRewardAdPending_ = true;
    // Every end of the presentation ends the request, so a closed or failed ad never leaves the
    // buttons disabled; a reward the network reports after that is still granted once.
    monthlyRewardAdSource_ = ads->admobRewarded;
    // The callbacks can run after the panel is gone, so they hold this reference and test it
    // instead of capturing the raw pointer.
    Engine::Ref<MonthlyMissionsPanelUI> self(this);
    if (monthlyRewardAdSource_)
        monthlyRewardAdEndHandler_ = monthlyRewardAdSource_->PresentationEnded.Add([self, request] {
            if (MonthlyMissionsPanelUI* panel = self.get(); panel && panel->monthlyRewardAdRequest_ == request->number)
                panel->FinishAdRequest();
        });
    // Disables the ad buttons before the ad is requested. The end handler is already attached by
    // then, so even an end raised during the call is noticed.
    RefreshAll();
    ads->_ShowRewardedAd(
        [self, request] {
            if (MonthlyMissionsPanelUI* panel = self.get()) panel->OnAdRewarded(request);
        },
        [self, request] {
            if (MonthlyMissionsPanelUI* panel = self.get()) panel->OnAdNotAvailable(request);
        },
        "monthly_free_reward_" + std::to_string(level), "monthly_claim_access", 1);
}

void MonthlyMissionsPanelUI::OnAdRewarded(const std::shared_ptr<AdRequest>& request) {
    if (request->handled) return;
    // Marked before the manager is called, so a repeated report of the same request cannot grant
    // twice.
    request->handled = true;
    SeasonPassManager* pass = request->manager.get();
    if (!pass) return;
    Engine::Ref<MonthlyMissionsPanelUI> self(this);
    // The save is handed over as a callback, which lets the manager learn whether it worked; it
    // yields false when the panel no longer exists.
    pass->CompleteFreeRewardAd(request->level, request->seasonId, [self] { return self && self->SaveProgress(); });
    // If request 1 has ended, request 2 is running and the reward for 1 arrives late, 1 differs
    // from 2: the panel is only repainted, and request 2 keeps its pending flag and end handler.
    if (monthlyRewardAdRequest_ == request->number)
        FinishAdRequest();
    else
        RefreshAll();
}

void MonthlyMissionsPanelUI::OnAdNotAvailable(const std::shared_ptr<AdRequest>& request) {
    if (request->handled) return;
    // Closes the request for good, so a reward reported after this is ignored.
    request->handled = true;
    if (monthlyRewardAdRequest_ == request->number) FinishAdRequest();
}

// Can run twice for one request, first when the presentation ends and again on a late reward; the
// second run finds no source and just repaints.
void MonthlyMissionsPanelUI::FinishAdRequest() {
    if (monthlyRewardAdSource_) monthlyRewardAdSource_->PresentationEnded.Remove(monthlyRewardAdEndHandler_);
    monthlyRewardAdSource_.reset();
    monthlyRewardAdEndHandler_ = {};
    monthlyRewardAdPending_ = false;
    RefreshAll();
}

// Waits frame by frame for the store, up to PriceWaitSeconds of unscaled time. On a timeout the
// text keeps what it showed before.
Engine::Routine MonthlyMissionsPanelUI::LoadPremiumPrice() {
    double waited = 0;
    while ((!IAP_Manager::instance || !IAP_Manager::IsInitialized()) && waited < PriceWaitSeconds) {
        co_await Engine::NextFrame{};
        waited += Engine::Time::unscaledDeltaTime;
    }
    // Tested again because the loop also ends on a timeout, and the text may have gone during the
    // wait.
    if (IAP_Manager::instance && IAP_Manager::IsInitialized() && premiumButtonText) {
        const std::string price = IAP_Manager::instance->GetProductPriceFromStore(IAP_Manager::instance->MonthlyPremiumInApp);
        if (!price.empty()) premiumButtonText->SetText(price);
    }
    // Clears the handle, so a later OnEnable can load the price again.
    premiumPriceLoadCoroutine_ = {};
}

}  // namespace Quillfen::UI::DailyMissions
