/*
 * Finds the parts of the shop by object name, turns its cards into purchase buttons and keeps the
 * diamond balance and section indicators current. AutoWireIfNeeded does all the wiring, when the
 * component wakes and again when EnsureControllerInScene finds an existing controller. Taps then
 * go through the listeners set by BindButton to opening, closing, scrolling or buying. The balance
 * is refreshed by the wallet's change event and also checked in Update while the panel is visible.
 * The indicators follow the scroll position, read in LateUpdate, and not the last tab requested.
 */
#include "game/UI/ShopPanelController.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/UI/Graphic.h"
#include "game/AdsKit/GameAnalytics.h"
#include "game/AdsKit/IAP_Button.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/GameManager.h"
#include "game/UI/ActiveState.h"
#include "game/UI/NameMatch.h"
#include "game/Utils/BigNumber.h"

namespace Quillfen::UI {

namespace {
// Ties a card object in the panel to the item it sells, and to the card that stands for it once
// owned.
struct CardSpec {
    const char* name;
    IAP_Button::ItemType type;
    const char* purchasedCard;  // empty: consumable, never owned
};
// Both strings are looked up as object names under the panel, ignoring case, so they must keep the
// spelling of the scene objects. An entry whose card is not found is skipped without affecting the
// others.
constexpr CardSpec kCards[] = {
    {"240diamonds", IAP_Button::ItemType::Diamonds_240, ""},
    {"600diamonds", IAP_Button::ItemType::Diamonds_600, ""},
    {"1500diamonds", IAP_Button::ItemType::Diamonds_1500, ""},
    {"3500diamonds", IAP_Button::ItemType::Diamonds_3500, ""},
    {"8000diamonds", IAP_Button::ItemType::Diamonds_8000, ""},
    {"Diamondfreight", IAP_Button::ItemType::DiamondFreight_16000, ""},
    {"overdrive", IAP_Button::ItemType::UnlockOverdriveInApp, "Purchazed_overdrive"},
    {"autopilot", IAP_Button::ItemType::UnlockAutoUpgradeInApp, "Purchazed_autopilot"},
    {"noforcedads", IAP_Button::ItemType::RemoveAds, "Purchazed_noforcedads"},
    {"adsfree", IAP_Button::ItemType::UnlockAdFreePlusInApp, "Purchazed_adsfree"},
};

// Passes null through, so the result of a failed FindDeepChild can be handed in directly.
template <typename T>
T* ComponentOf(Engine::GameObject* go) {
    return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace

// Searches depth first and returns the first match; the parent itself is not tested. A child's
// whole subtree is searched before its next sibling, so with duplicate names a deep match under
// the first child wins over a direct second child.
Engine::GameObject* ShopPanelController::FindDeepChild(Engine::GameObject* parent, const std::string& targetName) {
    if (!parent) return nullptr;
    for (Engine::Transform* child : parent->transform()->children()) {
        if (EqualsIgnoringCase(child->gameObject()->name(), targetName)) return child->gameObject();
        if (Engine::GameObject* deeper = FindDeepChild(child->gameObject(), targetName)) return deeper;
    }
    return nullptr;
}

// Can be called repeatedly: an existing controller is wired again instead of a second one being
// added. Without the canvas object nothing is created.
void ShopPanelController::EnsureControllerInScene() {
    if (auto* existing = Engine::GameObject::FindObjectOfType<ShopPanelController>(true)) {
        existing->AutoWireIfNeeded();
        return;
    }
    if (Engine::GameObject* canvas = Engine::GameObject::Find("Gameplay Canvas"))
        canvas->AddComponent<ShopPanelController>();  // wires itself at creation
}

void ShopPanelController::Awake() { AutoWireIfNeeded(); }

// Looks up only references that are still empty, so those set beforehand are kept and a later call
// can fill in what was not found earlier. The buttons are bound again on each call, which
// BindButton allows for.
void ShopPanelController::AutoWireIfNeeded() {
    Engine::GameObject* self = gameObject();
    // Has to come before the searches below that start from the panel. If it is not found, those
    // searches get a null parent and their fields simply stay empty.
    if (!panelRoot) panelRoot = FindDeepChild(self, "shoppanel");
    if (!openButton) openButton = ComponentOf<Engine::Button>(FindDeepChild(self, "shopbtn"));
    Engine::GameObject* panel = panelRoot.get();
    if (!closeButton) closeButton = ComponentOf<Engine::Button>(FindDeepChild(panel, "crossBtn"));
    if (!diamondBalanceText) diamondBalanceText = ComponentOf<Engine::Text>(FindDeepChild(panel, "Core Diamond Balance"));
    if (!perksContentRoot) perksContentRoot = FindDeepChild(panel, "PerksData");
    if (!packsContentRoot) packsContentRoot = FindDeepChild(panel, "Packsdata");
    if (!diamondsContentRoot) diamondsContentRoot = FindDeepChild(panel, "DiamondsData");
    if (!shopScrollRect) shopScrollRect = ComponentOf<Engine::ScrollRect>(FindDeepChild(panel, "Scroll View"));
    if (shopScrollRect && shopScrollRect->content) {
        Engine::GameObject* content = shopScrollRect->content->gameObject();
        // The lookup can fail, so it is tested before transform() is called on it. The cast gives
        // null for an object whose transform is not a RectTransform, and ScrollToSection and
        // CurrentSection both accept an empty heading.
        if (!packsSectionHeading)
            packsSectionHeading = dynamic_cast<Engine::RectTransform*>(
                FindDeepChild(content, "perksimg (1)") ? FindDeepChild(content, "perksimg (1)")->transform() : nullptr);
        if (!diamondsSectionHeading)
            diamondsSectionHeading = dynamic_cast<Engine::RectTransform*>(
                FindDeepChild(content, "perksimg (2)") ? FindDeepChild(content, "perksimg (2)")->transform() : nullptr);
    }
    if (!perksWhiteIndicator) perksWhiteIndicator = FindDeepChild(panel, "perkswhite");
    if (!perksYellowIndicator) perksYellowIndicator = FindDeepChild(panel, "perksyellow");
    if (!packsWhiteIndicator) packsWhiteIndicator = FindDeepChild(panel, "Packswhite");
    if (!packsYellowIndicator) packsYellowIndicator = FindDeepChild(panel, "Packsyellow");
    if (!diamondsWhiteIndicator) diamondsWhiteIndicator = FindDeepChild(panel, "DiamondsWhite");
    if (!diamondsYellowIndicator) diamondsYellowIndicator = FindDeepChild(panel, "Diamondsyellow");
    // Two buttons have the name "Gotoshopbtn", so each is searched for inside its own panel; a
    // search from the root would return the same one for both.
    if (!diamondsOfferGoToShopButton)
        diamondsOfferGoToShopButton =
            ComponentOf<Engine::Button>(FindDeepChild(FindDeepChild(self, "DiamondsAndRemoveads"), "Gotoshopbtn"));
    if (!autoUpgradeGoToShopButton)
        autoUpgradeGoToShopButton = ComponentOf<Engine::Button>(FindDeepChild(FindDeepChild(self, "AutoUpgradePanel"), "Gotoshopbtn"));

    EnsureShopIapCards();
    BindButton(openButton.get(), [this] { OpenPanel(); });
    BindButton(closeButton.get(), [this] { ClosePanel(); });
    BindButton(diamondsOfferGoToShopButton.get(), [this] { OpenPerksShop(); });
    BindButton(autoUpgradeGoToShopButton.get(), [this] { OpenPacksShop(); });
    // The indicators look like tabs, so a tap on one goes to its section.
    WireSectionIndicator(perksWhiteIndicator.get(), ShopTab::Perks);
    // The white and yellow versions are shown in turn by RefreshSectionIndicators, so both need
    // the listener for a tap to work in either state.
    WireSectionIndicator(perksYellowIndicator.get(), ShopTab::Perks);
    WireSectionIndicator(packsWhiteIndicator.get(), ShopTab::Packs);
    WireSectionIndicator(packsYellowIndicator.get(), ShopTab::Packs);
    WireSectionIndicator(diamondsWhiteIndicator.get(), ShopTab::Diamonds);
    WireSectionIndicator(diamondsYellowIndicator.get(), ShopTab::Diamonds);
    ShowAllSections();
}

// Gives a plain picture what it needs to be tapped: a Button if it has none, and a graphic that
// receives the pointer.
void ShopPanelController::WireSectionIndicator(Engine::GameObject* indicator, ShopTab tab) {
    if (!indicator) return;
    auto* button = indicator->GetComponent<Engine::Button>();
    if (!button) button = indicator->AddComponent<Engine::Button>();
    if (auto* graphic = indicator->GetComponent<Engine::Graphic>()) {
        graphic->raycastTarget = true;
        button->targetGraphic = graphic;
    }
    BindButton(button, [this, tab] { ScrollToSection(tab); });
}

// Works in normalized positions, where 1 is the top of the list and 0 its bottom. Perks is the
// first section and has no heading of its own, so it goes to the top, as does a section whose
// heading was not found.
void ShopPanelController::ScrollToSection(ShopTab tab) {
    Engine::ScrollRect* scroll = shopScrollRect.get();
    if (!scroll || !scroll->content) return;
    // Movement left over from a fling would otherwise carry the list away from the position set
    // below.
    scroll->StopMovement();
    Engine::RectTransform* heading = tab == ShopTab::Packs      ? packsSectionHeading.get()
                                     : tab == ShopTab::Diamonds ? diamondsSectionHeading.get()
                                                                : nullptr;
    if (!heading) {
        scroll->SetVerticalNormalizedPosition(1.f);
        return;
    }
    // A scroll rect without a separate viewport serves as its own.
    Engine::RectTransform* viewport =
        scroll->viewport ? scroll->viewport.get() : static_cast<Engine::RectTransform*>(scroll->transform());
    Engine::RectTransform* content = scroll->content.get();
    // Heights in the viewport's space: how far the heading's top lies below the content's top,
    // against how far the content can move at all.
    const auto topOf = [&](Engine::RectTransform* rect, bool top) {
        // r.y is the lower edge, with y growing upwards, so the top is r.y plus the height. Going
        // through world space makes rects with different parents comparable.
        const Engine::Rect r = rect->rect();
        return viewport->InverseTransformPoint(rect->TransformPoint({r.x, top ? r.y + r.height : r.y, 0.f})).y;
    };
    const float contentTop = topOf(content, true);
    const float range = contentTop - topOf(content, false) - viewport->rect().height;
    // Content that fits the viewport has nowhere to scroll, and this also keeps the division below
    // from dividing by zero. Written as a negation, it stops on NaN too.
    if (!(range > 0.f)) return;
    // With content 2000 high in a viewport of 800, the range is 1200. A heading 600 below the top
    // gives 1 - 0.5 = 0.5; one 1500 below is clamped and gives 0, the very bottom.
    scroll->SetVerticalNormalizedPosition(1.f - std::clamp((contentTop - topOf(heading, true)) / range, 0.f, 1.f));
}

// A button that the scene wired keeps only its own action; otherwise ours replaces any run-time one.
void ShopPanelController::BindButton(Engine::Button* button, std::function<void()> action) {
    if (!button) return;
    // Clearing first keeps repeated wiring from stacking listeners, which would run the action
    // several times per click. Listeners wired in the scene remain, and the count on the next line
    // looks for them.
    button->onClick.RemoveAllListeners();
    if (button->onClick.GetPersistentEventCount() == 0) button->onClick.AddListener(std::move(action));
}

void ShopPanelController::EnsureShopIapCards() {
    if (!panelRoot) return;
    for (const CardSpec& card : kCards) EnsureSingleCardIap(card.name, static_cast<int>(card.type), card.purchasedCard);
}

// Makes one card buyable and can be repeated on the same card: the Button and IAP_Button are added
// only if absent, then configured again.
void ShopPanelController::EnsureSingleCardIap(const std::string& cardName, int itemType, const std::string& purchasedCardName) {
    Engine::GameObject* card = FindDeepChild(panelRoot.get(), cardName);
    if (!card) return;
    auto* button = card->GetComponent<Engine::Button>();
    if (!button) button = card->AddComponent<Engine::Button>();
    if (auto* graphic = card->GetComponent<Engine::Graphic>()) {
        graphic->raycastTarget = true;
        button->targetGraphic = graphic;
    }
    // The card itself is the one press target: inner buttons and texts step aside.
    for (Engine::Button* inner : card->GetComponentsInChildren<Engine::Button>(true)) {
        // The search also returns the card's own button, which must stay enabled.
        if (inner == button) continue;
        inner->SetInteractable(false);
        inner->SetEnabled(false);
        // Switching the button off does not stop its pictures from catching the pointer, so they
        // are taken out as well and the press reaches the card.
        for (Engine::Graphic* g : inner->gameObject()->GetComponentsInChildren<Engine::Graphic>(true)) g->raycastTarget = false;
    }
    Engine::Text* priceLabel = nullptr;
    std::vector<Engine::Text*> texts = card->GetComponentsInChildren<Engine::Text>(true);
    for (Engine::Text* t : texts) {
        t->raycastTarget = false;
        // There is no break, because the loop must still visit the other texts. If several are
        // named "Price", the last one is used; if none is, the first text on the card.
        if (EqualsIgnoringCase(t->gameObject()->name(), "Price")) priceLabel = t;
    }
    if (!priceLabel && !texts.empty()) priceLabel = texts.front();

    auto* iap = card->GetComponent<IAP_Button>();
    if (!iap) iap = card->AddComponent<IAP_Button>();
    // The type and label are set before RefreshPurchaseState below, so the refresh works on this
    // card's item.
    iap->ConfigureRuntime(static_cast<IAP_Button::ItemType>(itemType), priceLabel);
    if (!purchasedCardName.empty()) iap->ConfigureShopPurchasedCard(FindDeepChild(panelRoot.get(), purchasedCardName));
    iap->RefreshPurchaseState();
    // The listener keeps a Ref and tests it at click time, so a click after the component is gone
    // does nothing.
    Engine::Ref<IAP_Button> buyer(iap);
    BindButton(button, [buyer] {
        if (buyer) buyer->BUY();
    });
}

void ShopPanelController::ShowAllSections() {
    SetShown(perksContentRoot, true);
    SetShown(packsContentRoot, true);
    SetShown(diamondsContentRoot, true);
}

void ShopPanelController::OpenPanel() { OpenPanelWithTab(ShopTab::Perks, "button"); }
void ShopPanelController::OpenPerksShop() { OpenPanelWithTab(ShopTab::Perks, "offer"); }
void ShopPanelController::OpenPacksShop() { OpenPanelWithTab(ShopTab::Packs, "offer"); }
void ShopPanelController::OpenPanelWithTab(ShopTab tab) { OpenPanelWithTab(tab, "button"); }

// The source goes to the analytics event and tells the shop's own button ("button") from an offer
// elsewhere ("offer"). Without a panel nothing happens and no opening is reported.
void ShopPanelController::OpenPanelWithTab(ShopTab tab, const std::string& source) {
    if (!panelRoot) return;
    SelectTab(tab);
    panelRoot->SetActive(true);
    panelRoot->transform()->SetAsLastSibling();
    GameAnalytics::ShopOpen(source);
    RefreshShopPurchaseStates();
    RefreshDiamondBalance(true);
}

void ShopPanelController::ClosePanel() {
    if (panelRoot) panelRoot->SetActive(false);
}

// The shop is one scrolling list of all three sections; the tab only refreshes what the cards show.
void ShopPanelController::SelectTab(ShopTab) {
    ShowAllSections();
    RefreshShopPurchaseStates();
}

void ShopPanelController::RefreshShopPurchaseStates() {
    if (!panelRoot) return;
    for (IAP_Button* b : panelRoot->GetComponentsInChildren<IAP_Button>(true)) b->RefreshPurchaseState();
}

// The wallet may not exist yet when this component is enabled, so OnEnable, Start and Update all
// call this until it succeeds. The first line keeps a later call from subscribing twice.
void ShopPanelController::TrySubscribeCurrency() {
    if (subscribedCurrencyManager_) return;
    Managers::GameManager* root = Managers::GameManager::Instance();
    Managers::CurrencyManager* wallet = root ? root->CurrencyManager() : nullptr;
    if (!wallet) return;
    subscribedCurrencyManager_ = wallet;
    balanceConnection_ = wallet->BalanceChanged().Add(
        [this](Data::CurrencyType type, double balance) { HandleCurrencyChanged(type, balance); });
    // Changes made before the subscription raised no event here, so the text is brought up to date
    // at once.
    RefreshDiamondBalance(true);
}

// Runs from both OnDisable and OnDestroy; the second call finds the reference empty and does
// nothing. The handler captures this, so it must be removed before the controller goes away.
void ShopPanelController::UnsubscribeCurrency() {
    if (subscribedCurrencyManager_) subscribedCurrencyManager_->BalanceChanged().Remove(balanceConnection_);
    balanceConnection_ = {};
    subscribedCurrencyManager_.reset();
}

// The reported balance is ignored because RefreshDiamondBalance reads the current one from the
// wallet.
void ShopPanelController::HandleCurrencyChanged(Data::CurrencyType currencyType, double) {
    if (currencyType == Data::CurrencyType::Diamond) RefreshDiamondBalance(true);
}

// With force the text is rewritten even if the number is unchanged; without it, a change too small
// to matter is skipped.
void ShopPanelController::RefreshDiamondBalance(bool force) {
    if (!diamondBalanceText) return;
    Managers::CurrencyManager* wallet = subscribedCurrencyManager_.get();
    if (!wallet) {
        Managers::GameManager* root = Managers::GameManager::Instance();
        wallet = root ? root->CurrencyManager() : nullptr;
    }
    if (!wallet) return;  // the text stays as it was
    const double diamonds = wallet->GetBalance(Data::CurrencyType::Diamond);
    // Compares with a tolerance because balances are doubles: from 120 to 120.00005 the text
    // stays, from 120 to 121 it is formatted again. This keeps the per-frame call from Update
    // cheap.
    if (!force && std::fabs(diamonds - lastDisplayedDiamonds_) < 0.0001) return;
    lastDisplayedDiamonds_ = diamonds;
    diamondBalanceText->SetText(Utils::BigNumber::Format(diamonds));
}

void ShopPanelController::OnEnable() { TrySubscribeCurrency(); }
void ShopPanelController::Start() {
    TrySubscribeCurrency();
    RefreshDiamondBalance(true);
}
void ShopPanelController::OnDisable() { UnsubscribeCurrency(); }
void ShopPanelController::OnDestroy() { UnsubscribeCurrency(); }

// Retries the subscription while there is none, then checks the balance in case it changed without
// an event reaching this object.
void ShopPanelController::Update() {
    if (!subscribedCurrencyManager_) TrySubscribeCurrency();
    if (panelRoot && panelRoot->activeInHierarchy()) RefreshDiamondBalance(false);
}

void ShopPanelController::LateUpdate() {
    if (panelRoot && panelRoot->activeInHierarchy()) RefreshSectionIndicators();
}

// Picks the last section whose heading has risen to the middle of the viewport. Without a scroll
// rect, content or a viewport with height, the answer is Perks.
ShopPanelController::ShopTab ShopPanelController::CurrentSection() const {
    if (!shopScrollRect || !shopScrollRect->content) return ShopTab::Perks;
    Engine::RectTransform* viewport = shopScrollRect->viewport ? shopScrollRect->viewport.get()
                                                               : static_cast<Engine::RectTransform*>(shopScrollRect->transform());
    if (!viewport) return ShopTab::Perks;
    const Engine::Rect view = viewport->rect();
    if (!(view.height > 0.f)) return ShopTab::Perks;
    // For a viewport with y = -400 and height 800 the line is at 0: a heading whose top is at 50
    // has been reached, one at -50 has not.
    const float line = view.y + view.height / 2.f;
    auto reached = [&](const Engine::Ref<Engine::RectTransform>& heading) {
        if (!heading || !heading->gameObject()->activeInHierarchy()) return false;
        const Engine::Rect r = heading->rect();
        const Engine::Vector3 topMiddle = heading->TransformPoint({r.x + r.width / 2.f, r.y + r.height, 0.f});
        return viewport->InverseTransformPoint(topMiddle).y >= line;
    };
    // Lowest section first: once the diamonds heading has passed the line, the packs heading above
    // it has too, so testing packs first would hide diamonds.
    ShopTab section = reached(diamondsSectionHeading) ? ShopTab::Diamonds
                      : reached(packsSectionHeading)  ? ShopTab::Packs
                                                      : ShopTab::Perks;
    // Scrolled fully to an end, the end's section wins (when the list can scroll at all).
    Engine::RectTransform* content = shopScrollRect->content.get();
    // A short last section cannot lift its heading to the middle. If the heading's top is 300
    // above the content's end in that same viewport, it stops at -400 + 300 = -100, below the
    // line, and Packs would stay lit at the very bottom.
    const Engine::Rect c = content->rect();
    const Engine::Vector3 bottom = viewport->InverseTransformPoint(content->TransformPoint({c.x, c.y, 0.f}));
    const Engine::Vector3 top = viewport->InverseTransformPoint(content->TransformPoint({c.x, c.y + c.height, 0.f}));
    // Requires more than one unit of overflow, since the normalized position says nothing useful
    // about a list that fits its viewport.
    if (top.y - bottom.y > view.height + 1.f) {
        const float position = shopScrollRect->verticalNormalizedPosition();
        if (position >= 0.999f) section = ShopTab::Perks;
        else if (position <= 0.001f && diamondsSectionHeading) section = ShopTab::Diamonds;
    }
    return section;
}

// Each section has a yellow and a white picture with opposite conditions, so one section is marked
// yellow and the other two white.
void ShopPanelController::RefreshSectionIndicators() {
    const ShopTab section = CurrentSection();
    SetShown(perksYellowIndicator, section == ShopTab::Perks);
    SetShown(perksWhiteIndicator, section != ShopTab::Perks);
    SetShown(packsYellowIndicator, section == ShopTab::Packs);
    SetShown(packsWhiteIndicator, section != ShopTab::Packs);
    SetShown(diamondsYellowIndicator, section == ShopTab::Diamonds);
    SetShown(diamondsWhiteIndicator, section != ShopTab::Diamonds);
}

}  // namespace Quillfen::UI
