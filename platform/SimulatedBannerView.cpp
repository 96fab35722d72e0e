/*
 * Keeps the state of one simulated banner and draws it. LoadAd passes the object to the network,
 * whose answer arrives in OnLoadAnswered on a worker thread; Show, Hide and Destroy change
 * visible_ and call Redraw on the main thread. The loaded sizes and the serial are atomics because
 * they cross between those threads, and the handlers are copied under a mutex. Once destroyed_ is
 * set, loads, answers and Show do nothing.
 */
#include "platform/SimulatedBannerView.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Render/Screen.h"
#include "platform/AdsNetworkSimulator.h"
#include "platform/SimulatedAdView.h"

namespace Platform {

SimulatedBannerView::SimulatedBannerView(std::weak_ptr<AdsNetworkSimulator> network, std::string unitId, AdSize size,
                                         BannerAdPosition position)
    : network_(std::move(network)), unitId_(std::move(unitId)), size_(size), position_(position) {}

SimulatedBannerView::~SimulatedBannerView() = default;

// A fixed 300 by 250 size is the medium rectangle; another size, or an adaptive one, is a banner.
AdFormat SimulatedBannerView::Format() const {
    return size_.widthDp == 300 && size_.heightDp == 250 && !size_.adaptive ? AdFormat::Mrec : AdFormat::Banner;
}

void SimulatedBannerView::SetHandlers(BannerViewHandlers handlers) {
    std::lock_guard lock(mutex_);
    handlers_ = std::move(handlers);
}

BannerViewHandlers SimulatedBannerView::Handlers() const {
    std::lock_guard lock(mutex_);
    return handlers_;
}

void SimulatedBannerView::LoadAd() {
    if (destroyed_) return;
    // The object must be held by a shared_ptr for shared_from_this. With the network gone, no
    // handler is called.
    if (auto network = network_.lock()) network->LoadBanner(shared_from_this());
}

void SimulatedBannerView::OnLoadAnswered(const std::optional<AdError>& error, uint64_t serial) {
    if (destroyed_) return;
    // Works on a copy, so no lock is held while a handler runs and the handler may call
    // SetHandlers itself.
    const auto handlers = Handlers();
    // A failed load leaves the earlier size and serial alone, so a creative loaded before still
    // counts as loaded.
    if (error) {
        if (handlers.onLoadFailed) handlers.onLoadFailed(*error);
        return;
    }
    const double scale = AdsNetwork::PixelsPerDp();
    const int heightDp = size_.adaptive ? AdSize::AdaptiveHeightDp(size_.widthDp) : size_.heightDp;
    loadedWidth_ = static_cast<int>(std::lround(size_.widthDp * scale));
    // Stored after the width because IsLoaded tests the height. At 2.75 pixels per dp, 320 by 50
    // becomes 880 by 138, rounded from 137.5.
    loadedHeight_ = static_cast<int>(std::lround(heightDp * scale));
    serial_ = serial;
    if (handlers.onLoaded) handlers.onLoaded();
}

void SimulatedBannerView::Show() {
    if (destroyed_) return;
    visible_ = true;
    Redraw();
}

void SimulatedBannerView::Hide() {
    visible_ = false;
    Redraw();
}

void SimulatedBannerView::Destroy() {
    destroyed_ = true;
    visible_ = false;
    Redraw();
}

SimulatedAdView* SimulatedBannerView::DrawnView() const { return drawn_.get(); }

void SimulatedBannerView::Redraw() {
    if (auto* old = drawn_.get()) Engine::Object::Destroy(old->gameObject());
    drawn_.reset();
    if (!visible_ || !IsLoaded()) return;
    SimulatedAdView::Setup setup;
    const bool mrec = Format() == AdFormat::Mrec;
    setup.style = mrec ? SimulatedAdView::Style::MediumRectangle : SimulatedAdView::Style::Banner;
    setup.headline = mrec ? "Garden Quest - play now" : "Puzzle Lagoon - free to play";
    setup.width = loadedWidth_;
    setup.height = loadedHeight_;
    const int sw = Engine::Screen::width();
    const bool left = position_ == BannerAdPosition::TopLeft || position_ == BannerAdPosition::BottomLeft;
    const bool right = position_ == BannerAdPosition::TopRight || position_ == BannerAdPosition::BottomRight;
    const bool top = position_ == BannerAdPosition::Top || position_ == BannerAdPosition::TopLeft ||
                     position_ == BannerAdPosition::TopRight;
    // On a 1080 pixel screen an 880 pixel banner gets x 200 at the right; the 100 for a centred
    // one is ignored by the view, since centeredX is set.
    setup.x = left ? 0 : right ? sw - setup.width : (sw - setup.width) / 2;
    setup.y = 0;
    setup.fromBottom = !top;
    setup.centeredX = !left && !right;
    drawn_ = SimulatedAdView::Create(mrec ? "Simulated MREC" : "Simulated Banner", std::move(setup));
    // Each loaded creative earns one impression, the first time it is on screen.
    if (paidSerial_ != serial_.load()) {
        // Noted before reporting, so hiding and showing the same creative, which draws it anew,
        // earns nothing more.
        paidSerial_ = serial_.load();
        if (auto network = network_.lock()) network->ReportBannerImpression(shared_from_this());
    }
}

std::string SimulatedBannerView::ResponseInfo() const {
    return "{ \"ResponseId\": \"sim-" + std::to_string(serial_.load()) + "\", \"Format\": \"" +
           AdFormatName(Format()) + "\", \"AdUnit\": \"" + unitId_ + "\", \"Adapter\": \"SimulatedNetwork\" }";
}

}  // namespace Platform
