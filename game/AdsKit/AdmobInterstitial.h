#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Core/Component.h"
#include "platform/AdsNetwork.h"

// Loads, retries, shows and reloads the interstitial under the frequency cap.
class AdmobInterstitial : public Engine::Component {
public:
    static constexpr const char* RequestTimer = "RequestInterstitial";
    static constexpr double LoadCheckSeconds = 10;

    std::string interstitialId;
    bool bool_interstitialId = false;
    std::shared_ptr<Platform::FullScreenAd> interstitial;
    bool TestAds = false;
    int retryAttempt = 0;
    std::string analyticsPlacement = "interstitial";

    void RequestInterstitial();
    void ShowInterstitial(const std::string& placement);
    void StopRequestsAndDestroy();

    // The back-off after the given number of consecutive failures: 2, 4, ... 64 s.
    static double RetryDelaySeconds(int attempt);
    // Handed to the network for showing and not yet closed or failed.
    bool onScreen() const { return onScreen_; }

private:
    void OnLoaded(uint64_t generation, std::shared_ptr<Platform::FullScreenAd> ad,
                  const std::optional<Platform::AdError>& error);
    void OnPresentationEnded(bool closed);
    void ScheduleRequest(double seconds);

    uint64_t loadGeneration_ = 0;
    bool onScreen_ = false;
};
