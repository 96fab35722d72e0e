#pragma once
#include <memory>
#include <string>

#include "engine/Core/Component.h"
#include "game/AdsKit/AdsManager.h"
#include "platform/AndroidBridge.h"

// Drives the app's native medium-rectangle plug-in, which takes precedence over the network's MREC.
class NativeMrecController : public Engine::Component, public Platform::AndroidMessageReceiver {
public:
    static constexpr const char* ObjectName = "NativeMrecAdManager";
    static constexpr const char* PluginClass = "com.ads.adbridge.NativeMrecAdPlugin";
    static constexpr const char* PreloadTimer = "PreloadNativeMRECAd";

    static NativeMrecController* instance;
    std::shared_ptr<Platform::AndroidJavaObject> pluginInstance;
    std::string native_id_mrec;
    bool TestAds = false;
    bool _boolNativeadMRECLoaded = false;
    bool isShowingAd = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void PreloadNativeMRECAd();
    void ShowAdInstantly(AdsManager::MrecAdPosition position);
    void HideMrecAd();
    void ToggleAdVisibility(bool show);

    void OnMrecAdLoaded(const std::string& message);
    void OnMrecAdFailed(const std::string& message);
    void OnMrecAdHide(const std::string& message);
    void OnMrecAdImpression(const std::string& message);

    bool ReceiveAndroidMessage(const std::string& method, const std::string& argument) override;

    struct Placement {
        int x = 0, y = 0, width = 0, height = 0;
    };
    // The rectangle for a corner on a screen of that size and density (y from the top).
    static Placement PlacementFor(AdsManager::MrecAdPosition position, int screenWidth, int screenHeight, float dpi);
};
