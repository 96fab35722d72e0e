#pragma once
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Core/Ref.h"
#include "platform/AndroidBridge.h"
#include "platform/TimedWorker.h"

namespace Platform {

class SimulatedAdOverlay;
class SimulatedAdView;

// The app's three native-ad plug-ins as the simulated device runs them: loads filled after a delay
// (or failed), native banners and medium rectangles drawn at the pixel rectangles they are given,
// the native interstitial drawn full screen, and every answer sent back as a message to the scene
// object the plug-in was made for, from the plug-in's own thread.
class SimulatedNativeAds : public std::enable_shared_from_this<SimulatedNativeAds> {
public:
    static constexpr const char* BannerClass = "com.ads.adbridge.NativeAdPlugin";
    static constexpr const char* InterstitialClass = "com.ads.adbridge.NativeInterstitialAdPlugin";
    static constexpr const char* MrecClass = "com.ads.adbridge.NativeMrecAdPlugin";

    enum class Outcome { Fill, NoFill, NeverAnswer };

    struct Call {
        std::string objectName;
        std::string method;
        JavaArgs args;
    };

    double fillRate = 0.9;
    double loadDelaySeconds = 1.0;
    double interstitialCloseAfterSeconds = 3.0;
    bool autoClose = false;  // closes the interstitial by itself (nobody at the screen)

    // Null when the class is not one of the three.
    std::shared_ptr<AndroidJavaObject> Create(const std::string& className, const std::string& objectName);

    void QueueOutcome(Outcome outcome);
    std::vector<Call> Calls() const;
    std::vector<std::string> CallNames(const std::string& objectName) const;
    bool WaitIdle(double timeoutSeconds = TimedWorker::kIdleCeilingSeconds) { return worker_.WaitIdle(timeoutSeconds); }

    // What is on screen (main thread).
    SimulatedAdView* BannerView() const { return banner_.get(); }
    SimulatedAdView* MrecView() const { return mrec_.get(); }
    SimulatedAdOverlay* InterstitialOverlay() const { return interstitial_.get(); }
    // The user taps the interstitial's close button.
    void CloseInterstitial();

    // Called by the plug-in objects.
    JavaValue Handle(const std::string& className, const std::string& objectName, const std::string& method,
                     const JavaArgs& args);

private:
    bool NextFill();
    void Answer(double delay, std::string objectName, std::string method, std::string argument);
    // A background load: remembers whether the object now holds an ad, and answers loaded or failed.
    void Preload(const std::string& objectName, bool fill, double delay, const char* loaded, const char* failed,
                 const char* loadedText);
    // Whether the object holds a preloaded ad; `take` uses it up.
    bool Preloaded(const std::string& objectName, bool take);
    void DrawBanner(const std::string& objectName, const JavaArgs& args);
    void DrawMrec(const JavaArgs& args);
    void ShowInterstitial(const std::string& objectName);
    void RemoveInterstitial();

    mutable std::mutex mutex_;
    std::deque<Outcome> queued_;
    std::vector<Call> calls_;
    uint32_t random_ = 0x9E3779B9u;
    std::map<std::string, bool> loaded_;  // by object name: a preloaded ad waits

    Engine::Ref<SimulatedAdView> banner_, mrec_;
    Engine::Ref<SimulatedAdOverlay> interstitial_;
    std::string interstitialOwner_;
    bool bannerVisible_ = true, mrecVisible_ = true;

    TimedWorker worker_;  // last: it stops before what its tasks use goes away
};

}  // namespace Platform
