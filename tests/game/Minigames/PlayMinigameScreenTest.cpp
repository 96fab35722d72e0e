/*
 * Plays the arena minigame on the full gameplay screen, from the button on the HUD to the result
 * panel and back to the main battle. The helpers prepare a run by setting the squad's stats or the
 * time limit, start it with clicks and advance frames until a result shows. Strong stats make a
 * win quick, while a high stage or a short limit brings a loss. The tests then compare the
 * controller, the battle view, the HUD and the stored save, which must agree at each stage. The
 * last test writes pictures and is skipped unless a folder is set.
 */
#include <cstdlib>
#include <filesystem>

#include "engine/Render/Renderer.h"
#include "engine/UI/RectMask2D.h"
#include "game/Data/PlayMinigameState.h"
#include "game/Data/StatUpgradeState.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/StatManager.h"
#include "game/Minigames/MinigameScreenFixture.h"

namespace MinigameTest {
namespace {

class PlayMinigameScreenTest : public MinigameScreenFixture {
protected:
    void SetStats(int power, int speed) {
        Quillfen::Data::StatUpgradeState s;
        // The state starts from its defaults, and loading it replaces the squad's levels, so the
        // stats not set here go back to those defaults.
        s.PowerLevel = power;
        s.SpeedLevel = speed;
        root->StatManager()->LoadState(&s);
    }
    // The arena's time limit, through the tuning record its controller reads.
    void SetTimeLimit(double seconds) {
        // The config is copied so that the root's own record keeps its limit. The controller is
        // initialized again with the same managers and the copy, which must happen before the run
        // that should use it.
        auto config = std::make_shared<Quillfen::Data::GameConfig>(*root->Config());
        config->TIME_LIMIT_MINI = seconds;
        Play().Initialize(config, root->CurrencyManager(), root->StatManager());
    }
    // The last click is not followed by a check that the run began, because the test for failed
    // starts goes through here too. Callers check that themselves.
    void Start() {
        Click("Playbtn");
        ASSERT_TRUE(Shown("MinigamePlayPanel"));
        Click("MinigamePlayPanel/Challengebtn");
    }
    // Returns when a result shows or when the time is used up, without telling which, so callers
    // check for the panel they expect.
    void PlayUntilResult(double seconds) {
        for (double t = 0; t < seconds && !ui->playMinigame().resultVisible; t += 1.0 / 60.0) RunFrames(1);
    }
    // Records which main screen and arena parts are visible, as name and flag pairs. Comparing a
    // list from before the run with one from after it finds a part left hidden or left showing,
    // and a mismatch prints its name.
    std::vector<std::pair<std::string, bool>> MainScreen() const {
        std::vector<std::pair<std::string, bool>> out;
        for (const char* name : {"Top Bar", "Diamond Balance", "Bottom Nav", "Battle Strip", "Upgrade Rows",
                                 "Minigame Buttons", "playEnvbg", "minigameplaybg", "PlayminigameEnimiesprogressbar",
                                 "timerforplayminigame", "exitbuttonForPlayMode", "Play Minigame Joystick",
                                 "Play Minigame Hint"})
            out.emplace_back(name, Shown(name));
        return out;
    }
};

TEST_F(PlayMinigameScreenTest, AWonArenaPaysThirtyQuadruplesByAdAndReturnsToTheMainBattle) {
    SetStats(60, 40);  // every enemy falls to one hit
    Battle().StartBattle();
    // Taken while the main battle runs and before the arena opens, so it is the picture the screen
    // must return to at the end.
    const auto before = MainScreen();
    const double diamonds = Balance(CurrencyType::Diamond), money = Balance(CurrencyType::Money);
    Start();
    ASSERT_TRUE(ui->playMinigame().sessionActive);
    ASSERT_TRUE(Play().IsRunning());
    EXPECT_FALSE(Battle().IsRunning());
    EXPECT_EQ(view->InstantiatedTreeVisualCount(), 25);
    EXPECT_TRUE(view->playMinigamePlaybackActive);
    EXPECT_TRUE(Shown("playEnvbg") && Shown("PlayminigameEnimiesprogressbar") && Shown("timerforplayminigame"));
    EXPECT_TRUE(Shown("Top Bar") && Shown("Money Balance"));
    EXPECT_FALSE(Shown("Diamond Balance") || Shown("Bottom Nav") || Shown("Minigame Buttons"));
    // The arena fills the screen: the battle view's clip to the main battle's band is off meanwhile.
    auto* clip = view->visualRoot->gameObject()->GetComponent<Engine::RectMask2D>();
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->enabled());

    PlayUntilResult(60);
    ASSERT_TRUE(Shown("MinigamePlayPanelComplete"));
    EXPECT_TRUE(Play().LastResult()->Passed);
    EXPECT_FALSE(view->playMinigamePlaybackActive);
    EXPECT_FLOAT_EQ(ui->playMinigame().enemyProgressFill->fillAmount, 1.f);
    EXPECT_DOUBLE_EQ(Balance(CurrencyType::Diamond), diamonds + 30);
    EXPECT_GT(Balance(CurrencyType::Money), money);  // every kill pays
    // The save is read while the result panel is still open: the win, the new stage and the money
    // from kills are stored without waiting for the player to leave.
    auto stored = Stored();
    EXPECT_EQ(stored.Play->CurrentStage, 2);
    EXPECT_EQ(stored.Play->HighestClearedStage, 1);
    EXPECT_DOUBLE_EQ(stored.Currencies->Money, Balance(CurrencyType::Money));

    // The ad has to be loaded before the click, or the button would have nothing to show.
    LoadRewarded();
    Click("MinigamePlayPanelComplete/rewardbutton");
    ASSERT_TRUE(network->IsShowing());
    // The button is off while the ad is up, which keeps a second tap from asking for the reward
    // twice.
    EXPECT_FALSE(ui->playMinigame().rewardedButton->interactable());
    network->EarnReward();
    network->Close();
    Pump();
    // The win paid 30 and the ad adds 90, four times the base reward in total. The same total must
    // be in the save.
    EXPECT_DOUBLE_EQ(Balance(CurrencyType::Diamond), diamonds + 120);
    EXPECT_DOUBLE_EQ(Stored().Currencies->Diamond, diamonds + 120);
    EXPECT_FALSE(ui->playMinigame().sessionActive);
    EXPECT_EQ(MainScreen(), before);
    EXPECT_TRUE(Battle().IsRunning());
    EXPECT_FALSE(view->playMinigamePlaybackActive);
    EXPECT_TRUE(clip->enabled());
}

TEST_F(PlayMinigameScreenTest, ALimitAboveSixtySecondsIsPlayedOutInFullThenTheRunFails) {
    SetTimeLimit(75);
    Quillfen::Data::PlayMinigameState hard;
    hard.CurrentStage = hard.HighestClearedStage = 20;  // tough enough to outlast a minute
    Play().LoadState(&hard);
    Start();
    ASSERT_TRUE(Play().IsRunning());
    // The seconds left beside the timer bar, and the steering hint that fades after a few seconds.
    EXPECT_EQ(ui->playMinigame().timerText->text(), "75s");
    ASSERT_TRUE(Shown("Play Minigame Hint"));
    EXPECT_FLOAT_EQ(ui->playMinigame().hintText->color().a, 1.f);
    // 62 seconds at 60 frames each: past a minute but short of the limit, so 75 minus 62 leaves
    // the 13 seconds shown.
    RunFrames(62 * 60);
    ASSERT_TRUE(Play().IsRunning());
    EXPECT_EQ(ui->playMinigame().timerText->text(), "13s");
    EXPECT_FLOAT_EQ(ui->playMinigame().hintText->color().a, 0.f);
    // If the squad had already won, the checks on the late part of the run would mean nothing, so
    // the test stops here.
    ASSERT_LT(Play().EnemiesDestroyed(), 25) << "the squad should not clear the arena before the limit";
    EXPECT_TRUE(view->playMinigamePlaybackActive);  // the view's playback runs to the run's own limit
    const int killed = Play().EnemiesDestroyed();
    const int hits = view->minigame.playMinigameHitSequence;
    // Five more seconds bring the run to 67. The hit counter must still climb, which shows that
    // the fight goes on in the view and not just on the timer.
    RunFrames(5 * 60);
    EXPECT_GT(view->minigame.playMinigameHitSequence, hits);
    EXPECT_GT(ui->playMinigame().timerFill->fillAmount, 0.f);
    // About 8 seconds are left at this point, so 20 is ample for the limit to end the run.
    PlayUntilResult(20);
    ASSERT_TRUE(Shown("MinigamePlayPanelFailed"));
    EXPECT_FALSE(Shown("Play Minigame Hint"));
    EXPECT_FALSE(Play().LastResult()->Passed);
    EXPECT_DOUBLE_EQ(Play().LastResult()->Timer, 75);
    EXPECT_GE(Play().EnemiesDestroyed(), killed);
    // The loaded state had stage 20 as cleared, so the current stage is the one after it. The
    // failed run adds nothing to that.
    EXPECT_EQ(Stored().Play->CurrentStage, 21);
    Click("MinigamePlayPanelFailed/gotomaingameplay");
    EXPECT_FALSE(ui->playMinigame().sessionActive);
}

TEST_F(PlayMinigameScreenTest, AFailedStartBuildsNothingAndRestoresTheMainBattle) {
    // A run played before leaves its stage behind; a failed start must not build it again.
    Start();
    Click("exitbuttonForPlayMode");
    ASSERT_NE(Play().ActiveStageData(), nullptr);
    Battle().StartBattle();
    const auto before = MainScreen();
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        const char* warning;
    };
    // The order matters: the first case is undone at the end of its round by configuring the
    // combat again, while the arena destroyed in the second cannot be brought back and so comes
    // last. A null warning means the log is not checked for that case.
    const Case cases[] = {
        {"no stage generator", [&] { Play().ConfigureCombat(root->GunManager(), root->FishManager(), nullptr); }, nullptr},
        {"no arena", [&] { Engine::Object::DestroyImmediate(Find("playEnvbg")); },
         "Play challenge could not create its enemy visuals. Returning to the main battle."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.breakIt();
        // Messages from earlier starts are dropped, since the warnings must match the expected one
        // exactly.
        logs->Clear();
        Start();
        EXPECT_FALSE(ui->playMinigame().sessionActive);
        EXPECT_FALSE(Play().IsRunning());
        EXPECT_FALSE(view->playMinigamePlaybackActive);
        EXPECT_FALSE(view->minigame.playMinigameMovementArea);
        EXPECT_TRUE(Battle().IsRunning());
        if (c.warning) {
            EXPECT_EQ(logs->Warnings(), std::vector<std::string>{c.warning});
        }
        // The second case destroys playEnvbg itself, so that entry is taken out of both lists and
        // the rest must match the screen from before.
        auto after = MainScreen();
        std::erase_if(after, [](const auto& p) { return p.first == "playEnvbg"; });
        auto expected = before;
        std::erase_if(expected, [](const auto& p) { return p.first == "playEnvbg"; });
        EXPECT_EQ(after, expected);
        Play().ConfigureCombat(root->GunManager(), root->FishManager(), root->StageManager());
    }
}

TEST_F(PlayMinigameScreenTest, AnAdClosedWithoutTheRewardLeavesTheButtonUsable) {
    SetStats(60, 40);
    Start();
    PlayUntilResult(60);
    ASSERT_TRUE(Shown("MinigamePlayPanelComplete"));
    // Read after the win was paid, so the later gain of 90 is the ad's share alone.
    const double diamonds = Balance(CurrencyType::Diamond);
    LoadRewarded();
    Click("MinigamePlayPanelComplete/rewardbutton");
    ASSERT_TRUE(ui->playMinigame().rewardedAdPending);
    // The ad closes without EarnReward, as when a player leaves early: nothing is paid, the
    // pending flag drops and the button works again.
    network->Close();
    Pump();
    EXPECT_FALSE(ui->playMinigame().rewardedAdPending);
    EXPECT_TRUE(ui->playMinigame().rewardedButton->interactable());
    EXPECT_DOUBLE_EQ(Balance(CurrencyType::Diamond), diamonds);
    LoadRewarded();
    Click("MinigamePlayPanelComplete/rewardbutton");  // a second try works
    network->EarnReward();
    network->Close();
    Pump();
    EXPECT_DOUBLE_EQ(Balance(CurrencyType::Diamond), diamonds + 90);
    EXPECT_FALSE(ui->playMinigame().sessionActive);
}

TEST_F(PlayMinigameScreenTest, TheStagePanelStaysShutDuringAShipDefenceSession) {
    Click("defendship");
    Click("DefendMiniGameStartpanel/Challengebtn");
    ASSERT_TRUE(ui->mineDefence().sessionActive);
    // These are called directly and not by clicks, so the refusal has to come from the methods
    // themselves and not from a button that is out of reach.
    ui->OpenPlayMinigamePanel();
    ui->StartPlayMinigameChallenge();
    EXPECT_FALSE(Shown("MinigamePlayPanel"));
    EXPECT_FALSE(ui->playMinigame().sessionActive);
    EXPECT_FALSE(Play().IsRunning());
}

// The upgrade row stays on screen in the arena, but a result panel's dim covers it: drawn darker
// than during the fight, and taking the touches meant for it.
TEST_F(PlayMinigameScreenTest, AResultPanelCoversTheUpgradeRow) {
    const char* buttons[] = {"Upgrade Rows/Power Upgrade Button", "Upgrade Rows/Speed Upgrade Button",
                             "Upgrade Rows/Gold Upgrade Button"};
    // The brightness of a point inside each button, in one offscreen frame.
    const auto probe = [&] {
        std::vector<int> out;
        // The renderer is open just for this one frame, so the long stretches of play between the
        // probes run without drawing.
        EXPECT_TRUE(Engine::Renderer::Open(Engine::RenderBackend::Offscreen, 1080, 1920));
        RunFrames(1);
        for (const char* name : buttons) {
            const auto c = static_cast<RectTransform*>(Find(name)->transform())->GetWorldCorners();
            // The point lies a little inside the button's first corner. The brightness is the sum
            // of the three colour channels, from 0 to 765, and -1 marks a pixel that could not be
            // read.
            const auto px = Engine::Renderer::ReadScreenPixel(static_cast<int>(c[0].x + 30), static_cast<int>(c[0].y + 40));
            out.push_back(px ? px->r + px->g + px->b : -1);
        }
        Engine::Renderer::Close();
        return out;
    };
    SetStats(60, 40);
    root->CurrencyManager()->Add(CurrencyType::Money, 1e30);  // every button affordable, drawn at its brightest
    Start();
    ASSERT_TRUE(Shown("Upgrade Rows"));
    const std::vector<int> fighting = probe();
    PlayUntilResult(60);
    ASSERT_TRUE(Shown("MinigamePlayPanelComplete"));
    root->CurrencyManager()->Add(CurrencyType::Money, 1e30);
    const std::vector<int> covered = probe();
    for (size_t i = 0; i < std::size(buttons); ++i) {
        SCOPED_TRACE(buttons[i]);
        // The button must be clearly bright during the fight, or the comparison with half its
        // value would say little. At 400 while fighting, for example, the covered value must be
        // below 200.
        EXPECT_GT(fighting[i], 150);
        EXPECT_LT(covered[i], fighting[i] / 2);
    }

    const auto before = root->StatManager()->CreateStateSnapshot();
    // There is money enough for each upgrade, so unchanged levels mean that the panel took the
    // clicks.
    for (const char* name : buttons) Click(name);
    const auto after = root->StatManager()->CreateStateSnapshot();
    EXPECT_EQ(after.PowerLevel, before.PowerLevel);
    EXPECT_EQ(after.SpeedLevel, before.SpeedLevel);
    EXPECT_EQ(after.MoneyLevel, before.MoneyLevel);
}

// The squad spreads out in the arena: while the hero walks from target to target and turns, no
// support is drawn over the hero or over the other support.
TEST_F(PlayMinigameScreenTest, TheSupportsAreNeverDrawnOverTheHeroOrEachOther) {
    // Guns in slots 1 and 2 bring the two supports into the arena next to the hero.
    root->GunManager()->EquipGun(1, Quillfen::Data::GunTier::C, Quillfen::Data::GunFiringType::Pierce);
    root->GunManager()->EquipGun(2, Quillfen::Data::GunTier::B, Quillfen::Data::GunFiringType::Shotgun);
    Start();
    int shown = 0, turns = 0;
    Engine::Vector2 heading = view->characters.playMinigameMovementDirection;
    for (int frame = 0; frame < 10 * 60; ++frame) {
        RunFrames(1);
        if (!Play().IsRunning()) break;
        const Engine::Vector2 now = view->characters.playMinigameMovementDirection;
        // A negative dot product means that the new direction points more than 90 degrees away
        // from the last one: from (1, 0) to (-1, 0) it is -1. A zero direction gives 0 and is not
        // counted.
        turns += Engine::Vector2::Dot(now, heading) < 0;
        heading = now;
        // The rects cover the opaque part of each picture, so transparent margins may overlap. The
        // hero is in the list each frame, a support only while it is active.
        std::vector<std::pair<std::string, Engine::Rect>> bodies{{"hero", OpaqueRect(view->playerImage.get())}};
        for (auto* support : {view->characters.supportCharacter2Image.get(), view->characters.supportCharacter3Image.get()})
            if (support && support->gameObject()->activeInHierarchy()) {
                bodies.emplace_back(support->gameObject()->name(), OpaqueRect(support));
                ++shown;
            }
        // Starting the inner loop at i + 1 compares each pair once and no body with itself; with
        // both supports shown that makes three pairs.
        for (size_t i = 0; i < bodies.size(); ++i)
            for (size_t j = i + 1; j < bodies.size(); ++j)
                ASSERT_FALSE(bodies[i].second.Overlaps(bodies[j].second))
                    << bodies[i].first << " over " << bodies[j].first << " at frame " << frame;
    }
    // Without a support on screen or a turn, the overlap check would pass without having tested
    // anything.
    EXPECT_GT(shown, 0);
    EXPECT_GT(turns, 0) << "the hero turned round at least once";
}

// Writes an arena run and its result panels to PNG for a look by eye (QUILLFEN_SHOTS=dir).
TEST_F(PlayMinigameScreenTest, RendersTheArenaAtPhoneSizes) {
    const char* dir = std::getenv("QUILLFEN_SHOTS");
    if (!dir) GTEST_SKIP() << "set QUILLFEN_SHOTS to a folder to write the screenshots";
    const std::filesystem::path out(dir);
    ASSERT_TRUE(Engine::Renderer::Open(Engine::RenderBackend::Offscreen, 1080, 1920));
    Click("Playbtn");
    ASSERT_TRUE(Engine::Renderer::SaveScreenshot((out / "arena-start-panel.png").string()));
    Click("MinigamePlayPanel/Challengebtn");
    RunFrames(4 * 60);
    ASSERT_TRUE(Engine::Renderer::SaveScreenshot((out / "arena-run.png").string()));
    // The stats are raised in the middle of the run, after its picture was taken, so that the win
    // comes quickly.
    SetStats(60, 40);
    PlayUntilResult(60);
    RunFrames(2);
    ASSERT_TRUE(Engine::Renderer::SaveScreenshot((out / "arena-complete.png").string()));
    Click("MinigamePlayPanelComplete/Gotomaingameplaypanel");
    // A limit of 3 seconds with the lowest stats makes the next run fail soon, which gives the
    // picture of the failed panel.
    SetTimeLimit(3);
    SetStats(0, 0);
    // The renderer is opened for a fixed size, so it is closed before the resolution changes and
    // opened again at the new one.
    Engine::Renderer::Close();
    Engine::Screen::SetResolution(720, 1280);
    ASSERT_TRUE(Engine::Renderer::Open(Engine::RenderBackend::Offscreen, 720, 1280));
    Click("Playbtn");
    Click("MinigamePlayPanel/Challengebtn");
    // One second into the 3-second limit, so the picture shows a run still going.
    RunFrames(60);
    ASSERT_TRUE(Engine::Renderer::SaveScreenshot((out / "arena-run-720.png").string()));
    PlayUntilResult(10);
    RunFrames(2);
    ASSERT_TRUE(Engine::Renderer::SaveScreenshot((out / "arena-failed-720.png").string()));
}

}  // namespace
}  // namespace MinigameTest
