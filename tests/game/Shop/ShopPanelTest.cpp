// The shop panel, its offers and the auto-upgrade on the authored HUD, bought through the simulated
// store and the simulated ads network with the pointer where a player would.
#include <gtest/gtest.h>

#include "engine/Core/PlayerPrefs.h"
#include "engine/Text/NumberText.h"
#include "game/AdsKit/IAP_Button.h"
#include "game/Utils/BigNumber.h"
#include "game/Managers/ShopManager.h"
#include "game/UI/AutoUpgradePanelController.h"
#include "game/UI/DiamondMinuteRewardAnimator.h"
#include "game/UI/HudPanelsFixture.h"
#include "game/UI/ShopPanelController.h"
#include "platform/SimulatedPurchaseSheet.h"

namespace UIShellTest {
namespace {

using Quillfen::UI::AutoUpgradePanelController;
using Quillfen::UI::DiamondMinuteRewardAnimator;
using Quillfen::UI::ShopPanelController;

// Brings up the authored HUD with a running store and the shop controller that belongs to the HUD.
// ShopPanelSheetTest changes one flag to make the same store ask first.
class ShopPanelTest : public HudPanelsFixture {
protected:
    void SetUp() override {
        HudPanelsFixture::SetUp();
        LaunchHud();
        // storeSheet is read here, so a derived fixture has to set it before calling this SetUp.
        StartStore(storeSheet);
        ShopPanelController::EnsureControllerInScene();  // finds the screen's own and wires it again
        shop = hud->GetComponent<ShopPanelController>();
        // The HUD already has a controller, so none may be added to the canvas; a second one would
        // wire the same buttons again.
        ASSERT_EQ(canvas->GetComponent<ShopPanelController>(), nullptr);
        ASSERT_NE(shop, nullptr);
        RunFrames(1);
    }
    // Counts the waiting shop_open events whose source parameter is the given text. Parameters
    // that do not hold a string are skipped, and the comparison adds 0 or 1. Events from earlier
    // in the test still count, so a second opening from the same source gives 2.
    size_t ShopOpens(const std::string& source) const {
        size_t n = 0;
        for (const auto& e : GameAnalytics::PendingEvents())
            if (e.Name == "shop_open")
                for (const auto& p : e.Parameters)
                    if (const auto* text = std::get_if<std::string>(&p.value)) n += p.name == "source" && *text == source;
        return n;
    }
    // Searches below the panel root, including inactive objects, and gives null when no name
    // matches.
    Engine::GameObject* Card(const std::string& name) const { return ShopPanelController::FindDeepChild(shop->panelRoot.get(), name); }
    ShopPanelController* shop = nullptr;
    bool storeSheet = false;
};

// The store as the player meets it, asking on its own sheet.
class ShopPanelSheetTest : public ShopPanelTest {
protected:
    void SetUp() override {
        // Has to precede the base SetUp, which starts the store with this flag.
        storeSheet = true;
        ShopPanelTest::SetUp();
    }
};

// Setup has already wired the panel, so this test just inspects the result: the references are
// found, no warning was logged, and the listed cards carry a buy button with the right item type
// and their own price label.
TEST_F(ShopPanelTest, TheCardsBecomeBuyButtonsOfTheirProducts) {
    EXPECT_EQ(logs->Warnings(), std::vector<std::string>{});
    ASSERT_TRUE(shop->panelRoot && shop->openButton && shop->closeButton && shop->diamondBalanceText && shop->shopScrollRect);
    EXPECT_TRUE(shop->packsSectionHeading && shop->diamondsSectionHeading);
    EXPECT_TRUE(shop->diamondsOfferGoToShopButton && shop->autoUpgradeGoToShopButton);
    // Scene object names paired with the product each card must sell; a card renamed in the scene
    // fails here by name.
    const std::pair<const char*, IAP_Button::ItemType> cards[] = {
        {"240diamonds", IAP_Button::ItemType::Diamonds_240}, {"600diamonds", IAP_Button::ItemType::Diamonds_600},
        {"1500diamonds", IAP_Button::ItemType::Diamonds_1500}, {"3500diamonds", IAP_Button::ItemType::Diamonds_3500},
        {"8000diamonds", IAP_Button::ItemType::Diamonds_8000}, {"Diamondfreight", IAP_Button::ItemType::DiamondFreight_16000},
        {"overdrive", IAP_Button::ItemType::UnlockOverdriveInApp}, {"autopilot", IAP_Button::ItemType::UnlockAutoUpgradeInApp},
        {"noforcedads", IAP_Button::ItemType::RemoveAds}, {"adsfree", IAP_Button::ItemType::UnlockAdFreePlusInApp}};
    for (const auto& [name, type] : cards) {
        Engine::GameObject* card = Card(name);
        ASSERT_NE(card, nullptr) << name;
        auto* iap = card->GetComponent<IAP_Button>();
        ASSERT_NE(iap, nullptr) << name;
        EXPECT_EQ(iap->itemType, type) << name;
        ASSERT_TRUE(iap->PriceTextTMP) << name;
        EXPECT_EQ(iap->PriceTextTMP->gameObject()->name(), "Price") << name;
    }
    EXPECT_EQ(ShopPanelController::FindDeepChild(canvas, "SHOPPANEL"), shop->panelRoot.get());  // case ignored
    EXPECT_EQ(ShopPanelController::FindDeepChild(shop->panelRoot.get(), "shoppanel"), nullptr);  // descendants only
}

TEST_F(ShopPanelTest, OpensFromItsButtonAndFromTheOffersWithTheirSources) {
    ClickButton(shop->openButton.get());
    EXPECT_TRUE(shop->panelRoot->activeSelf());
    EXPECT_EQ(ShopOpens("button"), 1u);
    EXPECT_EQ(TextOf(shop->diamondBalanceText), "100");
    // Changing the currency while the panel is open shows that the balance text follows it without
    // reopening: 100 + 23.
    root->CurrencyManager()->Add(CurrencyType::Diamond, 23);
    EXPECT_EQ(TextOf(shop->diamondBalanceText), "123");
    ClickButton(shop->closeButton.get());
    EXPECT_FALSE(shop->panelRoot->activeSelf());

    // The auto-upgrade offer's go-to-shop button opens the shop with the source "offer".
    auto* autoUpgrade = Get<AutoUpgradePanelController>("Ad Layout");
    ASSERT_NE(autoUpgrade, nullptr);
    ClickButton(Get<Engine::Button>("autobtn"));
    EXPECT_TRUE(autoUpgrade->panelRoot->activeSelf());
    // Invoked directly, because the button is still hidden here and the pointer could not reach
    // it.
    autoUpgrade->goToShopButton->onClick.Invoke();  // shown once the trial is used up
    EXPECT_TRUE(shop->panelRoot->activeSelf());
    EXPECT_EQ(ShopOpens("offer"), 1u);

    // The diamonds offer opens from its side button and leads to the shop too.
    ClickButton(shop->closeButton.get());
    // The shop and this panel are both closed first, so that nothing lies over the side button
    // when the pointer clicks it.
    autoUpgrade->ClosePanel();
    ClickButton(Get<Engine::Button>("diamndsandinapp"));
    ASSERT_TRUE(Find("DiamondsAndRemoveads")->activeSelf());
    ClickButton(shop->diamondsOfferGoToShopButton.get());
    // The count includes the opening from the auto-upgrade offer above.
    EXPECT_EQ(ShopOpens("offer"), 2u);
}

TEST_F(ShopPanelTest, BuyingACardCreditsItAndAnOwnedPerkGivesWayToItsPurchasedCard) {
    shop->OpenPanel();
    RunFrames(2);  // the list is laid out
    // Must wait for the layout, because a normalised position needs the content's height; 0 is the
    // bottom of the list and 1 the top.
    shop->shopScrollRect->SetVerticalNormalizedPosition(0.f);  // down to the diamonds
    RunFrames(1);
    const double before = Diamonds();
    ClickButton(Card("240diamonds")->GetComponent<Engine::Button>());
    // Several rounds let the purchase, its grant and the interface settle before the balance is
    // read.
    PumpStore(3);
    EXPECT_EQ(Diamonds(), before + 480);  // the first purchase doubles
    EXPECT_EQ(TextOf(shop->diamondBalanceText), Quillfen::Utils::BigNumber::Format(Diamonds()));

    Engine::GameObject* adsfree = Card("adsfree");
    // The name is spelled as in the scene, and the lookup depends on that spelling.
    Engine::GameObject* owned = Card("Purchazed_adsfree");
    ASSERT_TRUE(adsfree && owned);
    EXPECT_FALSE(owned->activeSelf());
    // The perk cards are scrolled out of view by now, so the click is raised on the button and not
    // with the pointer.
    adsfree->GetComponent<Engine::Button>()->onClick.Invoke();  // below the fold
    PumpStore(3);
    EXPECT_TRUE(root->ShopManager()->HasPurchasedAdFreePlusIap());
    EXPECT_TRUE(owned->activeSelf());
    // The two cards swap places: the one that sold the perk goes away and the purchased one
    // appears.
    EXPECT_FALSE(adsfree->activeSelf());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(AdsManager::RemoveAdsKey, 0), 1);
}

// The store's sheet over the shop: a card's press asks first, and only Buy on the sheet charges.
TEST_F(ShopPanelSheetTest, ACardOpensTheStoresSheetAndOnlyBuyCharges) {
    shop->OpenPanel();
    RunFrames(2);
    shop->shopScrollRect->SetVerticalNormalizedPosition(0.f);
    RunFrames(1);
    const double before = Diamonds();
    auto* card = Card("240diamonds")->GetComponent<Engine::Button>();
    ClickButton(card);
    PumpStore(2);
    ASSERT_NE(store->Sheet(), nullptr);
    ClickButton(store->Sheet()->cancelButton());
    PumpStore(2);
    // The closed sheet must be gone, or it would cover the card for the next click.
    EXPECT_EQ(store->Sheet(), nullptr);
    EXPECT_EQ(Diamonds(), before);
    ClickButton(card);  // the card answers again once the sheet is gone
    PumpStore(2);
    ASSERT_NE(store->Sheet(), nullptr);
    ClickButton(store->Sheet()->buyButton());
    PumpStore(3);
    EXPECT_EQ(store->Sheet(), nullptr);
    // Cancelling did not spend the first-purchase bonus, so the pack still pays 2 × 240.
    EXPECT_EQ(Diamonds(), before + 480);
}

// Setup has already made this card a buy button. Once it has a listener from the scene, wiring
// again must take the purchase action away, so a click runs the scene's action once and buys
// nothing.
TEST_F(ShopPanelTest, ACardWiredInTheSceneKeepsOnlyItsOwnAction) {
    auto* button = Card("600diamonds")->GetComponent<Engine::Button>();
    int sceneClicks = 0;
    button->onClick.AddSceneListener([&] { ++sceneClicks; });
    shop->AutoWireIfNeeded();
    const double before = Diamonds();
    button->onClick.Invoke();
    // Gives a mistaken purchase the time to arrive before the balance is checked.
    PumpStore(3);
    EXPECT_EQ(sceneClicks, 1);
    EXPECT_EQ(Diamonds(), before);
}

TEST_F(ShopPanelTest, TheIndicatorsFollowTheScrollPosition) {
    shop->OpenPanel();
    RunFrames(2);
    // Spells out the yellow indicators that are on: P for perks, K for packs, D for diamonds.
    // Comparing the whole text also catches two lit at once, which would read for example "PK".
    auto lit = [&] {
        return std::string(shop->perksYellowIndicator->activeSelf() ? "P" : "") +
               (shop->packsYellowIndicator->activeSelf() ? "K" : "") + (shop->diamondsYellowIndicator->activeSelf() ? "D" : "");
    };
    EXPECT_EQ(lit(), "P");
    EXPECT_FALSE(shop->perksWhiteIndicator->activeSelf());
    shop->shopScrollRect->SetVerticalNormalizedPosition(0.f);
    RunFrames(1);
    EXPECT_EQ(lit(), "D");
    // The sections that are not current show their white indicator in place of the yellow one.
    EXPECT_TRUE(shop->perksWhiteIndicator->activeSelf() && shop->packsWhiteIndicator->activeSelf());
    Shot("shop-diamonds-1080x1920.png");
    // Somewhere in the middle the packs heading has passed the viewport's middle line.
    shop->shopScrollRect->SetVerticalNormalizedPosition(0.62f);
    RunFrames(1);
    EXPECT_EQ(lit(), "K");
    shop->shopScrollRect->SetVerticalNormalizedPosition(1.f);
    RunFrames(1);
    EXPECT_EQ(lit(), "P");
}

TEST_F(ShopPanelTest, TappingASectionIndicatorScrollsToThatSection) {
    shop->OpenPanel();
    RunFrames(2);
    auto lit = [&] {
        return std::string(shop->perksYellowIndicator->activeSelf() ? "P" : "") +
               (shop->packsYellowIndicator->activeSelf() ? "K" : "") + (shop->diamondsYellowIndicator->activeSelf() ? "D" : "");
    };
    // Clicks the centre of the indicator on the screen, then runs two frames so that the scroll
    // and the indicators catch up. Callers pass the white indicator because that is the one
    // showing for a section that is not current.
    auto tap = [&](const Engine::Ref<Engine::GameObject>& indicator) {
        Click(ScreenCentre(static_cast<Engine::RectTransform*>(indicator->transform())));
        RunFrames(2);
    };
    tap(shop->packsWhiteIndicator);
    EXPECT_EQ(lit(), "K");
    // The packs heading stands at the top of the list's window.
    Engine::Canvas::ForceUpdateCanvases();
    const auto view = shop->shopScrollRect->viewport->GetWorldCorners();
    const auto heading = shop->packsSectionHeading->GetWorldCorners();
    // Corner 1 is a top corner, so this compares upper edges, with two units of tolerance.
    EXPECT_NEAR(heading[1].y, view[1].y, 2.f);
    tap(shop->diamondsWhiteIndicator);
    EXPECT_EQ(lit(), "D");
    tap(shop->perksWhiteIndicator);
    EXPECT_EQ(lit(), "P");
    // Perks are the first section, so tapping them leads all the way to the top.
    EXPECT_FLOAT_EQ(shop->shopScrollRect->verticalNormalizedPosition(), 1.f);
}

// Draws the shop in three screen shapes and then both offers. Panels are closed between the
// pictures so that one does not cover the next.
TEST_F(ShopPanelTest, ScreensOfTheShopAndTheOffers) {
    shop->OpenPanel();
    Shot("shop-1080x1920.png");
    Shot("shop-720x1280.png", 720, 1280);
    Shot("shop-1080x2400.png", 1080, 2400);
    shop->ClosePanel();
    // Returns to 1080 × 1920 after the taller picture, before the offers are opened and laid out.
    Engine::Screen::SetResolution(1080, 1920);
    Get<AutoUpgradePanelController>("Ad Layout")->OpenPanel();
    Shot("auto-upgrade-offer-1080x1920.png");
    Get<AutoUpgradePanelController>("Ad Layout")->ClosePanel();
    ClickButton(Get<Engine::Button>("diamndsandinapp"));
    Shot("diamonds-offer-1080x1920.png");
}

TEST_F(ShopPanelTest, TheDiamondMinutePopUpRisesOnceOrTwice) {
    auto* popup = Get<DiamondMinuteRewardAnimator>("Diamond Minute Popup");
    ASSERT_NE(popup, nullptr);
    auto* group = popup->GetComponent<Engine::CanvasGroup>();
    // At rest the pop-up is transparent and lets clicks through to what lies beneath.
    EXPECT_EQ(group->alpha, 0.f);
    EXPECT_FALSE(group->blocksRaycasts);
    // This entitlement gives a bonus of one diamond a minute, which is what sets off the pop-up
    // below.
    root->ShopManager()->GrantRemoveAdsIapEntitlement();
    RunSeconds(60.05, 0.05);  // one minute of play pays one diamond
    EXPECT_TRUE(popup->playing());
    RunSeconds(0.3, 0.05);
    EXPECT_EQ(group->alpha, 1.f);
    // About 2.1 s after the minute's payment the single pop has faded out again.
    RunSeconds(1.8, 0.05);
    EXPECT_FALSE(popup->playing());
    EXPECT_EQ(group->alpha, 0.f);
    popup->Play(2);
    RunSeconds(2.05, 0.05);
    EXPECT_TRUE(popup->playing());  // the second pop starts 0.12 s after the first ends
    // Together 4.15 s after Play(2), by which time both pops are over.
    RunSeconds(2.1, 0.05);
    EXPECT_FALSE(popup->playing());
    // A count of zero starts no pop at all.
    popup->Play(0);
    EXPECT_FALSE(popup->playing());
}

// Builds on the plainer shell fixture, so the canvas and panel are made by hand and no controller
// exists beforehand.
class ShopPanelHookTest : public ShellFixture {};

TEST_F(ShopPanelHookTest, AddsTheControllerToTheGameplayCanvasWhenTheSceneHasNone) {
    auto* canvas = Engine::GameObject::CreateWith<Engine::RectTransform>("Gameplay Canvas");
    auto* panel = Engine::GameObject::CreateWith<Engine::RectTransform>("ShopPanel", canvas->transform());
    // The panel starts hidden, so the lookup has to find inactive objects too.
    panel->SetActive(false);
    ShopPanelController::EnsureControllerInScene();
    auto* shop = canvas->GetComponent<ShopPanelController>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->panelRoot.get(), panel);  // found ignoring case
    shop->OpenPanel();
    EXPECT_TRUE(panel->activeSelf());
}

// Opens the auto-upgrade panel on the HUD before each test. No store or ads are started here;
// tests that need ads call StartAds themselves, and ownership is granted directly on the shop
// manager.
class AutoUpgradeTest : public HudPanelsFixture {
protected:
    void SetUp() override {
        HudPanelsFixture::SetUp();
        LaunchHud();
        panel = Get<AutoUpgradePanelController>("Ad Layout");
        ASSERT_NE(panel, nullptr);
        panel->OpenPanel();
        // One frame lets the opened panel set which of its buttons are visible.
        RunFrames(1);
    }
    int Level(StatType s) const { return root->StatManager()->GetLevel(s); }
    // Tests the button's own active flag and not its parents', and treats an empty reference as
    // not shown.
    static bool Shown(const Engine::Ref<Engine::Button>& b) { return b && b->gameObject()->activeSelf(); }
    AutoUpgradePanelController* panel = nullptr;
};

TEST_F(AutoUpgradeTest, OwnedItBuysTheCheapestEveryQuarterSecondAtMostAHundredATick) {
    // With neither a trial nor ownership, the rewarded trial is the one choice offered.
    EXPECT_TRUE(Shown(panel->rewardedTrialButton));
    EXPECT_FALSE(Shown(panel->onButton) || Shown(panel->offButton) || Shown(panel->goToShopButton));
    root->ShopManager()->GrantAutoUpgradeIapEntitlement();
    RunFrames(1);
    EXPECT_TRUE(AutoUpgradePanelController::IsAutoUpgradeEnabled());
    EXPECT_TRUE(Shown(panel->offButton));
    EXPECT_FALSE(Shown(panel->rewardedTrialButton) || Shown(panel->onButton) || panel->timerBackground->activeSelf());

    // Ties go to the earlier stat: with equal costs Power is bought first.
    root->CurrencyManager()->Add(CurrencyType::Money, 50);
    // 0.3 s contains a single quarter-second tick. The 50 money pays for one upgrade and leaves
    // too little for a second.
    RunSeconds(0.3);
    EXPECT_EQ(Level(StatType::Power), 1);
    EXPECT_EQ(Level(StatType::Speed) + Level(StatType::Money), 0);

    // Money for far more than a hundred upgrades: one tick buys exactly 100.
    root->CurrencyManager()->Add(CurrencyType::Money, 1e300);
    const int before = Level(StatType::Power) + Level(StatType::Speed) + Level(StatType::Money);
    // Called directly with no frame in between, so the panel's own timer cannot add another tick
    // to the count.
    panel->PurchaseAffordableUpgrades();
    EXPECT_EQ(Level(StatType::Power) + Level(StatType::Speed) + Level(StatType::Money), before + 100);

    // Switched off it buys nothing; the next start switches it on again.
    ClickButton(panel->offButton.get());
    EXPECT_FALSE(AutoUpgradePanelController::IsAutoUpgradeEnabled());
    // Levels are read after switching off, and the following second would hold four ticks if it
    // were still running.
    const int off = Level(StatType::Power) + Level(StatType::Speed) + Level(StatType::Money);
    RunSeconds(1);
    EXPECT_EQ(Level(StatType::Power) + Level(StatType::Speed) + Level(StatType::Money), off);
    EXPECT_TRUE(Shown(panel->onButton));
}

TEST_F(AutoUpgradeTest, ATrialByAdRunsTenMinutesOnceThenOffersTheShop) {
    StartAds();
    ClickButton(panel->rewardedTrialButton.get());
    EXPECT_TRUE(panel->rewardedAdPending());
    // The button is locked while an ad is pending, so a second request cannot be started by
    // clicking.
    EXPECT_FALSE(panel->rewardedTrialButton->interactable());
    // The reward comes before the close, and PumpAds then carries both to the panel; closing
    // without a reward gives no trial.
    network->EarnReward();
    network->Close();
    PumpAds();
    EXPECT_FALSE(panel->rewardedAdPending());
    EXPECT_TRUE(AutoUpgradePanelController::IsTrialClaimed());
    EXPECT_TRUE(AutoUpgradePanelController::IsAutoUpgradeEnabled());
    EXPECT_TRUE(panel->timerBackground->activeSelf());
    EXPECT_EQ(TextOf(panel->timerText), "10:00");
    EXPECT_FALSE(Shown(panel->rewardedTrialButton));
    EXPECT_TRUE(Shown(panel->offButton));
    Shot("auto-upgrade-trial-1080x1920.png");

    // A clock set back does not make the trial endless.
    clock->AdvanceSeconds(-86400);
    RunFrames(1);
    EXPECT_NEAR(panel->GetTrialRemainingSeconds(), 600, 0.5);
    // One second more than the trial's 600, so it has run out whatever the rounding of the
    // half-second frames.
    RunSeconds(601, 0.5);
    EXPECT_EQ(panel->GetTrialRemainingSeconds(), 0);
    EXPECT_FALSE(AutoUpgradePanelController::IsAutoUpgradeEnabled());
    EXPECT_TRUE(Shown(panel->goToShopButton));
    EXPECT_FALSE(Shown(panel->rewardedTrialButton) || Shown(panel->onButton) || Shown(panel->offButton));
    // The trial button is hidden by now, so the request is made directly to show that the claim
    // itself blocks it.
    panel->RequestRewardedTrial();  // once per install
    EXPECT_FALSE(panel->rewardedAdPending());
}

// Covers both ways a request can fail: an ad closed before the reward, and a request when no ad is
// loaded. In either case the pending state must clear, or the button would stay locked.
TEST_F(AutoUpgradeTest, ATrialAdClosedEarlyOrNotReadyLeavesTheButtonUsable) {
    StartAds();
    ClickButton(panel->rewardedTrialButton.get());
    network->Close();
    PumpAds();
    EXPECT_FALSE(panel->rewardedAdPending());
    EXPECT_TRUE(panel->rewardedTrialButton->interactable());
    EXPECT_FALSE(AutoUpgradePanelController::IsTrialClaimed());
    // The first ad has been used and no other was loaded.
    ClickButton(panel->rewardedTrialButton.get());  // nothing loaded: refused up front
    EXPECT_FALSE(panel->rewardedAdPending());
    EXPECT_TRUE(panel->rewardedTrialButton->interactable());
}

TEST_F(AutoUpgradeTest, BuyingItDuringATrialEndsTheTrialAndKeepsTheSwitchOn) {
    StartAds();
    ClickButton(panel->rewardedTrialButton.get());
    network->EarnReward();
    network->Close();
    PumpAds();
    root->ShopManager()->GrantAutoUpgradeIapEntitlement();
    RunFrames(1);
    // The stored expiry has to go with the purchase; if it stayed, the end of the trial could
    // still affect an owner.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(AutoUpgradePanelController::TrialExpiryUtcKey));
    EXPECT_TRUE(AutoUpgradePanelController::IsAutoUpgradeEnabled());
    // An owner sees neither countdown, shop offer nor trial, just the switch.
    EXPECT_FALSE(panel->timerBackground->activeSelf() || Shown(panel->goToShopButton) || Shown(panel->rewardedTrialButton));
    EXPECT_TRUE(Shown(panel->offButton));
}

}  // namespace
}  // namespace UIShellTest
