/*
 * Declares the component that holds one medium-rectangle view, with its load timer and the two
 * flags that decide whether it may appear.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/Core/Component.h"
#include "platform/AdsNetwork.h"

// A medium rectangle kept loaded and hidden in a screen corner, shown only on request.
class AdmobMrecBanner : public Engine::Component {
public:
    static constexpr const char* LoadTimer = "LoadMrecAd";
    // The first load waits 8 s after it is asked for; a failed one is tried again after 15 s.
    static constexpr double FirstLoadSeconds = 8, RetrySeconds = 15;

    bool TestAds = false;
    std::string _MrecBannerId;
    bool bool_Loaded = false;
    bool canShowMrecBanner = false;
    std::shared_ptr<Platform::BannerView> _MrecBannerView;

    void OnDestroy() override;

    void LoadMrecBanner();
    void LoadMrecAd();
    void ShowMrecBannerAd();
    void HideMrecBannerAd();
    void DestroyAd();
    void isRequestSendNeeded();

private:
    void OnLoaded();
    void OnLoadFailed(const Platform::AdError& error);
};
