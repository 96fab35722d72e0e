#pragma once
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "platform/RemoteConfigService.h"

// Fetches the remote configuration once at start-up (and again when connectivity returns while
// none was ever applied) and pushes ad pacing, native-ad times and ids and feature switches into
// the ads facade, each number with its floor.
class Remteconfg : public Engine::Component {
public:
    struct userAttributes {
        bool expansionFlag = false;
    };
    struct appAttributes {
        int level = 0;
        int score = 0;
        std::string appVersion;
    };

    static Remteconfg* instance;

    bool HasValidConfig() const { return hasValidConfig_; }
    std::string assignmentId;
    std::string NativeIdNew, NativeMrecIdNew, NativeInterIdNew;
    int Timer = 0;
    int TimerInter = 0, nativeRefreshTime = 0, nativeOnFailedRefreshTime = 0, nativeMrecOnFailedRefreshTime = 0,
        nativeInterOnFailedRefreshTime = 0, interstitialADFrequnecyCappingValue = 0;
    bool wantsToShowNative = false, showAdaptiveBanner = false, wantsToShowMrecNative = false,
         wantTOShowInterNativeAdsMenu = false, wantTOShowInterNativeAdsGameplay = false, wantsToShowInterNative = false,
         nativeInterFirstShowMainMenu = false, internetCheckBool = false, nativeInterFirstShowGamePlay = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // One fetch attempt (a routine on this component).
    void FetchRemoteConfig();
    void ApplyRemoteConfig(const Platform::RemoteConfigResponse& response);
    // The floors the facade's copies get.
    static int FloorTimerInter(int value) { return value <= 4 ? 10 : value; }
    static int FloorRefresh(int value) { return value < 30 ? 30 : value; }
    static int FloorFailureDelay(int value) { return value <= 9 ? 10 : value; }

    static constexpr const char* InternetCheckKey = "internetCheckBool";

private:
    Engine::Routine Fetch();
    Engine::Routine InitializeRemoteConfigAsync(bool& ok);

    bool hasValidConfig_ = false;
    bool fetching_ = false;
    Engine::Connection subscription_;
    std::weak_ptr<Platform::RemoteConfigService> subscribedTo_;
};
