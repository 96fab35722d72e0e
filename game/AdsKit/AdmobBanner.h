#pragma once
#include <memory>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "platform/AdsNetwork.h"

namespace Engine {
class Canvas;
class RectTransform;
}  // namespace Engine

// The network's banner at the top or bottom screen edge; while it shows, the game's UI panel is
// pushed aside by the banner's own height so the banner never covers it.
class AdmobBanner : public Engine::Component {
public:
    enum class BannerPosition { Top = 0, Bottom = 1 };
    static constexpr const char* LoadTimer = "LoadAd";
    static constexpr double FirstLoadSeconds = 2, RetrySeconds = 30, RequestCheckSeconds = 15;
    // Where the game's scene keeps the panel of all its UI, found by name when not set.
    static constexpr const char* CanvasObjectName = "Gameplay Canvas";
    static constexpr const char* SafeContentObjectName = "SafeArea";
    static constexpr const char* BackgroundObjectName = "Banner Background";

    bool TestAds = false;
    std::string _bannerId;
    BannerPosition bannerPosition = BannerPosition::Bottom;  // Which screen edge the anchored adaptive banner sits on.
    // Full-screen panel holding ALL UI. Must be anchored to stretch (min 0,0 / max 1,1).
    Engine::Ref<Engine::RectTransform> safeContent;
    Engine::Ref<Engine::RectTransform> bannerBackground;
    Engine::Ref<Engine::Canvas> canvas;
    bool canShowbanner = true;
    std::shared_ptr<Platform::BannerView> _bannerView;
    bool bool_Loaded = false;

    void LateUpdate() override;
    void OnDestroy() override;

    void LoadBanner();
    void LoadAd();
    void ShowAd();
    void HideAd();
    void DestroyAd();
    void RefreshLayout();
    void isRequestSendNeeded();

    // The inset the banner keeps free, in canvas units (0 while released).
    float reservedUnits() const { return reservedUnits_; }

private:
    void ReserveSpaceForBanner();
    void ReleaseSpace();
    void ApplyInset(float units);
    void BindSceneLayout();
    void OnLoaded();
    void OnLoadFailed(const Platform::AdError& error);
    static bool NativeBannerLoaded();

    float reservedUnits_ = 0.f;
    bool reserved_ = false;
};
