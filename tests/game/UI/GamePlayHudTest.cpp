/*
 * Plays the gameplay HUD prefab as a player would meet it and checks what comes out on the other
 * side. The fixture launches the root object, puts the HUD on a gameplay canvas and keeps pointers
 * to both, which the tests share. Input goes in as clicks at button centres, as SDL events or as
 * direct calls on the UI manager; results are read from widget texts and states, the managers, the
 * saved database row, the log and screenshots. Changes made straight on a manager need a refresh
 * or a frame before the widgets are read, and most tests first move the player past the tutorial.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/Core/SceneManager.h"
#include "engine/Render/Renderer.h"
#include "engine/Scene/SceneDocuments.h"
#include "engine/Audio/AudioSource.h"
#include "game/Art/ArtLibrary.h"
#include "game/Managers/GooglePlayGamesLeaderboardManager.h"
#include "platform/GamesServiceSimulator.h"
#include "support/TempFolder.h"
#include "game/UI/UIButtonPressFeedbackInstaller.h"
#include "game/UI/UIButtonPressScale.h"
#include "game/UI/UIButtonSoundController.h"
#include "game/Managers/DailyLoginRewardManager.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/StageManager.h"
#include "game/Managers/StatManager.h"
#include "game/Save/SaveTestFiles.h"
#include "game/Scenes/UIRegistration.h"
#include "game/UI/UIShellFixture.h"
#include "game/Utils/GameSaveData.h"
#include "game/Utils/SaveSystem.h"

namespace UIShellTest {
namespace {

using Engine::GameObject;
using Engine::RectTransform;

// The authored HUD prefab under the gameplay canvas, played through pointer events.
class GamePlayHudTest : public ShellFixture {
protected:
    // Registration and the art library come before the prefab is instantiated, because the HUD is
    // built from those components, clips and sprites. A failed ASSERT here makes gtest skip the
    // test body, so the tests can use hud and ui without checking them for null. The two closing
    // frames let the new HUD settle before anything is read.
    void SetUp() override {
        ShellFixture::SetUp();
        Quillfen::RegisterUIComponents();
        Quillfen::RegisterSoundClips();
        Quillfen::Art::ArtLibrary::Install({});
        root = &LaunchRoot();
        GameObject* canvas = CreateGameplayCanvas();
        hud = Engine::Prefabs::Instantiate("GamePlay.HUD", canvas->transform());
        ASSERT_NE(hud, nullptr);
        ui = hud->GetComponent<UIManager>();
        ASSERT_NE(ui, nullptr);
        RunFrames(2);
    }
    // Undoes SetUp in reverse: the art library goes first, then the base fixture.
    void TearDown() override {
        Quillfen::Art::ArtLibrary::Uninstall();
        ShellFixture::TearDown();
    }
    // A player past the first-run tutorial, which hides the tabs until it is done.
    void PastTheTutorial() {
        // The step and the claim are set on the managers directly, not through the HUD, hence the
        // refresh at the end.
        root->SaveSystem()->SetTutorialStep(UIManager::TutorialComplete, false);
        root->DailyLoginRewardManager()->Claim(1);  // no day due: no start-up popup comes over the screen
        ui->RefreshAll(false);
    }
    // The cast is unchecked, so the button must sit on a UI object whose transform is a
    // RectTransform.
    RectTransform* RectOf(const Engine::Ref<Engine::Button>& b) { return static_cast<RectTransform*>(b->transform()); }

    GameManager* root = nullptr;
    GameObject* hud = nullptr;
    UIManager* ui = nullptr;
};

TEST_F(GamePlayHudTest, TheDocumentBindsEveryNamedPart) {
    // Comparing the whole list, not its size, makes a failure print the warnings themselves.
    EXPECT_EQ(logs->Warnings(), std::vector<std::string>{});  // every object, property and sprite resolved
    EXPECT_EQ(ui->safeAreaRoot.get(), hud->transform());
    for (auto tab : {UIManager::GameplayTab::Battle, UIManager::GameplayTab::Guns, UIManager::GameplayTab::Fish,
                     UIManager::GameplayTab::Pet, UIManager::GameplayTab::Rebirth, UIManager::GameplayTab::Skins,
                     UIManager::GameplayTab::Boosts})
        EXPECT_TRUE(ui->panels().at(tab)) << static_cast<int>(tab);
    // One fewer than the seven panels looked up above, so panels and nav buttons do not pair off
    // one to one.
    EXPECT_EQ(ui->navButtons().size(), 6u);
    EXPECT_EQ(ui->currencyTexts().size(), 3u);
    ASSERT_EQ(ui->stageLevelIndicators.size(), 5u);
    // A marker counts as bound only when its three state visuals are present; one missing
    // reference fails it.
    for (const auto& m : ui->stageLevelIndicators) EXPECT_TRUE(m.Default && m.Progress && m.Completed);
    for (const auto& row : ui->statCards()) {
        EXPECT_TRUE(row.TitleText && row.LevelText && row.ValueText && row.CostText && row.UpgradeButton) << row.Label;
        EXPECT_TRUE(row.AffordabilityFill && row.AvailableYellowVisual && row.UnavailableGrayVisual && row.ThreeXBoostVisual)
            << row.Label;
    }
    EXPECT_TRUE(ui->timerFill && ui->mainBattleTimerFill && ui->timerText && ui->passFailGroup && ui->autoBattleToggle);
    EXPECT_EQ(ui->overlayCloseButtons().size(), 6u);  // all authored, none built
    EXPECT_TRUE(ui->settingsPanel() && ui->settingsSoundOnButton() && ui->settingsMusicOffButton() &&
                ui->settingsContactUsButton() && ui->settingsCloseButton() && ui->settingsOpenButton());
    EXPECT_TRUE(ui->leaderboardPanel && ui->missionClaimIndicator());
    EXPECT_TRUE(ui->coreLockedMessage() && ui->droneLockedMessage() && ui->rebirthLockedMessage());
    EXPECT_TRUE(ui->coreNavLockedVisual() && ui->droneNavLockedVisual() && ui->rebirthNavLockedVisual());
    EXPECT_FALSE(ui->battleNavButton->gameObject()->activeSelf());
    EXPECT_EQ(ui->moneyBalanceText->text(), "0");
    EXPECT_EQ(ui->diamondBalanceText->text(), "100");  // the fresh-start gift
    EXPECT_EQ(ui->stageLabel->text(), "1-1");
}

TEST_F(GamePlayHudTest, AClickOnTheRowBuysItExactlyOnce) {
    // 120 pays for the first Power level at 50 and leaves 70.
    root->CurrencyManager()->Add(CurrencyType::Money, 120);
    RunFrames(1);
    const auto& power = ui->statCards()[0];
    // Checked before the click, because a button that is not interactable would make the purchase
    // checks below fail for the wrong reason.
    ASSERT_TRUE(power.UpgradeButton->interactable());
    Click(ScreenCentre(RectOf(power.UpgradeButton)));

    EXPECT_EQ(root->StatManager()->GetLevel(StatType::Power), 1);
    // 120 - 50 = 70. The next level costs 69, which 70 still covers, so a click handled twice
    // would show here as level 2 and a balance of 1.
    EXPECT_DOUBLE_EQ(Money(*root), 70);
    EXPECT_EQ(power.TitleText->text(), "Power Lv 1");
    EXPECT_EQ(power.LevelText->text(), "Lvl 1");
    EXPECT_EQ(power.ValueText->text(), "107.7");
    EXPECT_EQ(power.CostText->text(), "69");
    EXPECT_EQ(ui->moneyBalanceText->text(), "70");
    // The first upgrade moved the tutorial on, which saves at once.
    const auto stored = Quillfen::Utils::SaveSystem::DeserializeSnapshot(*SaveTest::RowText(dataDir() / "save.sqlite3"));
    // Read back from the database file, not from the managers, so this proves the purchase reached
    // the disk without an explicit save in the test.
    EXPECT_EQ(stored.TutorialStep, 1);
    EXPECT_EQ(stored.StatLevels->PowerLevel, 1);
    EXPECT_DOUBLE_EQ(stored.Currencies->Money, 70);

    // Past the tutorial, whose next step dims every other button.
    root->SaveSystem()->SetTutorialStep(UIManager::TutorialComplete, false);
    // The tutorial step was changed behind the HUD's back; this frame lets the buttons catch up
    // before the next click.
    RunFrames(1);
    // 70 buys Speed (50) once; the row then cannot afford another and says so.
    const auto& speed = ui->statCards()[1];
    // The first click takes 70 down to 20. The second finds too little money, so the level has to
    // stay at 1 and the row has to swap its yellow visual for the gray one.
    Click(ScreenCentre(RectOf(speed.UpgradeButton)));
    EXPECT_EQ(root->StatManager()->GetLevel(StatType::Speed), 1);
    EXPECT_DOUBLE_EQ(Money(*root), 20);
    Click(ScreenCentre(RectOf(speed.UpgradeButton)));
    EXPECT_EQ(root->StatManager()->GetLevel(StatType::Speed), 1);
    EXPECT_FALSE(speed.UpgradeButton->interactable());
    EXPECT_TRUE(speed.UnavailableGrayVisual->activeSelf());
    EXPECT_FALSE(speed.AvailableYellowVisual->activeSelf());
}

TEST_F(GamePlayHudTest, ButtonsClickAndTheMusicPlaysAndLoops) {
    PastTheTutorial();
    std::vector<std::string> heard;
    // The observer records clip names into a local vector that it holds by reference, so it has to
    // be removed before the test returns.
    Engine::AudioSource::SetPlayObserver([&](const Engine::AudioSource&, const Engine::AudioClip& clip, bool) {
        heard.push_back(clip.name());
    });
    Quillfen::UI::UIButtonSoundController::AttachToConfiguredSource();  // as after the scene load
    ASSERT_NE(Quillfen::UI::UIButtonSoundController::Instance(), nullptr);
    auto* music = Quillfen::UI::UIButtonSoundController::Instance()->backgroundMusicAudioSource();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop);
    Click(ScreenCentre(RectOf(ui->skinsNavButton)));
    // The whole list is compared, so a second click sound, or a music start reported after the
    // observer went in, would fail here too.
    EXPECT_EQ(heard, std::vector<std::string>{"Pop 6"});
    EXPECT_TRUE(music->isPaused());  // an open panel covers the battle
    // A second click on the same tab closes its panel, which is what lets the music go on.
    Click(ScreenCentre(RectOf(ui->skinsNavButton)));
    EXPECT_FALSE(music->isPaused());
    // Runs half a second past the clip's full length; a source that did not loop would have
    // stopped by then.
    RunSeconds(music->clip->length() + 0.5);
    EXPECT_TRUE(music->isPlaying());  // looped
    Engine::AudioSource::SetPlayObserver({});
}

TEST_F(GamePlayHudTest, TabsOpenOverTheBattleAndLockedTabsSayWhy) {
    PastTheTutorial();
    Click(ScreenCentre(RectOf(ui->skinsNavButton)));
    EXPECT_TRUE(ui->hasOpenOverlay());
    EXPECT_EQ(ui->openOverlayTab(), UIManager::GameplayTab::Skins);
    // Clicked while Skins is still open: the overlay switches straight to Guns without a close in
    // between.
    Click(ScreenCentre(RectOf(ui->gunsNavButton)));
    EXPECT_EQ(ui->openOverlayTab(), UIManager::GameplayTab::Guns);
    auto* close = static_cast<RectTransform*>(UIManager::FindChildByName(ui->gunsPanel.get(), "Guns Close Button")->transform());
    Click(ScreenCentre(close));
    EXPECT_FALSE(ui->hasOpenOverlay());
    // For this player the fish tab is locked, so the click opens nothing and shows a message
    // instead. The message that belongs to this tab is the one named core.
    Click(ScreenCentre(RectOf(ui->fishNavButton)));
    EXPECT_FALSE(ui->hasOpenOverlay());
    EXPECT_TRUE(ui->coreLockedMessage()->activeInHierarchy());
}

// A quick click on a tab through SDL's event queue, as a window delivers it: the press and the
// release reach one pump, or the release comes a tenth of a second later, after the press
// feedback has shrunk the tab from under a pointer near its edge; at a smooth and at a loaded
// frame rate. Every one opens the tab, and the next one closes it again.
TEST_F(GamePlayHudTest, QuickClicksFromTheEventPumpOpenTheTabAtEverySize) {
    PastTheTutorial();
    // Has to run before the sizes are tried: it gives the tab the press-scale component asserted
    // below, and without the shrinking the clicks near the edge would prove little.
    Quillfen::UI::UIButtonPressFeedbackInstaller::Bootstrap();
    // SDL's event queue needs this subsystem; zero means success. The matching quit is at the end
    // of the test.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    // Drops events queued before the test, which could otherwise be pumped along with the first
    // click.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    const auto push = [](Uint32 type, Engine::Vector2 at) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(std::lround(at.x));
        // The engine measures y from the bottom and SDL from the top: on a screen 1920 high, a
        // point at y 100 is sent as 1820.
        e.button.y = Engine::Screen::height() - static_cast<int>(std::lround(at.y));  // window y grows down
        SDL_PushEvent(&e);
    };
    // Every size gets 3 spots x 2 delivery styles x 2 frame lengths = 12 clicks. Since a click
    // toggles the tab and 12 is even, the next size starts with the tab closed again.
    const struct {
        int w, h;
    } sizes[] = {{720, 1280}, {1080, 1920}, {1080, 2400}, {1440, 3120}};
    for (const auto& s : sizes) {
        Engine::Screen::SetResolution(s.w, s.h);
        RunFrames(1);
        auto* tab = RectOf(ui->gunsNavButton);
        ASSERT_NE(tab->GetComponent<Quillfen::UI::UIButtonPressScale>(), nullptr);
        // Brings the layout up to date for the new resolution, so that the corners read next are
        // not those of the previous size.
        Engine::Canvas::ForceUpdateCanvases();
        const auto c = tab->GetWorldCorners();
        // Corner 0 holds the smallest x and y and corner 2 the largest, so these two are enough
        // for the rectangle.
        const Engine::Rect r = Engine::Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
        // The centre, then points 4% inside the left and the top edge. On a tab 200 wide the
        // second lies 8 units in, close enough for the press shrink to pull the edge past it.
        const Engine::Vector2 spots[] = {r.center(), {r.xMin() + 0.04f * r.width, r.center().y},
                                         {r.center().x, r.yMax() - 0.04f * r.height}};
        for (const Engine::Vector2 at : spots)
            for (const bool onePump : {true, false})
                for (const double dt : {1.0 / 60, 0.25}) {
                    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + " at " + std::to_string(at.x) + "," +
                                 std::to_string(at.y) + (onePump ? " one pump" : " held") + " dt " + std::to_string(dt));
                    // The expectation is relative to this state, so a click that is lost and a
                    // click that is handled twice both fail.
                    const bool wasOpen = ui->hasOpenOverlay();
                    push(SDL_MOUSEBUTTONDOWN, at);
                    if (!onePump) {  // held for a tenth of a second, as a quick tap lasts
                        Engine::Input::PumpEvents();
                        // At 1/60 s this is about six frames. At 0.25 s the division gives 0.4,
                        // rounded up to 1 and then raised to 2, so that the press gets frames of
                        // its own before the release even at the slow rate.
                        RunFrames(std::max(2, static_cast<int>(std::ceil(0.1 / dt))), dt);
                    }
                    push(SDL_MOUSEBUTTONUP, at);
                    // In the one-pump case this call delivers both the press and the release;
                    // otherwise the press went in earlier and only the release arrives here.
                    Engine::Input::PumpEvents();
                    RunFrames(1, dt);
                    RunFrames(1, dt);
                    EXPECT_NE(ui->hasOpenOverlay(), wasOpen);
                    if (ui->hasOpenOverlay()) {
                        EXPECT_EQ(ui->openOverlayTab(), UIManager::GameplayTab::Guns);
                    }
                    RunFrames(20);  // the tab springs back to its size
                }
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST_F(GamePlayHudTest, FitsTheScreensItIsLaidOutFor) {
    PastTheTutorial();
    // Two-digit levels and long amounts, as a player soon has them.
    root->CurrencyManager()->Add(CurrencyType::Money, 1e12);
    // The spending comes before the large balances are added below, so the upgrades cannot shorten
    // those amounts. What is left of the first 1e12 is too small beside 262.43e15 to change its
    // length.
    for (int i = 0; i < 34; ++i)
        for (StatType stat : {StatType::Power, StatType::Speed, StatType::Money}) root->StatManager()->TryUpgrade(stat);
    // Balances as long as they get in play: three digits, two decimals and a suffix ("262.43a").
    root->CurrencyManager()->Add(CurrencyType::Money, 262.43e15);
    root->CurrencyManager()->Add(CurrencyType::Diamond, 888.88e3);
    root->CurrencyManager()->Add(CurrencyType::Orange, 999.99e6);
    const char* dir = std::getenv("QUILLFEN_UI_SHOTS");
    // An unset or an empty variable both fall back to the test's own data folder; the pointer is
    // tested first because getenv returns null when the variable is unset.
    const std::filesystem::path out = dir && *dir ? std::filesystem::path(dir) : dataDir();
    const struct {
        int w, h;
    } sizes[] = {{1080, 1920}, {720, 1280}, {1080, 2400}, {1440, 3120}};
    for (const auto& s : sizes) {
        Engine::Screen::SetResolution(s.w, s.h);
        RunFrames(2);
        // Every row and nav button lies inside the screen, and the rows do not overlap each other.
        Engine::Canvas::ForceUpdateCanvases();
        // Starts below zero so that a first row flush with the left edge passes. Later rows must
        // begin strictly right of the previous one's end, which relies on statCards being listed
        // from left to right.
        float lastRight = -1.f;
        for (const auto& row : ui->statCards()) {
            const auto c = RectOf(row.UpgradeButton)->GetWorldCorners();
            EXPECT_GE(c[0].x, 0.f);
            EXPECT_LE(c[2].x, static_cast<float>(s.w));
            EXPECT_GT(c[0].x, lastRight);
            lastRight = c[2].x;
        }
        for (const auto& [tab, button] : ui->navButtons()) {
            const auto c = static_cast<RectTransform*>(button->transform())->GetWorldCorners();
            // Half a pixel of slack for buttons that touch the screen edge, where scaling can land
            // a corner slightly outside.
            EXPECT_GE(c[0].x, -0.5f) << s.w;
            EXPECT_LE(c[2].x, s.w + 0.5f) << s.w;
            EXPECT_GE(c[0].y, -0.5f);
        }
        // Their texts show whole, not cut short by an ellipsis.
        RunFrames(20);
        for (const auto& row : ui->statCards())
            for (Engine::Text* t : {row.TitleText.get(), row.ValueText.get(), row.CostText.get()}) {
                ASSERT_NE(t, nullptr);
                EXPECT_EQ(t->GetParsedText(), t->text()) << s.w << "x" << s.h;
            }
        // Checked first, because the loop below would pass without testing anything if the list
        // were empty.
        ASSERT_EQ(ui->currencyTexts().size(), 3u);
        for (const auto& [type, text] : ui->currencyTexts()) {
            ASSERT_TRUE(text);
            EXPECT_EQ(text->GetParsedText(), text->text()) << s.w << "x" << s.h;
        }
        const std::string name = "hud-" + std::to_string(s.w) + "x" + std::to_string(s.h) + ".png";
        ASSERT_TRUE(Engine::Renderer::SaveOffscreenScreenshot((out / name).string(), s.w, s.h)) << name;
    }
}

// A locked tab's message stands over the open battlefield above the upgrade rows, not over their
// costs, at every size the HUD is laid out for.
TEST_F(GamePlayHudTest, LockedMessagesLeaveTheUpgradeRowsInView) {
    PastTheTutorial();
    const char* dir = std::getenv("QUILLFEN_UI_SHOTS");
    const std::filesystem::path out = dir && *dir ? std::filesystem::path(dir) : dataDir();
    // Unchecked cast: pass only transforms of UI objects.
    const auto box = [](Engine::Transform* t) {
        const auto c = static_cast<RectTransform*>(t)->GetWorldCorners();
        return Engine::Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
    };
    // The comparisons are strict, so boxes that merely share an edge do not overlap: spans 0 to 10
    // and 10 to 20 fail the test 10 < 10.
    const auto overlap = [](const Engine::Rect& a, const Engine::Rect& b) {
        return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
    };
    for (const auto& [w, h] : {std::pair{720, 1280}, {1080, 1920}, {1080, 2400}, {1440, 3120}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Engine::Screen::SetResolution(w, h);
        RunFrames(2);
        for (GameObject* message : {ui->coreLockedMessage(), ui->droneLockedMessage(), ui->rebirthLockedMessage()}) {
            ASSERT_NE(message, nullptr);
            // Shown directly, without a tab click, and while the previous message may still be up;
            // the checks after the loop depend on that.
            ui->ShowLockedMessage(message);
            RunFrames(1);
            Engine::Canvas::ForceUpdateCanvases();
            const Engine::Rect shown = box(message->transform());
            EXPECT_GE(shown.xMin(), 0.f) << message->name();
            EXPECT_LE(shown.xMax(), static_cast<float>(w)) << message->name();
            for (const auto& row : ui->statCards())
                EXPECT_FALSE(overlap(shown, box(row.UpgradeButton->transform())))
                    << message->name() << " over " << row.UpgradeButton->gameObject()->name();
        }
        // They share that place: only the newest shows.
        EXPECT_FALSE(ui->coreLockedMessage()->activeSelf());
        // The rebirth message was shown last in the loop above, so it alone may still be active.
        EXPECT_FALSE(ui->droneLockedMessage()->activeSelf());
        EXPECT_TRUE(ui->rebirthLockedMessage()->activeSelf());
        const std::string name = "hud-locked-" + std::to_string(w) + "x" + std::to_string(h) + ".png";
        ASSERT_TRUE(Engine::Renderer::SaveOffscreenScreenshot((out / name).string(), w, h)) << name;
        RunSeconds(2.1);
    }
}

TEST_F(GamePlayHudTest, ScreensOfTheOverlays) {
    PastTheTutorial();
    const char* dir = std::getenv("QUILLFEN_UI_SHOTS");
    const std::filesystem::path out = dir && *dir ? std::filesystem::path(dir) : dataDir();
    // An ASSERT inside a lambda returns only from the lambda: a screenshot that cannot be written
    // fails the test, but the remaining ones are still taken.
    auto shot = [&](const std::string& name) {
        RunFrames(30);  // past a repaint and the fill animations
        ASSERT_TRUE(Engine::Renderer::SaveOffscreenScreenshot((out / name).string(), 1080, 1920)) << name;
    };
    root->CurrencyManager()->Add(CurrencyType::Money, 40);  // Power, Speed and Gold not quite affordable
    // Ten minutes ahead, so the Power boost is still running in the screenshots that follow.
    UIManager::SetBoostExpiryUtcSeconds(StatType::Power, UIManager::UtcNowSeconds() + 600);
    ui->ShowBanner("REBIRTH", {0.55f, 0.25f, 0.95f, 1.f});
    ui->ShowLockedMessage(ui->coreLockedMessage());
    shot("hud-lock-message.png");
    ui->OpenOverlay(UIManager::GameplayTab::Skins);
    shot("hud-overlay-skins.png");
    ui->CloseOverlay();
    ui->OpenSettingsPanel();
    shot("hud-settings.png");
    ui->CloseSettingsPanel();

    TestSupport::TempFolder cloud("quillfen-cloud");
    auto service = std::make_shared<Platform::GamesServiceSimulator>(
        Platform::GamesServiceSimulator::Options{cloud.path(), "g-me", "Ann"});
    // Made current before the leaderboard is opened, so that the panel draws its rows from the
    // simulator.
    Platform::GamesService::SetCurrent(service);
    const std::string board = Quillfen::Managers::GooglePlayGamesLeaderboardManager::HighestStageLeaderboardId();
    // Awkward names on purpose: one carries markup and one is too long for its row.
    const char* names[] = {"Zed", "<b>Bold</b> Player", "A name far too long to fit in the row of this panel", "Mia"};
    for (int i = 0; i < 4; ++i) {
        service->AddPlayer("p" + std::to_string(i), names[i]);
        // Gives 4003, 3303, 2603 and 1903, so the order is fixed; the score of 152 put in for g-me
        // below ranks under all four.
        service->PutScore(board, "p" + std::to_string(i), 4000 - i * 700 + 3, "stage-level-v1");
    }
    service->PutScore(board, "g-me", 152, "stage-level-v1");
    // Invokes the handler directly, so this step does not depend on where the button lies.
    ui->leaderboardButton->onClick.Invoke();
    RunFrames(20);
    shot("hud-leaderboard.png");
    auto* close = UIManager::FindChildByName(ui->leaderboardPanel.get(), "Leaderboard Close Button");
    Click(ScreenCentre(static_cast<RectTransform*>(close->transform())));
    EXPECT_FALSE(ui->leaderboardPanel->activeSelf());
    // The current service is global; clearing it keeps later tests from finding a simulator whose
    // folder is gone.
    Platform::GamesService::SetCurrent(nullptr);
}

}  // namespace
}  // namespace UIShellTest
