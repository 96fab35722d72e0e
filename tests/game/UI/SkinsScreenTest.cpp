/*
 * Drives the skins tab through a launched game: cards are tapped, the action button is clicked,
 * and the results are read back from the bound texts, the skin manager, the currency balance and
 * the save. The fixture opens the tab before each test, with tier 1 owned and worn. Previewed tier
 * and worn tier are separate states, and most checks here turn on which of the two a step moves.
 */
#include <gtest/gtest.h>

#include "game/Managers/CurrencyManager.h"
#include "engine/UI/ScrollRect.h"
#include "game/Managers/SkinManager.h"
#include "game/Utils/BigNumber.h"
#include "game/UI/GunsScreenFixture.h"

namespace UIShellTest {
namespace {

using Quillfen::Data::CurrencyType;

class SkinsScreenTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        Launch();
        Click(At(ui->skinsNavButton.get()));
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // closed panel.
        ASSERT_TRUE(ui->skinsPanel->activeInHierarchy());
    }
    Quillfen::Managers::SkinManager* Skins() { return root->SkinManager(); }
    // Tiers count from 1 and the list from 0, so tier 15 is entry 14. There is no range check:
    // pass only 1 to 15.
    const UIManager::SkinCardBinding& CardOf(int tier) { return ui->skinCards[tier - 1]; }
    std::string TextOf(const Engine::Ref<Engine::Text>& t) { return t ? t->text() : "<none>"; }
    // Scrolls the card grid so the card is under the pointer, then taps it.
    void Tap(int tier) {
        auto* scroll = UIManager::FindChildByName(ui->skinsPanel.get(), "Skin Cards Scroll")->GetComponent<Engine::ScrollRect>();
        // Tiers 11 to 15 use one end of the scroll range and 1 to 10 the other: Tap(15) sets 0,
        // Tap(2) sets 1.
        scroll->SetVerticalNormalizedPosition(tier > 10 ? 0.f : 1.f);
        // The frame runs before the button's place is asked for, so the click is aimed after the
        // scroll.
        RunFrames(1);
        Click(At(CardOf(tier).Button.get()));
    }
};

TEST_F(SkinsScreenTest, EveryCardAndTextIsBound) {
    EXPECT_EQ(logs->Warnings(), std::vector<std::string>{});
    // Fatal because CardOf indexes this list unchecked further down.
    ASSERT_EQ(ui->skinCards.size(), 15u);
    for (const auto& card : ui->skinCards) {
        EXPECT_TRUE(card.Button && card.SkinImage && card.LockVisual && card.SelectedBackground && card.SelectedCheck)
            << card.Tier;
    }
    EXPECT_TRUE(ui->ownedSkinCountText && ui->selectedSkinNameText && ui->skinActionText && ui->skinActionPriceText &&
                ui->skinPreviewEquippedText && ui->skinPowerBonusText && ui->skinSpeedBonusText &&
                ui->skinMoneyBonusText && ui->selectedSkinCharacterImage && ui->selectedSkinPreviewAnimator &&
                ui->skinActionButton && ui->skinEquippedVisual && ui->skinsDiamondBalanceText);
    EXPECT_EQ(TextOf(ui->ownedSkinCountText), "1/15");
    EXPECT_EQ(TextOf(ui->selectedSkinNameText), "SPACE RANGER");
    EXPECT_EQ(TextOf(ui->skinPreviewEquippedText), "EQUIPPED");
    EXPECT_FALSE(ui->skinActionButton->gameObject()->activeSelf());
    EXPECT_TRUE(ui->skinEquippedVisual->activeSelf());
    EXPECT_TRUE(ui->skinPreviewAnimationPlaying);
    EXPECT_TRUE(CardOf(1).SelectedCheck->activeSelf());
    EXPECT_TRUE(CardOf(2).LockVisual->activeSelf());
}

TEST_F(SkinsScreenTest, AnUnownedSkinIsPreviewedBoughtAndWornAtOnce) {
    std::vector<int> worn;
    // Records each change of the worn tier. The later comparison with {2} proves that the preview
    // raised no event and the purchase exactly one.
    Skins()->SelectedTierChanged().Add([&](int tier) { worn.push_back(tier); });
    Tap(2);
    EXPECT_EQ(ui->previewedSkinTier, 2);
    EXPECT_EQ(Skins()->SelectedTier(), 1);  // not owned: previewed only
    EXPECT_EQ(TextOf(ui->selectedSkinNameText), "SHADOW VANGUARD");
    EXPECT_EQ(TextOf(ui->skinActionText), "GET SKIN");
    EXPECT_EQ(TextOf(ui->skinActionPriceText), Quillfen::Utils::BigNumber::Format(Skins()->GetCostForTier(2)));
    EXPECT_TRUE(ui->skinActionButton->gameObject()->activeSelf());
    EXPECT_EQ(TextOf(ui->skinPowerBonusText), "+" + UIManager::FormatPercent(Skins()->GetPowerBonusForTier(2)));
    Shot("skins-preview-1080x1920.png");

    Click(At(ui->skinActionButton.get()));  // 100 diamonds: bought and worn
    EXPECT_TRUE(Skins()->IsTierUnlocked(2));
    EXPECT_EQ(Skins()->SelectedTier(), 2);
    EXPECT_EQ(worn, std::vector<int>{2});  // the battle's hero follows this event
    EXPECT_DOUBLE_EQ(root->CurrencyManager()->GetBalance(CurrencyType::Diamond), 100 - Skins()->GetCostForTier(2));
    EXPECT_EQ(TextOf(ui->skinActionText), "EQUIPPED");
    EXPECT_TRUE(ui->skinEquippedVisual->activeSelf());
    EXPECT_EQ(TextOf(ui->ownedSkinCountText), "2/15");
    EXPECT_TRUE(CardOf(2).SelectedCheck->activeSelf());
    EXPECT_FALSE(CardOf(1).SelectedCheck->activeSelf());

    // An owned card is worn by a tap; an unaffordable one stays locked.
    Tap(1);
    EXPECT_EQ(Skins()->SelectedTier(), 1);
    EXPECT_EQ(TextOf(ui->skinActionText), "EQUIPPED");
    Tap(15);
    Click(At(ui->skinActionButton.get()));
    EXPECT_FALSE(Skins()->IsTierUnlocked(15));
    EXPECT_EQ(Skins()->SelectedTier(), 1);
    // Tier 15 is still previewed here, so a saved tier of 1 shows that the worn tier is stored,
    // not the preview.
    ASSERT_TRUE(root->SaveSystem()->Save());
    EXPECT_EQ(Saved().Skin->SelectedTier, 1);
}

TEST_F(SkinsScreenTest, ThePreviewAnimatesOwnControllersAndFallsBackToTheCardSprite) {
    // Called directly, since no card exists for tiers 0 and 20.
    ui->OnSkinCardPressed(0);  // clamped to tier 1
    EXPECT_EQ(ui->previewedSkinTier, 1);
    EXPECT_EQ(ui->animatedSkinPreviewTier, 1);
    ui->OnSkinCardPressed(20);
    EXPECT_EQ(ui->previewedSkinTier, 15);
    EXPECT_EQ(ui->animatedSkinPreviewTier, 15);
    // Without a controller for the tier the card's own sprite stands still.
    ui->skinPreviewControllers.resize(1);
    ui->OnSkinCardPressed(3);
    EXPECT_FALSE(ui->skinPreviewAnimationPlaying);
    EXPECT_EQ(ui->selectedSkinCharacterImage->sprite, CardOf(3).SkinImage->sprite);
    // The resize kept the first entry, so the list is emptied to leave tier 1 without its own
    // controller too.
    ui->skinPreviewControllers.clear();
    ui->OnSkinCardPressed(1);  // tier 1 falls back to the animator's own controller
    EXPECT_TRUE(ui->skinPreviewAnimationPlaying);
    EXPECT_EQ(ui->selectedSkinPreviewAnimator->runtimeAnimatorController(), ui->defaultSkinPreviewController);
    Shot("skins-1080x1920.png");
}

}  // namespace
}  // namespace UIShellTest
