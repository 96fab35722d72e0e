#include <gtest/gtest.h>

#include "game/Managers/CurrencyManager.h"
#include "game/Managers/RebirthManager.h"
#include "game/Managers/StatManager.h"
#include "game/UI/GunsScreenFixture.h"
#include "game/Utils/BigNumber.h"

namespace UIShellTest {
namespace {

using Quillfen::Data::CurrencyType;
using Quillfen::Data::RebirthUpgradeType;

class RebirthScreenTest : public ScreensAdsFixture {
protected:
    void SetUp() override {
        ScreensAdsFixture::SetUp();
        Launch();
    }
    Quillfen::Managers::RebirthManager* Rebirth() { return root->RebirthManager(); }
    double Gems() { return root->CurrencyManager()->GetBalance(CurrencyType::RebirthGem); }
    // Progress far enough to pay, and the tab open.
    void ReachAndOpen(int stage = 6, int level = 3) {
        Rebirth()->SetStageProgress(stage, level);
        root->CurrencyManager()->Add(CurrencyType::Money, 500);
        ui->OpenOverlay(UIManager::GameplayTab::Rebirth);
        RunFrames(2);
        ASSERT_TRUE(ui->rebirthPanel->activeInHierarchy());
    }
    bool ButtonsUsable() { return ui->rebirthButton->interactable() && ui->rebirthRewardedButton->interactable(); }
    void PressRewarded() {
        Click(At(ui->rebirthRewardedButton.get()));
        Pump();
    }
};

TEST_F(RebirthScreenTest, TheScreenBindsAndSaysWhatAnAscensionGives) {
    EXPECT_EQ(logs->Warnings(), std::vector<std::string>{});
    ASSERT_EQ(ui->rebirthUpgradeCards.size(), 3u);
    EXPECT_TRUE(ui->rebirthRewardedButton);
    ReachAndOpen();
    const double payout = Rebirth()->GetCurrentRebirthPayout(false);
    ASSERT_GT(payout, 0);
    EXPECT_EQ(ui->rebirthStageText->text(), "STAGE 6-3");
    EXPECT_EQ(ui->rebirthRewardText->text(), "+" + Quillfen::Utils::BigNumber::Format(payout));
    EXPECT_EQ(ui->rebirthBoostedRewardText->text(),
              "+" + Quillfen::Utils::BigNumber::Format(Rebirth()->GetCurrentRebirthPayout(true)));
    EXPECT_EQ(ui->rebirthButtonText->text(), "ASCEND");
    EXPECT_TRUE(ButtonsUsable());
    const auto& power = ui->rebirthUpgradeCards[0];
    EXPECT_EQ(power.LevelText->text(), "LEVEL 0");
    EXPECT_FALSE(power.UpgradeButton->interactable());  // no gems yet
    Shot("rebirth-1080x1920.png");

    // The plain wording, for the same state.
    ui->useAscensionLayout = false;
    ui->RefreshRebirth();
    EXPECT_EQ(ui->rebirthLevelText->text(), "Rebirth Gems: 0");
    ui->useAscensionLayout = true;

    // Below the first payout both buttons are off.
    Rebirth()->ResetStageProgress();
    Rebirth()->LoadState(nullptr);
    ui->RefreshRebirth();
    EXPECT_FALSE(ui->rebirthButton->interactable());
    EXPECT_FALSE(ui->rebirthRewardedButton->interactable());
    // Both look it, the rewarded one too (it has no press tint).
    RunFrames(10);
    const auto tint = [](Engine::Button* b) { return b->targetGraphic->currentTint(); };
    EXPECT_EQ(tint(ui->rebirthRewardedButton.get()), ui->rebirthRewardedButton->colors().disabledColor);
    EXPECT_EQ(tint(ui->rebirthButton.get()), ui->rebirthButton->colors().disabledColor);
}

TEST_F(RebirthScreenTest, APlainAscensionPaysResetsAndBuysAPermanentUpgrade) {
    ReachAndOpen();
    root->StatManager()->TryUpgrade(StatType::Power);
    const double payout = Rebirth()->GetCurrentRebirthPayout(false);
    Click(At(ui->rebirthButton.get()));
    EXPECT_DOUBLE_EQ(Gems(), payout);
    EXPECT_EQ(root->StatManager()->GetLevel(StatType::Power), 0);
    EXPECT_DOUBLE_EQ(root->CurrencyManager()->GetBalance(CurrencyType::Money), 0);
    // The banner plays on the battle strip, which the screen covers: it waits for the close.
    RunFrames(2);
    EXPECT_TRUE(ui->bannerWaitingForBattle());
    EXPECT_NE(ui->passFailText->text(), "REBIRTH");
    EXPECT_EQ(ui->rebirthLevelText->text(), Quillfen::Utils::BigNumber::Format(payout));
    // The gems buy a row.
    const auto& power = ui->rebirthUpgradeCards[0];
    ASSERT_TRUE(power.UpgradeButton->interactable());
    Click(At(power.UpgradeButton.get()));
    EXPECT_EQ(Rebirth()->GetUpgradeLevel(RebirthUpgradeType::Power), 1);
    EXPECT_EQ(power.LevelText->text(), "LEVEL 1");
    // Two decimals of the next bonus are shown whole, not cut short by an ellipsis.
    RunFrames(1);
    ASSERT_EQ(power.NextText->text(), "+10.25%");
    EXPECT_EQ(power.NextText->GetParsedText(), power.NextText->text());
    ui->CloseOverlay();
    RunFrames(1);
    EXPECT_FALSE(ui->bannerWaitingForBattle());
    EXPECT_EQ(ui->passFailText->text(), "REBIRTH");
    ASSERT_TRUE(ui->passFailGroup);
    EXPECT_GT(ui->passFailGroup->alpha, 0.9f);
}

TEST_F(RebirthScreenTest, TheRewardedAscensionPaysTheBoostOnceAndNeverLocksTheButtons) {
    ReachAndOpen();
    PressRewarded();  // no ads kit at all: a warning and nothing else
    EXPECT_FALSE(ui->rebirthRewardedAdPending);
    EXPECT_TRUE(logs->Contains("Rebirth rewarded ad requested, but AdsManager is unavailable."));
    StartKit();
    PressRewarded();  // nothing loaded: not even asked
    EXPECT_FALSE(ui->rebirthRewardedAdPending);
    EXPECT_TRUE(ButtonsUsable());

    // Closed early: the request ends, nothing is paid, both buttons work again.
    LoadRewarded();
    PressRewarded();
    ASSERT_TRUE(ui->rebirthRewardedAdPending);
    EXPECT_FALSE(ui->rebirthButton->interactable());
    Click(At(ui->rebirthButton.get()));  // pending: the plain button does nothing
    EXPECT_DOUBLE_EQ(Gems(), 0);
    network->Close();
    Pump();
    EXPECT_FALSE(ui->rebirthRewardedAdPending);
    EXPECT_DOUBLE_EQ(Gems(), 0);
    EXPECT_TRUE(ButtonsUsable());

    // Watched: the boosted payout, once.
    const double boosted = Rebirth()->GetCurrentRebirthPayout(true);
    LoadRewarded();
    PressRewarded();
    network->EarnReward();
    Pump();
    network->Close();
    Pump();
    EXPECT_DOUBLE_EQ(Gems(), boosted);
    EXPECT_TRUE(ui->bannerWaitingForBattle());
    ui->CompleteRewardedRebirth(true);  // a second answer changes nothing
    EXPECT_DOUBLE_EQ(Gems(), boosted);
    ui->CloseOverlay();
    RunFrames(1);
    EXPECT_EQ(ui->passFailText->text(), "ASCEND x3");
}

TEST_F(RebirthScreenTest, ARewardReportedAfterTheCloseStillAscendsOnce) {
    ReachAndOpen();
    StartKit();
    LoadRewarded();
    const double boosted = Rebirth()->GetCurrentRebirthPayout(true);
    PressRewarded();
    network->CloseThenEarnReward();
    Pump(3);
    EXPECT_DOUBLE_EQ(Gems(), boosted);
    EXPECT_FALSE(ui->rebirthRewardedAdPending);
    ui->CompleteRewardedRebirth(true);
    EXPECT_DOUBLE_EQ(Gems(), boosted);
}

}  // namespace
}  // namespace UIShellTest
