#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/Ed25519.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/StoreSimulator.h"
#include "support/WorldFixture.h"

namespace Platform {
namespace {

// The store on its own, with a listener that records what it hears.
class StoreSimulatorTest : public TestSupport::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        MainThreadDispatcher::Clear();
    }
    void TearDown() override {
        store.reset();
        MainThreadDispatcher::Clear();
        WorldFixture::TearDown();
    }
    StoreSimulator::Options Options() const {
        StoreSimulator::Options o;
        o.folder = dataDir() / "store";
        o.publicKeySetting = dataDir() / "key.pem";
        o.packageName = "com.example.app";
        o.initDelaySeconds = 0;
        o.purchaseDelaySeconds = 0;
        return o;
    }
    void Start(PurchaseProcessingResult answer = PurchaseProcessingResult::Complete,
               StoreSimulator::Options o = {}) {
        if (o.folder.empty()) o = Options();
        this->answer = answer;
        store = std::make_shared<StoreSimulator>(o);
        StoreListener l;
        l.onInitialized = [this] { initialized = true; };
        l.onInitializeFailed = [this](InitializationFailureReason, const std::string&) { failed = true; };
        l.processPurchase = [this](const StorePurchase& p) {
            delivered.push_back(p);
            return this->answer;
        };
        l.onPurchaseFailed = [this](const std::string&, PurchaseFailureReason r) { failures.push_back(r); };
        store->Initialize({{"pack", ProductType::Consumable}, {"vip", ProductType::NonConsumable}}, std::move(l));
        Pump();
    }
    void Pump() {
        EXPECT_TRUE(store->WaitIdle());
        MainThreadDispatcher::RunPending();
    }
    static nlohmann::json PayloadOf(const StorePurchase& p) {
        auto receipt = nlohmann::json::parse(p.receipt);
        return nlohmann::json::parse(*Ed25519::Base64Decode(receipt["Payload"].get<std::string>()));
    }

    std::shared_ptr<StoreSimulator> store;
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
    bool initialized = false, failed = false;
    std::vector<StorePurchase> delivered;
    std::vector<PurchaseFailureReason> failures;
};

TEST_F(StoreSimulatorTest, ReceiptsAreSignedWithTheKeyWhosePublicHalfIsTheSetting) {
    Start();
    ASSERT_TRUE(initialized);
    EXPECT_EQ(store->FindProduct("pack")->metadata->localizedPriceString, "$0.99");
    store->InitiatePurchase("pack");
    EXPECT_TRUE(delivered.empty());  // never inside the call
    Pump();
    ASSERT_EQ(delivered.size(), 1u);
    const auto receipt = nlohmann::json::parse(delivered[0].receipt);
    const auto payload = *Ed25519::Base64Decode(receipt["Payload"].get<std::string>());
    const auto signature = *Ed25519::Base64Decode(receipt["Signature"].get<std::string>());
    const auto setting = *ReadWholeFile(dataDir() / "key.pem");
    EXPECT_TRUE(Ed25519::Verify(setting, payload, signature));
    EXPECT_FALSE(Ed25519::Verify(setting, payload + " ", signature));
    EXPECT_EQ(PayloadOf(delivered[0])["orderId"], delivered[0].transactionId);
    EXPECT_EQ(PayloadOf(delivered[0])["packageName"], "com.example.app");
    // The key is kept: a second store over the same folder signs with the same key.
    const auto firstKey = store->PublicKeyPem();
    store.reset();
    Start();
    EXPECT_EQ(store->PublicKeyPem(), firstKey);
}

TEST_F(StoreSimulatorTest, PendingPurchasesSurviveARestartAndAreDeliveredAgain) {
    Start(PurchaseProcessingResult::Pending);
    store->InitiatePurchase("pack");
    Pump();
    EXPECT_EQ(store->PendingCount(), 1);
    store->InitiatePurchase("pack");  // one pending purchase per product
    Pump();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], PurchaseFailureReason::ExistingPurchasePending);
    const std::string transaction = delivered[0].transactionId;
    store.reset();
    delivered.clear();
    Start(PurchaseProcessingResult::Complete);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].transactionId, transaction);
    EXPECT_EQ(store->PendingCount(), 0);
    store.reset();
    delivered.clear();
    Start();
    EXPECT_TRUE(delivered.empty());  // completed purchases are not delivered again
}

TEST_F(StoreSimulatorTest, RestoreDeliversOwnedNonConsumablesAsAcknowledged) {
    Start();
    store->InitiatePurchase("vip");
    store->InitiatePurchase("pack");
    Pump();
    store->InitiatePurchase("vip");  // owned already
    Pump();
    EXPECT_EQ(failures.back(), PurchaseFailureReason::DuplicateTransaction);
    delivered.clear();
    std::string message;
    store->RestoreTransactions([&](bool ok, const std::string& m) { message = ok ? m : "failed"; });
    Pump();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].productId, "vip");
    EXPECT_TRUE(PayloadOf(delivered[0])["acknowledged"].get<bool>());
    EXPECT_EQ(message, "Restored 1 purchases.");
}

TEST_F(StoreSimulatorTest, CancelledDeclinedAndUnavailableAnswers) {
    auto o = Options();
    o.unavailable = true;
    Start(PurchaseProcessingResult::Complete, o);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(store->IsInitialized());
    store->InitiatePurchase("pack");
    Pump();
    EXPECT_EQ(failures.back(), PurchaseFailureReason::PurchasingUnavailable);

    failures.clear();
    Start();
    store->QueuePurchaseOutcome(StoreSimulator::PurchaseOutcome::Cancel);
    store->QueuePurchaseOutcome(StoreSimulator::PurchaseOutcome::Decline);
    store->InitiatePurchase("pack");
    Pump();
    store->InitiatePurchase("pack");
    Pump();
    store->InitiatePurchase("nothing");
    Pump();
    EXPECT_EQ(failures, (std::vector<PurchaseFailureReason>{PurchaseFailureReason::UserCancelled,
                                                            PurchaseFailureReason::PaymentDeclined,
                                                            PurchaseFailureReason::ProductUnavailable}));
    EXPECT_TRUE(delivered.empty());
    EXPECT_TRUE(store->Ledger().empty());
}

TEST_F(StoreSimulatorTest, ADamagedLedgerIsSetAsideNotTrusted) {
    WriteFileAtomically(dataDir() / "store" / StoreSimulator::StateFileName, "{ not json");
    Start();
    EXPECT_TRUE(initialized);
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "store" / "store.json.damaged"));
}

}  // namespace
}  // namespace Platform
