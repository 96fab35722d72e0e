/*
 * Holds one filled full-screen ad and leaves the showing to the network: Show passes the ad itself
 * to Present. The flags shown_ and destroyed_ are set but not reset, so CanShowAd turns false for
 * good after either.
 */
#include "platform/SimulatedFullScreenAd.h"

#include "platform/AdsNetworkSimulator.h"

namespace Platform {

SimulatedFullScreenAd::SimulatedFullScreenAd(std::weak_ptr<AdsNetworkSimulator> network, AdFormat format,
                                             std::string unitId, uint64_t serial)
    : network_(std::move(network)), format_(format), unitId_(std::move(unitId)), serial_(serial) {}

void SimulatedFullScreenAd::SetHandlers(FullScreenAdHandlers handlers) {
    std::lock_guard lock(mutex_);
    handlers_ = std::move(handlers);
}

FullScreenAdHandlers SimulatedFullScreenAd::Handlers() const {
    std::lock_guard lock(mutex_);
    return handlers_;
}

bool SimulatedFullScreenAd::CanShowAd() const { return !destroyed_.load() && !shown_.load(); }

void SimulatedFullScreenAd::Show(std::function<void(const AdReward&)> onEarned) {
    // With the network gone nothing is shown and onEarned is dropped uncalled. The ad must be held
    // by a shared_ptr.
    if (auto network = network_.lock()) network->Present(shared_from_this(), std::move(onEarned));
}

void SimulatedFullScreenAd::Destroy() { destroyed_.store(true); }

std::string SimulatedFullScreenAd::ResponseInfo() const {
    return "{ \"ResponseId\": \"sim-" + std::to_string(serial_) + "\", \"Format\": \"" + AdFormatName(format_) +
           "\", \"AdUnit\": \"" + unitId_ + "\", \"Adapter\": \"SimulatedNetwork\" }";
}

}  // namespace Platform
