#pragma once
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Text.h"

class IAP_Manager;

// A buy button bound to one product: starts the purchase when pressed, shows the localized price
// ("--" when the store has none after the wait) and steps aside once a non-consumable is owned.
class IAP_Button : public Engine::Component {
public:
    enum class ItemType {
        RemoveAds = 0,
        UnlockAllGame = 1,
        UnlockAllLevels = 2,
        UnlockAllCars = 3,
        Coins_500 = 4,
        Coins_1000 = 5,
        Coins_7000 = 6,
        Restore = 7,
        UnlockBoostsInApp = 8,
        UnlockAutoUpgradeInApp = 9,
        Diamonds_240 = 10,
        Diamonds_600 = 11,
        Diamonds_1500 = 12,
        Diamonds_3500 = 13,
        Diamonds_8000 = 14,
        DiamondFreight_16000 = 15,
        UnlockOverdriveInApp = 16,
        UnlockAdFreePlusInApp = 17,
    };
    static constexpr const char* MissingPriceText = "--";

    ItemType itemType = ItemType::RemoveAds;
    Engine::Ref<Engine::Text> PriceTextTMP;
    float priceLoadTimeoutSeconds = 15.f;
    Engine::RoutineHandle loadPriceCoroutine;
    Engine::Ref<Engine::GameObject> shopPurchasedCard;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void BUY();
    void ConfigureRuntime(ItemType type, Engine::Text* priceLabel);
    void ConfigureShopPurchasedCard(Engine::GameObject* purchasedCard);
    void RefreshPurchaseState();
    std::string GetProductId(const IAP_Manager& manager) const;

private:
    Engine::Routine LoadPrice();
    void RestartPriceRoutine();
};
