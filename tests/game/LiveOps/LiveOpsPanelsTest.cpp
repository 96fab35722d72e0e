// The login calendar, daily missions and monthly pass popups as the HUD prefab authors them, played
// through the pointer where a player would, with the root's real save underneath.
#include <gtest/gtest.h>

#include "engine/Core/Clock.h"
#include "engine/Render/Renderer.h"
#include "engine/Text/TimeText.h"
#include "game/Save/SaveTestFiles.h"
#include "game/Managers/DailyLoginRewardManager.h"
#include "game/Managers/DailyMissionManager.h"
#include "game/Managers/SeasonPassManager.h"
#include "game/Managers/ShopManager.h"
#include "game/UI/DailyMissions/DailyLoginRewardPanelUI.h"
#include "game/UI/DailyMissions/DailyMissionCardUI.h"
#include "game/UI/UIButtonPressFeedbackInstaller.h"
#include "game/UI/DailyMissions/DailyMissionTimerUI.h"
#include "game/UI/DailyMissions/DailyMissionsPanelUI.h"
#include "game/UI/DailyMissions/MonthlyMissionsPanelUI.h"
#include "game/UI/HudPanelsFixture.h"
#include "engine/UI/Text.h"
#include "engine/UI/ScrollRect.h"
#include "game/Utils/GameSaveData.h"
#include "game/Utils/SaveSystem.h"

namespace UIShellTest {
namespace {

using namespace Quillfen::UI::DailyMissions;
using Quillfen::Data::DailyMissionType;
using Quillfen::Data::SeasonPassTrack;
using Quillfen::Managers::SeasonPassManager;

// Launches the HUD and keeps the three popups at hand. The tests compare three views of one state:
// what the widgets show, what the managers hold, and what the database row contains.
class LiveOpsPanelsTest : public HudPanelsFixture {
protected:
    void SetUp() override {
        HudPanelsFixture::SetUp();
        LaunchHud();
        // The popups are looked up by object name, so renaming one in the prefab fails the
        // assertion below before a test body runs.
        login = Get<DailyLoginRewardPanelUI>("DailyReward");
        missions = Get<DailyMissionsPanelUI>("DailyMissions");
        monthly = Get<MonthlyMissionsPanelUI>("Monthly");
        ASSERT_TRUE(login && missions && monthly);
    }
    DailyLoginRewardPanelUI* login = nullptr;
    DailyMissionsPanelUI* missions = nullptr;
    MonthlyMissionsPanelUI* monthly = nullptr;

    // Parses the row in the database afresh on each call, so it shows what was really written and
    // not what the managers hold in memory.
    Quillfen::Utils::GameSaveData Stored() const {
        return Quillfen::Utils::SaveSystem::DeserializeSnapshot(*SaveTest::RowText(Db()));
    }
    // A null reference counts as not shown. EXPECT_FALSE(Shown(x)) therefore passes for an unbound
    // part too, which is why the binding test checks presence separately. It reads the object's
    // own flag, so a hidden parent makes no difference.
    static bool Shown(const Engine::Ref<Engine::GameObject>& go) { return go && go->activeSelf(); }
    static bool Shown(const Engine::Ref<Engine::Button>& b) { return b && b->gameObject()->activeSelf(); }
    // number counts from 1, so the second milestone of SlayMonsters is the object "Mission
    // SlayMonsters 2".
    DailyMissionCardUI* Card(const std::string& mission, int number) const {
        return Get<DailyMissionCardUI>("Mission " + mission + " " + std::to_string(number));
    }
    // 0 claimed, 1 claimable, 2 not reached; -1 when the card shows none or several.
    static int CardState(DailyMissionCardUI* card) {
        const bool c = card->claimedBtn->activeSelf(), y = card->claimYellowBtn->activeSelf(), g = card->claimGrayBtn->activeSelf();
        // The three flags are added as 0 or 1. Yellow alone gives a sum of 1 and the state 1;
        // yellow and gray together give 2 and so -1, which no expectation accepts.
        return c + y + g != 1 ? -1 : c ? 0 : y ? 1 : 2;
    }
    // Levels count from 1 and rows from 0. Level 0 would wrap to a huge index, and at() throws for
    // that as it does for a level past the last row.
    const MonthlyMissionsPanelUI::RewardRowBinding& Row(int level) const { return monthly->rows().at(static_cast<size_t>(level - 1)); }
    SeasonPassManager* Pass() const { return root->SeasonPassManager(); }
    // Goes in by the HUD's mission button, as a player does, and then switches the tab; the frame
    // lets the panel settle before rows are read or clicked.
    void OpenMonthly() {
        ui->OnMissionButtonPressed();
        missions->ShowMonthlyTab();
        RunFrames(1);
    }
    // Sets the local wall clock (UTC plus the offset) to a date and time.
    void SetLocalTime(int y, int mo, int d, int h, int mi, int s, int offsetMinutes = 120) {
        clock->SetLocalUtcOffsetMinutes(offsetMinutes);
        // With the default offset of 120 minutes, 23:59:30 local becomes 21:59:30 UTC. The result
        // of TicksFromDate is dereferenced unchecked, so pass a date that exists.
        clock->SetUtcTicks(*Engine::TimeText::TicksFromDate(y, mo, d, h, mi, s) - offsetMinutes * Engine::TimeText::TicksPerMinute);
    }
};

TEST_F(LiveOpsPanelsTest, TheDocumentsBindEveryPart) {
    // Checked before any popup is opened, so it covers the warnings logged while the HUD launches.
    EXPECT_EQ(logs->Warnings(), std::vector<std::string>{});
    EXPECT_EQ(ui->dailyMissionsPanel.get(), missions->gameObject());
    // The popups wake at their first opening.
    login->Open();
    ui->OnMissionButtonPressed();
    RunFrames(1);
    ASSERT_EQ(login->days.size(), 7u);
    for (const auto& day : login->days) EXPECT_TRUE(day.Button && day.Claimed && day.Upcoming);
    EXPECT_TRUE(login->closeButton && login->diamondBalance);
    EXPECT_EQ(missions->spawnedCards().size(), 20u);  // every milestone of the four missions
    EXPECT_TRUE(missions->scrollRect && missions->cardsContentParent && missions->closeButton && missions->claimAllButton);
    EXPECT_TRUE(missions->dailyYellowTab && missions->dailyWhiteTab && missions->monthlyYellowTab && missions->monthlyWhiteTab);
    EXPECT_EQ(missions->monthlyRewardsPanel.get(), monthly);
    for (const auto& ref : missions->spawnedCards())
        EXPECT_TRUE(ref->progressText && ref->xpText && ref->fillImage && ref->claimYellowBtn && ref->claimGrayBtn && ref->claimedBtn);
    OpenMonthly();
    ASSERT_TRUE(monthly->layoutResolved());
    ASSERT_EQ(monthly->rows().size(), 26u);
    for (const auto& row : monthly->rows()) {
        EXPECT_TRUE(row.FreeButton && row.FreeClaimed && row.FreeLocked && row.PremiumButton && row.PremiumClaimed &&
                    row.PremiumLevelLocked && row.PremiumPurchaseLocked) << row.Level;
        // The ad parts must be bound exactly on the levels that need an ad. On the other rows they
        // stay null, and Shown() reads that as hidden.
        EXPECT_EQ(bool(row.FreeAdButton), SeasonPassManager::RequiresFreeRewardAd(row.Level)) << row.Level;
        EXPECT_EQ(bool(row.FreeAdLocked), SeasonPassManager::RequiresFreeRewardAd(row.Level)) << row.Level;
    }
    EXPECT_TRUE(monthly->premiumButtonText && monthly->premiumActive && monthly->claimAllGray);
}

// Every card's title shows whole (no "Play Dungeon (Min..."), clear of its XP reward, at every
// size; a wheel notch over the list moves it by about three cards.
TEST_F(LiveOpsPanelsTest, MissionTitlesShowWholeAndTheWheelScrollsByCards) {
    ui->OnMissionButtonPressed();
    for (const auto& [w, h] : {std::pair{720, 1280}, {1080, 1920}, {1080, 2400}, {1440, 3120}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Engine::Screen::SetResolution(w, h);
        // Gives the layout and the text sizing time to settle at the new resolution before
        // anything is measured.
        RunFrames(20);
        for (const auto& card : missions->spawnedCards()) {
            auto* title = UIManager::FindChildByName(card->gameObject(), "Title");
            auto* xp = UIManager::FindChildByName(card->gameObject(), "XP Reward");
            ASSERT_TRUE(title && xp);
            auto* text = title->GetComponent<Engine::Text>();
            // The parsed text is what is really displayed, so it differs from the assigned text as
            // soon as a title is cut short.
            EXPECT_EQ(text->GetParsedText(), text->text())
                << card->gameObject()->name() << " size " << text->fontSizeUsed() << " width "
                << static_cast<Engine::RectTransform*>(title->transform())->rect().width << " wants " << text->preferredWidth();
            // Brings the rectangles up to date, since the world corners are read straight
            // afterwards.
            Engine::Canvas::ForceUpdateCanvases();
            const auto t = static_cast<Engine::RectTransform*>(title->transform())->GetWorldCorners();
            const auto x = static_cast<Engine::RectTransform*>(xp->transform())->GetWorldCorners();
            // Corner 0 is the bottom left and corner 2 the top right. The title is clear of the XP
            // label if it ends to the left of it or lies wholly above it.
            EXPECT_TRUE(t[2].x <= x[0].x || t[0].y >= x[2].y) << card->gameObject()->name();
            EXPECT_EQ(card->xpText->GetParsedText(), card->xpText->text()) << card->gameObject()->name();
        }
    }
    Engine::Screen::SetResolution(1080, 1920);
    RunFrames(2);
    auto* content = missions->scrollRect->content.get();
    auto* first = static_cast<Engine::RectTransform*>(content->GetChild(0));
    auto* second = static_cast<Engine::RectTransform*>(content->GetChild(1));
    // Cards further down have a smaller y, so first minus second is positive. The check against
    // 100 catches cards stacked on one spot, where a pitch of 0 would let a list that never moves
    // pass the scroll check.
    const float pitch = first->anchoredPosition().y - second->anchoredPosition().y;
    ASSERT_GT(pitch, 100.f);
    const float before = content->anchoredPosition().y;
    // The wheel acts on what lies under the pointer, so the pointer is moved over the list and a
    // frame runs before the notch is sent.
    Engine::Input::InjectMouseMove(ScreenCentre(static_cast<Engine::RectTransform*>(missions->scrollRect->transform())));
    RunFrames(1);
    Engine::Input::InjectMouseScroll({0.f, -1.f});
    RunFrames(2);
    // A notch of -1 scrolls down: the content moves up and its y grows by three card pitches.
    EXPECT_NEAR(content->anchoredPosition().y - before, 3 * pitch, 1.f);
}

TEST_F(LiveOpsPanelsTest, TheDueDayIsClaimedByAClickWhichClosesThePopup) {
    login->Open();
    RunFrames(1);
    const auto& days = login->days;
    // The days array counts from 0, so days[0] is day 1 of the calendar.
    EXPECT_TRUE(days[0].Button->interactable());
    EXPECT_FALSE(Shown(days[0].Claimed) || Shown(days[0].Upcoming));
    for (int d = 1; d < 7; ++d) EXPECT_TRUE(Shown(days[d].Upcoming) && !days[d].Button->interactable()) << d + 1;
    EXPECT_EQ(TextOf(login->diamondBalance), "100");

    const double before = Diamonds();
    // The popup staying open is the sign that the click claimed nothing, since a successful claim
    // closes it.
    ClickButton(days[1].Button.get());  // not due: nothing happens
    EXPECT_TRUE(login->gameObject()->activeSelf());
    ClickButton(days[0].Button.get());
    EXPECT_FALSE(login->gameObject()->activeSelf());
    EXPECT_EQ(Diamonds(), before + 70);
    EXPECT_EQ(Stored().DailyLoginRewards->ClaimedDays, 1);

    login->Open();
    RunFrames(1);
    EXPECT_TRUE(Shown(days[0].Claimed) && !days[0].Button->interactable());
    EXPECT_TRUE(Shown(days[1].Upcoming) && !days[1].Button->interactable());
    // A diamond credit elsewhere shows at once; the day falls due while the popup is open within a second.
    root->CurrencyManager()->Add(CurrencyType::Diamond, 5);
    // 100 at the start, 70 for day 1 and 5 just added make 175. No frame runs between the credit
    // and this check, so the text has to follow the balance event itself.
    EXPECT_EQ(TextOf(login->diamondBalance), "175");
    clock->AdvanceTicks(Engine::TimeText::TicksPerDay);
    // A little more than one second, so that the open popup gets its periodic refresh after the
    // clock has jumped a day.
    RunSeconds(1.1);
    EXPECT_TRUE(days[1].Button->interactable());
    EXPECT_FALSE(Shown(days[1].Upcoming));

    // Closing and opening again subscribes once: one credit, one repaint of the text, nothing doubled.
    login->Close();
    login->Open();
    ClickButton(days[1].Button.get());
    EXPECT_EQ(Diamonds(), before + 70 + 5 + 200);
}

TEST_F(LiveOpsPanelsTest, AClaimWhoseSaveFailsLeavesThePopupOpenAndTheDayDue) {
    // A login claim is all or nothing: if the save fails, neither the credit nor the claimed day
    // may remain. Pass claims behave differently and stay in memory, see
    // FreeAndPremiumClaimsAreSavedAtOnce.
    BreakSaves();
    login->Open();
    RunFrames(1);
    const double before = Diamonds();
    ClickButton(login->days[0].Button.get());
    EXPECT_TRUE(login->gameObject()->activeSelf());
    EXPECT_EQ(Diamonds(), before);
    EXPECT_TRUE(login->days[0].Button->interactable());
    EXPECT_EQ(logs->Count("Daily login reward could not be saved. Claim was cancelled; please try again."), 1u);
    HealSaves();
    // The same popup, never closed or reopened, must accept the retry once saving works again.
    ClickButton(login->days[0].Button.get());
    EXPECT_FALSE(login->gameObject()->activeSelf());
    EXPECT_EQ(Diamonds(), before + 70);
}

TEST_F(LiveOpsPanelsTest, MissionCardsClaimOneByOneAndAllAtOnce) {
    ui->OnMissionButtonPressed();
    RunFrames(1);
    auto* dm = root->DailyMissionManager();
    EXPECT_FALSE(missions->claimAllButton->interactable());
    // 300 kills reach the second milestone exactly and so the first as well, while the third needs
    // 700. The cards are read without a frame in between, so they must repaint as the progress is
    // added.
    dm->AddProgress(DailyMissionType::SlayMonsters, 300);
    auto* first = Card("SlayMonsters", 1);
    auto* second = Card("SlayMonsters", 2);
    EXPECT_EQ(CardState(first), 1);
    EXPECT_EQ(CardState(second), 1);
    EXPECT_EQ(CardState(Card("SlayMonsters", 3)), 2);
    EXPECT_EQ(TextOf(second->progressText), "300/300");
    EXPECT_EQ(TextOf(Card("SlayMonsters", 3)->progressText), "300/700");
    EXPECT_EQ(TextOf(second->xpText), "5 XP");
    EXPECT_TRUE(missions->claimAllButton->interactable());

    // The second card's button claims the lowest unclaimed milestone first.
    int xp = 0;
    // Adds up the XP of the claims that follow. The handler holds a reference to the local xp, so
    // the later sums include the first 10.
    dm->SeasonPassXpAwarded().Add([&](int amount) { xp += amount; });
    ClickButton(second->claimYellowBtn->GetComponent<Engine::Button>());
    EXPECT_EQ(CardState(first), 0);
    EXPECT_EQ(CardState(second), 1);
    ClickButton(second->claimYellowBtn->GetComponent<Engine::Button>());
    EXPECT_EQ(CardState(second), 0);
    EXPECT_EQ(xp, 10);
    EXPECT_FALSE(missions->claimAllButton->interactable());

    // A card's target and XP come from the table: ClearStages' third milestone is 50 for 10 XP.
    auto* stages = Card("ClearStages", 3);
    EXPECT_EQ(stages->TargetAmount(), 50);
    EXPECT_EQ(TextOf(stages->xpText), "10 XP");
    // 73 is past the target of 50. The card caps its text at 50/50 and its bar at 1 and does not
    // show the surplus.
    dm->AddProgress(DailyMissionType::ClearStages, 73);
    dm->AddProgress(DailyMissionType::Ascend, 1);
    EXPECT_EQ(TextOf(stages->progressText), "50/50");
    EXPECT_FLOAT_EQ(stages->fillImage->fillAmount, 1.f);
    EXPECT_EQ(CardState(stages), 1);
    ClickButton(missions->claimAllButton.get());
    EXPECT_EQ(CardState(stages), 0);
    EXPECT_EQ(CardState(Card("Ascend", 1)), 0);
    // 10 from the two SlayMonsters claims, then 5, 5 and 10 for three ClearStages milestones and 5
    // for Ascend: 35 in all.
    EXPECT_EQ(xp, 10 + 5 + 5 + 10 + 5);
    EXPECT_FALSE(missions->claimAllButton->interactable());
}

TEST_F(LiveOpsPanelsTest, TheTabsSwitchAndEveryOpeningStartsOnTheDailyList) {
    ui->OnMissionButtonPressed();
    RunFrames(1);
    // The yellow tab marks the list being shown and the white one is the tab to press, so each tab
    // has one of its two versions active at a time.
    ClickButton(missions->monthlyWhiteTab->GetComponent<Engine::Button>());
    EXPECT_TRUE(monthly->gameObject()->activeSelf());
    EXPECT_FALSE(missions->scrollRect->gameObject()->activeSelf());
    EXPECT_TRUE(missions->monthlyYellowTab->activeSelf() && missions->dailyWhiteTab->activeSelf());
    EXPECT_FALSE(missions->monthlyWhiteTab->activeSelf() || missions->dailyYellowTab->activeSelf());
    // Closed while the monthly tab is showing, so the reopening below proves that the choice of
    // tab is not remembered.
    ClickButton(missions->closeButton.get());
    EXPECT_FALSE(missions->gameObject()->activeSelf());
    ui->OnMissionButtonPressed();
    RunFrames(1);
    EXPECT_TRUE(missions->scrollRect->gameObject()->activeSelf());
    EXPECT_FALSE(monthly->gameObject()->activeSelf());
    EXPECT_TRUE(missions->dailyYellowTab->activeSelf() && missions->monthlyWhiteTab->activeSelf());
}

TEST_F(LiveOpsPanelsTest, TheCountdownRunsToLocalMidnight) {
    EXPECT_EQ(DailyMissionTimerUI::FormatCountdown(30 * Engine::TimeText::TicksPerSecond), "00:00:30");
    // At the default offset it is 21:59:30 UTC. A countdown to UTC midnight would read 02:00:30,
    // so 00:00:30 proves that the local day counts.
    SetLocalTime(2025, 1, 14, 23, 59, 30);
    ui->OnMissionButtonPressed();
    RunFrames(1);
    auto* timer = Get<Engine::Text>("Reset Timer");
    EXPECT_EQ(timer->text(), "00:00:30");
    // Past midnight the next repaint counts down the new day.
    SetLocalTime(2025, 1, 15, 0, 0, 0);
    RunSeconds(1.0);
    // At midnight itself a full 24 hours remain, and the second that runs brings it below that.
    // The seconds are left out of the comparison because they depend on the moment of the repaint.
    EXPECT_EQ(timer->text().substr(0, 6), "23:59:");
}

TEST_F(LiveOpsPanelsTest, TheMonthlyHeaderReadsLevelXpMonthAndDaysLeft) {
    SetLocalTime(2025, 1, 31, 18, 0, 0);
    // Moves the pass to the month just set before XP is awarded. A new season starts again at
    // level 1, so XP given earlier could be lost with the old one.
    Pass()->EnsureCurrentSeason();
    // At 100 XP a level, 250 XP is two full levels above level 1 with 50 left: level 3, 50/100 and
    // a bar at half.
    Pass()->AwardXP(250);
    OpenMonthly();
    EXPECT_EQ(TextOf(monthly->monthText), "JANUARY");
    EXPECT_EQ(TextOf(monthly->daysAndLevelText), "Lv. 3");
    EXPECT_EQ(TextOf(monthly->xpText), "50/100 XP");
    EXPECT_FLOAT_EQ(monthly->xpFill->fillAmount, 0.5f);
    // The last day of the month counts as one day left, even at 18:00.
    EXPECT_EQ(TextOf(monthly->timeText), "1d left");
    // The total of 2850 XP would make level 29 without a limit. The pass stops at 26, and the
    // header then shows MAX LEVEL and a full bar in place of a remainder.
    Pass()->AwardXP(2600);
    EXPECT_EQ(TextOf(monthly->daysAndLevelText), "Lv. 26");
    EXPECT_EQ(TextOf(monthly->xpText), "MAX LEVEL");
    EXPECT_FLOAT_EQ(monthly->xpFill->fillAmount, 1.f);
    // The current day is included: from 1 February of a leap year 29 days are left.
    EXPECT_EQ(MonthlyMissionsPanelUI::DaysLeftInMonth(*Engine::TimeText::TicksFromDate(2024, 2, 1)), 29);
    EXPECT_EQ(MonthlyMissionsPanelUI::MonthName(*Engine::TimeText::TicksFromDate(2024, 9, 30)), "SEPTEMBER");
}

TEST_F(LiveOpsPanelsTest, FreeAndPremiumClaimsAreSavedAtOnce) {
    Pass()->AwardXP(100);  // level 2
    OpenMonthly();
    EXPECT_TRUE(Shown(Row(1).FreeButton) && Row(1).FreeButton->interactable());
    EXPECT_TRUE(Shown(Row(2).FreeButton));
    EXPECT_TRUE(Shown(Row(3).FreeLocked) && !Shown(Row(3).FreeButton));
    // Without the purchase, the purchase lock is shown on level 3 too, though that level is not
    // reached. The level lock takes its place there once premium is bought.
    for (int level : {1, 2, 3}) EXPECT_TRUE(Shown(Row(level).PremiumPurchaseLocked)) << level;
    EXPECT_TRUE(monthly->claimAllButton->interactable() && !Shown(monthly->claimAllGray));

    const double before = Diamonds();
    ClickButton(Row(1).FreeButton.get());
    EXPECT_EQ(Diamonds(), before + 200);
    EXPECT_TRUE(Shown(Row(1).FreeClaimed) && !Shown(Row(1).FreeButton));
    // A copy of the saved pass, read right after the click: no Save() is called by the test, so
    // the claim must have written it.
    const auto stored = Stored().SeasonPass;
    ASSERT_EQ(stored->ClaimedRewards.size(), 1u);
    EXPECT_TRUE(stored->ClaimedRewards[0].FreeClaimed);

    // A claim whose save fails stands in memory; the next save writes it.
    BreakSaves();
    ClickButton(Row(2).FreeButton.get());
    EXPECT_TRUE(Pass()->IsRewardClaimed(2, SeasonPassTrack::Free));
    EXPECT_FALSE(logs->Errors().empty());
    HealSaves();
    // This writes both claims, including the one made while saving was broken, so the row goes
    // from one entry to two.
    ASSERT_TRUE(root->SaveSystem()->Save());
    EXPECT_EQ(Stored().SeasonPass->ClaimedRewards.size(), 2u);
    EXPECT_FALSE(monthly->claimAllButton->interactable());
    EXPECT_TRUE(Shown(monthly->claimAllGray));

    // Premium through the store: the button buys it, then every premium reward up to the level is claimable.
    StartStore();
    ClickButton(monthly->premiumButton.get());
    // The purchase is not complete when the click returns; the store has to be pumped before the
    // entitlement is checked.
    PumpStore(3);
    ASSERT_TRUE(Pass()->IsPremiumUnlocked());
    EXPECT_TRUE(Shown(monthly->premiumActive));
    EXPECT_FALSE(monthly->premiumButton->interactable());
    EXPECT_TRUE(Shown(Row(1).PremiumButton) && !Shown(Row(1).PremiumPurchaseLocked));
    EXPECT_TRUE(Shown(Row(3).PremiumLevelLocked));
    const double beforeAll = Diamonds();
    ClickButton(monthly->claimAllButton.get());
    // Both free rewards were taken above, so claiming all pays just the premium ones of levels 1
    // and 2: 600 + 720 = 1320 diamonds.
    EXPECT_EQ(Diamonds(), beforeAll + 600 + 720);
    EXPECT_TRUE(Shown(Row(1).PremiumClaimed) && Shown(Row(2).PremiumClaimed));
    EXPECT_TRUE(Stored().SeasonPass->IsPremiumUnlocked);
}

TEST_F(LiveOpsPanelsTest, ThePremiumPriceComesFromTheStoreOrStaysAuthored) {
    OpenMonthly();
    RunSeconds(16);  // no store: the authored text stays after the wait
    EXPECT_EQ(TextOf(monthly->premiumButtonText), "$4.99");
    StartStore();
    // Leaving the monthly tab and showing it again gives the panel a new opening, now with a store
    // that can answer.
    missions->ShowDailyTab();
    missions->ShowMonthlyTab();
    RunFrames(2);
    EXPECT_EQ(TextOf(monthly->premiumButtonText), iap->GetProductPriceFromStore(iap->MonthlyPremiumInApp));
    // Guards the comparison above, which would also hold if the store price and the label were
    // both empty.
    EXPECT_FALSE(TextOf(monthly->premiumButtonText).empty());
}

// Starts at level 7 with the ad network running. Levels 4 and 7 are both reached and both need an
// ad, so one fixture covers an ad that is open and one still waiting behind it.
class MonthlyAdTest : public LiveOpsPanelsTest {
protected:
    void SetUp() override {
        LiveOpsPanelsTest::SetUp();
        StartAds();
        // 600 XP is six full levels above level 1.
        Pass()->AwardXP(600);  // level 7
        OpenMonthly();
    }
    // Null for a level without an ad, so use it with levels such as 4 and 7.
    Engine::Button* AdButton(int level) { return Row(level).FreeAdButton.get(); }
};

TEST_F(MonthlyAdTest, AWatchedAdUnlocksTheLevelAndSavesIt) {
    ASSERT_TRUE(Shown(Row(4).FreeAdButton));
    EXPECT_TRUE(AdButton(4)->interactable());
    EXPECT_TRUE(Shown(Row(7).FreeAdLocked) && !Shown(Row(7).FreeAdButton));  // behind level 4's ad
    // Level 5 needs no ad and has been reached, but free rewards open in order and level 4 is
    // still closed.
    EXPECT_TRUE(Shown(Row(5).FreeLocked));
    ClickButton(AdButton(4));
    ClickButton(AdButton(4));  // a second press while the first ad runs starts nothing
    // The request number rises with each ad started, so 1 after two presses means that the second
    // was ignored.
    EXPECT_EQ(monthly->monthlyRewardAdRequest(), 1);
    EXPECT_TRUE(monthly->monthlyRewardAdPending());
    EXPECT_FALSE(AdButton(4)->interactable());
    network->EarnReward();
    network->Close();
    // The reward and the close are reported by the network first; the panel is checked after the
    // pump has passed them on.
    PumpAds();
    EXPECT_FALSE(monthly->monthlyRewardAdPending());
    EXPECT_TRUE(Pass()->CanClaimReward(4, SeasonPassTrack::Free));
    // Watching the ad gives access and not the reward: the row now shows the ordinary claim
    // button.
    EXPECT_TRUE(Shown(Row(4).FreeButton));
    EXPECT_FALSE(Shown(Row(4).FreeAdButton));
    bool watched = false;
    // The snapshot is kept in a local because the loop walks a list inside it. Looping over a
    // temporary from Stored() could leave that list destroyed before the first step.
    const auto stored = Stored();
    // The watched flag is stored in the level's reward entry, which therefore exists before the
    // reward itself is claimed.
    for (const auto& c : stored.SeasonPass->ClaimedRewards) watched = watched || (c.Level == 4 && c.FreeRewardAdWatched);
    EXPECT_TRUE(watched);
    EXPECT_TRUE(Shown(Row(7).FreeAdButton));  // the next ad level opens
}

TEST_F(MonthlyAdTest, AnAdClosedEarlyEndsTheRequestAndALateRewardStillCountsOnce) {
    ClickButton(AdButton(4));
    network->Close();  // closed before the reward
    PumpAds();
    EXPECT_FALSE(monthly->monthlyRewardAdPending());
    EXPECT_FALSE(Pass()->CanClaimReward(4, SeasonPassTrack::Free));
    // The abandoned ad is used up, so another has to be loaded before the button can start a
    // second request.
    LoadRewarded();
    RunFrames(1);
    EXPECT_TRUE(AdButton(4)->interactable());

    // The network reports the reward after the close: the request has ended, the unlock still happens once.
    int saves = 0;
    // Subscribed just before the second attempt, so saves made by the set-up or the first attempt
    // are not counted.
    root->SaveSystem()->SnapshotSaved.Add([&](const std::string&) { ++saves; });
    ClickButton(AdButton(4));
    network->CloseThenEarnReward();
    PumpAds(3);
    EXPECT_FALSE(monthly->monthlyRewardAdPending());
    EXPECT_TRUE(Pass()->CanClaimReward(4, SeasonPassTrack::Free));
    // The close and the late reward are two reports, but together they may cause just one unlock
    // and one save.
    EXPECT_EQ(saves, 1);
}

TEST_F(MonthlyAdTest, NoAdReadyAsksForNothing) {
    ClickButton(AdButton(4));
    network->EarnReward();
    network->Close();
    PumpAds();
    ClickButton(Row(4).FreeButton.get());
    ClickButton(Row(5).FreeButton.get());
    ClickButton(Row(6).FreeButton.get());
    RunFrames(1);
    ASSERT_TRUE(Shown(Row(7).FreeAdButton));
    AdButton(7)->onClick.Invoke();  // below the fold; the rewarded ad was spent and none is loaded
    EXPECT_FALSE(monthly->monthlyRewardAdPending());
    EXPECT_TRUE(logs->Contains("Monthly reward ad is not ready. No reward or claim access was granted."));
    // The button stays usable, so the player can try again when an ad has loaded.
    EXPECT_TRUE(AdButton(7)->interactable());
}

TEST_F(MonthlyAdTest, TheAdFreeEntitlementTurnsAdRowsIntoPlainRowsWithinAFrame) {
    root->ShopManager()->GrantAdFreePlusIapEntitlement();
    RunFrames(1);
    for (int level : {4, 7}) {
        // Level 7 no longer waits for level 4's ad either: neither its ad button nor its ad lock
        // is shown, and both rows offer the plain claim.
        EXPECT_FALSE(Shown(Row(level).FreeAdButton) || Shown(Row(level).FreeAdLocked)) << level;
        EXPECT_TRUE(Shown(Row(level).FreeButton)) << level;
    }
}

TEST_F(LiveOpsPanelsTest, ScreensOfThePanels) {
    // The buttons as the game shows them, with the press feedback installed.
    Quillfen::UI::UIButtonPressFeedbackInstaller::InstallOnAllButtons();
    // Two days claimed, the third due, the rest to come.
    for (int day = 0; day < 2; ++day) {
        login->Open();
        RunFrames(1);
        // A successful claim closes the popup, so each pass opens it again. The day added
        // afterwards makes the next claim due, and after two passes day 3 is waiting.
        ClickButton(login->days[static_cast<size_t>(day)].Button.get());
        clock->AdvanceTicks(Engine::TimeText::TicksPerDay);
    }
    login->Open();
    RunSeconds(1.1);
    Shot("liveops-login-1080x1920.png");
    // A claimed day reads as done (green), never like a day still to come (dark blue); the due day is bright.
    const auto colourAt = [&](int day) {
        Engine::Canvas::ForceUpdateCanvases();
        const auto c = static_cast<Engine::RectTransform*>(login->days[static_cast<size_t>(day)].Button->transform())
                           ->GetWorldCorners();
        // Left of the middle, clear of the icons and labels.
        const float x = c[0].x + (c[2].x - c[0].x) * 0.12f, y = (c[0].y + c[2].y) / 2.f;
        return Engine::Renderer::ReadScreenPixel(static_cast<int>(x), static_cast<int>(y)).value_or(Engine::Color32{});
    };
    // The pixels are read from an offscreen frame of the same size as the layout, and a frame has
    // to run before there is anything to read. The renderer is closed again before the next
    // picture.
    ASSERT_TRUE(Engine::Renderer::Open(Engine::RenderBackend::Offscreen, 1080, 1920));
    RunFrames(1);
    const Engine::Color32 claimed = colourAt(0), due = colourAt(2), upcoming = colourAt(3);
    Engine::Renderer::Close();
    // Green has to lead clearly. A colour of 90, 170, 120 passes, as 170 is above 140, above 90 +
    // 50 and above 120 + 30; a blue one does not. The int casts make a failure print numbers.
    EXPECT_TRUE(claimed.g > 140 && claimed.g > claimed.r + 50 && claimed.g > claimed.b + 30)
        << int(claimed.r) << "," << int(claimed.g) << "," << int(claimed.b);
    EXPECT_GT(int(due.b), 200) << int(due.r) << "," << int(due.g) << "," << int(due.b);
    // Compares brightness as the sum of the three channels: the day to come must be more than 150
    // darker than the due day.
    EXPECT_LT(int(upcoming.r) + upcoming.g + upcoming.b, int(due.r) + due.g + due.b - 150)
        << int(upcoming.r) << "," << int(upcoming.g) << "," << int(upcoming.b);
    Shot("liveops-login-720x1280.png", 720, 1280);
    login->Close();
    ui->OnMissionButtonPressed();
    // 340 kills reach the milestones at or below 300, and the claim takes the lowest. The picture
    // thus shows a claimed card, a claimable one and one in progress at 340 of 700.
    root->DailyMissionManager()->AddProgress(DailyMissionType::SlayMonsters, 340);
    root->DailyMissionManager()->ClaimNext(DailyMissionType::SlayMonsters, false);
    Shot("liveops-missions-1080x1920.png");
    Shot("liveops-missions-720x1280.png", 720, 1280);
    missions->ShowMonthlyTab();
    Shot("liveops-monthly-1080x1920.png");
    Shot("liveops-monthly-720x1280.png", 720, 1280);
    Shot("liveops-monthly-1080x2400.png", 1080, 2400);
}

}  // namespace
}  // namespace UIShellTest
