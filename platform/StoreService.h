#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

enum class ProductType { Consumable = 0, NonConsumable = 1 };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

// What the store tells about a product in the player's locale.
struct ProductMetadata {
    std::string localizedPriceString;  // "$1.99"
    double localizedPrice = 0;
    std::string isoCurrencyCode;  // "USD"
    std::string localizedTitle;
    std::string localizedDescription;
};

struct StoreProduct {
    ProductDefinition definition;
    std::optional<ProductMetadata> metadata;
    bool availableToPurchase = false;
};

// One delivered purchase. The receipt carries the store's signature over what it states.
struct StorePurchase {
    std::string productId;
    std::string transactionId;
    std::string receipt;
};

enum class InitializationFailureReason { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };
enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};
const char* InitializationFailureReasonName(InitializationFailureReason reason);
const char* PurchaseFailureReasonName(PurchaseFailureReason reason);

// Complete: the store may close the transaction. Pending: it keeps it and delivers it again.
enum class PurchaseProcessingResult { Complete = 0, Pending = 1 };

// The listener the store answers. Every call arrives on the main thread, never inside the call
// that caused it.
struct StoreListener {
    std::function<void()> onInitialized;
    std::function<void(InitializationFailureReason, const std::string& message)> onInitializeFailed;
    std::function<PurchaseProcessingResult(const StorePurchase&)> processPurchase;
    std::function<void(const std::string& productId, PurchaseFailureReason)> onPurchaseFailed;
};

// The store billing service the kit talks to.
class StoreService {
public:
    virtual ~StoreService() = default;
    // Registers the products; the listener hears back once, then gets every pending purchase again.
    virtual void Initialize(std::vector<ProductDefinition> products, StoreListener listener) = 0;
    virtual bool IsInitialized() const = 0;
    virtual std::optional<StoreProduct> FindProduct(const std::string& id) const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Delivers the owned non-consumables again through processPurchase, then answers.
    virtual void RestoreTransactions(std::function<void(bool success, const std::string& message)> done) = 0;

    static std::shared_ptr<StoreService> Current();
    static void SetCurrent(std::shared_ptr<StoreService> store);
};

}  // namespace Platform
