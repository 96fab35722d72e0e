/*
 * Checks the purchase path from the kit's buy call through the simulated store to the shop's
 * grant, the save and the answer that completes or holds the purchase. Most tests buy through Buy,
 * which also pumps the store's answer back, and then compare the balance, the pending count and
 * the log. Faults are placed at chosen points: before the save, between save and confirmation, in
 * the receipt, or in the store's start. Balances start from the 100 diamonds of a new save, so
 * expected values are written as 100 plus the grants.
 */
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"
#include "game/AdsKit/AdsManager.h"
#include "game/AdsKit/IAP_Button.h"
#include "game/Managers/SeasonPassManager.h"
#include "game/Managers/StatManager.h"
#include "platform/AtomicFile.h"
#include "platform/Ed25519.h"
#include "platform/SimulatedPurchaseSheet.h"
#include "tests/game/Shop/PurchaseFixture.h"

namespace ShopTesting {
namespace {

using Forgery = StoreSimulator::Forgery;
using Outcome = StoreSimulator::PurchaseOutcome;
using Quillfen::Data::StatType;

class PurchasesTest : public PurchaseFixture {};

TEST_F(PurchasesTest, TheEighteenProductsAreTheAppIdWithTheKitsSuffixes) {
    const auto products = iap->ProductDefinitions();
    // Stops here on a wrong count, so front() is not called on an empty list.
    ASSERT_EQ(products.size(), 18u);
    EXPECT_EQ(products.front().id, Engine::Application::identifier + ".removeads");
    EXPECT_EQ(iap->MonthlyPremiumInApp, Id(".monthlypremium"));
    // The price can be read at once because Launch returns after the kit has initialised.
    EXPECT_EQ(iap->GetProductPriceFromStore(Id(".diamonds_240")), "$1.99");
}

TEST_F(PurchasesTest, DiamondPacksDoubleTheirFirstPurchaseOnlyAndTheFreightNever) {
    // Expected credits for the first and the second purchase of the same product.
    struct Case {
        const char* suffix;
        double first, second;
    };
    for (const Case& c : {Case{".diamonds_240", 480, 240}, Case{".diamonds_8000", 16000, 8000},
                          Case{".diamondfreight_16000", 16000, 16000}}) {
        // Measuring from the balance just before each purchase keeps the three cases independent
        // of one another.
        double before = Diamonds();
        Buy(Id(c.suffix));
        EXPECT_EQ(Diamonds() - before, c.first) << c.suffix;
        before = Diamonds();
        Buy(Id(c.suffix));
        EXPECT_EQ(Diamonds() - before, c.second) << c.suffix;
    }
    EXPECT_TRUE(logs->Contains("240 Diamonds Pack IAP granted: +480 Diamonds (First purchase 2x bonus: True)."));
    EXPECT_EQ(Pending(), 0);
    // Each purchase is recorded under the store's full transaction id.
    const auto ledger = store->Ledger();
    const auto& processed = Shop().State().ProcessedConsumablePurchaseIds;
    // Three products bought twice make six ids, one for each transaction and not one for each
    // product.
    ASSERT_EQ(processed.size(), 6u);
    EXPECT_EQ(processed.front(), ledger.front().transactionId);
}

// The grant and its transaction id stay in memory when the save fails. A later delivery of the
// same transaction finds that id, skips the credit and only tries the save again, and the purchase
// completes once that save succeeds.
TEST_F(PurchasesTest, FailingSaveLeavesThePackPendingAndTheRedeliveryCompletesWithoutASecondGrant) {
    BreakSaves();
    Buy(Id(".diamonds_600"));
    EXPECT_EQ(Diamonds(), 100 + 1200);  // granted in memory, not yet saved
    EXPECT_EQ(Pending(), 1);
    EXPECT_TRUE(logs->Contains("600 Diamonds Pack IAP was applied, but the immediate save failed. The store purchase remains pending."));
    store->RedeliverPending();  // the save still fails
    Pump();
    EXPECT_EQ(Pending(), 1);
    HealSaves();
    // Has to follow HealSaves: the delivery is what makes the kit retry the save and give the
    // store a new answer.
    store->RedeliverPending();
    Pump();
    EXPECT_EQ(Pending(), 0);
    EXPECT_EQ(Diamonds(), 100 + 1200);
    EXPECT_TRUE(logs->Contains("600 Diamonds Pack pending transaction was already rewarded; save retried without duplicating Diamonds."));
    // The new session reads the balance from the file, which shows that the retried save contained
    // the grant.
    RelaunchGame();
    EXPECT_EQ(Diamonds(), 100 + 1200);
}

// Here the process ends while the grant exists only in memory, so the redelivered transaction is
// unknown to the save and is paid in full. The first-purchase bonus was lost with it and applies
// again: 2 × 240 = 480.
TEST_F(PurchasesTest, FailingSaveThenRelaunchGrantsTheLostPackOnceFromTheRedelivery) {
    BreakSaves();
    Buy(Id(".diamonds_240"));
    // Saves must work before the relaunch, as Launch asserts one.
    HealSaves();
    RelaunchGame();  // the unsaved grant is gone; the store delivers the purchase again at start
    EXPECT_EQ(Pending(), 0);
    EXPECT_EQ(Diamonds(), 100 + 480);
}

// Both purchases reach the save but stay pending in the store. On the next start the pack is
// recognised by its transaction id and the boost by its entitlement, so both complete without a
// credit.
TEST_F(PurchasesTest, RelaunchBetweenTheSaveAndTheStoresConfirmationGrantsNothingTwice) {
    store->SetDropConfirmations(true);  // the process dies before the store hears "complete"
    Buy(Id(".diamonds_1500"));
    Buy(Id(".boostsinapp"));
    EXPECT_EQ(Diamonds(), 100 + 3000 + 1000);
    EXPECT_EQ(Pending(), 2);
    // The relaunch builds a new store object without the dropped-confirmation switch, so these
    // answers get through.
    RelaunchGame();
    EXPECT_EQ(Pending(), 0);
    EXPECT_EQ(Diamonds(), 100 + 3000 + 1000);
    EXPECT_TRUE(Shop().HasPurchasedBoostIap());
    EXPECT_TRUE(logs->Contains("Boost IAP entitlement restored; duplicate Diamonds were not granted."));
}

TEST_F(PurchasesTest, DuplicateDeliveryOfOneTransactionCreditsOnce) {
    Buy(Id(".diamonds_3500"));
    const std::string transaction = store->Ledger().back().transactionId;
    ASSERT_TRUE(store->Redeliver(transaction));
    Pump();
    // A second credit would show as 100 + 7000 + 3500 = 10600, since the first-purchase bonus is
    // already used.
    EXPECT_EQ(Diamonds(), 100 + 7000);
    EXPECT_TRUE(logs->Contains("3500 Diamonds Pack pending transaction was already rewarded"));
}

TEST_F(PurchasesTest, ForgedOrAlteredReceiptsGrantNothingAndStayPending) {
    // Five kinds of forgery for a consumable and an entitlement, because the two are granted by
    // different shop methods; that gives the ten results expected below.
    for (Forgery f : {Forgery::WrongKey, Forgery::AlteredPayload, Forgery::OtherProduct, Forgery::Unsigned,
                      Forgery::NoTransactionId}) {
        store->DeliverForged(Id(".diamonds_8000"), f);
        store->DeliverForged(Id(".overdriveinapp"), f);
    }
    Pump();
    // The count is asserted first, because the loop over the results would pass on an empty list.
    ASSERT_EQ(store->ForgedResults().size(), 10u);
    for (auto r : store->ForgedResults()) EXPECT_EQ(r, Platform::PurchaseProcessingResult::Pending);
    EXPECT_EQ(Diamonds(), 100);
    EXPECT_FALSE(Shop().HasPurchasedOverdriveIap());
    EXPECT_TRUE(Shop().State().ProcessedConsumablePurchaseIds.empty());
    EXPECT_TRUE(logs->Contains("did not verify (the signature does not match the store's key)"));
    EXPECT_TRUE(logs->Contains("did not verify (the purchase has no transaction id)"));
}

TEST_F(PurchasesTest, APublicKeySettingThatNamesAnotherKeyVerifiesNothing) {
    iap->storePublicKeyPath = dataDir() / "other_key.pem";
    // The file gets the public half of a freshly made key pair, which is not the one the store
    // signs with.
    Platform::WriteFileAtomically(iap->storePublicKeyPath, Platform::Ed25519::Generate()->publicKeyPem);
    Buy(Id(".diamonds_240"));
    EXPECT_EQ(Diamonds(), 100);
    EXPECT_EQ(Pending(), 1);
    // With the path empty the same pending purchase verifies. The refused delivery recorded
    // nothing, so the first-purchase bonus is still due: 100 + 480 = 580.
    iap->storePublicKeyPath.clear();
    store->RedeliverPending();
    Pump();
    EXPECT_EQ(Diamonds(), 580);
    EXPECT_EQ(Pending(), 0);
}

TEST_F(PurchasesTest, EntitlementsGrantTheirBuffsAndRestoreOntoAFreshSaveWithoutTheirDiamonds) {
    Buy(Id(".boostsinapp"));
    Buy(Id(".overdriveinapp"));
    Buy(Id(".autoupgradeinapp"));
    Buy(Id(".adfreeplusinapp"));
    // Boosts pay 1000, overdrive and auto-upgrade 500 each, and the ad-free purchase adds no
    // diamonds.
    EXPECT_EQ(Diamonds(), 100 + 1000 + 500 + 500);
    auto* stats = root->StatManager();
    EXPECT_EQ(stats->GetMultiplier(StatType::Power), 9);
    EXPECT_EQ(stats->GetMultiplier(StatType::Money), 3);
    EXPECT_EQ(stats->GetMultiplier(StatType::Speed), 1);
    EXPECT_TRUE(Shop().State().AutoUpgradeUnlocked);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("removeads", 0), 1);
    // A non-consumable cannot be bought twice.
    Buy(Id(".boostsinapp"));
    EXPECT_TRUE(logs->Contains("reason: DuplicateTransaction"));

    // A new install: the save and the preferences are gone, the store remembers.
    Relaunch();
    // The steps of RelaunchGame are written out here so that the save and preferences can be
    // deleted after the old session is reset and before Launch opens them again. The store keeps
    // its records in its own folder, which stays.
    ResetProcess();
    std::filesystem::remove(Db());
    Engine::PlayerPrefs::DeleteAll();
    Launch();
    EXPECT_EQ(Diamonds(), 100);
    // Completed purchases do not come back by themselves at start; they need RestorePurchases.
    EXPECT_FALSE(Shop().HasPurchasedBoostIap());
    iap->RestorePurchases();
    Pump(2);
    EXPECT_TRUE(Shop().HasPurchasedBoostIap());
    EXPECT_TRUE(Shop().HasPurchasedOverdriveIap());
    EXPECT_TRUE(Shop().HasPurchasedAutoUpgradeIap());
    EXPECT_TRUE(Shop().HasPurchasedAdFreePlusIap());
    EXPECT_EQ(Diamonds(), 100);  // one-time diamonds are not paid again
    EXPECT_TRUE(logs->Contains("RestorePurchases: success=True, message=Restored 4 purchases."));
    // A further relaunch shows that the restored entitlement was also saved.
    RelaunchGame();
    EXPECT_TRUE(Shop().HasPurchasedBoostIap());
}

TEST_F(PurchasesTest, RemoveAdsTurnsTheAdsOffAndItsButtonsStepAside) {
    // A buy button with a purchased card, inactive at the time of the purchase.
    auto* go = Engine::GameObject::Create("Remove Ads Button");
    go->AddComponent<Engine::Button>();
    auto* button = go->AddComponent<IAP_Button>();
    auto* card = Engine::GameObject::Create("Purchased Card");
    button->ConfigureShopPurchasedCard(card);
    EXPECT_FALSE(card->activeSelf());
    // The button must react to the purchase even while its object is switched off.
    go->SetActive(false);
    Buy(Id(".removeads"));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("removeads", 0), 1);
    EXPECT_TRUE(AdsManager::BannerAndInterstitialAdsRemoved());
    EXPECT_EQ(Shop().State().DiamondPerMinuteBonus, 1);
    EXPECT_TRUE(card->activeSelf());
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FALSE(go->GetComponent<Engine::Button>()->interactable());
    // The test adds no CanvasGroup itself, so one has to come with the button.
    EXPECT_EQ(go->GetComponent<Engine::CanvasGroup>()->alpha, 0.f);
}

// The shop writes its own ad state into the removeads preference and can set it to 0. The full
// unlock must therefore survive that write, both in the running session and after a relaunch has
// loaded the state again.
TEST_F(PurchasesTest, LegacyFullUnlockKeepsItsPaidAdRemovalAcrossTheMirror) {
    Buy(Id(".unlockallgame"));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("TotalCash", 0), 500);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Car_19", 0), 1);
    RunFrames(3);  // the shop's mirror runs every frame
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("removeads", 0), 1);
    RelaunchGame();
    RunFrames(3);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("removeads", 0), 1);
}

TEST_F(PurchasesTest, MonthlyPremiumUnlocksThePassTrack) {
    Buy(Id(".monthlypremium"));
    EXPECT_TRUE(root->SeasonPassManager()->IsPremiumUnlocked());
    RelaunchGame();
    EXPECT_TRUE(root->SeasonPassManager()->IsPremiumUnlocked());
}

// Each queued outcome is used up by the purchase that follows it.
TEST_F(PurchasesTest, CancelledDeclinedAndUnknownPurchasesGrantNothing) {
    store->QueuePurchaseOutcome(Outcome::Cancel);
    Buy(Id(".diamonds_240"));
    store->QueuePurchaseOutcome(Outcome::Decline);
    Buy(Id(".diamonds_240"));
    // Called without a pump, because the kit refuses an unknown product before the store has
    // anything to answer.
    iap->BuyProductID(Id(".no_such_product"));
    EXPECT_EQ(Diamonds(), 100);
    EXPECT_TRUE(logs->Contains("OnPurchaseFailed: Product '" + Id(".diamonds_240") + "', reason: UserCancelled"));
    EXPECT_TRUE(logs->Contains("reason: PaymentDeclined"));
    EXPECT_TRUE(logs->Contains("BuyProductID: FAIL. Product was not found or is unavailable."));
    EXPECT_TRUE(store->Ledger().empty());
}

// The store as the game meets it: its sheet asks the player before anything is charged.
class PurchaseSheetTest : public PurchaseFixture {
protected:
    void SetUp() override {
        // Set before the base SetUp, which reads it through StoreOptions when it creates the
        // store.
        confirmOnSheet = true;
        PurchaseFixture::SetUp();
    }
};

// Buy returns with the sheet still open, since pumping does not answer it. A press on the sheet
// decides the purchase, and the pumps after it carry the result back to the kit.
TEST_F(PurchaseSheetTest, TheStoresSheetAsksFirstAndCancelGrantsNothing) {
    Buy(Id(".diamonds_240"));
    ASSERT_NE(store->Sheet(), nullptr);
    EXPECT_EQ(store->Sheet()->setup().productTitle, "240 Diamonds");
    EXPECT_EQ(store->Sheet()->setup().priceText, "$1.99");
    EXPECT_TRUE(store->Ledger().empty());
    store->Sheet()->PressCancel();
    Pump(2);
    EXPECT_TRUE(logs->Contains("OnPurchaseFailed: Product '" + Id(".diamonds_240") + "', reason: UserCancelled"));
    EXPECT_EQ(Diamonds(), 100);
    EXPECT_TRUE(store->Ledger().empty());

    Buy(Id(".diamonds_240"));
    store->Sheet()->PressBuy();
    Pump(2);
    // The cancelled attempt did not use up the first-purchase bonus: 100 + 480.
    EXPECT_EQ(Diamonds(), 580);

    iap->UnlockMonthlyPremiumInApp();  // the monthly panel's premium button
    ASSERT_NE(store->Sheet(), nullptr);
    EXPECT_EQ(store->Sheet()->setup().productTitle, "Monthly Premium");
    EXPECT_FALSE(root->SeasonPassManager()->IsPremiumUnlocked());
    store->Sheet()->PressBuy();
    Pump(2);
    EXPECT_TRUE(root->SeasonPassManager()->IsPremiumUnlocked());
    EXPECT_EQ(Pending(), 0);
}

class StoreNeverAnswersTest : public PurchaseFixture {
protected:
    // Repeats the fixture's setup without Launch, whose assertion that the kit initialises would
    // fail with this store.
    void SetUp() override {
        WorldFixture::SetUp();
        GooglePlayGamesCloudSaveManager::DisableForCurrentSession();
        ResetProcess();
        auto options = StoreOptions();
        options.initNeverAnswers = true;
        store = std::make_shared<StoreSimulator>(options);
        Platform::StoreService::SetCurrent(store);
        root = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        iap = CreatePurchasesObject();
    }
};

TEST_F(StoreNeverAnswersTest, PriceLabelsShowDashesAfterFifteenSecondsAndBuyingFailsCleanly) {
    auto* go = Engine::GameObject::Create("Pack Button");
    go->AddComponent<Engine::Button>();
    auto* label = Engine::GameObject::Create("Price", go->transform())->AddComponent<Engine::Text>();
    label->SetText("...");
    auto* button = go->AddComponent<IAP_Button>();
    button->ConfigureRuntime(IAP_Button::ItemType::Diamonds_240, label);
    // Switching the object off and on enables the button again, now with its item type and label
    // in place.
    go->SetActive(false);
    go->SetActive(true);
    // 14.5 s lies just before the fifteen-second limit and the next second crosses it, so the two
    // checks enclose the moment of change.
    RunSeconds(14.5);
    EXPECT_EQ(label->text(), "...");
    RunSeconds(1.0);
    EXPECT_EQ(label->text(), "--");
    button->BUY();
    EXPECT_TRUE(logs->Contains("BuyProductID FAIL. Not initialized."));
}

TEST_F(PurchasesTest, PriceLabelShowsTheStoresPrice) {
    auto* go = Engine::GameObject::Create("Pack Button");
    go->AddComponent<Engine::Button>();
    auto* label = Engine::GameObject::Create("Price", go->transform())->AddComponent<Engine::Text>();
    auto* button = go->AddComponent<IAP_Button>();
    button->ConfigureRuntime(IAP_Button::ItemType::Diamonds_1500, label);
    // Enables the button again after its configuration, so that it looks up the price for the 1500
    // pack.
    go->SetActive(false);
    go->SetActive(true);
    RunFrames(2);
    EXPECT_EQ(label->text(), "$9.99");
}

}  // namespace
}  // namespace ShopTesting
