#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "platform/StoreService.h"

// The store listener: builds the product ids, connects to the store, starts purchases and routes
// every delivered purchase to its delivery routine. A purchase is completed with the store only
// when its receipt verifies and its grant was applied and saved; otherwise it stays pending and
// the store delivers it again.
class IAP_Manager : public Engine::Component {
public:
    static IAP_Manager* instance;
    // The setting that holds the store's public key (PEM), a file in the data folder.
    static constexpr const char* PublicKeySettingFile = "store_public_key.pem";

    std::string RemoveAds, UnlockAllLevels, UnlockAllCars, UnlockAllGame, Coins_500, Coins_1000, Coins_7000,
        BoostsInApp, AutoUpgradeInApp, Diamonds_240, Diamonds_600, Diamonds_1500, Diamonds_3500, Diamonds_8000,
        DiamondFreight_16000, OverdriveInApp, AdFreePlusInApp, MonthlyPremiumInApp;
    std::filesystem::path storePublicKeyPath;  // empty: the data folder's setting file

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Set_IAP_IDs();
    std::vector<Platform::ProductDefinition> ProductDefinitions() const;
    void InitializePurchasing();
    static bool IsInitialized();
    std::string GetProductPriceFromStore(const std::string& id) const;
    void BuyProductID(const std::string& productId);

    void RemoveAllAds() { BuyProductID(RemoveAds); }
    void UnlockAllTheGame() { BuyProductID(UnlockAllGame); }
    void UnlockAllTheLevels() { BuyProductID(UnlockAllLevels); }
    void UnlockAllTheCars() { BuyProductID(UnlockAllCars); }
    void GiveCoins_500() { BuyProductID(Coins_500); }
    void GiveCoins_1000() { BuyProductID(Coins_1000); }
    void GiveCoins_7000() { BuyProductID(Coins_7000); }
    void UnlockBoostsInApp() { BuyProductID(BoostsInApp); }
    void UnlockAutoUpgradeInApp() { BuyProductID(AutoUpgradeInApp); }
    void BuyDiamonds_240() { BuyProductID(Diamonds_240); }
    void BuyDiamonds_600() { BuyProductID(Diamonds_600); }
    void BuyDiamonds_1500() { BuyProductID(Diamonds_1500); }
    void BuyDiamonds_3500() { BuyProductID(Diamonds_3500); }
    void BuyDiamonds_8000() { BuyProductID(Diamonds_8000); }
    void BuyDiamondFreight_16000() { BuyProductID(DiamondFreight_16000); }
    void UnlockOverdriveInApp() { BuyProductID(OverdriveInApp); }
    void UnlockAdFreePlusInApp() { BuyProductID(AdFreePlusInApp); }
    void UnlockMonthlyPremiumInApp() { BuyProductID(MonthlyPremiumInApp); }
    void BuyConsumable() {}
    void RestorePurchases();

    // Store listener.
    void OnInitialized();
    void OnInitializeFailed(Platform::InitializationFailureReason reason, const std::string& message);
    Platform::PurchaseProcessingResult ProcessPurchase(const Platform::StorePurchase& purchase);
    void OnPurchaseFailed(const std::string& productId, Platform::PurchaseFailureReason reason);

    // The store's full transaction id; empty when the store gave none (such a purchase is never
    // granted, so no made-up id can mark a later real purchase as already rewarded).
    static std::string BuildStablePurchaseId(const Platform::StorePurchase& purchase);
    std::string StorePublicKey() const;

    // Forgets the process-wide store connection (a relaunch in tests).
    static void ResetForNewProcess();

private:
    // Process-wide, like the store's own controller: it survives a reload of the scene.
    static inline std::shared_ptr<Platform::StoreService> storeController_;
    int dispatchHook_ = 0;
};
