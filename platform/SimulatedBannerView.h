#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "engine/Core/Ref.h"
#include "platform/AdsNetwork.h"

namespace Platform {

class AdsNetworkSimulator;
class SimulatedAdView;

// A banner or medium rectangle of the simulated network, drawn at its screen edge or corner
// while it is shown and holds a loaded creative.
class SimulatedBannerView final : public BannerView, public std::enable_shared_from_this<SimulatedBannerView> {
public:
    SimulatedBannerView(std::weak_ptr<AdsNetworkSimulator> network, std::string unitId, AdSize size,
                        BannerAdPosition position);
    ~SimulatedBannerView() override;

    void SetHandlers(BannerViewHandlers handlers) override;
    void LoadAd() override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    bool IsVisible() const override { return visible_; }
    int HeightInPixels() const override { return loadedHeight_.load(); }
    int WidthInPixels() const override { return loadedWidth_.load(); }
    std::string ResponseInfo() const override;

    AdFormat Format() const;
    const std::string& unitId() const { return unitId_; }
    bool IsLoaded() const { return loadedHeight_.load() > 0; }
    bool IsDestroyed() const { return destroyed_.load(); }
    BannerAdPosition position() const { return position_; }
    const AdSize& size() const { return size_; }
    // The drawn view while shown (main thread).
    SimulatedAdView* DrawnView() const;

    BannerViewHandlers Handlers() const;
    // Worker thread: what the network answers for a load.
    void OnLoadAnswered(const std::optional<AdError>& error, uint64_t serial);

private:
    void Redraw();

    std::weak_ptr<AdsNetworkSimulator> network_;
    std::string unitId_;
    AdSize size_;
    BannerAdPosition position_;
    mutable std::mutex mutex_;
    BannerViewHandlers handlers_;
    std::atomic<int> loadedWidth_{0}, loadedHeight_{0};
    std::atomic<uint64_t> serial_{0};
    std::atomic<bool> destroyed_{false};
    bool visible_ = false;  // main thread
    uint64_t paidSerial_ = 0;
    Engine::Ref<SimulatedAdView> drawn_;
};

}  // namespace Platform
