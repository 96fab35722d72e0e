/*
 * Plays an ads network inside the process: a load draws its outcome under the mutex and its answer
 * is queued on the timed worker, so no callback runs inside the call that asked. A full-screen ad
 * starts in Present, which fills the one presentation slot and puts up the overlay; the overlay's
 * callbacks lead back to EarnReward, ClickAd and Close. Counters, queued outcomes and held answers
 * are shared between threads behind the mutex, while the presentation, overlay and banner list
 * have no lock and belong to the main thread.
 */
#include "platform/AdsNetworkSimulator.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "platform/SimulatedAdOverlay.h"
#include "platform/SimulatedBannerView.h"
#include "platform/SimulatedFullScreenAd.h"

namespace Platform {
namespace {

AdError LoadError(AdsNetworkSimulator::LoadOutcome outcome) {
    using O = AdsNetworkSimulator::LoadOutcome;
    switch (outcome) {
        case O::NoFill: return {AdErrorCode::NoFill, "No fill."};
        case O::NetworkError: return {AdErrorCode::NetworkError, "Network error."};
        default: return {AdErrorCode::InternalError, "Internal error."};
    }
}

// Hears the engine's pause notices for the network, as the phone's lifecycle reaches an ads SDK.
class AppStateReporter : public Engine::Component {
public:
    // Weak, because the reporter's object outlives scene changes and must neither keep the network
    // alive nor call into one that is gone.
    std::weak_ptr<AdsNetworkSimulator> network;
    void OnApplicationPause(bool paused) override {
        if (auto n = network.lock()) n->ReportAppState(paused ? AppState::Background : AppState::Foreground);
    }
};

}  // namespace

// A seed of 0 is swapped for one from std::random_device; any other seed repeats the same sequence
// of draws. random_ reads options_, so options_ has to stay declared before it.
AdsNetworkSimulator::AdsNetworkSimulator(Options options)
    : options_(std::move(options)), random_(options_.seed ? options_.seed : std::random_device{}()) {}

AdsNetworkSimulator::~AdsNetworkSimulator() = default;

void AdsNetworkSimulator::Schedule(double delaySeconds, std::function<void()> run) {
    worker_.Schedule(delaySeconds, std::move(run));
}

// While the hold is on, the answer is parked and its delay is dropped, so once released it goes
// out without a further wait.
void AdsNetworkSimulator::AnswerLoad(double delaySeconds, std::function<void()> answer) {
    {
        std::lock_guard lock(mutex_);
        if (holdLoadAnswers_) {
            heldLoadAnswers_.push_back(std::move(answer));
            return;
        }
    }
    Schedule(delaySeconds, std::move(answer));
}

void AdsNetworkSimulator::HoldLoadAnswers(bool hold) {
    std::vector<std::function<void()>> released;
    {
        std::lock_guard lock(mutex_);
        holdLoadAnswers_ = hold;
        // Taken out under the lock but scheduled after it, so the mutex is not held while calling
        // into the worker.
        if (!hold) released.swap(heldLoadAnswers_);
    }
    for (auto& answer : released) Schedule(0, std::move(answer));
}

bool AdsNetworkSimulator::WaitIdle(double timeoutSeconds) { return worker_.WaitIdle(timeoutSeconds); }

void AdsNetworkSimulator::Initialize(std::function<void(const AdapterStatusMap&)> onComplete) {
    // Thrown in the caller's thread before anything is queued, so onComplete is not called in this
    // case.
    if (options_.initThrows) throw std::runtime_error("The ads network could not start.");
    Schedule(options_.initDelaySeconds, [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete({{"SimulatedNetwork", 1}, {"SimulatedMediation", 0}});
    });
}

void AdsNetworkSimulator::QueueLoadOutcome(LoadOutcome outcome) {
    std::lock_guard lock(mutex_);
    queuedOutcomes_.push_back(outcome);
}
void AdsNetworkSimulator::SetFillRate(double rate) {
    std::lock_guard lock(mutex_);
    options_.fillRate = rate;
}
void AdsNetworkSimulator::SetLoadDelay(double seconds) {
    std::lock_guard lock(mutex_);
    options_.loadDelaySeconds = seconds;
}
void AdsNetworkSimulator::SetOnline(bool online) {
    std::lock_guard lock(mutex_);
    online_ = online;
}
int AdsNetworkSimulator::LoadRequests(AdFormat format) const {
    std::lock_guard lock(mutex_);
    auto it = loadRequests_.find(format);
    return it == loadRequests_.end() ? 0 : it->second;
}

// Call with mutex_ held; it takes no lock itself. A queued outcome wins over being offline, and
// being offline wins over the fill rate.
AdsNetworkSimulator::LoadOutcome AdsNetworkSimulator::NextOutcome() {
    if (!queuedOutcomes_.empty()) {
        LoadOutcome next = queuedOutcomes_.front();
        queuedOutcomes_.pop_front();
        return next;
    }
    if (!online_) return LoadOutcome::NetworkError;
    // The draw is at least 0 and below 1, so a rate of 1 fills every time and 0 never does. At
    // 0.9, a draw of 0.42 fills and one of 0.95 is NoFill.
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < options_.fillRate ? LoadOutcome::Fill
                                                                                         : LoadOutcome::NoFill;
}

// On a fill, error is left as it was passed in, so the caller must start with an empty one. The
// delay and serial are set on every path.
bool AdsNetworkSimulator::BeginLoad(AdFormat format, const std::string& unitId, std::optional<AdError>& error,
                                    double& delay, uint64_t& serial, std::function<void()> keepForever) {
    std::lock_guard lock(mutex_);
    ++loadRequests_[format];
    const LoadOutcome outcome = NextOutcome();
    delay = options_.loadDelaySeconds;
    serial = nextSerial_++;
    if (outcome == LoadOutcome::NeverAnswer) {
        neverAnsweredBanners_.push_back(std::move(keepForever));
        return false;
    }
    // Checked after the draw, so an empty id still counts as a request and uses up a queued
    // outcome, and its error replaces whatever was drawn.
    if (unitId.empty())
        error = AdError{AdErrorCode::InvalidRequest, "Invalid request: the ad unit id is empty."};
    else if (outcome != LoadOutcome::Fill)
        error = LoadError(outcome);
    return true;
}

std::shared_ptr<BannerView> AdsNetworkSimulator::CreateBannerView(const std::string& unitId, AdSize size,
                                                                  BannerAdPosition position) {
    auto view = std::make_shared<SimulatedBannerView>(weak_from_this(), unitId, size, position);
    // Drops entries whose view is gone, so the list does not grow with every banner ever made. The
    // weak pointers leave ownership with the caller.
    std::erase_if(bannerViews_, [](const auto& w) { return w.expired(); });
    bannerViews_.push_back(view);
    return view;
}

std::vector<std::shared_ptr<SimulatedBannerView>> AdsNetworkSimulator::BannerViews() const {
    std::vector<std::shared_ptr<SimulatedBannerView>> views;
    for (const auto& w : bannerViews_)
        if (auto v = w.lock(); v && !v->IsDestroyed()) views.push_back(v);
    return views;
}

void AdsNetworkSimulator::LoadBanner(const std::shared_ptr<SimulatedBannerView>& view) {
    std::optional<AdError> error;
    double delay = 0;
    uint64_t serial = 0;
    // The empty lambda exists only for its capture: kept in neverAnsweredBanners_, it holds the
    // view for a load that gets no answer.
    if (!BeginLoad(view->Format(), view->unitId(), error, delay, serial, [view] {}))
        return;
    AnswerLoad(delay, [view, error, serial] { view->OnLoadAnswered(error, serial); });
}

void AdsNetworkSimulator::ReportBannerImpression(const std::shared_ptr<SimulatedBannerView>& view) {
    // A banner impression earns a tenth of a full-screen one: the default 1800 micros become 180.
    // The division is integral, so 1805 gives 180 too.
    const AdValue value{options_.valueMicros / 10, options_.currencyCode};
    Schedule(0, [view, value] {
        if (auto paid = view->Handlers().onPaid) paid(value);
    });
}

void AdsNetworkSimulator::SetAppStateHandler(std::function<void(AppState)> handler) {
    {
        std::lock_guard lock(mutex_);
        appStateHandler_ = std::move(handler);
    }
    // Made at the first non-empty handler and then kept; removing the handler later leaves the
    // reporter in place, and its reports find nothing to call.
    if (!appStateReporter_ && appStateHandler_) {
        auto* go = Engine::GameObject::Create("Ads Network App State");
        Engine::SceneManager::DontDestroyOnLoad(go);
        auto* reporter = go->AddComponent<AppStateReporter>();
        reporter->network = weak_from_this();
        appStateReporter_ = static_cast<Engine::Component*>(reporter);
    }
}

void AdsNetworkSimulator::ReportAppState(AppState state) {
    // The handler is looked up when the task runs, so one replaced in the meantime gets the
    // report. It is copied under the lock and called outside it, which lets it call methods that
    // take mutex_.
    Schedule(0, [self = weak_from_this(), state] {
        auto s = self.lock();
        if (!s) return;
        std::function<void(AppState)> handler;
        {
            std::lock_guard lock(s->mutex_);
            handler = s->appStateHandler_;
        }
        if (handler) handler(state);
    });
}

void AdsNetworkSimulator::OpenAdInspector(std::function<void(const std::string& error)> onClosed) {
    Schedule(options_.loadDelaySeconds, [onClosed = std::move(onClosed)] {
        if (onClosed) onClosed("");
    });
}

void AdsNetworkSimulator::LoadFullScreen(AdFormat format, const std::string& unitId, FullScreenAdLoaded onLoaded) {
    LoadOutcome outcome;
    double delay;
    uint64_t serial;
    {
        std::lock_guard lock(mutex_);
        ++loadRequests_[format];
        outcome = NextOutcome();
        delay = options_.loadDelaySeconds;
        serial = nextSerial_++;
    }
    // Leaves only after the draw, so a load without a callback still shows in LoadRequests and
    // consumes a queued outcome.
    if (!onLoaded) return;
    if (outcome == LoadOutcome::NeverAnswer) {
        std::lock_guard lock(mutex_);
        // Stored rather than dropped, so whatever the callback captured stays alive as long as
        // this object does.
        neverAnswered_.push_back(std::move(onLoaded));
        return;
    }
    if (unitId.empty()) {
        AnswerLoad(delay, [onLoaded = std::move(onLoaded)] {
            onLoaded(nullptr, AdError{AdErrorCode::InvalidRequest, "Invalid request: the ad unit id is empty."});
        });
        return;
    }
    if (outcome != LoadOutcome::Fill) {
        AnswerLoad(delay, [onLoaded = std::move(onLoaded), error = LoadError(outcome)] { onLoaded(nullptr, error); });
        return;
    }
    // The ad exists from here on, but the caller first sees it in the answer; until then the
    // queued lambda owns it.
    auto ad = std::make_shared<SimulatedFullScreenAd>(weak_from_this(), format, unitId, serial);
    AnswerLoad(delay, [onLoaded = std::move(onLoaded), ad] { onLoaded(ad, std::nullopt); });
}

void AdsNetworkSimulator::Present(const std::shared_ptr<SimulatedFullScreenAd>& ad,
                                  std::function<void(const AdReward&)> onEarned) {
    auto fail = [this, ad](AdErrorCode code, std::string message) {
        Schedule(0, [ad, error = AdError{code, std::move(message)}] {
            if (auto handler = ad->Handlers().onFailedToShow) handler(error);
        });
    };
    // The order decides which error is reported: an ad shown before gets AdReused even while
    // another one is up.
    if (ad->destroyed()) return fail(AdErrorCode::AdNotReady, "The ad was destroyed.");
    if (ad->shown()) return fail(AdErrorCode::AdReused, "The ad has already been shown.");
    if (presentation_) return fail(AdErrorCode::AnotherAdShowing, "Another full-screen ad is already showing.");

    // Marked only past the refusals, so an ad turned away because another was showing can still be
    // presented later.
    ad->MarkShown();
    presentation_ = Presentation{ad, std::move(onEarned)};
    const AdValue value{options_.valueMicros, options_.currencyCode};
    // A single task fixes the order opened, impression, paid. The handlers are read when it runs,
    // so those set after Show but before then still count.
    Schedule(0, [ad, value] {
        const auto handlers = ad->Handlers();
        if (handlers.onOpened) handlers.onOpened();
        if (handlers.onImpression) handlers.onImpression();
        if (handlers.onPaid) handlers.onPaid(value);
    });

    const bool rewarded = ad->Format() == AdFormat::Rewarded;
    // Weak, so the overlay's callbacks do not keep the network alive; once it is gone they do
    // nothing.
    std::weak_ptr<AdsNetworkSimulator> self = weak_from_this();
    SimulatedAdOverlay::Setup setup;
    setup.format = ad->Format();
    // By default a rewarded ad counts down 5 seconds and the other formats, app-open included, 3.
    setup.countdownSeconds = rewarded ? options_.rewardedSeconds : options_.interstitialCloseAfterSeconds;
    setup.closableEarly = rewarded && options_.rewardedClosableEarly;
    setup.autoClose = options_.autoClose;
    setup.onCountdownDone = [self, rewarded] {
        if (auto s = self.lock(); s && rewarded) s->EarnReward();
    };
    setup.onCloseClicked = [self] {
        if (auto s = self.lock()) s->Close();
    };
    setup.onAdClicked = [self] {
        if (auto s = self.lock()) s->ClickAd();
    };
    overlay_ = SimulatedAdOverlay::Create(std::move(setup));
}

bool AdsNetworkSimulator::IsShowing() const { return presentation_.has_value(); }

std::optional<AdFormat> AdsNetworkSimulator::ShowingFormat() const {
    if (!presentation_) return std::nullopt;
    return presentation_->ad->Format();
}

SimulatedAdOverlay* AdsNetworkSimulator::Overlay() const { return overlay_.get(); }

void AdsNetworkSimulator::PayReward(Presentation& p) {
    if (p.rewardPaid || p.ad->Format() != AdFormat::Rewarded) return;
    // Set before the task is queued, so the countdown and a later CloseThenEarnReward may both ask
    // and the user is still paid once.
    p.rewardPaid = true;
    Schedule(0, [onEarned = p.onEarned, reward = AdReward{options_.rewardType, options_.rewardAmount}] {
        if (onEarned) onEarned(reward);
    });
}

void AdsNetworkSimulator::EarnReward() {
    if (presentation_) PayReward(*presentation_);
}

void AdsNetworkSimulator::ClickAd() {
    if (!presentation_) return;
    Schedule(0, [ad = presentation_->ad] {
        if (auto handler = ad->Handlers().onClicked) handler();
    });
}

void AdsNetworkSimulator::EndPresentation(bool rewardAfterClose) {
    if (!presentation_) return;
    // The slot is emptied before the close is reported, so a second close finds nothing to do and
    // onClosed may lead to a new presentation. rewardPaid moves along with it, so a reward already
    // paid is not repeated below.
    Presentation p = std::move(*presentation_);
    presentation_.reset();
    if (auto* overlay = overlay_.get()) Engine::Object::Destroy(overlay->gameObject());
    overlay_.reset();
    Schedule(0, [ad = p.ad] {
        if (auto handler = ad->Handlers().onClosed) handler();
    });
    // Asked for after onClosed was queued, which gives the order close, then reward. It works on
    // the local copy because presentation_ is already empty and EarnReward would do nothing.
    if (rewardAfterClose) PayReward(p);
}

void AdsNetworkSimulator::Close() { EndPresentation(false); }
void AdsNetworkSimulator::CloseThenEarnReward() { EndPresentation(true); }

}  // namespace Platform
