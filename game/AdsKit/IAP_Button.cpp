/*
 * Links one shop button to IAP_Manager for its price and purchase, and to ShopManager for
 * ownership. Enabling the button starts a coroutine that waits for the store and then writes the
 * price; disabling it stops that wait. BUY only asks for a purchase and changes nothing on screen.
 * The button reacts when RefreshPurchaseState runs, from OnEnable, from Start or from
 * IAPCustomMethods after a saved grant.
 */
#include "game/AdsKit/IAP_Button.h"

#include "engine/Core/Debug.h"
#include "engine/Core/Time.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Graphic.h"
#include "game/AdsKit/IAP_Manager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/ShopManager.h"

// OnDisable stops a waiting load, so each enabling starts a new one. The restore button has no
// product and therefore no price to load.
void IAP_Button::OnEnable() {
    if (itemType != ItemType::Restore && PriceTextTMP) RestartPriceRoutine();
    RefreshPurchaseState();
}

// OnEnable may already have started the price load, and a running one is left alone. The load
// begins here when the label was set only after enabling, since ConfigureRuntime itself starts
// nothing.
void IAP_Button::Start() {
    // This store restores on request, so the restore button stays usable.
    if (itemType != ItemType::Restore && PriceTextTMP && !IsRoutineRunning(loadPriceCoroutine))
        loadPriceCoroutine = StartRoutine(LoadPrice());
    RefreshPurchaseState();
}

void IAP_Button::OnDisable() {
    if (loadPriceCoroutine) StopRoutine(loadPriceCoroutine);
    loadPriceCoroutine = {};
}

void IAP_Button::RestartPriceRoutine() {
    // Stopping the earlier load first keeps a single coroutine writing to the label.
    if (loadPriceCoroutine) StopRoutine(loadPriceCoroutine);
    loadPriceCoroutine = StartRoutine(LoadPrice());
}

void IAP_Button::BUY() {
    IAP_Manager* manager = IAP_Manager::instance;
    if (!manager) {
        Engine::Debug::LogError("IAP purchase could not start because IAP_Manager is unavailable.");
        return;
    }
    if (itemType == ItemType::Restore) {
        manager->RestorePurchases();
        return;
    }
    const std::string id = GetProductId(*manager);
    // An empty id means the item type has no product, so nothing is sent to the store. The outcome
    // of a purchase arrives later through IAP_Manager's listener.
    if (!id.empty()) manager->BuyProductID(id);
}

void IAP_Button::ConfigureRuntime(ItemType type, Engine::Text* priceLabel) {
    itemType = type;
    // A null label keeps the one already set. A load that is still waiting picks up the new type,
    // because LoadPrice asks for the id after its wait.
    if (priceLabel) PriceTextTMP = priceLabel;
}

void IAP_Button::ConfigureShopPurchasedCard(Engine::GameObject* purchasedCard) {
    // The button cannot be its own purchased card: RefreshPurchaseState shows one exactly when it
    // hides the other, and a single object cannot do both.
    if (!purchasedCard || purchasedCard == gameObject()) return;
    shopPurchasedCard = purchasedCard;
    for (auto* graphic : purchasedCard->GetComponentsInChildren<Engine::Graphic>(true)) graphic->raycastTarget = false;
    for (auto* button : purchasedCard->GetComponentsInChildren<Engine::Button>(true)) button->SetInteractable(false);
    if (purchasedCard->activeSelf()) purchasedCard->SetActive(false);
}

// The switch has no default, so a compiler can warn when a new ItemType lacks a case. The final
// return covers a value outside the enum.
std::string IAP_Button::GetProductId(const IAP_Manager& m) const {
    switch (itemType) {
        case ItemType::RemoveAds: return m.RemoveAds;
        case ItemType::UnlockAllGame: return m.UnlockAllGame;
        case ItemType::UnlockAllLevels: return m.UnlockAllLevels;
        case ItemType::UnlockAllCars: return m.UnlockAllCars;
        case ItemType::Coins_500: return m.Coins_500;
        case ItemType::Coins_1000: return m.Coins_1000;
        case ItemType::Coins_7000: return m.Coins_7000;
        case ItemType::Restore: return {};
        case ItemType::UnlockBoostsInApp: return m.BoostsInApp;
        case ItemType::UnlockAutoUpgradeInApp: return m.AutoUpgradeInApp;
        case ItemType::Diamonds_240: return m.Diamonds_240;
        case ItemType::Diamonds_600: return m.Diamonds_600;
        case ItemType::Diamonds_1500: return m.Diamonds_1500;
        case ItemType::Diamonds_3500: return m.Diamonds_3500;
        case ItemType::Diamonds_8000: return m.Diamonds_8000;
        case ItemType::DiamondFreight_16000: return m.DiamondFreight_16000;
        case ItemType::UnlockOverdriveInApp: return m.OverdriveInApp;
        case ItemType::UnlockAdFreePlusInApp: return m.AdFreePlusInApp;
    }
    return {};
}

Engine::Routine IAP_Button::LoadPrice() {
    double elapsed = 0;
    // Both tests are needed: the store connection is static, so IsInitialized can be true while no
    // manager exists. Unscaled time keeps the timeout running while game time is paused. At 60
    // frames a second the default 15 seconds end after about 900 frames.
    while ((!IAP_Manager::instance || !IAP_Manager::IsInitialized()) && elapsed < priceLoadTimeoutSeconds) {
        elapsed += Engine::Time::unscaledDeltaTime;
        co_await Engine::NextFrame{};
    }
    std::string price;
    // The wait may have ended by timeout, so the state is tested again. If no price was found, the
    // label gets MissingPriceText.
    if (IAP_Manager::instance && IAP_Manager::IsInitialized()) {
        const std::string id = GetProductId(*IAP_Manager::instance);
        if (!id.empty()) price = IAP_Manager::instance->GetProductPriceFromStore(id);
    }
    if (PriceTextTMP) PriceTextTMP->SetText(price.empty() ? MissingPriceText : price);
    loadPriceCoroutine = {};
}

void IAP_Button::RefreshPurchaseState() {
    using Quillfen::Managers::GameManager;
    using Quillfen::Managers::ShopManager;
    // Each type that can be hidden is mapped to its ownership getter, and the rest leave at the
    // default case. Coins, diamond packs and Restore are thus never hidden here.
    bool (ShopManager::*owned)() = nullptr;
    switch (itemType) {
        case ItemType::RemoveAds: owned = &ShopManager::HasPurchasedRemoveAdsIap; break;
        case ItemType::UnlockBoostsInApp: owned = &ShopManager::HasPurchasedBoostIap; break;
        case ItemType::UnlockAutoUpgradeInApp: owned = &ShopManager::HasPurchasedAutoUpgradeIap; break;
        case ItemType::UnlockOverdriveInApp: owned = &ShopManager::HasPurchasedOverdriveIap; break;
        case ItemType::UnlockAdFreePlusInApp: owned = &ShopManager::HasPurchasedAdFreePlusIap; break;
        default: return;
    }
    GameManager* root = GameManager::Instance() ? GameManager::Instance() : GameManager::EnsureInstance();
    auto* button = GetComponent<Engine::Button>();
    if (!root || !root->ShopManager() || !button) return;
    const bool isOwned = (root->ShopManager()->*owned)();

    auto colors = button->colors();
    // With the disabled tint equal to the normal one, switching the button off does not change its
    // color.
    colors.disabledColor = colors.normalColor;
    button->SetColors(colors);
    button->SetInteractable(!isOwned);
    auto* group = GetComponent<Engine::CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<Engine::CanvasGroup>();
    group->alpha = isOwned ? 0.f : 1.f;
    group->interactable = !isOwned;
    group->blocksRaycasts = !isOwned;

    if (shopPurchasedCard) {
        // Card and button are opposites: owned means card on and button off, not owned the
        // reverse. SetActive is called only on a difference, because enabling the button runs
        // OnEnable, which calls this method again.
        if (shopPurchasedCard->activeSelf() != isOwned) shopPurchasedCard->SetActive(isOwned);
        if (gameObject()->activeSelf() == isOwned) gameObject()->SetActive(!isOwned);
    } else if (isOwned && gameObject()->activeSelf()) {
        // Without a card the object is only switched off; this branch does not switch it on again.
        gameObject()->SetActive(false);
    }
}
