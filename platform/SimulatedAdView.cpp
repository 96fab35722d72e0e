/*
 * Draws a sample ad in a given pixel rectangle on a canvas of its own. Create stores the setup and
 * calls Build, which places a frame, makes the whole frame clickable, adds the ad badge and then
 * lays out either a low strip or a taller card. Sizes inside follow the frame's width and height
 * and are worked out once, so a new size needs a new view.
 */
#include "platform/SimulatedAdView.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "platform/OverlayWidgets.h"

namespace Platform {
namespace {

using namespace OverlayWidgets;

// Above the game's canvases, below the ad loading overlay and the full-screen ads.
constexpr int kViewSortingOrder = 28000;

}  // namespace

SimulatedAdView* SimulatedAdView::Create(const std::string& objectName, Setup setup) {
    // No scaler: one canvas unit is one screen pixel, as the network places its views.
    auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>(objectName);
    Engine::SceneManager::DontDestroyOnLoad(go);
    auto* canvas = go->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = kViewSortingOrder;
    go->AddComponent<Engine::GraphicRaycaster>();
    auto* view = go->AddComponent<SimulatedAdView>();
    view->setup_ = std::move(setup);
    view->Build();
    return view;
}

void SimulatedAdView::Build() {
    const auto& s = setup_;
    // Zero or negative sizes become one pixel, so the layout below has a positive size to work
    // with.
    const float w = static_cast<float>(std::max(1, s.width));
    const float h = static_cast<float>(std::max(1, s.height));
    const float ax = s.centeredX ? 0.5f : 0.f, px = s.centeredX ? 0.f : s.x + w / 2.f;
    // Positions are centres measured from the anchor, with y growing upward. A 320 by 50 view at x
    // 0, y 0 sits at (160, -25) from the top-left corner, or at (160, 25) from the bottom-left one
    // with fromBottom.
    auto* frame = s.fromBottom ? Rect("Frame", transform(), {ax, 0.f}, {px, s.y + h / 2.f}, {w, h})
                               : Rect("Frame", transform(), {ax, 1.f}, {px, -(s.y + h / 2.f)}, {w, h});
    const bool native = s.style == Style::NativeBanner || s.style == Style::NativeMediumRectangle;
    const bool strip = s.style == Style::Banner || s.style == Style::NativeBanner;

    auto* back = frame->gameObject()->AddComponent<Engine::Image>();
    back->SetColor(native ? Hex(0xFFF4DC) : Hex(0xFFFFFF));
    // The one Button added here covers the whole frame; the open button further down is only
    // drawn.
    frame->gameObject()->AddComponent<Engine::Button>()->onClick.AddListener([this] {
        if (setup_.onClicked) setup_.onClicked();
    });
    // A thin accent line on the edge that faces the game.
    Panel("Accent", frame, {0.5f, 1.f}, {0.f, -std::max(1.f, h * 0.03f) / 2.f}, {w, std::max(1.f, h * 0.03f)},
          Hex(0x2E9BFF), false);

    // A 50 pixel strip gets a 27.5 by 16 badge; a 300 by 250 card uses a third of its shorter side
    // and gets about 45.8 by 26.7.
    const float unit = strip ? h : std::min(w, h) / 3.f;
    const float badgeW = std::max(8.f, unit * 0.55f), badgeH = std::max(6.f, unit * 0.32f);
    auto* badge = Panel("Ad Badge", frame, {0.f, 1.f}, {badgeW / 2.f + 4.f, -badgeH / 2.f - 4.f}, {badgeW, badgeH},
                        Hex(0xFFC83D), true);
    Label("Text", badge->transform(), "Ad", badgeH * 0.7f, Hex(0x1B1B2F));

    if (strip) {
        const float icon = h * 0.7f;
        Panel("Icon", frame, {0.f, 0.5f}, {badgeW + 12.f + icon / 2.f, -h * 0.05f}, {icon, icon}, Hex(0x2ECC71), true);
        // For 320 by 50, textLeft is 86.5 and buttonW 83.2, so the headline runs from 90.5 to
        // 216.8 and the button from 228.8 to 312.
        const float textLeft = badgeW + 24.f + icon, buttonW = std::min(w * 0.26f, h * 2.4f);
        auto* text = Rect("Headline", frame, {0.f, 0.5f}, {textLeft + (w - textLeft - buttonW - 16.f) / 2.f, 0.f},
                          {std::max(1.f, w - textLeft - buttonW - 24.f), h * 0.8f});
        auto* label = Label("Text", text, s.headline, h * 0.3f, Hex(0x1B1B2F));
        label->alignment = Engine::TextAlignment::Left;
        auto* cta = Panel("Open Button", frame, {1.f, 0.5f}, {-buttonW / 2.f - 8.f, 0.f}, {buttonW, h * 0.62f},
                          Hex(0x2E9BFF), true);
        Label("Text", cta->transform(), native ? "OPEN" : "INSTALL", h * 0.28f, Hex(0xFFFFFF));
        return;
    }
    // Measured from the top of a 250 pixel card, the picture covers 27.5 to 152.5, the headline
    // 165 to 200 and the button 205 to 240, so changing one fraction can make them overlap.
    auto* art = Panel("Creative", frame, {0.5f, 1.f}, {0.f, -h * 0.36f}, {w * 0.9f, h * 0.5f}, Hex(0x7FD3FF), true);
    Panel("Sun", art->transform(), {0.78f, 0.7f}, {0, 0}, {h * 0.1f, h * 0.1f}, Hex(0xFFD447), true);
    Panel("Hill", art->transform(), {0.35f, 0.f}, {0.f, h * 0.07f}, {w * 0.55f, h * 0.16f}, Hex(0x4CC76B), true);
    auto* text = Rect("Headline", frame, {0.5f, 0.f}, {0.f, h * 0.27f}, {w * 0.9f, h * 0.14f});
    auto* headline = Label("Text", text, s.headline, h * 0.075f, Hex(0x1B1B2F));
    // Together with the ellipsis mode this keeps a long headline on one line.
    headline->enableWordWrapping = false;
    headline->overflowMode = Engine::TextOverflow::Ellipsis;
    auto* cta = Panel("Open Button", frame, {0.5f, 0.f}, {0.f, h * 0.11f}, {w * 0.6f, h * 0.14f}, Hex(0x2ECC71), true);
    Label("Text", cta->transform(), native ? "OPEN" : "INSTALL", h * 0.08f, Hex(0xFFFFFF));
}

}  // namespace Platform
