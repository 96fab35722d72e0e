/*
 * Connects the game to the platform store and decides for each delivered purchase whether it is
 * finished or stays pending. Awake builds the product ids, Start hands them to the store with a
 * listener, and a frame hook runs the store's posted answers on the main thread. New and restored
 * purchases both arrive in ProcessPurchase, which checks the receipt, calls the matching routine
 * in IAPCustomMethods and translates its result. The store connection is static and outlives a
 * single manager, while the ids and the hook belong to the component.
 */
#include "game/AdsKit/IAP_Manager.h"

#include <optional>

#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Ref.h"
#include "game/AdsKit/GameAnalytics.h"
#include "game/AdsKit/IAPCustomMethods.h"
#include "game/AdsKit/ReceiptValidator.h"
#include "platform/AtomicFile.h"
#include "platform/MainThreadDispatcher.h"

using Platform::ProductType;
using Platform::PurchaseProcessingResult;

IAP_Manager* IAP_Manager::instance = nullptr;

// The ids must exist before Start, because InitializePurchasing passes them to the store and
// ProcessPurchase compares against them.
void IAP_Manager::Awake() {
    instance = this;
    Set_IAP_IDs();
    // Store answers are posted to the main thread and run here, once per frame.
    dispatchHook_ = Engine::Application::AddFrameHook(Engine::FramePhase::Input,
                                                      [] { Platform::MainThreadDispatcher::RunPending(); });
}

void IAP_Manager::OnDestroy() {
    if (instance == this) instance = nullptr;
    // Zero stands for no hook. A hook left behind would keep running after this component, beside
    // the one that the next manager adds.
    if (dispatchHook_) Engine::Application::RemoveFrameHook(dispatchHook_);
    dispatchHook_ = 0;
}

void IAP_Manager::Start() {
    // The connection outlives this component, so a manager created later in the same process finds
    // it and does not initialize the store again.
    if (!storeController_) InitializePurchasing();
}

void IAP_Manager::Set_IAP_IDs() {
    // Each id is the application identifier plus a fixed suffix: com.example.game would give
    // com.example.game.coins_500. The identifier must therefore be set before Awake runs.
    const std::string& app = Engine::Application::identifier;
    RemoveAds = app + ".removeads";
    UnlockAllLevels = app + ".unlockall_levels";
    UnlockAllCars = app + ".unlockall_cars";
    UnlockAllGame = app + ".unlockallgame";
    Coins_500 = app + ".coins_500";
    Coins_1000 = app + ".coins_1000";
    Coins_7000 = app + ".coins_7000";
    BoostsInApp = app + ".boostsinapp";
    AutoUpgradeInApp = app + ".autoupgradeinapp";
    Diamonds_240 = app + ".diamonds_240";
    Diamonds_600 = app + ".diamonds_600";
    Diamonds_1500 = app + ".diamonds_1500";
    Diamonds_3500 = app + ".diamonds_3500";
    Diamonds_8000 = app + ".diamonds_8000";
    DiamondFreight_16000 = app + ".diamondfreight_16000";
    OverdriveInApp = app + ".overdriveinapp";
    AdFreePlusInApp = app + ".adfreeplusinapp";
    MonthlyPremiumInApp = app + ".monthlypremium";
}

// A consumable can be bought again once completed, while a non-consumable stays owned and can be
// restored. As a consumable, Monthly Premium can be sold again for a later season. A new product
// has to be listed here too, or the store is not told of it.
std::vector<Platform::ProductDefinition> IAP_Manager::ProductDefinitions() const {
    const auto c = ProductType::Consumable;
    const auto n = ProductType::NonConsumable;
    return {{RemoveAds, n},       {UnlockAllLevels, n},  {UnlockAllCars, n},        {UnlockAllGame, n},
            {Coins_500, c},       {Coins_1000, c},       {Coins_7000, c},           {BoostsInApp, n},
            {AutoUpgradeInApp, n}, {Diamonds_240, c},    {Diamonds_600, c},         {Diamonds_1500, c},
            {Diamonds_3500, c},   {Diamonds_8000, c},    {DiamondFreight_16000, c}, {OverdriveInApp, n},
            {AdFreePlusInApp, n}, {MonthlyPremiumInApp, c}};
}

// This turns true when onInitialized stores the connection, so it is still false between the
// Initialize call and the store's answer.
bool IAP_Manager::IsInitialized() { return storeController_ != nullptr; }

// Gives up only this class's share of the store, which other owners may keep alive. Afterwards
// IsInitialized is false and InitializePurchasing can connect again.
void IAP_Manager::ResetForNewProcess() { storeController_.reset(); }

void IAP_Manager::InitializePurchasing() {
    if (IsInitialized()) return;
    auto store = Platform::StoreService::Current();
    // A missing store is reported through the same handler as a failure from the store itself, and
    // no listener is registered.
    if (!store) {
        OnInitializeFailed(Platform::InitializationFailureReason::PurchasingUnavailable, "no store service is set");
        return;
    }
    // Store answers can arrive after this component is destroyed. Each callback holds this handle
    // and tests get() before using the manager.
    Engine::Ref<IAP_Manager> self(this);
    Platform::StoreListener listener;
    // The store keeps its listener: a strong handle here would keep the store, and its worker
    // thread, alive past the process's end.
    listener.onInitialized = [self, weakStore = std::weak_ptr<Platform::StoreService>(store)] {
        if (auto* m = self.get()) {
            // The connection is stored before OnInitialized runs, so that method may already rely
            // on it. If the store is gone, lock() gives null.
            storeController_ = weakStore.lock();
            m->OnInitialized();
        }
    };
    listener.onInitializeFailed = [self](Platform::InitializationFailureReason reason, const std::string& message) {
        if (auto* m = self.get()) m->OnInitializeFailed(reason, message);
    };
    // The store needs an answer even when the manager is gone. Pending leaves the purchase with
    // the store, whereas Complete would finish it with nothing granted.
    listener.processPurchase = [self](const Platform::StorePurchase& purchase) {
        if (auto* m = self.get()) return m->ProcessPurchase(purchase);
        Engine::Debug::LogError("ProcessPurchase could not deliver the reward; purchase remains pending.");
        return PurchaseProcessingResult::Pending;
    };
    listener.onPurchaseFailed = [self](const std::string& productId, Platform::PurchaseFailureReason reason) {
        if (auto* m = self.get()) m->OnPurchaseFailed(productId, reason);
    };
    store->Initialize(ProductDefinitions(), std::move(listener));
}

void IAP_Manager::OnInitialized() { Engine::Debug::Log("OnInitialized: PASS"); }

void IAP_Manager::OnInitializeFailed(Platform::InitializationFailureReason reason, const std::string& message) {
    Engine::Debug::Log(std::string("OnInitializeFailed: ") + Platform::InitializationFailureReasonName(reason) + ", " +
                       message);
}

// The result is empty when the store is not connected, does not know the id or has no metadata for
// it. IAP_Button::LoadPrice shows its placeholder in these cases.
std::string IAP_Manager::GetProductPriceFromStore(const std::string& id) const {
    if (!IsInitialized()) return {};
    auto product = storeController_->FindProduct(id);
    if (!product || !product->metadata) return {};
    return product->metadata->localizedPriceString;
}

// Only starts the purchase. The outcome comes back later through ProcessPurchase or
// OnPurchaseFailed, so nothing may be granted here.
void IAP_Manager::BuyProductID(const std::string& productId) {
    if (!IsInitialized()) {
        Engine::Debug::Log("BuyProductID FAIL. Not initialized.");
        return;
    }
    auto product = storeController_->FindProduct(productId);
    if (!product || !product->availableToPurchase) {
        Engine::Debug::Log("BuyProductID: FAIL. Product was not found or is unavailable.");
        return;
    }
    // Sent only after the checks above have passed, so an attempt refused there is not counted.
    // Without metadata the price is reported as 0.0 and the currency as unknown.
    GameAnalytics::IapInitiate(productId, product->metadata ? product->metadata->localizedPrice : 0.0,
                               product->metadata ? product->metadata->isoCurrencyCode : std::string("unknown"));
    Engine::Debug::Log("Purchasing product asynchronously: '" + productId + "'");
    storeController_->InitiatePurchase(productId);
}

// The callback only logs how the request ended. It captures nothing, so it can still run after
// this component is gone.
void IAP_Manager::RestorePurchases() {
    if (!IsInitialized()) {
        Engine::Debug::Log("RestorePurchases FAIL. Not initialized.");
        return;
    }
    // This store restores on request; restored purchases come back through ProcessPurchase.
    storeController_->RestoreTransactions([](bool success, const std::string& message) {
        Engine::Debug::Log(std::string("RestorePurchases: success=") + (success ? "True" : "False") +
                           ", message=" + message);
    });
}

void IAP_Manager::OnPurchaseFailed(const std::string& productId, Platform::PurchaseFailureReason reason) {
    Engine::Debug::Log("OnPurchaseFailed: Product '" + productId + "', reason: " +
                       Platform::PurchaseFailureReasonName(reason));
}

// The same id goes to the diamond packs and to the analytics record. It has to stay equal across
// deliveries of one transaction, or a repeated delivery would look like a new purchase.
std::string IAP_Manager::BuildStablePurchaseId(const Platform::StorePurchase& purchase) { return purchase.transactionId; }

// The file is read again for each purchase, so a replaced key takes effect without a restart. A
// path set in storePublicKeyPath wins over the data folder, and a file that cannot be read yields
// an empty string.
std::string IAP_Manager::StorePublicKey() const {
    const auto path = storePublicKeyPath.empty()
                          ? Engine::Application::persistentDataPath / PublicKeySettingFile
                          : storePublicKeyPath;
    return Platform::ReadWholeFile(path).value_or(std::string());
}

// The order matters: a delivery target and a product id first, then the receipt, then the grant,
// and analytics last. Each early Pending before the grant leaves the game's state untouched, so
// the purchase can be tried again later.
PurchaseProcessingResult IAP_Manager::ProcessPurchase(const Platform::StorePurchase& purchase) {
    IAPCustomMethods* methods = IAPCustomMethods::instance;
    const std::string& id = purchase.productId;
    if (!methods || id.empty()) {
        Engine::Debug::LogError("ProcessPurchase could not deliver the reward; purchase remains pending.");
        return PurchaseProcessingResult::Pending;
    }
    // The receipt is checked against the application identifier and the public key before any
    // grant. Its acknowledged flag is also what tells a restore from a new purchase further down.
    const auto check = ReceiptValidator::Validate(purchase, Engine::Application::identifier, StorePublicKey());
    if (!check.valid) {
        Engine::Debug::LogError("ProcessPurchase: the receipt for '" + id + "' did not verify (" + check.error +
                                "); nothing was granted and the purchase remains pending.");
        return PurchaseProcessingResult::Pending;
    }
    const std::string purchaseId = BuildStablePurchaseId(purchase);
    // A transaction the store had already completed is a restore: its one-time diamonds are not paid again.
    const bool newTransaction = !check.acknowledged;

    // Three states are needed: empty means no branch matched the id, false means the reward was
    // not applied or not saved, and true means it was delivered.
    std::optional<bool> applied;
    // Adapts the legacy routines that return void. They report no result, so returning from the
    // call counts as applied.
    auto legacy = [&](void (IAPCustomMethods::*grant)()) {
        (methods->*grant)();
        applied = true;
    };
    // Boosts, Auto Upgrade and Overdrive take newTransaction, because their diamonds are paid once
    // beside a lasting entitlement. Diamond packs take purchaseId, so the shop can recognise a
    // transaction it has already paid. The remaining products need neither. A new product needs a
    // branch here as well as an id and a definition.
    if (id == RemoveAds) applied = methods->RemoveAllAds();
    else if (id == UnlockAllLevels) legacy(&IAPCustomMethods::UnlockAllLevels);
    else if (id == UnlockAllCars) legacy(&IAPCustomMethods::UnlockAllCars);
    else if (id == UnlockAllGame) applied = methods->UnlockAllGame();
    else if (id == Coins_500) legacy(&IAPCustomMethods::GiveCoins_500);
    else if (id == Coins_1000) legacy(&IAPCustomMethods::GiveCoins_1000);
    else if (id == Coins_7000) legacy(&IAPCustomMethods::GiveCoins_7000);
    else if (id == BoostsInApp) applied = methods->UnlockBoostsInApp(newTransaction);
    else if (id == AutoUpgradeInApp) applied = methods->UnlockAutoUpgradeInApp(newTransaction);
    else if (id == Diamonds_240) applied = methods->GiveDiamonds_240(purchaseId);
    else if (id == Diamonds_600) applied = methods->GiveDiamonds_600(purchaseId);
    else if (id == Diamonds_1500) applied = methods->GiveDiamonds_1500(purchaseId);
    else if (id == Diamonds_3500) applied = methods->GiveDiamonds_3500(purchaseId);
    else if (id == Diamonds_8000) applied = methods->GiveDiamonds_8000(purchaseId);
    else if (id == DiamondFreight_16000) applied = methods->GiveDiamondFreight_16000(purchaseId);
    else if (id == OverdriveInApp) applied = methods->UnlockOverdriveInApp(newTransaction);
    else if (id == AdFreePlusInApp) applied = methods->UnlockAdFreePlusInApp();
    else if (id == MonthlyPremiumInApp) applied = methods->UnlockMonthlyPremiumInApp();

    // This tests whether the optional holds a value, and the next test reads that value. The order
    // must stay, since reading an empty optional is undefined behavior.
    if (!applied) {
        Engine::Debug::LogError("ProcessPurchase: unrecognized product '" + id + "'.");
        return PurchaseProcessingResult::Complete;
    }
    // The reward may already be in memory when only its save failed. Pending lets a later delivery
    // run the same routine and try the save again.
    if (!*applied) {
        Engine::Debug::LogError("ProcessPurchase: reward for '" + id + "' could not be saved; purchase remains pending.");
        return PurchaseProcessingResult::Pending;
    }
    // Revenue is counted once, for the transaction's first completion, not for restores.
    if (newTransaction) {
        std::optional<Platform::StoreProduct> product =
            storeController_ ? storeController_->FindProduct(id) : std::nullopt;
        // meta points into the local product, which must therefore live until the analytics call
        // is done. Without metadata the record uses the product id as title, 0.0 as price and
        // unknown as currency; an empty title is also replaced by the id.
        const auto* meta = product && product->metadata ? &*product->metadata : nullptr;
        GameAnalytics::Purchase(purchaseId, id, meta && !meta->localizedTitle.empty() ? meta->localizedTitle : id,
                                meta ? meta->localizedPrice : 0.0, meta ? meta->isoCurrencyCode : "unknown");
    }
    Engine::Debug::Log("ProcessPurchase: PASS. Product: '" + id + "'");
    return PurchaseProcessingResult::Complete;
}
