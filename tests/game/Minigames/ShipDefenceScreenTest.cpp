/*
 * Plays the ship defence minigame through its real buttons and checks what the player sees, earns
 * and has stored afterwards. Most tests follow one path: open the start panel, press the challenge
 * button, drive the fight with PlayWave, then leave by the exit, a result panel or a rewarded ad.
 * Values read before the session are compared with those after it, because the main battle, the
 * stage and the screen have to come back as they were. The last test only writes screenshots and
 * skips itself unless a folder is given.
 */
#include <cstdlib>
#include <filesystem>

#include "game/Data/MineDefenceState.h"
#include "game/Managers/DailyLoginRewardManager.h"
#include "game/Utils/BigNumber.h"
#include "game/Minigames/MinigameScreenFixture.h"

namespace MinigameTest {
namespace {

class ShipDefenceScreenTest : public MinigameScreenFixture {
protected:
    // Opens the start panel and starts the challenge with the mouse.
    void Start() {
        Click("defendship");
        // A fatal assertion returns from this helper alone, so the calling test carries on after a
        // failure here; the first failure in the log is the one to read.
        ASSERT_TRUE(Shown("DefendMiniGameStartpanel"));
        Click("Challengebtn");
        ASSERT_TRUE(ui->mineDefence().sessionActive);
        ASSERT_TRUE(Mine().IsRunning());
    }
    // What the main screen shows, to compare before and after a session.
    std::vector<std::pair<std::string, bool>> MainScreen() const {
        // Names are kept beside their flags, so comparing two snapshots with EXPECT_EQ points at
        // the element that differs.
        std::vector<std::pair<std::string, bool>> out;
        for (const char* name : {"Top Bar", "Bottom Nav", "Battle Strip", "Upgrade Rows", "Minigame Buttons",
                                 "SecondMinigamePanel", "Secondminigameenv", "Secondminigamebg", "SettingPanel",
                                 "Guns", "exitbuttonFordefendmode", "Play Minigame Joystick"})
            out.emplace_back(name, Shown(name));
        return out;
    }
};

TEST_F(ShipDefenceScreenTest, AWonRunPaysTheStageTriplesItByAdAndReturnsToTheMainBattle) {
    Battle().StartBattle();
    // Taken once the battle runs and before the panel opens, so the comparison at the end is
    // against the plain main screen.
    const auto before = MainScreen();
    const int stage = root->StageManager()->StageNumber(), level = root->StageManager()->Level();
    const double diamonds = Balance(CurrencyType::Diamond), money = Balance(CurrencyType::Money);

    Click("defendship");
    EXPECT_EQ(ui->mineDefence().previewStageText->text(), "STAGE 1");
    EXPECT_EQ(ui->mineDefence().previewRewardText->text(), "40");
    Click("Challengebtn");
    ASSERT_TRUE(Mine().IsRunning());
    EXPECT_FALSE(Battle().IsRunning());
    EXPECT_TRUE(Shown("SecondMinigamePanel") && Shown("Secondminigameenv") && Shown("exitbuttonFordefendmode"));
    EXPECT_FALSE(Shown("Bottom Nav") || Shown("Battle Strip") || Shown("Minigame Buttons"));
    EXPECT_TRUE(Shown("Upgrade Rows"));  // upgrades stay on hand during the fight
    // Kills pay and the rows cost money: the money balance shows, the rest of the top bar does not.
    EXPECT_TRUE(Shown("Money Balance"));
    EXPECT_FALSE(Shown("Diamond Balance") || Shown("Plasma Balance") || Shown("setting"));
    EXPECT_TRUE(view->MineDefenceCombatActive());
    EXPECT_FLOAT_EQ(view->MineDefenceCharacterSizeMultiplier(), 0.8f);

    // Runs meant to be won pass 1e9 as the second argument and runs meant to be lost pass 0. The
    // lambda stops the wave early; the assertion after it catches a wave that used up its time
    // with the run still going.
    PlayWave(30, 1e9, [&] { return !Mine().IsRunning(); });
    ASSERT_FALSE(Mine().IsRunning());
    ASSERT_TRUE(Shown("DefendMinigamePanelComplete"));
    EXPECT_FALSE(Shown("exitbuttonFordefendmode"));
    EXPECT_EQ(ui->mineDefence().baseRewardText->text(), "40");
    EXPECT_EQ(ui->mineDefence().tripleRewardText->text(), "120");
    // Behind the panel: the stage just won, and no saucer left on screen.
    RunFrames(2);
    EXPECT_EQ(ui->mineDefence().stageText->text(), "Stage 1");
    EXPECT_FALSE(Shown("Secondminigameenv/enemy1"));
    // The base reward is paid as soon as the run is won, before any button on the panel is
    // pressed.
    EXPECT_DOUBLE_EQ(Balance(CurrencyType::Diamond), diamonds + 40);
    // The 40 here counts kills, not diamonds: 40 kills at about 14.97 each add roughly 598.71
    // money. The sum builds up in floating point, hence the small tolerance.
    EXPECT_NEAR(Balance(CurrencyType::Money), money + 40 * 14.967663702506064, 1e-6);
    auto stored = Stored();
    EXPECT_EQ(stored.MineDefence->CurrentStage, 2);
    EXPECT_EQ(stored.MineDefence->HighestClearedStage, 1);
    EXPECT_DOUBLE_EQ(stored.Currencies->Diamond, diamonds + 40);

    // The ad has to be loaded before the click, as a press with none loaded leaves
    // rewardedAdPending false.
    LoadRewarded();
    Click("rewardbutton");
    ASSERT_TRUE(network->IsShowing());
    EXPECT_TRUE(ui->mineDefence().rewardedAdPending);
    EXPECT_FALSE(ui->mineDefence().completeReturnButton->interactable());
    network->EarnReward();
    Pump();
    EXPECT_TRUE(ui->mineDefence().sessionActive);  // the bonus waits for the ad to close
    network->Close();
    Pump();
    // Tripling covers the whole reward, not an extra on top: 40 was paid at the win, so the ad
    // adds 80 to reach 120.
    EXPECT_DOUBLE_EQ(Balance(CurrencyType::Diamond), diamonds + 120);
    EXPECT_DOUBLE_EQ(Stored().Currencies->Diamond, diamonds + 120);
    EXPECT_FALSE(ui->mineDefence().sessionActive);

    EXPECT_EQ(MainScreen(), before);
    EXPECT_EQ(root->StageManager()->StageNumber(), stage);
    EXPECT_EQ(root->StageManager()->Level(), level);
    EXPECT_TRUE(Battle().IsRunning());
    EXPECT_TRUE(Battle().AutoRun());
    EXPECT_FALSE(view->mineDefencePresentationActive);
    EXPECT_FLOAT_EQ(view->MineDefenceCharacterSizeMultiplier(), 1.f);
    EXPECT_TRUE(Runtime()->Saucers().empty());
}

TEST_F(ShipDefenceScreenTest, ALostRunPlaysTheShipsDestructionThenTheFailurePanelAndPaysNoStage) {
    Mine().enemyAttackDamage = 100;  // the first bolt destroys the ship
    const auto before = MainScreen();
    const double diamonds = Balance(CurrencyType::Diamond);
    Start();
    PlayWave(30, 0, [&] { return !Mine().IsRunning(); });
    ASSERT_FALSE(Mine().IsRunning());
    EXPECT_FALSE(Mine().LastResult()->Passed);
    EXPECT_TRUE(Runtime()->DestructionPlaying());
    EXPECT_FALSE(Shown("DefendMinigamePanelFailed"));  // only after the explosion
    // 240 frames are four seconds at 60 frames a second, enough for the explosion to end and the
    // panel to follow.
    RunFrames(4 * 60);
    EXPECT_FALSE(Runtime()->DestructionPlaying());
    ASSERT_TRUE(Shown("DefendMinigamePanelFailed"));
    EXPECT_FALSE(Shown("DefendMinigamePanelComplete"));
    EXPECT_DOUBLE_EQ(Balance(CurrencyType::Diamond), diamonds);

    Click("gotomaingameplay");
    EXPECT_FALSE(ui->mineDefence().sessionActive);
    EXPECT_EQ(MainScreen(), before);
    auto stored = Stored();
    // A lost run leaves progress where it began, at stage 1 with none cleared, while a win moves
    // these to 2 and 1.
    EXPECT_EQ(stored.MineDefence->CurrentStage, 1);
    EXPECT_EQ(stored.MineDefence->HighestClearedStage, 0);
    EXPECT_TRUE(Battle().IsRunning());  // it was on auto-run
}

// A later stage's ship and backdrop stay behind the result panel and give way to the scene's own
// art on the way back.
TEST_F(ShipDefenceScreenTest, TheStagesArtStaysBehindTheResultPanelUntilTheWayBack) {
    Quillfen::Data::MineDefenceState later;
    later.CurrentStage = 12;
    later.HighestClearedStage = 11;
    Mine().LoadState(&later);
    Mine().enemyAttackDamage = 100;  // the first bolt destroys the ship
    auto* backdrop = Find("Secondminigameenv")->GetComponent<Engine::Image>();
    // Read before Start, which swaps the sprite for the stage's own.
    const auto authored = backdrop->sprite;
    Start();
    const auto stageArt = backdrop->sprite;
    // Without this difference both sprite checks further down would pass even if the art never
    // changed.
    ASSERT_NE(stageArt, authored);
    PlayWave(30, 0, [&] { return !Mine().IsRunning(); });
    RunFrames(4 * 60);
    ASSERT_TRUE(Shown("DefendMinigamePanelFailed"));
    EXPECT_EQ(backdrop->sprite, stageArt);
    Click("gotomaingameplay");
    EXPECT_FALSE(ui->mineDefence().sessionActive);
    EXPECT_EQ(backdrop->sprite, authored);
}

TEST_F(ShipDefenceScreenTest, LeavingDuringTheFightKeepsTheKillMoneyAndRestoresAStoppedBattleStopped) {
    // With auto-run off and the battle stopped, a return that simply started the battle would be
    // caught by the last two checks. The won run covers the opposite case.
    Battle().SetAutoRun(false);
    Battle().StopBattle();
    const double money = Balance(CurrencyType::Money);
    Start();
    PlayWave(5, 1e9, [&] { return Mine().EnemiesDestroyed() >= 3; });
    // Read back after the wave because several saucers can fall in the same step; the payout is
    // worked out from the real count. Three kills would give about 44.90.
    const int killed = Mine().EnemiesDestroyed();
    ASSERT_GE(killed, 3);
    Click("exitbuttonFordefendmode");
    EXPECT_FALSE(ui->mineDefence().sessionActive);
    EXPECT_FALSE(Mine().IsRunning());
    EXPECT_NEAR(Stored().Currencies->Money, money + killed * 14.967663702506064, 1e-6);
    EXPECT_EQ(Stored().MineDefence->CurrentStage, 1);
    EXPECT_FALSE(Battle().IsRunning());
    EXPECT_FALSE(Battle().AutoRun());
}

TEST_F(ShipDefenceScreenTest, TheEntryIsClosedDuringTheTutorialAnOverlayOrASession) {
    ui->SetTutorialStep(1);
    RunFrames(30);
    EXPECT_FALSE(Shown("defendship"));  // the tutorial keeps the minigames out of sight
    EXPECT_FALSE(Shown("Playbtn"));
    // The button is hidden at this point, so the method is called directly to show that it refuses
    // by itself. The overlay case below does the same.
    ui->OpenMineDefenceStartPanel();
    EXPECT_FALSE(Shown("DefendMiniGameStartpanel"));
    ui->SetTutorialStep(Quillfen::UI::UIManager::TutorialComplete);
    RunFrames(30);
    EXPECT_TRUE(Shown("defendship"));
    ui->OpenOverlay(Quillfen::UI::UIManager::GameplayTab::Skins);
    ui->OpenMineDefenceStartPanel();
    EXPECT_FALSE(Shown("DefendMiniGameStartpanel"));
    ui->CloseOverlay();
    Start();
    // Held from before the second call, so a restart that replaced the run would show up as a
    // different result.
    const auto run = Mine().LastResult();
    ui->StartMineDefenceChallenge();  // a second press changes nothing
    EXPECT_EQ(Mine().LastResult(), run);
}

TEST_F(ShipDefenceScreenTest, AnAdClosedWithoutTheRewardGrantsNothingAndFreesTheButtons) {
    Start();
    PlayWave(30, 1e9, [&] { return !Mine().IsRunning(); });
    ASSERT_TRUE(Shown("DefendMinigamePanelComplete"));
    // Read after the win, so the base reward is already included and any rise from here on could
    // only be the ad bonus.
    const double diamonds = Balance(CurrencyType::Diamond);
    Click("rewardbutton");  // no ad loaded yet: refused with the warning
    EXPECT_FALSE(ui->mineDefence().rewardedAdPending);
    LoadRewarded();
    Click("rewardbutton");
    ASSERT_TRUE(ui->mineDefence().rewardedAdPending);
    // Closed with no EarnReward before it, which is how a player skipping the ad looks to the
    // game.
    network->Close();
    Pump();
    EXPECT_FALSE(ui->mineDefence().rewardedAdPending);
    EXPECT_TRUE(ui->mineDefence().rewardedButton->interactable());
    EXPECT_DOUBLE_EQ(Balance(CurrencyType::Diamond), diamonds);
    // An ad without a reward leaves the session open, so the player still has to go back by the
    // panel's button; an earned one ends the session by itself.
    EXPECT_TRUE(ui->mineDefence().sessionActive);
    Click("Gotomaingameplaypanel");
    EXPECT_FALSE(ui->mineDefence().sessionActive);
    EXPECT_DOUBLE_EQ(Balance(CurrencyType::Diamond), diamonds);
}

// At every phone size the saucers park on screen, whole, and their money shows whole; the balance
// counts the kills.
TEST_F(ShipDefenceScreenTest, SaucersParkOnScreenWithTheirMoneyAndTheBalanceCountsIt) {
    Engine::Renderer::Close();
    root->DailyLoginRewardManager()->Claim(1);
    // Two sizes share the 9:16 shape at different scales; the other two are taller, at 9:20 and
    // 6:13.
    const struct {
        int w, h;
    } sizes[] = {{720, 1280}, {1080, 1920}, {1080, 2400}, {1440, 3120}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        Engine::Screen::SetResolution(s.w, s.h);
        RunFrames(2);
        Start();
        Mine().enemySpawnInterval = 0.2;
        const Engine::Rect screen(0, 0, static_cast<float>(s.w), static_cast<float>(s.h));
        // One pixel of slack on each side absorbs rounding: at 720 wide, x may run from -1 to 721.
        const auto inside = [&](const Engine::Rect& r) {
            return r.xMin() >= -1 && r.yMin() >= -1 && r.xMax() <= screen.xMax() + 1 && r.yMax() <= screen.yMax() + 1;
        };
        int parked = 0, popups = 0;
        // At most 720 frames of a sixtieth of a second, so twelve seconds, and fewer if the run
        // ends first.
        for (int frame = 0; frame < 60 * 12 && Mine().IsRunning(); ++frame) {
            PlayWave(1.0 / 60.0, 0);
            for (const auto& saucer : Runtime()->Saucers()) {
                // Saucers more than one unit from their destination are still flying in and may be
                // partly off screen, so they are not measured.
                if ((saucer->Position - saucer->Destination).sqrMagnitude() > 1 || !saucer->Image) continue;
                ++parked;
                const auto c = saucer->Image->rectTransform()->GetWorldCorners();
                EXPECT_TRUE(inside(Engine::Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y)))
                    << "saucer " << saucer->Id << " at " << c[0].x << ".." << c[2].x;
            }
            for (const auto& popup : view->effects.popups) {
                ++popups;
                const Engine::Vector3 at = popup.Rect->position();
                // HalfExtent is in the popup's own units and is scaled to the screen: a half width
                // of 50 at scale 0.5 reaches 25 to each side.
                const Engine::Vector2 half = popup.HalfExtent * popup.Rect->lossyScale().x;
                EXPECT_TRUE(inside(Engine::Rect::MinMaxRect(at.x - half.x, at.y - half.y, at.x + half.x, at.y + half.y)))
                    << "popup at " << at.x << "," << at.y;
            }
            // Stops at the first bad frame, or the same fault would be reported again for hundreds
            // of frames.
            if (::testing::Test::HasFailure()) break;
        }
        // The position checks sit inside loops that may have nothing to visit; these counts prove
        // that something was measured.
        EXPECT_GT(parked, 0);
        EXPECT_GT(popups, 0) << "the squad's kills showed their money";
        ASSERT_TRUE(Shown("Money Balance"));
        if (Shown("exitbuttonFordefendmode")) {
            const auto a = static_cast<RectTransform*>(Find("Money Balance")->transform())->GetWorldCorners();
            const auto b = static_cast<RectTransform*>(Find("exitbuttonFordefendmode")->transform())->GetWorldCorners();
            EXPECT_FALSE(Engine::Rect::MinMaxRect(a[0].x, a[0].y, a[2].x, a[2].y)
                             .Overlaps(Engine::Rect::MinMaxRect(b[0].x, b[0].y, b[2].x, b[2].y)))
                << "the exit covers the balance";
        }
        const auto* text = Find("Money Balance/Money Text")->GetComponent<Engine::Text>();
        // Gives the balance text some frames to catch up with the last kills before it is
        // compared.
        RunFrames(20);
        EXPECT_EQ(text->text(), Quillfen::Utils::BigNumber::Format(Balance(CurrencyType::Money)));
        // The run may be going, won or lost by now. Each ending has its own way out, and all are
        // tried because the next size can only start from a closed session.
        if (Mine().IsRunning()) Click("exitbuttonFordefendmode");
        RunFrames(4 * 60);  // a lost run's explosion plays before its panel
        for (const char* way : {"Gotomaingameplaypanel", "gotomaingameplay"})
            if (Shown(way)) Click(way);
        RunFrames(2);
        ASSERT_FALSE(ui->mineDefence().sessionActive);
    }
}

// Writes a run in progress and the result panels to PNG for a look by eye (QUILLFEN_SHOTS=dir).
TEST_F(ShipDefenceScreenTest, RendersTheScreenAtPhoneSizes) {
    const char* dir = std::getenv("QUILLFEN_SHOTS");
    if (!dir) GTEST_SKIP() << "set QUILLFEN_SHOTS to a folder to write the screenshots";
    const std::filesystem::path out(dir);
    ASSERT_TRUE(Engine::Renderer::Open(Engine::RenderBackend::Offscreen, 1080, 1920));
    RunFrames(2);
    ASSERT_TRUE(Engine::Renderer::SaveScreenshot((out / "defence-main-screen.png").string()));
    Click("defendship");
    ASSERT_TRUE(Engine::Renderer::SaveScreenshot((out / "defence-start-panel.png").string()));
    Click("Challengebtn");
    Mine().enemySpawnInterval = 0.6;
    PlayWave(9, 0);
    ASSERT_TRUE(Engine::Renderer::SaveScreenshot((out / "defence-run.png").string()));
    PlayWave(60, 1e9, [&] { return !Mine().IsRunning(); });
    RunFrames(2);
    ASSERT_TRUE(Engine::Renderer::SaveScreenshot((out / "defence-complete.png").string()));
    Click("Gotomaingameplaypanel");
    Mine().enemyAttackDamage = 100;
    Click("defendship");
    Click("Challengebtn");
    PlayWave(30, 0, [&] { return !Mine().IsRunning(); });
    // Ten frames in, the explosion is still playing; the 240 frames after the shot bring up the
    // failure panel.
    RunFrames(10);
    ASSERT_TRUE(Engine::Renderer::SaveScreenshot((out / "defence-destruction.png").string()));
    RunFrames(4 * 60);
    ASSERT_TRUE(Engine::Renderer::SaveScreenshot((out / "defence-failed.png").string()));
    // The offscreen renderer is opened at a fixed size, so it is closed and opened again around
    // the change of resolution. The failure panel stays up meanwhile and is dismissed afterwards.
    Engine::Renderer::Close();
    Engine::Screen::SetResolution(720, 1280);
    ASSERT_TRUE(Engine::Renderer::Open(Engine::RenderBackend::Offscreen, 720, 1280));
    Click("gotomaingameplay");
    // Lowered from 100, at which the first bolt ends the run, because this last picture is of a
    // fight in progress.
    Mine().enemyAttackDamage = 5;
    Click("defendship");
    Click("Challengebtn");
    PlayWave(9, 0);
    ASSERT_TRUE(Engine::Renderer::SaveScreenshot((out / "defence-run-720.png").string()));
}

}  // namespace
}  // namespace MinigameTest
