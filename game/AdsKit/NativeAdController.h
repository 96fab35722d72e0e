#pragma once
#include <memory>
#include <string>

#include "engine/Core/Component.h"
#include "platform/AndroidBridge.h"

// Drives the app's native banner plug-in: a strip at the screen edge that takes precedence over
// the network's banner, re-requested after every impression and failure.
class NativeAdController : public Engine::Component, public Platform::AndroidMessageReceiver {
public:
    using AdCallback = void (*)(const char*);
    static constexpr const char* ObjectName = "NativeAdManager";
    static constexpr const char* PluginClass = "com.ads.adbridge.NativeAdPlugin";
    static constexpr const char* RequestTimer = "requestInvoke";

    static AdCallback _onLoadedDelegate, _onFailedDelegate, _onImpressionDelegate, _onResponseDelegate;
    std::shared_ptr<Platform::AndroidJavaObject> pluginInstance;
    static NativeAdController* instance;
    std::string native_id;
    bool TestAds = false;
    bool _boolNativeadLoaded = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void RequestAndShowNativeAd(int x, int y, int width, int height, bool showAtTop);
    void HideNativeAd();
    void ToggleAdVisibility(bool show);
    void requestInvoke();

    void OnNativeAdLoaded(const std::string& message);
    void OnNativeAdFailed(const std::string& error);
    void OnNativeAdImpression(const std::string& message);
    void OnResponseFromiOS(const std::string& response);

    static void OnNativeAdLoaded_Native(const char* message);
    static void OnNativeAdFailed_Native(const char* message);
    static void OnNativeAdImpression_Native(const char* message);
    static void OnResponseFromiOS_Native(const char* message);

    bool ReceiveAndroidMessage(const std::string& method, const std::string& argument) override;

private:
    void CallPlugin(const std::string& method, const Platform::JavaArgs& args);
};

// The sample unit id the network publishes for native ads.
const std::string& NativeSampleUnitId();
// Makes the plug-in object for a controller's scene object; null (and one warning) when it can't.
std::shared_ptr<Platform::AndroidJavaObject> CreateNativePlugin(const char* className, const std::string& objectName);
// Calls a plug-in method; a Java error is logged and dropped.
void CallNativePlugin(const std::shared_ptr<Platform::AndroidJavaObject>& plugin, const std::string& method,
                      const Platform::JavaArgs& args);
