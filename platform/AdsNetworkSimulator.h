#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "platform/AdsNetwork.h"
#include "platform/TimedWorker.h"

namespace Platform {

class SimulatedAdOverlay;
class SimulatedBannerView;
class SimulatedFullScreenAd;

// A local stand-in for the mobile ads network: fills loads at a configurable rate after a delay,
// fails them with the network's error codes, shows full-screen ads as an overlay on the game's
// canvas and answers everything from its own worker thread. Create it with std::make_shared.
class AdsNetworkSimulator final : public AdsNetwork, public std::enable_shared_from_this<AdsNetworkSimulator> {
public:
    // What the next load answers; tests queue them, otherwise the fill rate decides.
    enum class LoadOutcome { Fill, NoFill, NetworkError, InternalError, NeverAnswer };

    struct Options {
        double fillRate = 0.9;
        double loadDelaySeconds = 1.0;
        double initDelaySeconds = 0.2;
        bool initThrows = false;
        uint32_t seed = 0;  // 0: seeded from the device
        // Presentation: a rewarded ad pays after its countdown and only then offers its close
        // button, unless closable early; an interstitial offers its close button after a short wait.
        double rewardedSeconds = 5.0;
        double interstitialCloseAfterSeconds = 3.0;
        bool rewardedClosableEarly = false;
        // Closes the overlay by itself once it may be closed (a run with nobody at the screen).
        bool autoClose = false;
        int64_t valueMicros = 1800;
        std::string currencyCode = "USD";
        std::string rewardType = "reward";
        double rewardAmount = 1;
    };

    explicit AdsNetworkSimulator(Options options);
    AdsNetworkSimulator() : AdsNetworkSimulator(Options{}) {}
    ~AdsNetworkSimulator() override;

    void Initialize(std::function<void(const AdapterStatusMap&)> onComplete) override;
    void LoadFullScreen(AdFormat format, const std::string& unitId, FullScreenAdLoaded onLoaded) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                 BannerAdPosition position) override;
    void SetAppStateHandler(std::function<void(AppState)> handler) override;
    void OpenAdInspector(std::function<void(const std::string& error)> onClosed) override;

    // The app went to the background or came back: the handler hears it on the worker thread.
    // The network follows the engine's pause notices by itself once a handler is set.
    void ReportAppState(AppState state);
    // The banner views made so far that are not destroyed (main thread).
    std::vector<std::shared_ptr<SimulatedBannerView>> BannerViews() const;
    // Called by the banner views.
    void LoadBanner(const std::shared_ptr<SimulatedBannerView>& view);
    void ReportBannerImpression(const std::shared_ptr<SimulatedBannerView>& view);

    // Test and developer controls (main thread unless said otherwise).
    void QueueLoadOutcome(LoadOutcome outcome);
    void SetFillRate(double rate);
    void SetLoadDelay(double seconds);
    void SetOnline(bool online);
    // While held, the answers of loads wait; ending the hold sends them, in the order asked.
    void HoldLoadAnswers(bool hold);
    int LoadRequests(AdFormat format) const;  // any thread
    // Blocks until the worker has nothing due (answers held forever do not count).
    bool WaitIdle(double timeoutSeconds = TimedWorker::kIdleCeilingSeconds);

    bool IsShowing() const;
    std::optional<AdFormat> ShowingFormat() const;
    // The user watched long enough: a rewarded presentation pays (once).
    void EarnReward();
    // The user closes the presentation, with or without a reward.
    void Close();
    // The network reports the close first and the earned reward after it.
    void CloseThenEarnReward();
    void ClickAd();
    SimulatedAdOverlay* Overlay() const;

    const Options& options() const { return options_; }

    // Called by SimulatedFullScreenAd::Show on the main thread.
    void Present(const std::shared_ptr<SimulatedFullScreenAd>& ad, std::function<void(const AdReward&)> onEarned);

private:
    struct Presentation {
        std::shared_ptr<SimulatedFullScreenAd> ad;
        std::function<void(const AdReward&)> onEarned;
        bool rewardPaid = false;
    };

    void Schedule(double delaySeconds, std::function<void()> run);
    void AnswerLoad(double delaySeconds, std::function<void()> answer);
    LoadOutcome NextOutcome();
    // Counts the request and draws its outcome; false when it is never answered.
    bool BeginLoad(AdFormat format, const std::string& unitId, std::optional<AdError>& error, double& delay,
                   uint64_t& serial, std::function<void()> keepForever);
    void EndPresentation(bool rewardAfterClose);
    void PayReward(Presentation& p);

    Options options_;
    mutable std::mutex mutex_;  // what loads read from any thread
    uint64_t nextSerial_ = 1;
    std::deque<LoadOutcome> queuedOutcomes_;
    std::mt19937 random_;
    bool online_ = true;
    std::map<AdFormat, int> loadRequests_;
    std::vector<FullScreenAdLoaded> neverAnswered_;
    std::vector<std::function<void()>> neverAnsweredBanners_;
    bool holdLoadAnswers_ = false;
    std::vector<std::function<void()>> heldLoadAnswers_;
    std::function<void(AppState)> appStateHandler_;

    // Main thread only.
    std::optional<Presentation> presentation_;
    Engine::Ref<SimulatedAdOverlay> overlay_;
    std::vector<std::weak_ptr<SimulatedBannerView>> bannerViews_;
    Engine::Ref<Engine::Component> appStateReporter_;

    TimedWorker worker_;  // last: it stops before what its tasks use goes away
};

}  // namespace Platform
