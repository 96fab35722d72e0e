/*
 * Draws the developer stats console into a recording GUI, then checks the recorded labels and what
 * the buttons do to the live managers. A click is placed on the recorder and acted on when the
 * console next draws, so the tests run at least one frame between a click and the check of its
 * effect. The number and time formats are checked apart, without a world.
 */
#include <gtest/gtest.h>

#if QUILLFEN_DEV_TOOLS

#include <algorithm>

#include "engine/Gui/RecordingGui.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/DevTools/DebugStatsConsole.h"
#include "game/Managers/StatManager.h"
#include "game/Minigames/MinigameFixture.h"

using Engine::RecordingGui;
using Quillfen::Data::CurrencyType;
using Quillfen::Data::StatType;

namespace {

class DebugStatsConsoleTest : public MinigameTest::MinigameFixture {
protected:
    void SetUp() override {
        MinigameFixture::SetUp();
        // The recorder has to be current before the first frame below, which is the one whose
        // window the tests look up.
        Engine::ImmediateGui::SetCurrent(&gui);
        console = Engine::GameObject::Create("Console")->AddComponent<DebugStatsConsole>();
        console->showConsole = true;
        // Stopping the battle gives a known start: the window reads READY until a test presses the
        // start button.
        root->AutoBattleManager()->StopBattle();
        RunFrames(1);
    }
    void TearDown() override {
        // The recorder is a member of this fixture, so the global pointer is cleared before the
        // fixture can be destroyed.
        Engine::ImmediateGui::SetCurrent(nullptr);
        MinigameFixture::TearDown();
    }
    bool HasLabel(const std::string& text) const {
        const auto labels = gui.Labels();
        return std::find(labels.begin(), labels.end(), text) != labels.end();
    }
    RecordingGui gui;
    DebugStatsConsole* console = nullptr;
};

TEST(DebugStatsConsoleFormat, RoundedCurrencyAndTime) {
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(DebugStatsConsole::FormatRounded(2.5), "2");
    EXPECT_EQ(DebugStatsConsole::FormatRounded(3.5), "4");
    EXPECT_EQ(DebugStatsConsole::FormatRounded(37487945), "37,487,945");
    EXPECT_EQ(DebugStatsConsole::FormatCurrency(1500), "1,500 (1.5a)");
    EXPECT_EQ(DebugStatsConsole::FormatTime(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(DebugStatsConsole::FormatTime(12.34), "12.3s");
}

TEST_F(DebugStatsConsoleTest, DrawsTheWindowOnlyWhileShown) {
    const auto* window = gui.Find(RecordingGui::Kind::Window, "Economy Debug");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->rect.width, 430);
    EXPECT_EQ(window->rect.height, 700);
    EXPECT_TRUE(HasLabel("Currencies"));
    EXPECT_TRUE(HasLabel("READY"));
    EXPECT_TRUE(HasLabel("Lv42 expected: Power 2,255, Speed 436, Cost 37,487,945"));
    for (const auto& label : gui.Labels()) EXPECT_EQ(label.rfind("Last sim: ", 0), std::string::npos) << label;
    console->showConsole = false;
    RunFrames(1);
    // An empty list after one hidden frame also shows that the recorder does not carry entries
    // over from the frame before.
    EXPECT_TRUE(gui.Entries().empty());
}

TEST_F(DebugStatsConsoleTest, ButtonsActOnTheLiveManagers) {
    auto* wallet = root->CurrencyManager();
    const Quillfen::Data::CurrencyState poor;
    // A default state leaves no money, so the upgrade button is disabled and the grant below must
    // give exactly 1e9.
    wallet->LoadState(&poor);
    RunFrames(1);
    ASSERT_TRUE(gui.Find(RecordingGui::Kind::Button, "Upgrade Power"));
    EXPECT_FALSE(gui.Find(RecordingGui::Kind::Button, "Upgrade Power")->enabled);

    // The b in this caption stands for a billion, unlike the suffix of formatted amounts, where
    // 37,487,945 reads 37.49b.
    gui.Click("+1b Money");
    RunFrames(1);
    EXPECT_EQ(wallet->GetBalance(CurrencyType::Money), 1e9);
    // The button is looked up again after the frame, because its entry is recorded anew on each
    // draw.
    EXPECT_TRUE(gui.Find(RecordingGui::Kind::Button, "Upgrade Power")->enabled);
    gui.Click("Upgrade Power");
    RunFrames(1);
    EXPECT_EQ(root->StatManager()->GetLevel(StatType::Power), 1);

    gui.Click("Lv 42");
    // The click is handled while the window is being drawn, so labels drawn ahead of the button
    // could still hold old values in that frame. The second frame draws them all with the new
    // levels.
    RunFrames(2);
    EXPECT_TRUE(HasLabel("Power Lv 42: 2,255 (2.25a)"));
    EXPECT_TRUE(HasLabel("Next cost: 37,487,945 (37.49b)"));
    EXPECT_TRUE(HasLabel("Speed Lv 42: 436 (436)"));

    int balanceEvents = 0;
    // Subscribed just before the click, so the grant and the upgrades above are not counted. Four
    // events match the four currencies checked below.
    wallet->BalanceChanged().Add([&](CurrencyType, double) { ++balanceEvents; });
    gui.Click("Reset Currencies");
    RunFrames(1);
    EXPECT_EQ(balanceEvents, 4);
    for (auto c : {CurrencyType::Money, CurrencyType::Diamond, CurrencyType::Orange, CurrencyType::RebirthGem})
        EXPECT_EQ(wallet->GetBalance(c), 0);
    gui.Click("Reset Levels");
    RunFrames(1);
    EXPECT_EQ(root->StatManager()->GetLevel(StatType::Power), 0);

    gui.Click("Start Battle");
    RunFrames(2);
    EXPECT_TRUE(root->AutoBattleManager()->IsRunning());
    EXPECT_TRUE(HasLabel("RUNNING"));
    EXPECT_TRUE(gui.Find(RecordingGui::Kind::Button, "Finish Now"));
}

}  // namespace

#endif
