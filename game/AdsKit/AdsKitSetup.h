#pragma once
#include <string>

// Before the first scene: the persistent "AdsManager" object with its adapters and stopwatch, the
// ad loading overlay and the no-ad panel, over the installed ads network (the simulated network
// when none is set).
void RegisterAdsHooks();

// Builds that object now (what the hook runs); returns the facade.
class AdsManager;
AdsManager* CreateAdsManagerObject();

// Developer runs: shows one ad of the format ("rewarded" or "interstitial") as soon as one is loaded.
void RequestDemoAd(const std::string& format);
