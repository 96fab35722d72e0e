/*
 * Exercises a rating panel and a seven-day reward strip by calling their components directly, then
 * reads the outcome from PlayerPrefs, widget states and a recorded list of opened addresses. The
 * first two fixtures build small object trees by hand and wire the public fields themselves, while
 * the last test shows both screens from their prefabs and saves pictures. Time comes from the
 * fixture's clock, so a test moves the clock and then runs frames to let the strip notice. The URL
 * opener, analytics queue and art library are process-wide, so they are put in place before use
 * and cleared afterwards.
 */
#include <cstdlib>

#include "engine/Core/Clock.h"
#include "engine/Text/TimeText.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "game/AdsKit/GameAnalytics.h"
#include "game/AdsKit/RateUsScreen.h"
#include "game/AdsKit/TQ_CustomRewardMethods.h"
#include "game/AdsKit/TQ_DailyRewardButton.h"
#include "game/AdsKit/TQ_DailyRewards.h"
#include "platform/UrlOpener.h"
#include "tests/game/AppServices/AppServicesFixture.h"

namespace AppServicesTesting {
namespace {

using Engine::TimeText;

// Builds the panel without star buttons, so the tests pass the choice straight to RateStar and
// press only the okay button.
class RateUsTest : public AppServicesFixture {
protected:
    void SetUp() override {
        AppServicesFixture::SetUp();
        // The recorder replaces the real opener before the screen exists, so a four-star choice
        // adds an entry to a list instead of leaving the test.
        opener = std::make_shared<Platform::RecordingUrlOpener>();
        Platform::UrlOpener::SetCurrent(opener);
        auto* go = Engine::GameObject::Create("Rate Us");
        screen = go->AddComponent<RateUsScreen>();
        screen->rateUsPanel = Engine::GameObject::Create("Panel", go->transform());
        screen->okayButton = Engine::GameObject::Create("Okay", go->transform())->AddComponent<Engine::Button>();
        // Five images cover the star indices 0 to 4 that the tests pass to RateStar.
        for (int i = 0; i < 5; ++i) screen->starsImages.push_back(Engine::GameObject::Create("Star", go->transform()));
        screen->ShowRateUs();
    }
    // The base teardown runs while the recorder is still installed; the shared pointer is cleared
    // last so that it does not carry over into another test.
    void TearDown() override {
        AppServicesFixture::TearDown();
        Platform::UrlOpener::SetCurrent(nullptr);
    }
    // Adds each star's own active flag as 0 or 1. activeSelf ignores the parents, so the count
    // stays meaningful even when the panel is hidden.
    int StarsShown() const {
        int n = 0;
        for (const auto& s : screen->starsImages) n += s->activeSelf();
        return n;
    }
    std::shared_ptr<Platform::RecordingUrlOpener> opener;
    RateUsScreen* screen = nullptr;
};

TEST_F(RateUsTest, ThreeStarsCloseAndFourOpenTheStorePage) {
    EXPECT_EQ(StarsShown(), 0);
    // RateStar takes a zero-based index: 2 lights three stars, and 3 below is the four-star
    // choice.
    screen->RateStar(2);
    EXPECT_EQ(StarsShown(), 3);
    screen->okayButton->onClick.Invoke();
    EXPECT_FALSE(screen->rateUsPanel->activeSelf());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("RateUsPanel", 0), 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("RatingCounter", 0), 1);
    EXPECT_TRUE(opener->opened.empty());

    // The second showing reuses the same screen and okay button, so it also checks that the
    // three-star listener is gone. The counter goes from 1 to 2 because both outcomes count as a
    // rating.
    screen->ShowRateUs();
    screen->RateStar(3);
    screen->okayButton->onClick.Invoke();
    // Comparing the whole list proves exactly one opening, not merely that the page was opened at
    // some point.
    EXPECT_EQ(opener->opened, std::vector<std::string>{screen->RateUS});
    EXPECT_FALSE(screen->rateUsPanel->activeSelf());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("RatingCounter", 0), 2);
}

// The okay button keeps one listener, the last choice's: five stars then two only close.
TEST_F(RateUsTest, OnlyTheLastChoiceRuns) {
    screen->RateStar(4);
    screen->RateStar(1);
    screen->okayButton->onClick.Invoke();
    EXPECT_TRUE(opener->opened.empty());
    // Had the five-star listener stayed on the button, this press would have counted twice and
    // recorded an opening.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("RatingCounter", 0), 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("RateUsPanel", 0), 1);
}

// Holds a complete strip that has already run its first frame, so each test starts from a widget
// that has read the empty preferences.
class DailyRewardWidgetTest : public AppServicesFixture {
protected:
    void SetUp() override {
        AppServicesFixture::SetUp();
        // The event queue is static and outlives a scene. Resetting it before Build keeps events
        // of earlier tests out of the claim check.
        GameAnalytics::ResetForNewProcess();
        Build();
    }
    void TearDown() override {
        AppServicesFixture::TearDown();
        GameAnalytics::ResetForNewProcess();
    }
    // Seven slots: cash 100 x day, with day 3 diamonds and day 7 special.
    void Build() {
        auto* go = Engine::GameObject::Create("Daily Rewards");
        methods = go->AddComponent<TQ_CustomRewardMethods>();
        widget = go->AddComponent<TQ_DailyRewards>();
        widget->rewardMethods = methods;
        widget->rewardsCanvas = Engine::GameObject::Create("Strip", go->transform());
        widget->remainingTimeObject = Engine::GameObject::Create("Remaining", go->transform());
        widget->claimButton = Engine::GameObject::Create("Claim", go->transform());
        widget->timecounter = Engine::GameObject::Create("Counter", go->transform())->AddComponent<Engine::Text>();
        widget->Timer = Engine::GameObject::Create("Timer", go->transform())->AddComponent<Engine::Text>();
        // Hidden on purpose: when a test later finds the strip active, the widget itself must have
        // opened it.
        widget->rewardsCanvas->SetActive(false);
        for (int i = 0; i < 7; ++i) {
            auto* slot = Engine::GameObject::Create("Day", go->transform());
            auto* day = slot->AddComponent<TQ_DailyRewardButton>();
            // The loop index is the zero-based day, so i == 2 is day 3 with a value of 100 * 3 =
            // 300 diamonds, shown as "Diamond: 300".
            day->rewardDay = static_cast<TQ_DailyRewardButton::RewardDay>(i);
            day->_reward = i == 2 ? TQ_DailyRewardButton::_Reward::Diamond
                           : i == 6 ? TQ_DailyRewardButton::_Reward::Special
                                    : TQ_DailyRewardButton::_Reward::Cash;
            day->rewardValue = 100 * (i + 1);
            day->dayText = Engine::GameObject::Create("Day Text", slot->transform())->AddComponent<Engine::Text>();
            day->rewardText = Engine::GameObject::Create("Reward Text", slot->transform())->AddComponent<Engine::Text>();
            // The button sits on the same object as the day component, which is what lets Slot get
            // from one to the other.
            widget->rewardsButton.push_back(slot->AddComponent<Engine::Button>());
        }
        // The widget evaluates its state in this frame, so all fields above must be wired before
        // it runs.
        RunFrames(1);
    }
    // Expects an index from 0 to 6; neither the index nor the component lookup is checked.
    TQ_DailyRewardButton* Slot(int i) const { return widget->rewardsButton[i]->GetComponent<TQ_DailyRewardButton>(); }
    int64_t Now() const { return Engine::Clock::UtcNow(); }

    TQ_CustomRewardMethods* methods = nullptr;
    TQ_DailyRewards* widget = nullptr;
};

TEST_F(DailyRewardWidgetTest, WithNoClaimItIsReadyAndOpensTheStrip) {
    EXPECT_TRUE(widget->isRewardReady);
    EXPECT_TRUE(widget->rewardsCanvas->activeSelf());
    EXPECT_TRUE(widget->claimButton->activeSelf());
    EXPECT_FALSE(widget->remainingTimeObject->activeSelf());
    EXPECT_TRUE(widget->rewardsButton[0]->interactable());
    EXPECT_FALSE(widget->rewardsButton[1]->interactable());
    EXPECT_EQ(Slot(2)->dayText->text(), "Day 3");
    EXPECT_EQ(Slot(2)->rewardText->text(), "Diamond: 300");
}

TEST_F(DailyRewardWidgetTest, AClaimAtTenIsClaimableAgainAtNineWhileTheCountdownShowsOneHour) {
    // The time is fixed before the claim because the exact stored strings are compared below.
    clock->SetUtcTicks(*TimeText::ParseTicks("2025-03-10T10:00:00Z"));
    widget->ClaimReward();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("TQ_Cash", 0), 100);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(TQ_DailyRewards::ClaimTimeKey, ""), "2025-03-10T10:00:00.0000000Z");
    EXPECT_EQ(Engine::PlayerPrefs::GetString(TQ_DailyRewards::NextTimeKey, ""), "2025-03-11T10:00:00.0000000Z");
    // The default of -1 tells a missing key apart from a stored index.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(TQ_DailyRewards::NextIndexKey, -1), 1);
    EXPECT_FALSE(widget->isRewardReady);
    // An assertion rather than an expectation, since back() on an empty queue is undefined.
    ASSERT_FALSE(GameAnalytics::PendingEvents().empty());
    EXPECT_EQ(GameAnalytics::PendingEvents().back().Name, "daily_reward_claim");

    // 08:59 is 22 h 59 min after the claim and still too early; 09:00 is exactly 23 h and enough.
    // No method is called in between, so the 2.1 seconds must cover the widget's own periodic
    // check.
    clock->SetUtcTicks(*TimeText::ParseTicks("2025-03-11T08:59:00Z"));
    RunSeconds(2.1);
    EXPECT_FALSE(widget->isRewardReady);
    clock->SetUtcTicks(*TimeText::ParseTicks("2025-03-11T09:00:00Z"));
    RunSeconds(2.1);
    EXPECT_TRUE(widget->isRewardReady);
    EXPECT_TRUE(widget->rewardsButton[1]->interactable());
    // Sets nine o'clock exactly once more, so the seconds just run cannot shift the text. The
    // countdown aims at the stored next time, 10:00, which leaves 01:00:00 although the reward is
    // already claimable.
    clock->SetUtcTicks(*TimeText::ParseTicks("2025-03-11T09:00:00Z"));
    widget->ScheduleTime();
    EXPECT_EQ(widget->timecounter->text(), "01:00:00");
    EXPECT_EQ(widget->Timer->text(), "Next Reward: 01:00:00");
}

TEST_F(DailyRewardWidgetTest, GrantsByTypeAndTheSeventhSlotWrapsToTheFirst) {
    // Each pass claims, moves a full day on, past the 23-hour wait, and gives the widget time to
    // become ready for the next claim.
    for (int i = 0; i < 7; ++i) {
        widget->ClaimReward();
        clock->AdvanceSeconds(24 * 3600);
        RunSeconds(2.1);
    }
    // Days 1, 2, 4, 5 and 6 add up to 1800 cash. Day 3 goes to diamonds, and the special day 7
    // adds to neither balance.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("TQ_Cash", 0), 100 + 200 + 400 + 500 + 600);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("TQ_Diamond", 0), 300);
    EXPECT_EQ(widget->nextRewardIndex, 0);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(TQ_DailyRewards::NextIndexKey, -1), 0);
}

// A stored time in another form (a culture's own text, or damage) reads as no claim: ready.
TEST_F(DailyRewardWidgetTest, AnUnparsableClaimTimeReadsAsReady) {
    for (const char* text : {"3/10/2025 10:00:00 AM", "10.03.2025 10:00:00", "garbage"}) {
        SCOPED_TRACE(text);
        Engine::PlayerPrefs::SetString(TQ_DailyRewards::ClaimTimeKey, text);
        Engine::PlayerPrefs::SetString(TQ_DailyRewards::NextTimeKey, text);
        // Reads the preferences again, as the widget had already started before the damaged texts
        // were stored.
        widget->Initialize();
        RunFrames(1);
        EXPECT_TRUE(widget->isRewardReady);
        EXPECT_EQ(widget->timecounter->text(), "00:00:00");
    }
}

}  // namespace
}  // namespace AppServicesTesting

#include "engine/Render/Renderer.h"
#include "engine/Render/Screen.h"
#include "engine/UI/Canvas.h"
#include "game/Art/ArtLibrary.h"
#include "game/DevTools/KitScreens.h"
#include "game/Scenes/AppServicesRegistration.h"

namespace AppServicesTesting {
namespace {

// The two screens from their prefabs, as the developer keys show them, looked at by eye.
TEST_F(AppServicesFixture, ScreensOfTheRateUsAndTheDailyRewards) {
    const char* dir = std::getenv("QUILLFEN_UI_SHOTS");
    // An unset or empty variable falls back to the test's data folder; the null test must come
    // before the dereference.
    const std::filesystem::path out = dir && *dir ? std::filesystem::path(dir) : dataDir();
    Quillfen::Art::ArtLibrary::Install({});
    Quillfen::RegisterAppServicesComponents();
    // Matches the size of the pictures saved below, so the layout is the one that gets drawn.
    Engine::Screen::SetResolution(1080, 1920);

    ShowKitRateUs();
    RunFrames(2);
    ASSERT_NE(RateUsScreen::instance, nullptr);
    ASSERT_EQ(RateUsScreen::instance->starButtons.size(), 5u);
    RateUsScreen::instance->starButtons[3]->onClick.Invoke();  // four stars
    RunFrames(1);
    // rateStars keeps the zero-based index, so four stars read as 3.
    EXPECT_EQ(RateUsScreen::instance->rateStars, 3);
    ASSERT_TRUE(Engine::Renderer::SaveOffscreenScreenshot((out / "kit-rate-us.png").string(), 1080, 1920));
    // Hides the panel so that it does not appear in the daily reward pictures.
    RateUsScreen::instance->rateUsPanel->SetActive(false);

    clock->SetUtcTicks(*TimeText::ParseTicks("2025-03-10T10:00:00Z"));
    // The claim lies 26 hours before the clock, past the 23-hour wait. It is stored before the
    // screen is shown so that the strip comes up ready.
    Engine::PlayerPrefs::SetString(TQ_DailyRewards::ClaimTimeKey, "2025-03-09T08:00:00Z");
    Engine::PlayerPrefs::SetInt(TQ_DailyRewards::NextIndexKey, 2);
    ShowKitDailyRewards();
    RunFrames(3);
    ASSERT_NE(TQ_DailyRewards::instance, nullptr);
    EXPECT_TRUE(TQ_DailyRewards::instance->isRewardReady);
    ASSERT_TRUE(Engine::Renderer::SaveOffscreenScreenshot((out / "kit-daily-ready.png").string(), 1080, 1920));
    TQ_DailyRewards::instance->ClaimReward();
    RunFrames(2);
    ASSERT_TRUE(Engine::Renderer::SaveOffscreenScreenshot((out / "kit-daily-waiting.png").string(), 1080, 1920));
    Quillfen::Art::ArtLibrary::Uninstall();
}

}  // namespace
}  // namespace AppServicesTesting
