#pragma once
#include <limits>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Text.h"
#include "game/Data/CurrencyType.h"

class IAP_Button;

namespace Quillfen::Managers {
class CurrencyManager;
}

namespace Quillfen::UI {

// The shop: one scrolling list of perks, packs and diamonds whose ten product cards become buy
// buttons, the diamond balance, section indicators that follow the scroll position, and the shop's
// own button and two go-to-shop buttons elsewhere on the screen. Everything is found by object name
// (ignoring case) under the object it sits on.
class ShopPanelController : public Engine::Component {
public:
    enum class ShopTab : int32_t { Perks = 0, Packs = 1, Diamonds = 2 };

    // ---- "Panel & Navigation"
    Engine::Ref<Engine::GameObject> panelRoot;
    Engine::Ref<Engine::Button> openButton;
    Engine::Ref<Engine::Button> closeButton;
    // ---- "Header Balance"
    Engine::Ref<Engine::Text> diamondBalanceText;
    // ---- "Scrollable Shop Sections"
    Engine::Ref<Engine::GameObject> perksContentRoot, packsContentRoot, diamondsContentRoot;
    Engine::Ref<Engine::ScrollRect> shopScrollRect;
    Engine::Ref<Engine::RectTransform> packsSectionHeading, diamondsSectionHeading;
    // ---- "Scroll Position Indicators (Existing Artwork)"
    Engine::Ref<Engine::GameObject> perksWhiteIndicator, perksYellowIndicator, packsWhiteIndicator, packsYellowIndicator,
        diamondsWhiteIndicator, diamondsYellowIndicator;
    // ---- "External Go To Shop Buttons"
    Engine::Ref<Engine::Button> diamondsOfferGoToShopButton;
    Engine::Ref<Engine::Button> autoUpgradeGoToShopButton;

    // After the first scene has loaded: wires the scene's controller, or adds one to "Gameplay Canvas".
    static void EnsureControllerInScene();
    // Depth-first, pre-order over the descendants (not parent itself); names compared ignoring case.
    static Engine::GameObject* FindDeepChild(Engine::GameObject* parent, const std::string& targetName);

    void AutoWireIfNeeded();
    void OpenPanel();
    void OpenPerksShop();
    void OpenPacksShop();
    void OpenPanelWithTab(ShopTab tab);
    void OpenPanelWithTab(ShopTab tab, const std::string& source);
    void ClosePanel();
    void SelectTab(ShopTab tab);
    void ShowPerksTab() { SelectTab(ShopTab::Perks); }
    void ShowPacksTab() { SelectTab(ShopTab::Packs); }
    void ShowDiamondsTab() { SelectTab(ShopTab::Diamonds); }
    // Scrolls the list so that the section's heading stands at the top (as far as the list goes);
    // a tap on a section's indicator does this.
    void ScrollToSection(ShopTab tab);
    void RefreshShopPurchaseStates();
    void RefreshDiamondBalance(bool force);
    void HandleCurrencyChanged(Data::CurrencyType currencyType, double newBalance);
    void TrySubscribeCurrency();
    void UnsubscribeCurrency();

    // The section the indicators light now (Perks, Packs or Diamonds).
    ShopTab CurrentSection() const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void EnsureShopIapCards();
    void EnsureSingleCardIap(const std::string& cardName, int itemType, const std::string& purchasedCardName);
    void BindButton(Engine::Button* button, std::function<void()> action);
    void ShowAllSections();
    void RefreshSectionIndicators();
    void WireSectionIndicator(Engine::GameObject* indicator, ShopTab tab);

    Engine::Ref<Managers::CurrencyManager> subscribedCurrencyManager_;
    Engine::Connection balanceConnection_;
    double lastDisplayedDiamonds_ = std::numeric_limits<double>::lowest();
};

}  // namespace Quillfen::UI
