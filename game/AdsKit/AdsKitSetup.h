#pragma once
#include <cstdint>
#include <string>

// Before the first scene: the persistent "AdsManager" object with its adapters and stopwatch, the
// ad loading overlay and the no-ad panel, over the installed ads network (the simulated network
// when none is set). A non-zero seed makes the simulated network's fills repeatable.
void RegisterAdsHooks(uint32_t networkSeed = 0);

// Builds that object now (what the hook runs); returns the facade.
class AdsManager;
AdsManager* CreateAdsManagerObject(uint32_t networkSeed = 0);

// The phone's Android side as this machine simulates it (the app's plug-ins), unless one is set.
void InstallSimulatedDevice();

// Developer runs: shows one ad of the format as soon as one is loaded: "rewarded", "interstitial",
// "banner", "adaptive-banner", "mrec", "app-open", "native-banner", "native-mrec", "native-interstitial".
void RequestDemoAd(const std::string& format);
