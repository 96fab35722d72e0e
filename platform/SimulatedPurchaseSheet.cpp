/*
 * Draws a store's purchase sheet over the game and turns the player's tap into one answer. Create
 * puts the component on a new overlay canvas, hands it the Setup and lets Build lay out the
 * backdrop, the texts and the two buttons from it. The buttons and the backdrop lead to PressBuy
 * or PressCancel, which both go through TakeAnswer. That lets the first press through and destroys
 * the sheet, and then the matching Setup callback runs if one was given.
 */
#include "platform/SimulatedPurchaseSheet.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "platform/OverlayWidgets.h"

namespace Platform {
namespace {

using Engine::Color;
using namespace OverlayWidgets;

// Above the simulated ads: a store sheet is the answer to the player's own press.
constexpr int kSheetSortingOrder = 30100;
constexpr float kSheetHeight = 720.f;
// The sheet runs past the screen's bottom edge so only its top corners show rounded.
constexpr float kHiddenBottom = 60.f;

// A row across the sheet: y counts from the top edge, so lower rows are more negative. The anchors
// span the full width, and the size delta of -120 makes the row 120 units narrower than the sheet.
Engine::Text* LineOfText(const std::string& name, Engine::Transform* sheet, float y, float height,
                         const std::string& text, float size, Color color, bool bold) {
    auto* rt = Rect(name, sheet, {0.5f, 1.f}, {0.f, y}, {0.f, height});
    rt->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    rt->SetSizeDelta({-120.f, height});
    return Label("Text", rt, text, size, color, bold);
}

Engine::Button* SheetButton(const std::string& name, Engine::Transform* sheet, float x, const std::string& text,
                            Color fill, Color ink) {
    // The sheet's lowest 60 units are off screen, so kHiddenBottom is added to place the button
    // 130 units above the screen's edge. With x at -215 and 215 and a width of 400, the two
    // buttons stand 30 apart.
    auto* panel = Panel(name, sheet, {0.5f, 0.f}, {x, kHiddenBottom + 130.f}, {400.f, 140.f}, fill, true);
    Label("Text", panel->transform(), text, 52.f, ink);
    return panel->gameObject()->AddComponent<Engine::Button>();
}

}  // namespace

SimulatedPurchaseSheet* SimulatedPurchaseSheet::Create(Setup setup) {
    auto* canvas = OverlayCanvas("Simulated Purchase Sheet", kSheetSortingOrder);
    auto* sheet = canvas->gameObject()->AddComponent<SimulatedPurchaseSheet>();
    // Must come before Build, which reads the texts from setup_.
    sheet->setup_ = std::move(setup);
    sheet->Build();
    return sheet;
}

void SimulatedPurchaseSheet::Build() {
    Engine::Transform* root = transform();

    // The dimmed game stays visible; a tap on it dismisses the sheet as a phone's store does.
    auto* backdrop = Panel("Backdrop", root, {0.5f, 0.5f}, {0, 0}, {0, 0}, Hex(0x000000, 0.55f), false);
    Stretch(backdrop->rectTransform());
    backdrop->gameObject()->AddComponent<Engine::Button>()->onClick.AddListener([this] { PressCancel(); });

    auto* panel = Panel("Sheet", root, {0.5f, 0.f}, {0, 0}, {0, 0}, Hex(0xFFFFFF), true);
    auto* rt = panel->rectTransform();
    rt->SetAnchors({0.f, 0.f}, {1.f, 0.f});
    rt->SetPivot({0.5f, 0.f});
    // 720 + 60 = 780 units high and then shifted down by 60, which leaves 720 in view.
    rt->SetSizeDelta({0.f, kSheetHeight + kHiddenBottom});
    rt->SetAnchoredPosition({0.f, -kHiddenBottom});
    Engine::Transform* sheet = panel->transform();

    Panel("Handle", sheet, {0.5f, 1.f}, {0.f, -34.f}, {120.f, 12.f}, Hex(0xC9CED6), true);
    LineOfText("Store", sheet, -100.f, 60.f, setup_.storeName, 38.f, Hex(0x5F6673), false);
    auto* rule = Panel("Rule", sheet, {0.5f, 1.f}, {0.f, -150.f}, {0.f, 3.f}, Hex(0xE3E6EB), false)->rectTransform();
    rule->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    rule->SetSizeDelta({-120.f, 3.f});
    LineOfText("Product", sheet, -230.f, 90.f, setup_.productTitle, 60.f, Hex(0x1B1B2F), true);
    LineOfText("Price", sheet, -330.f, 90.f, setup_.priceText, 66.f, Hex(0x1A8F4A), true);
    LineOfText("Payment", sheet, -420.f, 60.f, "Test card: no real money is charged", 34.f, Hex(0x5F6673), false);

    cancelButton_ = SheetButton("Cancel Button", sheet, -215.f, "Cancel", Hex(0xE9ECF1), Hex(0x1B1B2F));
    cancelButton_->onClick.AddListener([this] { PressCancel(); });
    buyButton_ = SheetButton("Buy Button", sheet, 215.f, "Buy", Hex(0x1A8F4A), Color::white);
    buyButton_->onClick.AddListener([this] { PressBuy(); });
}

// The sheet goes away with its answer, even when the store that asked is gone.
bool SimulatedPurchaseSheet::TakeAnswer() {
    // A second press, such as Cancel right after Buy, ends here, so one sheet can't report both.
    if (answered_) return false;
    answered_ = true;
    Engine::Object::Destroy(gameObject());
    return true;
}

void SimulatedPurchaseSheet::PressBuy() {
    if (TakeAnswer() && setup_.onBuy) setup_.onBuy();
}

void SimulatedPurchaseSheet::PressCancel() {
    if (TakeAnswer() && setup_.onCancel) setup_.onCancel();
}

}  // namespace Platform
