/*
 * Holds the parts of the ads interface that no single network owns: the process-wide current
 * network, the text forms of formats and errors, the sample unit ids and the banner size
 * arithmetic. Callers get the current network as a shared pointer, so one that is replaced lives
 * on while somebody still holds it.
 */
#include "platform/AdsNetwork.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/Render/Screen.h"

namespace Platform {
namespace {

std::mutex& CurrentMutex() {
    static std::mutex m;
    return m;
}
// A function-local static is built on first use, so static initialisers elsewhere can already
// reach it. Touch the returned reference only with CurrentMutex held.
std::shared_ptr<AdsNetwork>& CurrentNetwork() {
    static std::shared_ptr<AdsNetwork> network;
    return network;
}

}  // namespace

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Mrec: return "mrec";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::AppOpen: return "app_open";
    }
    return "unknown";
}

std::string AdError::ToString() const {
    return "Code: " + std::to_string(static_cast<int>(code)) + ", Message: " + message;
}

const std::string& AdsNetwork::SampleUnitId(AdFormat format) {
    static const std::string banner = "sim-sample/banner-0001";
    static const std::string mrec = "sim-sample/mrec-0001";
    static const std::string interstitial = "sim-sample/interstitial-0001";
    static const std::string rewarded = "sim-sample/rewarded-0001";
    static const std::string appOpen = "sim-sample/app-open-0001";
    switch (format) {
        case AdFormat::Banner: return banner;
        case AdFormat::Mrec: return mrec;
        case AdFormat::Interstitial: return interstitial;
        case AdFormat::Rewarded: return rewarded;
        case AdFormat::AppOpen: return appOpen;
    }
    return interstitial;
}

double AdsNetwork::PixelsPerDp() {
    const double dpi = Engine::Screen::dpi();
    return dpi > 0 ? dpi / 160.0 : 1.0;
}

AdSize AdSize::FullWidthAnchoredAdaptive() {
    // At 320 dpi one dp is 2 pixels, so a screen 1080 pixels wide gives 540 dp. The cast drops any
    // fraction.
    const int width = std::max(1, static_cast<int>(Engine::Screen::width() / AdsNetwork::PixelsPerDp()));
    return {width, AdaptiveHeightDp(width), true};
}

// 400 dp gives 62.5, which lround takes to 63; 576 dp reaches the cap of 90.
int AdSize::AdaptiveHeightDp(int widthDp) {
    // Keeps the standard banner's proportions, between the smallest and the tallest anchored banner.
    return std::clamp(static_cast<int>(std::lround(widthDp * 50.0 / 320.0)), 50, 90);
}

std::shared_ptr<AdsNetwork> AdsNetwork::Current() {
    std::lock_guard lock(CurrentMutex());
    return CurrentNetwork();
}

void AdsNetwork::SetCurrent(std::shared_ptr<AdsNetwork> network) {
    std::lock_guard lock(CurrentMutex());
    CurrentNetwork() = std::move(network);
}

}  // namespace Platform
