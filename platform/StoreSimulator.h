#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Ref.h"
#include "platform/StoreService.h"
#include "platform/TimedWorker.h"

namespace Platform {

class SimulatedPurchaseSheet;

// A local stand-in for the store billing service. It keeps its ledger on disk like a real store:
// a purchase stays pending until the game completes it and is delivered again at the next start,
// owned non-consumables can be restored, and every delivery carries a receipt signed with the
// store's Ed25519 key. The key pair is made on first use; its public half is written to the
// game's setting file. Before it charges, it asks the buyer on its own sheet drawn over the game.
// Create it with std::make_shared.
class StoreSimulator final : public StoreService, public std::enable_shared_from_this<StoreSimulator> {
public:
    static constexpr const char* StateFileName = "store.json";
    static constexpr const char* KeyFileName = "signing-key.pem";
    static constexpr const char* StoreName = "SimulatedStore";

    enum class PurchaseOutcome { Succeed, Cancel, Decline, NeverAnswer };
    // Receipts a cheat or a broken proxy might hand the game.
    enum class Forgery { WrongKey, AlteredPayload, OtherProduct, Unsigned, NoTransactionId };

    struct Options {
        std::filesystem::path folder;             // the store's own files
        std::filesystem::path publicKeySetting;  // the game's setting that receives the public key
        std::string packageName;
        double initDelaySeconds = 0.3;
        bool initNeverAnswers = false;
        bool unavailable = false;
        double purchaseDelaySeconds = 0.3;
        // Off only where a test speaks for the buyer through QueuePurchaseOutcome.
        bool confirmOnSheet = true;
    };

    struct LedgerEntry {
        std::string transactionId;
        std::string productId;
        ProductType type = ProductType::Consumable;
        bool completed = false;
        int64_t purchaseTimeMs = 0;
    };

    struct Price {
        std::string text;
        double amount = 0;
        std::string currency;
        std::string title;
    };

    // The ledger file: what could be read of it, and how many of its records could not.
    struct StoredState {
        uint64_t nextOrder = 1;
        std::map<std::string, Price> prices;
        std::vector<LedgerEntry> ledger;
        int unreadable = 0;
    };
    // Never throws; nullopt when the text is not a JSON object at all.
    static std::optional<StoredState> ParseState(const std::string& text);
    static std::string StateText(const StoredState& state);

    static std::filesystem::path DefaultFolder(const std::filesystem::path& dataFolder);

    explicit StoreSimulator(Options options);

    void Initialize(std::vector<ProductDefinition> products, StoreListener listener) override;
    bool IsInitialized() const override { return initialized_; }
    std::optional<StoreProduct> FindProduct(const std::string& id) const override;
    void InitiatePurchase(const std::string& productId) override;
    void RestoreTransactions(std::function<void(bool, const std::string&)> done) override;

    // Test and developer controls (main thread).
    void QueuePurchaseOutcome(PurchaseOutcome outcome);
    // Delivers every pending purchase again, as a store does from time to time.
    void RedeliverPending();
    // Delivers one transaction again, completed or not (a duplicate delivery).
    bool Redeliver(const std::string& transactionId);
    void DeliverForged(const std::string& productId, Forgery forgery);
    // While on, a "complete" answer is not recorded, as when the app dies before the store hears it.
    void SetDropConfirmations(bool drop) { dropConfirmations_ = drop; }
    std::vector<LedgerEntry> Ledger() const { return ledger_; }
    int PendingCount() const;
    int Deliveries() const { return deliveries_; }
    const std::vector<PurchaseProcessingResult>& ForgedResults() const { return forgedResults_; }
    const std::string& PublicKeyPem() const { return publicKeyPem_; }
    bool WaitIdle(double timeoutSeconds = TimedWorker::kIdleCeilingSeconds) { return worker_.WaitIdle(timeoutSeconds); }

    // The receipt text the store signs for a delivery.
    static std::string ReceiptFor(const std::string& transactionId, const std::string& payload,
                                  const std::string& signature);

    // The sheet asking the buyer, while one is up.
    SimulatedPurchaseSheet* Sheet() const;

private:
    // Runs on the main thread after the delay, through the main-thread dispatcher.
    void Later(double delaySeconds, std::function<void(StoreSimulator&)> action);
    void LoadState();
    void ShowSheet(const std::string& productId, ProductType type);
    void Charge(const std::string& productId, ProductType type, PurchaseOutcome outcome);
    bool SaveState();
    bool EnsureKeys();
    Price PriceOf(const std::string& productId) const;
    std::string Payload(const LedgerEntry& entry, bool acknowledged) const;
    PurchaseProcessingResult Deliver(const StorePurchase& purchase);
    void Confirm(const std::string& transactionId, PurchaseProcessingResult result);
    StorePurchase SignedPurchase(const LedgerEntry& entry, bool acknowledged) const;
    std::string NewTransactionId();
    LedgerEntry* Find(const std::string& transactionId);

    Options options_;
    TimedWorker worker_;
    StoreListener listener_;
    std::vector<ProductDefinition> products_;
    std::map<std::string, Price> prices_;
    std::vector<LedgerEntry> ledger_;
    uint64_t nextOrder_ = 1;
    bool initialized_ = false;
    std::string privateKeyPem_;
    std::string publicKeyPem_;
    std::deque<PurchaseOutcome> queuedOutcomes_;
    int deliveries_ = 0;
    bool dropConfirmations_ = false;
    std::vector<PurchaseProcessingResult> forgedResults_;
    Engine::Ref<SimulatedPurchaseSheet> sheet_;
};

}  // namespace Platform
