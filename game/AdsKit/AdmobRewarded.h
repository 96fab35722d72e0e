#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "platform/AdsNetwork.h"

// Keeps one rewarded ad loaded, shows it with an earned-reward callback and announces the end of
// every presentation.
class AdmobRewarded : public Engine::Component {
public:
    std::shared_ptr<Platform::FullScreenAd> rewardedAd;
    bool adisLoaded = false;
    std::string rewardedId;
    bool TestAds = false;
    std::string analyticsPlacement = "rewarded";
    // Raised on the main thread when a presentation closes or fails to show, rewarded or not.
    Engine::Event<> PresentationEnded;

    void Start() override;

    void RequestRewardedVideoAd();
    void ShowRewardedVideo(std::function<void()> rewardCallBack, std::function<void()> videoNotAvailableCallBack,
                           const std::string& placement);

    // A request is on screen and has neither been granted nor ended.
    bool RequestPending() const { return currentRequest_ != nullptr; }
    // An ad was handed to the network for showing and its presentation has not ended.
    bool onScreen() const { return showingAd_ != nullptr; }

    // Registered with nothing; kept for the network's event names.
    void HandleRewardedAdClosed();
    void HandleRewardedAdFailedToShow();
    void HandleRewardedAdRewarded(double amount, const std::string& rewardType);

private:
    // One show request. Its reward is granted at most once, even when the network reports it after
    // the close.
    struct Request {
        std::function<void()> reward;
        bool granted = false;
        bool ended = false;  // its presentation closed or failed to show
    };

    void OnLoaded(uint64_t generation, std::shared_ptr<Platform::FullScreenAd> ad,
                  const std::optional<Platform::AdError>& error);
    void OnPresentationEnded(const Platform::AdError* error);
    void AttachHandlers(const std::shared_ptr<Platform::FullScreenAd>& ad);
    static void Grant(const std::shared_ptr<Request>& request);

    uint64_t loadGeneration_ = 0;
    std::shared_ptr<Request> currentRequest_;
    std::shared_ptr<Platform::FullScreenAd> showingAd_;
};
