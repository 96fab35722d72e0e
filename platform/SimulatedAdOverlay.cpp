/*
 * Draws a full-screen sample ad and runs its countdown. Create makes the canvas and hands over the
 * setup, Build lays out the widgets, and from then on Update adds up time while Refresh copies the
 * state into the label, bar and close button. closeAvailable_ is the one gate for closing: the
 * button's visibility and PressClose both follow it. Closing only calls onCloseClicked, so the
 * owner has to destroy the overlay's object.
 */
#include "platform/SimulatedAdOverlay.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/Texture2D.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "platform/OverlayWidgets.h"

namespace Platform {
namespace {

using Engine::Color;
using namespace OverlayWidgets;

// Higher than the 28000 of SimulatedAdView, so a full-screen ad covers the banners and native ads.
constexpr int kOverlaySortingOrder = 30000;

}  // namespace

SimulatedAdOverlay* SimulatedAdOverlay::Create(Setup setup) {
    // As the phone does when another window covers the game: presses under way are cancelled.
    Engine::EventSystem::CancelAllPointers();
    auto* canvas = OverlayCanvas("Simulated Ad Overlay", kOverlaySortingOrder);
    auto* overlay = canvas->gameObject()->AddComponent<SimulatedAdOverlay>();
    // Must be set before Build, which reads the format, the countdown and closableEarly from it.
    overlay->setup_ = std::move(setup);
    overlay->Build();
    return overlay;
}

void SimulatedAdOverlay::Build() {
    Engine::Transform* root = transform();
    const bool rewarded = setup_.format == AdFormat::Rewarded;

    // The backdrop swallows every tap so nothing of the game below reacts while the ad shows.
    auto* backdrop = Panel("Backdrop", root, {0.5f, 0.5f}, {0, 0}, {0, 0}, Hex(0x0B1026, 0.97f), false);
    Stretch(backdrop->rectTransform());

    // The sample creative.
    auto* card = Panel("Creative", root, {0.5f, 0.5f}, {0.f, -20.f}, {900.f, 1180.f}, Hex(0x2E9BFF), true)->transform();
    auto* sky = Panel("Sky", card, {0.5f, 1.f}, {0.f, -300.f}, {860.f, 560.f}, Hex(0x7FD3FF), true);
    Panel("Sun", sky->transform(), {0.75f, 0.72f}, {0, 0}, {84.f, 84.f}, Hex(0xFFD447), true);
    Panel("Hill", sky->transform(), {0.3f, 0.f}, {0.f, 85.f}, {520.f, 170.f}, Hex(0x4CC76B), true);
    Panel("Hill Far", sky->transform(), {0.72f, 0.f}, {0.f, 65.f}, {420.f, 130.f}, Hex(0x34A857), true);
    auto* headline = Rect("Headline", card, {0.5f, 0.5f}, {0.f, -110.f}, {820.f, 110.f});
    Label("Text", headline, rewarded ? "Sky Harbor" : "Puzzle Lagoon", 84.f, Color::white);
    auto* tagline = Rect("Tagline", card, {0.5f, 0.5f}, {0.f, -210.f}, {820.f, 80.f});
    Label("Text", tagline, "Build, trade and sail. Free to play!", 40.f, Hex(0xE8F4FF), false);
    auto* rating = Rect("Rating", card, {0.5f, 0.5f}, {0.f, -290.f}, {820.f, 60.f});
    Label("Text", rating, "4.8 rating  |  1M+ downloads", 34.f, Hex(0xFFE27A));
    auto* install = Panel("Install Button", card, {0.5f, 0.f}, {0.f, 130.f}, {600.f, 140.f}, Hex(0x2ECC71), true);
    Label("Text", install->transform(), "INSTALL", 60.f, Color::white);
    // Reports the click and does nothing else: the countdown goes on and the overlay stays.
    install->gameObject()->AddComponent<Engine::Button>()->onClick.AddListener([this] {
        if (setup_.onAdClicked) setup_.onAdClicked();
    });

    // The chrome around it: ad badge, countdown pill, close button, progress bar.
    auto* badge = Panel("Ad Badge", root, {0.f, 1.f}, {110.f, -110.f}, {120.f, 70.f}, Hex(0xFFC83D), true);
    Label("Text", badge->transform(), "Ad", 40.f, Hex(0x1B1B2F));
    auto* pill = Panel("Countdown", root, {0.5f, 1.f}, {0.f, -110.f}, {520.f, 90.f}, Hex(0x000000, 0.55f), true);
    countdownLabel_ = Label("Text", pill->transform(), "", 42.f, Color::white);

    auto* close = Panel("Close Button", root, {1.f, 1.f}, {-110.f, -110.f}, {110.f, 110.f}, Hex(0xFFFFFF, 0.95f), true);
    Label("Text", close->transform(), "X", 56.f, Hex(0x1B1B2F));
    close->gameObject()->AddComponent<Engine::Button>()->onClick.AddListener([this] { PressClose(); });
    closeButton_ = close->gameObject();

    auto* reward = Panel("Reward Banner", root, {0.5f, 0.f}, {0.f, 255.f}, {640.f, 90.f}, Hex(0x2ECC71), true);
    Label("Text", reward->transform(), "Reward earned!", 46.f, Color::white);
    // Built hidden; Update switches it on when a rewarded countdown ends.
    reward->gameObject()->SetActive(false);
    rewardBanner_ = reward->gameObject();

    Panel("Progress Track", root, {0.5f, 0.f}, {0.f, 160.f}, {900.f, 26.f}, Hex(0xFFFFFF, 0.2f), false);
    auto* fill = Panel("Progress Fill", root, {0.5f, 0.f}, {0.f, 160.f}, {900.f, 26.f}, Hex(0xFFC83D), false);
    fill->type = Engine::Image::Type::Filled;
    fill->fillMethod = Engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0.f;
    progressFill_ = fill;

    // closableEarly counts for rewarded ads alone: a 5 second interstitial starts without a close
    // button even with the flag set. A countdown of zero or less can be closed from the start.
    closeAvailable_ = (rewarded && setup_.closableEarly) || setup_.countdownSeconds <= 0;
    Refresh();
}

double SimulatedAdOverlay::remainingSeconds() const { return std::max(0.0, setup_.countdownSeconds - elapsed_); }

const std::string& SimulatedAdOverlay::countdownText() const {
    // Static because the function returns a reference, which must stay valid after the call when
    // there is no label.
    static const std::string empty;
    return countdownLabel_ ? countdownLabel_->text() : empty;
}

void SimulatedAdOverlay::Update() {
    // Unscaled time keeps the countdown running while the game is paused with a time scale of
    // zero.
    elapsed_ += Engine::Time::unscaledDeltaTime;
    // countdownDone_ lets this block run once, so onCountdownDone fires a single time, and ahead
    // of any automatic close further down.
    if (!countdownDone_ && elapsed_ >= setup_.countdownSeconds) {
        countdownDone_ = true;
        closeAvailable_ = true;
        if (setup_.format == AdFormat::Rewarded && rewardBanner_) rewardBanner_->SetActive(true);
        if (setup_.onCountdownDone) setup_.onCountdownDone();
    }
    Refresh();
    // Nobody at the screen: leave a moment for the finished state, then close.
    if (setup_.autoClose && countdownDone_ && elapsed_ >= setup_.countdownSeconds + 1.0) PressClose();
}

void SimulatedAdOverlay::Refresh() {
    const bool rewarded = setup_.format == AdFormat::Rewarded;
    // Rounds up, so 4.2 seconds left reads 5 and 0 appears only at the end. The tiny subtraction
    // keeps a rounding error such as 3.0000000001 from reading 4.
    const int remaining = static_cast<int>(std::ceil(remainingSeconds() - 1e-9));
    if (countdownLabel_) {
        std::string text;
        if (!countdownDone_)
            text = (rewarded ? "Reward in " : "Close in ") + std::to_string(remaining) + " s";
        else
            text = rewarded ? "Reward granted" : "You can close the ad";
        countdownLabel_->SetText(std::move(text));
    }
    // At 2 of 5 seconds the bar is 0.4 full; a countdown of zero shows it full and avoids the
    // division.
    if (progressFill_)
        progressFill_->fillAmount =
            setup_.countdownSeconds > 0 ? static_cast<float>(std::min(1.0, elapsed_ / setup_.countdownSeconds)) : 1.f;
    if (closeButton_) closeButton_->SetActive(closeAvailable_);
}

void SimulatedAdOverlay::PressClose() {
    if (!closeAvailable_) return;
    // Cleared before the callback, so a handler that calls PressClose again gets no second report.
    closeAvailable_ = false;
    if (setup_.onCloseClicked) setup_.onCloseClicked();
}

}  // namespace Platform
