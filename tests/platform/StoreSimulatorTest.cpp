/*
 * Runs a simulated store through purchases, restarts, restores, damaged files and its purchase
 * sheet, and checks what a listener hears and what stays on disk. Start builds a store and wires
 * its callbacks into the fixture's flags and vectors; Pump then lets its work finish and runs the
 * queued main-thread callbacks, so a test reads those members only after a Pump. A restart is
 * another Start over the same data folder, where the ledger and signing key persist. The recording
 * vectors outlive a restart, so tests clear them before counting again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/Ed25519.h"
#include "engine/Input/Input.h"
#include "engine/Render/Screen.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/SimulatedPurchaseSheet.h"
#include "platform/StoreSimulator.h"
#include "support/WorldFixture.h"

namespace Platform {
namespace {

// The store on its own, with a listener that records what it hears.
class StoreSimulatorTest : public TestSupport::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The dispatcher's queue is static, so callbacks left by an earlier test would otherwise
        // run in this one's first Pump.
        MainThreadDispatcher::Clear();
    }
    void TearDown() override {
        // The store goes before the queue is cleared: its listener captures this fixture, and
        // whatever is still queued must not run once the fixture is gone.
        store.reset();
        MainThreadDispatcher::Clear();
        WorldFixture::TearDown();
    }
    StoreSimulator::Options Options() const {
        StoreSimulator::Options o;
        o.folder = dataDir() / "store";
        o.publicKeySetting = dataDir() / "key.pem";
        o.packageName = "com.example.app";
        // With both delays at zero, Pump has no simulated waiting time to sit through.
        o.initDelaySeconds = 0;
        o.purchaseDelaySeconds = 0;
        o.confirmOnSheet = false;  // the tests speak for the buyer
        return o;
    }
    void Start(PurchaseProcessingResult answer = PurchaseProcessingResult::Complete,
               StoreSimulator::Options o = {}) {
        // An empty folder means the caller passed no options, and the whole struct is replaced.
        // Custom options must therefore begin from Options(), or their other fields are lost.
        if (o.folder.empty()) o = Options();
        // Set before Initialize because purchases left pending by an earlier store are delivered
        // during this call's own Pump, and the listener reads the member at that moment.
        this->answer = answer;
        // The new store is constructed before the assignment releases the old one; a test that
        // needs the old one gone first resets the pointer itself.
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
        // The initialization answer is heard here, so initialized or failed is already settled
        // when Start returns.
        Pump();
    }
    // Waiting comes first: the store's work has to finish before its callbacks are in the queue
    // that RunPending empties.
    void Pump() {
        EXPECT_TRUE(store->WaitIdle());
        MainThreadDispatcher::RunPending();
    }
    // Parses twice, because the receipt is JSON whose Payload field is the Base64 form of another
    // JSON text.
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
    // The decoded bytes are kept as they are for Verify. Parsing and dumping the JSON again could
    // change spacing or key order, and the signature would no longer match.
    const auto payload = *Ed25519::Base64Decode(receipt["Payload"].get<std::string>());
    const auto signature = *Ed25519::Base64Decode(receipt["Signature"].get<std::string>());
    const auto setting = *ReadWholeFile(dataDir() / "key.pem");
    EXPECT_TRUE(Ed25519::Verify(setting, payload, signature));
    // One added space has to break the signature, which shows that Verify really depends on the
    // payload.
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
    // Answering Pending leaves the purchase open in the ledger, as a game does when it has not yet
    // granted the goods.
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
    // Emptied so that the single delivery expected below can only come from the restarted store.
    delivered.clear();
    // No purchase is initiated here: the delivery comes from the ledger, and answering Complete
    // this time closes it, which brings PendingCount from 1 to 0.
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
    // Drops the two deliveries of the purchases themselves. Of those, only "vip" may come back,
    // since "pack" is a consumable that was already completed.
    delivered.clear();
    std::string message;
    // The callback writes to a local by reference, so the Pump below has to run before the test
    // returns.
    store->RestoreTransactions([&](bool ok, const std::string& m) { message = ok ? m : "failed"; });
    Pump();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].productId, "vip");
    EXPECT_TRUE(PayloadOf(delivered[0])["acknowledged"].get<bool>());
    EXPECT_EQ(message, "Restored 1 purchases.");
}

TEST_F(StoreSimulatorTest, CancelledDeclinedAndUnavailableAnswers) {
    auto o = Options();
    // An unavailable store fails to initialize, yet still answers a purchase with a failure
    // instead of staying silent.
    o.unavailable = true;
    Start(PurchaseProcessingResult::Complete, o);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(store->IsInitialized());
    store->InitiatePurchase("pack");
    Pump();
    EXPECT_EQ(failures.back(), PurchaseFailureReason::PurchasingUnavailable);

    failures.clear();
    Start();
    // Queued outcomes are used up in order, one for each purchase: the first "pack" is cancelled
    // and the second declined. "nothing" is not in the catalogue given to Initialize, so it fails
    // without needing an outcome.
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
    // None of the three failures leaves a record behind.
    EXPECT_TRUE(store->Ledger().empty());
}

TEST_F(StoreSimulatorTest, ADamagedLedgerIsSetAsideNotTrusted) {
    // Written before Start, so the store meets the broken text on its first read.
    WriteFileAtomically(dataDir() / "store" / StoreSimulator::StateFileName, "{ not json");
    Start();
    EXPECT_TRUE(initialized);
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "store" / "store.json.damaged"));
}

// A ledger whose records hold wrong types: the store still starts, keeps every readable record,
// reports the rest once and keeps a copy of the file as it was.
TEST_F(StoreSimulatorTest, WrongTypedLedgerRecordsAreSetAsideAndTheRestIsKept) {
    const std::string good =
        R"({"transactionId":"SIM.a-00001","productId":"pack","type":"consumable","state":"pending","purchaseTimeMs":5})";
    struct Case {
        const char* name;
        std::string text;
        int unreadable;
    };
    // Each case gives the number of unreadable items the log must report. In "mixed" the five are
    // the negative order counter, the prices given as an array, the bare 7, the record of type
    // "gift" and the second copy of the good record, whose transaction id is already taken.
    const Case cases[] = {
        {"order counter as text", R"({"nextOrder":"7","ledger":[)" + good + "]}", 1},
        {"price amount as text", R"({"nextOrder":3,"prices":{"pack":{"text":"$1","amount":"x"}},"ledger":[)" + good + "]}", 1},
        {"transaction id as number",
         R"({"nextOrder":3,"ledger":[)" + good +
             R"(,{"transactionId":5,"productId":"pack","type":"consumable","state":"pending"}]})",
         1},
        {"mixed",
         R"({"nextOrder":-2,"prices":[],"ledger":[7,)" + good +
             R"(,{"transactionId":"SIM.b","productId":"vip","type":"gift","state":"pending"},)" + good + "]}",
         5},
    };
    const auto ledgerPath = dataDir() / "store" / StoreSimulator::StateFileName;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder and the key setting both go, so no ledger, damaged copy or key from the
        // previous case can affect this one.
        std::filesystem::remove_all(dataDir() / "store");
        std::filesystem::remove(dataDir() / "key.pem");
        ASSERT_TRUE(WriteFileAtomically(ledgerPath, c.text));
        // Cleared before Start because the count below must cover this case's launch alone.
        logs->Clear();
        delivered.clear();
        initialized = false;
        Start();
        ASSERT_TRUE(initialized);
        ASSERT_EQ(delivered.size(), 1u);  // the readable pending purchase is delivered again
        EXPECT_EQ(delivered[0].transactionId, "SIM.a-00001");
        EXPECT_EQ(logs->Count("The simulated store's ledger had " + std::to_string(c.unreadable) + " unreadable records"),
                  1u);
        // The copy must equal the original text exactly, including the parts the store could not
        // read.
        EXPECT_EQ(*ReadWholeFile(dataDir() / "store" / "store.json.damaged"), c.text);
        store->InitiatePurchase("pack");  // new transaction ids never repeat an old one
        Pump();
        ASSERT_EQ(delivered.size(), 2u);
        EXPECT_NE(delivered[1].transactionId, delivered[0].transactionId);
        store.reset();
        logs->Clear();
        Start();
        EXPECT_FALSE(logs->Contains("unreadable"));  // reported once: the ledger was written back clean
        // The kept record and the new purchase: the unreadable ones, and the duplicate in "mixed",
        // are gone from the rewritten ledger.
        EXPECT_EQ(store->Ledger().size(), 2u);
    }
}

// A new key over a damaged one would sign receipts the game's setting can't verify, so purchases
// would be charged and never granted: billing stays off until the key is good again.
TEST_F(StoreSimulatorTest, ADamagedSigningKeyIsSetAsideAndBillingStaysOffUntilItIsRestored) {
    Start();
    ASSERT_TRUE(initialized);
    const auto keyPath = dataDir() / "store" / StoreSimulator::KeyFileName;
    const std::string goodKey = *ReadWholeFile(keyPath);
    const std::string setting = *ReadWholeFile(dataDir() / "key.pem");
    store.reset();
    // Half of the key text is no longer a usable key, though the file still exists.
    const std::string damaged = goodKey.substr(0, goodKey.size() / 2);
    ASSERT_TRUE(WriteFileAtomically(keyPath, damaged));

    // The first launch moves the broken key aside, so both ways of lacking a key are covered, and
    // neither may create a new one.
    for (int launch = 0; launch < 2; ++launch) {  // the second finds the key missing
        SCOPED_TRACE(launch);
        initialized = failed = false;
        failures.clear();
        Start();
        EXPECT_FALSE(initialized);
        EXPECT_TRUE(failed);
        store->InitiatePurchase("pack");
        Pump();
        EXPECT_EQ(failures, std::vector<PurchaseFailureReason>{PurchaseFailureReason::PurchasingUnavailable});
        EXPECT_TRUE(store->Ledger().empty());
        EXPECT_FALSE(std::filesystem::exists(keyPath));
        // The public half must stay as it was, or the original key would no longer match it once
        // put back.
        EXPECT_EQ(*ReadWholeFile(dataDir() / "key.pem"), setting);
        store.reset();
    }
    // Still the truncated text after two launches: the second did not overwrite what the first set
    // aside.
    EXPECT_EQ(*ReadWholeFile(dataDir() / "store" / "signing-key.pem.damaged"), damaged);
    EXPECT_TRUE(logs->Contains(Engine::LogLevel::Error, "signing key was damaged and was set aside"));
    EXPECT_TRUE(logs->Contains(Engine::LogLevel::Error, "signing key is missing"));

    ASSERT_TRUE(WriteFileAtomically(keyPath, goodKey));
    initialized = false;
    Start();
    ASSERT_TRUE(initialized);
    store->InitiatePurchase("pack");
    Pump();
    ASSERT_EQ(delivered.size(), 1u);
    const auto receipt = nlohmann::json::parse(delivered[0].receipt);
    // Checked against the setting read before the damage, so the restored key must be the original
    // one.
    EXPECT_TRUE(Ed25519::Verify(setting, *Ed25519::Base64Decode(receipt["Payload"].get<std::string>()),
                                *Ed25519::Base64Decode(receipt["Signature"].get<std::string>())));
}

// Nothing is charged until the buyer presses Buy on the store's sheet; Cancel and a tap beside
// the sheet give the store's user-cancelled answer.
TEST_F(StoreSimulatorTest, ThePurchaseSheetChargesOnlyOnBuy) {
    // A fixed resolution gives the literal tap position used further down a known place on the
    // screen.
    Engine::Screen::SetResolution(1080, 1920);
    auto o = Options();
    o.confirmOnSheet = true;
    Start(PurchaseProcessingResult::Complete, o);
    ASSERT_TRUE(initialized);
    auto click = [this](Engine::Vector2 at) {  // move, press, release: a frame each
        Engine::Input::InjectMouseMove(at);
        for (int phase = 0; phase < 3; ++phase) {
            // Phase 0 only moves the pointer, phase 1 presses (the flag is true) and phase 2
            // releases.
            if (phase > 0) Engine::Input::InjectMouseButton(0, phase == 1, at);
            RunFrames(1);
        }
        Pump();
    };
    auto centre = [](Engine::Component* c) {
        // Brings the layout up to date first, since the corners of a sheet that has just opened
        // could otherwise be stale. Corners 0 and 2 are opposite, so their average is the middle:
        // (100, 200) and (300, 260) give (200, 230).
        Engine::Canvas::ForceUpdateCanvases();
        const auto corners = static_cast<Engine::RectTransform*>(c->transform())->GetWorldCorners();
        return Engine::Vector2{(corners[0].x + corners[2].x) / 2.f, (corners[0].y + corners[2].y) / 2.f};
    };

    store->InitiatePurchase("vip");
    RunFrames(2);
    Pump();
    // Valid only while this sheet is open; after it closes Sheet() returns null, so later steps
    // ask for the new one.
    SimulatedPurchaseSheet* sheet = store->Sheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->setup().priceText, "$0.99");
    EXPECT_EQ(sheet->setup().productTitle, "vip");
    EXPECT_TRUE(delivered.empty());
    EXPECT_TRUE(store->Ledger().empty());
    store->InitiatePurchase("pack");  // one sheet at a time
    Pump();
    EXPECT_EQ(failures, std::vector<PurchaseFailureReason>{PurchaseFailureReason::ExistingPurchasePending});

    click(centre(sheet->cancelButton()));
    EXPECT_EQ(store->Sheet(), nullptr);
    EXPECT_EQ(failures.back(), PurchaseFailureReason::UserCancelled);
    EXPECT_TRUE(store->Ledger().empty());

    store->InitiatePurchase("vip");
    RunFrames(1);
    click({540.f, 1800.f});  // beside the sheet, on the dimmed game
    EXPECT_EQ(store->Sheet(), nullptr);
    // One refusal for the second sheet and two cancellations.
    EXPECT_EQ(failures.size(), 3u);
    EXPECT_EQ(failures.back(), PurchaseFailureReason::UserCancelled);

    // The queued outcome does not bypass the sheet: it takes effect once Buy is pressed, and is
    // used up by this purchase, so the next one succeeds.
    store->QueuePurchaseOutcome(StoreSimulator::PurchaseOutcome::Decline);  // the bank, after Buy
    store->InitiatePurchase("vip");
    RunFrames(1);
    click(centre(store->Sheet()->buyButton()));
    EXPECT_EQ(failures.back(), PurchaseFailureReason::PaymentDeclined);
    EXPECT_TRUE(store->Ledger().empty());

    store->InitiatePurchase("vip");
    RunFrames(1);
    click(centre(store->Sheet()->buyButton()));
    EXPECT_EQ(store->Sheet(), nullptr);
    // The only delivery of the whole test, after four failed attempts.
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].productId, "vip");
    EXPECT_EQ(store->Ledger().size(), 1u);
}

}  // namespace
}  // namespace Platform
