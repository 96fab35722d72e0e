#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Core/Component.h"
#include "platform/AdsNetwork.h"

// Keeps one app-open ad loaded from the moment the network is up, shows it when the facade asks,
// reloads after every presentation and retries failed loads every 90 s.
class AppOpenAdManager : public Engine::Component {
public:
    static constexpr const char* LoadTimer = "LoadAd";
    static constexpr double RetrySeconds = 90;
    static constexpr int64_t ExpiryTicks = 4LL * 3600 * 10'000'000;  // 4 hours

    static AppOpenAdManager* instance;

    std::string APP_OpenUnitID;
    std::shared_ptr<Platform::FullScreenAd> ad;
    bool isShowingAd = false;  // the ready flag the facade tests
    int64_t loadTime = 0;      // UTC ticks when the held ad was stored
    bool TestAds = false;

    void Start() override;
    void OnDestroy() override;

    void LoadAd();
    void ShowAppOpenAd();
    void StopRequestsAndDestroy();
    bool IsAdAvailable() const;
    // The held ad is on screen now.
    bool onScreen() const { return onScreen_; }

private:
    void OnLoaded(uint64_t generation, std::shared_ptr<Platform::FullScreenAd> loaded,
                  const std::optional<Platform::AdError>& error);
    void OnOpened();
    void OnEnded(bool closed, const std::string& error);

    uint64_t loadGeneration_ = 0;
    bool onScreen_ = false;
};
