/*
 * Declares a component with commands going out through pluginInstance and events coming in through
 * the OnInterstitialNative handlers, each of which has a static counterpart taking a plain C
 * string.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/Core/Component.h"
#include "platform/AndroidBridge.h"

// Drives the app's native interstitial plug-in, which can stand in for the network's interstitial.
class NativeInterstitialController : public Engine::Component, public Platform::AndroidMessageReceiver {
public:
    using InterCallback = void (*)(const char*);
    // Used both as the scene object's name and as the name given to the plug-in.
    static constexpr const char* ObjectName = "NativeInterstitialAdManager";
    static constexpr const char* PluginClass = "com.ads.adbridge.NativeInterstitialAdPlugin";
    // Invoke and CancelInvoke share this key, so a hide or a destroy drops a waiting retry.
    static constexpr const char* PreloadTimer = "PreloadNativeInterstitialAd";

    // Set in Awake and cleared in OnDestroy only if it still points to the object being destroyed,
    // so a newer instance is kept.
    static NativeInterstitialController* instance;
    // Stays null when the plug-in can't be created; calls through it then do nothing.
    std::shared_ptr<Platform::AndroidJavaObject> pluginInstance;
    std::string native_id_interstitial;
    // Selects the sample unit id in place of native_id_interstitial.
    bool TestAds = false;
    bool _boolNativeInterstitialLoaded = false;
    // True from the show request on, before the plug-in confirms it.
    bool isShowingAd = false;
    static InterCallback _onLoaded, _onFailed, _onShown, _onClosed, _onHide, _onImpression;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void PreloadNativeInterstitialAd();
    void ShowAdInstantly();
    void HideAd();

    void OnInterstitialNativeLoaded(const std::string& message);
    void OnInterstitialNativeFailed(const std::string& message);
    void OnInterstitialNativeShow(const std::string& message);
    void OnInterstitialNativeClosed(const std::string& message);
    void OnInterstitialNativeHide(const std::string& message);
    void OnInterstitialNativeImpression(const std::string& message);

    static void OnInterLoaded_Native(const char* message);
    static void OnInterFailed_Native(const char* message);
    static void OnInterShown_Native(const char* message);
    static void OnInterClosed_Native(const char* message);
    static void OnInterHide_Native(const char* message);
    static void OnInterImpression_Native(const char* message);

    bool ReceiveAndroidMessage(const std::string& method, const std::string& argument) override;

private:
    // The game's time scale when the ad went up; the close gives back exactly this freeze state.
    double timeScaleAtShow_ = 1.0;
};
