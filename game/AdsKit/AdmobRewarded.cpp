/*
 * Keeps one rewarded ad ready and pays its reward through a callback at most once per show.
 * RequestRewardedVideoAd loads, OnLoaded stores the ad and attaches its handlers,
 * ShowRewardedVideo moves it to showingAd_, and OnPresentationEnded clears the show and loads the
 * next. The reward and the close arrive as separate posted calls in either order, so each show has
 * a shared Request that can outlive the close. The remove-ads preference is not consulted here, so
 * rewarded ads go on without banners and interstitials.
 */
#include "game/AdsKit/AdmobRewarded.h"

#include <cstdio>

#include "engine/Core/Debug.h"
#include "engine/Core/Ref.h"
#include "game/AdsKit/AdsManager.h"
#include "game/AdsKit/GameAnalytics.h"
#include "platform/MainThreadDispatcher.h"

using Platform::MainThreadDispatcher;

void AdmobRewarded::Start() { RequestRewardedVideoAd(); }

// Drops the stored ad and starts a new load; an ad on screen sits in showingAd_ and is untouched.
// A failed load is only logged, so the next try has to come from a later call, such as a show that
// finds no ad.
void AdmobRewarded::RequestRewardedVideoAd() {
    adisLoaded = false;
    const std::string unitId = TestAds ? Platform::AdsNetwork::SampleUnitId(Platform::AdFormat::Rewarded) : rewardedId;
    if (rewardedAd) {
        rewardedAd->Destroy();
        rewardedAd.reset();
    }
    auto network = Platform::AdsNetwork::Current();
    if (!network) {
        Engine::Debug::LogError("Rewarded ad failed to load an ad with error : no ads network is set.");
        return;
    }
    Engine::Debug::Log("Loading the rewarded ad.");
    const uint64_t generation = ++loadGeneration_;
    Engine::Ref<AdmobRewarded> self(this);
    network->LoadFullScreen(Platform::AdFormat::Rewarded, unitId,
                            [self, generation](std::shared_ptr<Platform::FullScreenAd> ad,
                                               std::optional<Platform::AdError> error) {
                                // The network's callback touches no members itself; the posted
                                // step does, and it destroys the ad when the component is gone.
                                MainThreadDispatcher::Post([self, generation, ad = std::move(ad), error] {
                                    if (auto* adapter = self.get()) adapter->OnLoaded(generation, ad, error);
                                    else if (ad) ad->Destroy();
                                });
                            });
}

void AdmobRewarded::OnLoaded(uint64_t generation, std::shared_ptr<Platform::FullScreenAd> ad,
                             const std::optional<Platform::AdError>& error) {
    // Only the latest load counts; an ad of a load that was superseded is thrown away.
    if (generation != loadGeneration_) {
        if (ad) ad->Destroy();
        return;
    }
    // A missing ad without an error counts as a failure too, so ad is not null below.
    if (error || !ad) {
        Engine::Debug::LogError("Rewarded ad failed to load an ad with error : " +
                                (error ? error->ToString() : std::string("no ad was returned")));
        return;
    }
    Engine::Debug::Log("Rewarded ad loaded with response : " + ad->ResponseInfo());
    rewardedAd = ad;
    // The handlers go on before adisLoaded is set, so an ad is not offered for showing while its
    // end would go unnoticed.
    AttachHandlers(ad);
    adisLoaded = true;
}

void AdmobRewarded::AttachHandlers(const std::shared_ptr<Platform::FullScreenAd>& ad) {
    Engine::Ref<AdmobRewarded> self(this);
    const std::string unitName = rewardedId;  // copied: the paid handler runs on the network's thread
    Platform::FullScreenAdHandlers handlers;
    handlers.onPaid = [unitName](const Platform::AdValue& value) {
        GameAnalytics::AdImpression("admob", "google_mobile_ads", unitName, "rewarded", value.valueMicros,
                                    value.currencyCode);
        Engine::Debug::Log("Rewarded ad paid " + std::to_string(value.valueMicros) + " " + value.currencyCode + ".");
    };
    handlers.onImpression = [] { Engine::Debug::Log("Rewarded ad recorded an impression."); };
    handlers.onClicked = [] { Engine::Debug::Log("Rewarded ad was clicked."); };
    handlers.onOpened = [] {
        MainThreadDispatcher::Post([] { Engine::Debug::Log("Rewarded ad full screen content opened."); });
    };
    handlers.onClosed = [self] {
        MainThreadDispatcher::Post([self] {
            // A null error stands for a normal close; the failure path passes its error to the
            // same method.
            if (auto* adapter = self.get()) adapter->OnPresentationEnded(nullptr);
        });
    };
    handlers.onFailedToShow = [self](const Platform::AdError& error) {
        MainThreadDispatcher::Post([self, error] {
            // The pointer refers to the copy held by this posted call, so OnPresentationEnded must
            // not keep it.
            if (auto* adapter = self.get()) adapter->OnPresentationEnded(&error);
        });
    };
    ad->SetHandlers(std::move(handlers));
}

void AdmobRewarded::OnPresentationEnded(const Platform::AdError* error) {
    if (!error) Engine::Debug::Log("Rewarded ad full screen content closed.");
    AdsManager::StartPacingDelay();
    if (error) Engine::Debug::LogError("Rewarded ad failed to open full screen content with error : " + error->ToString());
    // The request ends here either way; a reward the network still reports for it is granted then.
    if (currentRequest_ && !currentRequest_->granted) {
        currentRequest_->ended = true;
        Engine::Debug::Log("Rewarded ad closed before its reward was reported; the reward is granted if it still arrives.");
    }
    // The reward callback holds its own share of the request, so a late reward still finds it
    // after this reset.
    currentRequest_.reset();
    showingAd_.reset();
    // Raised after both are cleared, so listeners see onScreen() and RequestPending() as false.
    PresentationEnded.Raise();
    RequestRewardedVideoAd();
}

void AdmobRewarded::Grant(const std::shared_ptr<Request>& request) {
    if (request->granted) return;
    // Set before the callback runs, so a repeated report, even one from inside it, pays nothing.
    request->granted = true;
    if (request->ended) Engine::Debug::Log("Rewarded ad reward arrived after the ad closed; the reward was granted.");
    if (request->reward) request->reward();
}

void AdmobRewarded::ShowRewardedVideo(std::function<void()> rewardCallBack,
                                      std::function<void()> videoNotAvailableCallBack, const std::string& placement) {
    analyticsPlacement = placement.empty() ? "rewarded" : placement;
    if (rewardedAd && rewardedAd->CanShowAd()) {
        GameAnalytics::AdStarted(analyticsPlacement, "rewarded");
        auto request = std::make_shared<Request>(Request{std::move(rewardCallBack)});
        currentRequest_ = request;
        // The ad is spent once handed over: it is kept apart until its presentation ends, so a
        // reload started meanwhile cannot destroy what is on screen.
        adisLoaded = false;
        showingAd_ = std::move(rewardedAd);
        Engine::Ref<AdmobRewarded> self(this);
        showingAd_->Show([self, request](const Platform::AdReward&) {
            MainThreadDispatcher::Post([self, request] {
                // Only this show's own request is cleared, because a late reward must not clear
                // that of a newer show. Grant is static and works on the captured request, so the
                // reward is paid even when the component is gone.
                if (auto* adapter = self.get(); adapter && adapter->currentRequest_ == request)
                    adapter->currentRequest_.reset();
                Grant(request);
            });
        });
        return;
    }
    // No ad can be shown: the caller is told first, then a fresh load starts that supersedes one
    // still in flight.
    if (videoNotAvailableCallBack) videoNotAvailableCallBack();
    RequestRewardedVideoAd();
}

void AdmobRewarded::HandleRewardedAdClosed() {
    PresentationEnded.Raise();
    RequestRewardedVideoAd();
}

void AdmobRewarded::HandleRewardedAdFailedToShow() {
    PresentationEnded.Raise();
    RequestRewardedVideoAd();
}

void AdmobRewarded::HandleRewardedAdRewarded(double amount, const std::string& rewardType) {
    char text[64];
    // The format drops trailing zeros: 10.0 is logged as 10, and 2.5 stays 2.5.
    std::snprintf(text, sizeof text, "%g", amount);
    Engine::Debug::Log("HandleRewardedAdRewarded event received for " + std::string(text) + " " + rewardType);
}
