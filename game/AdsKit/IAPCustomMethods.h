#pragma once
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"

namespace Quillfen::Managers {
class GameManager;
}

// The delivery routines: each grants what one product gives, saves the game at once and reports
// whether both happened, so the store keeps the purchase pending when either did not.
class IAPCustomMethods : public Engine::Component {
public:
    static IAPCustomMethods* instance;

    std::string UnlockedLevels_Key = "UnlockedLevels";
    std::string Cash_Key = "TotalCash";
    std::string Vehicles_Key = "Car_";
    Engine::Ref<Engine::GameObject> RewardPenal;
    Engine::Ref<Engine::GameObject> adnotavailable;

    void Awake() override;
    void OnDestroy() override;

    bool RemoveAllAds();
    bool UnlockAdFreePlusInApp();
    // newTransaction: false for a restored purchase, which brings back the entitlement alone.
    bool UnlockBoostsInApp(bool newTransaction = true);
    bool UnlockAutoUpgradeInApp(bool newTransaction = true);
    bool UnlockOverdriveInApp(bool newTransaction = true);
    bool UnlockMonthlyPremiumInApp();
    bool GiveDiamonds_240(const std::string& purchaseId);
    bool GiveDiamonds_600(const std::string& purchaseId);
    bool GiveDiamonds_1500(const std::string& purchaseId);
    bool GiveDiamonds_3500(const std::string& purchaseId);
    bool GiveDiamonds_8000(const std::string& purchaseId);
    bool GiveDiamondFreight_16000(const std::string& purchaseId);
    bool GrantShopDiamondPack(const std::string& firstBuyEntitlementId, const std::string& purchaseId,
                              double baseDiamonds, const std::string& label);

    // Legacy products. The full unlock paid for ad removal, so it is kept as an entitlement and saved.
    bool UnlockAllGame();
    void UnlockAllLevels();
    void UnlockAllCars();
    void GiveCoins_500();
    void GiveCoins_1000();
    void GiveCoins_7000();

    // Legacy rewarded video.
    void WatchVideoForReward();
    void EnableReward();
    void AdsEnable();
    void OffPanel();

    Quillfen::Managers::GameManager* GetGameManagerWithShop(const std::string& label);
    bool Save(Quillfen::Managers::GameManager* manager, const std::string& label);
    static void RefreshIapButtons();

private:
    bool GrantPermanentBoost(const std::string& label, bool newTransaction, bool boost);
    void AddCash(int amount);
    void UnlockCars();
    static void ShowToast(const std::string& text, double seconds);
};
