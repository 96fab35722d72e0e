/*
 * Declares an ad whose identity is fixed in the constructor and whose changing state is a set of
 * handlers behind a mutex and two atomic flags, so threads can read and change it side by side.
 */
#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "platform/AdsNetwork.h"

namespace Platform {

class AdsNetworkSimulator;

// One ad the simulated network filled.
class SimulatedFullScreenAd final : public FullScreenAd, public std::enable_shared_from_this<SimulatedFullScreenAd> {
public:
    SimulatedFullScreenAd(std::weak_ptr<AdsNetworkSimulator> network, AdFormat format, std::string unitId, uint64_t serial);

    AdFormat Format() const override { return format_; }
    const std::string& UnitId() const override { return unitId_; }
    void SetHandlers(FullScreenAdHandlers handlers) override;
    bool CanShowAd() const override;
    void Show(std::function<void(const AdReward&)> onEarned) override;
    void Destroy() override;
    std::string ResponseInfo() const override;

    FullScreenAdHandlers Handlers() const;
    bool destroyed() const { return destroyed_.load(); }
    bool shown() const { return shown_.load(); }
    // Show doesn't set this flag itself; whoever presents the ad has to, or CanShowAd stays true.
    void MarkShown() { shown_.store(true); }

private:
    // Weak, so an ad that is still held doesn't keep the network alive.
    std::weak_ptr<AdsNetworkSimulator> network_;
    AdFormat format_;
    std::string unitId_;
    uint64_t serial_;
    mutable std::mutex mutex_;
    FullScreenAdHandlers handlers_;
    std::atomic<bool> destroyed_{false};
    std::atomic<bool> shown_{false};
};

}  // namespace Platform
