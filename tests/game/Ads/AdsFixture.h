#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Core/PlayerPrefs.h"
#include "game/AdsKit/AdmobInterstitial.h"
#include "game/AdsKit/AdmobRewarded.h"
#include "game/AdsKit/AdsKitSetup.h"
#include "game/AdsKit/AdsManager.h"
#include "game/AdsKit/GameAnalytics.h"
#include "engine/Render/Screen.h"
#include "platform/AdsNetworkSimulator.h"
#include "platform/AndroidBridge.h"
#include "platform/ConsentService.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/SimulatedNativeAds.h"
#include "support/WorldFixture.h"

namespace AdsTesting {

using Platform::AdFormat;
using Outcome = Platform::AdsNetworkSimulator::LoadOutcome;

// The ads kit over a simulated network that answers at once from its worker thread. Loads fail
// unless a test queues a fill, so every ad a test sees is one it asked for.
class AdsFixture : public TestSupport::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Platform::MainThreadDispatcher::Clear();
        GameAnalytics::ResetForNewProcess();
        options.fillRate = 0;
        options.loadDelaySeconds = 0;
        options.initDelaySeconds = 0;
        options.seed = 7;
        device = std::make_shared<Platform::AndroidBridgeSimulator>();
        device->nativeAds().loadDelaySeconds = 0;
        device->nativeAds().fillRate = 0;
        Platform::AndroidBridge::SetCurrent(device);
        Platform::ConsentService::SetCurrent(std::make_shared<Platform::ConsentSimulator>());
    }
    void TearDown() override {
        WorldFixture::TearDown();
        Platform::AdsNetwork::SetCurrent(nullptr);
        Platform::AndroidBridge::SetCurrent(nullptr);
        Platform::ConsentService::SetCurrent(nullptr);
        network.reset();
        device.reset();
        Engine::Screen::SetResolution(1080, 1920);
        Engine::Screen::SetDpi(160.f);
        Platform::MainThreadDispatcher::Clear();
        GameAnalytics::ResetForNewProcess();
    }

    // Builds the kit; with up, runs frames until the network's initialisation reached the facade.
    void StartKit(bool up = true) {
        network = std::make_shared<Platform::AdsNetworkSimulator>(options);
        Platform::AdsNetwork::SetCurrent(network);
        ads = CreateAdsManagerObject();
        interstitial = ads->admobInterstitial.get();
        rewarded = ads->admobRewarded.get();
        if (up) {
            Pump(3);
            ASSERT_TRUE(ads->adsLoaded);
        }
    }

    // Lets the network answer, then runs a frame so the re-posted callbacks run on this thread.
    void Pump(int rounds = 2) {
        for (int i = 0; i < rounds; ++i) {
            EXPECT_TRUE(network->WaitIdle());
            EXPECT_TRUE(device->nativeAds().WaitIdle());
            RunFrames(1);
        }
    }

    // A rewarded ad loaded and ready to show.
    void LoadRewarded() {
        network->QueueLoadOutcome(Outcome::Fill);
        rewarded->RequestRewardedVideoAd();
        Pump();
        ASSERT_TRUE(ads->CanShowRewardedAdNow());
    }
    void LoadInterstitial() {
        interstitial->CancelInvoke(AdmobInterstitial::RequestTimer);
        network->QueueLoadOutcome(Outcome::Fill);
        interstitial->RequestInterstitial();
        Pump();
        ASSERT_TRUE(interstitial->bool_interstitialId);
    }

    static int EventCount(const std::string& name) {
        int n = 0;
        for (const auto& e : GameAnalytics::PendingEvents()) n += e.Name == name;
        return n;
    }
    static std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& e : GameAnalytics::PendingEvents()) names.push_back(e.Name);
        return names;
    }

    Platform::AdsNetworkSimulator::Options options;
    std::shared_ptr<Platform::AdsNetworkSimulator> network;
    std::shared_ptr<Platform::AndroidBridgeSimulator> device;
    AdsManager* ads = nullptr;
    AdmobInterstitial* interstitial = nullptr;
    AdmobRewarded* rewarded = nullptr;
};

}  // namespace AdsTesting
