/*
 * Plays the Java side of the native-ad plug-ins. Create hands out a NativePlugin whose calls end
 * in Handle, which records the call, decides whether a load fills and then acts by class and
 * method name. Answers go back as AndroidMessages through worker_, addressed to objectName. An
 * interstitial or MREC load only marks the object as ready and a later show draws it, while a
 * banner load leads straight to drawing. mutex_ covers the call log, the queued outcomes and the
 * ready flags.
 */
#include "platform/SimulatedNativeAds.h"

#include "engine/Core/GameObject.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/SimulatedAdOverlay.h"
#include "platform/SimulatedAdView.h"

namespace Platform {
namespace {

// Forwards each call with the class and object name it was created for. Its weak pointer doesn't
// keep the simulator alive; once that is gone, calls throw.
class NativePlugin final : public AndroidJavaObject {
public:
    NativePlugin(std::weak_ptr<SimulatedNativeAds> ads, std::string className, std::string objectName)
        : ads_(std::move(ads)), className_(std::move(className)), objectName_(std::move(objectName)) {}
    JavaValue Call(const std::string& method, const JavaArgs& args) override {
        auto ads = ads_.lock();
        if (!ads) throw AndroidJavaException("java.lang.IllegalStateException: the plug-in is gone");
        return ads->Handle(className_, objectName_, method, args);
    }

private:
    std::weak_ptr<SimulatedNativeAds> ads_;
    std::string className_, objectName_;
};

// A missing argument or one of another type reads as 0 instead of throwing; BoolArg and TextArg
// fall back in the same way.
int IntArg(const JavaArgs& args, size_t i) {
    return i < args.size() && std::holds_alternative<int>(args[i]) ? std::get<int>(args[i]) : 0;
}
bool BoolArg(const JavaArgs& args, size_t i) {
    return i < args.size() && std::holds_alternative<bool>(args[i]) && std::get<bool>(args[i]);
}
std::string TextArg(const JavaArgs& args, size_t i) {
    return i < args.size() && std::holds_alternative<std::string>(args[i]) ? std::get<std::string>(args[i]) : "";
}

// Java finds a method by name and signature, so a wrong argument count fails like an unknown
// method.
void Require(bool ok, const std::string& method) {
    if (!ok) throw AndroidJavaException("java.lang.NoSuchMethodError: " + method);
}

}  // namespace

std::shared_ptr<AndroidJavaObject> SimulatedNativeAds::Create(const std::string& className, const std::string& objectName) {
    // An unknown class gives null. For the others a shared_ptr must own this object, or
    // weak_from_this is empty and the plug-in throws on its first call.
    if (className != BannerClass && className != InterstitialClass && className != MrecClass) return nullptr;
    return std::make_shared<NativePlugin>(weak_from_this(), className, objectName);
}

void SimulatedNativeAds::QueueOutcome(Outcome outcome) {
    std::lock_guard lock(mutex_);
    queued_.push_back(outcome);
}

std::vector<SimulatedNativeAds::Call> SimulatedNativeAds::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::string> SimulatedNativeAds::CallNames(const std::string& objectName) const {
    std::vector<std::string> names;
    for (const auto& c : Calls())
        if (c.objectName == objectName) names.push_back(c.method);
    return names;
}

// Queued outcomes go first, in order; with none left a xorshift generator decides. Its state must
// not be zero, since shifts and xors would keep it there. A remainder of 7300 gives 0.73, which
// fills at a fillRate of 0.8 but not at 0.7; a rate of 0 never fills and 1 always does.
bool SimulatedNativeAds::NextFill() {
    // Main thread, under the lock. NeverAnswer is handled by the caller before this.
    if (!queued_.empty()) {
        const Outcome next = queued_.front();
        queued_.pop_front();
        return next == Outcome::Fill;
    }
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return (random_ % 10000) / 10000.0 < fillRate;
}

void SimulatedNativeAds::Answer(double delay, std::string objectName, std::string method, std::string argument) {
    worker_.Schedule(delay, [objectName = std::move(objectName), method = std::move(method), argument = std::move(argument)] {
        AndroidMessages::Send(objectName, method, argument);
    });
}

// Records the outcome at once and delays only the message. A load without fill also clears a ready
// ad left by an earlier load.
void SimulatedNativeAds::Preload(const std::string& objectName, bool fill, double delay, const char* loaded,
                                 const char* failed, const char* loadedText) {
    {
        std::lock_guard lock(mutex_);
        loaded_[objectName] = fill;
    }
    Answer(delay, objectName, fill ? loaded : failed, fill ? loadedText : "No fill (code 3).");
}

// Indexing creates a false entry for an unknown name, so a show before any load reads as not
// ready. With take set, the ad is used up.
bool SimulatedNativeAds::Preloaded(const std::string& objectName, bool take) {
    std::lock_guard lock(mutex_);
    const bool ready = loaded_[objectName];
    if (take) loaded_[objectName] = false;
    return ready;
}

JavaValue SimulatedNativeAds::Handle(const std::string& className, const std::string& objectName,
                                     const std::string& method, const JavaArgs& args) {
    bool fill = false, never = false;
    {
        std::lock_guard lock(mutex_);
        // Logged before the checks below, so calls that end in an exception appear in Calls too.
        calls_.push_back({objectName, method, args});
        const bool load = method == "loadAndShowNativeAd" || method == "loadInterstitialAdInBackground" ||
                          method == "loadMrecAdInBackground";
        // Only loads use up an outcome, and they do so before their arguments are checked.
        // NeverAnswer is taken here because NextFill would turn it into a plain no fill.
        if (load) {
            never = !queued_.empty() && queued_.front() == Outcome::NeverAnswer;
            if (never) queued_.pop_front();
            else fill = NextFill();
        }
    }
    const double delay = loadDelaySeconds;
    if (className == BannerClass) {
        if (method == "loadAndShowNativeAd") {
            Require(args.size() == 6, method);
            // Neither a loaded nor a failed message is sent, so the caller sees a load that hangs.
            if (never) return {};
            if (TextArg(args, 0).empty()) fill = false;
            if (!fill) {
                Answer(delay, objectName, "OnNativeAdFailed", "No fill (code 3).");
                return {};
            }
            // Drawn on the main thread when the answer is delivered, just before the loaded message.
            std::weak_ptr<SimulatedNativeAds> self = weak_from_this();
            // The name and arguments are copied for the later run, and the weak pointer skips the
            // drawing if this object is gone by then.
            worker_.Schedule(delay, [self, objectName, args] {
                MainThreadDispatcher::Post([self, objectName, args] {
                    if (auto s = self.lock()) s->DrawBanner(objectName, args);
                });
                AndroidMessages::Send(objectName, "OnNativeAdLoaded", "Native banner loaded.");
                AndroidMessages::Send(objectName, "OnNativeAdImpression", "Native banner impression.");
            });
            return {};
        }
        if (method == "hideNativeAd") {
            if (auto* view = banner_.get()) Engine::Object::Destroy(view->gameObject());
            banner_.reset();
            return {};
        }
        if (method == "setAdVisibility") {
            // Remembered as well as applied, so a banner drawn later starts with the same
            // visibility.
            bannerVisible_ = BoolArg(args, 0);
            if (auto* view = banner_.get()) view->gameObject()->SetActive(bannerVisible_);
            return {};
        }
    } else if (className == InterstitialClass) {
        if (method == "loadInterstitialAdInBackground") {
            if (never) return {};
            if (TextArg(args, 0).empty()) fill = false;
            Preload(objectName, fill, delay, "OnInterstitialNativeLoaded", "OnInterstitialNativeFailed",
                    "Native interstitial ready.");
            return {};
        }
        if (method == "showPreloadedInterstitialAd") {
            // Taking the ad clears its flag, so one load serves one show at most. A second
            // interstitial over an open one is refused.
            if (!Preloaded(objectName, true) || interstitial_) {
                Answer(0, objectName, "OnInterstitialNativeFailed", "No preloaded ad to show.");
                return {};
            }
            ShowInterstitial(objectName);
            Answer(0, objectName, "OnInterstitialNativeShow", "Shown.");
            Answer(0, objectName, "OnInterstitialNativeImpression", "Impression.");
            return {};
        }
        if (method == "hideInterstitialAd") {
            // Read before RemoveInterstitial clears the reference; hiding with nothing on screen
            // sends no message.
            const bool showing = static_cast<bool>(interstitial_);
            RemoveInterstitial();
            if (showing) Answer(0, objectName, "OnInterstitialNativeHide", "Hidden by the app.");
            return {};
        }
    } else if (className == MrecClass) {
        if (method == "loadMrecAdInBackground") {
            if (never) return {};
            if (TextArg(args, 0).empty()) fill = false;
            Preload(objectName, fill, delay, "OnMrecAdLoaded", "OnMrecAdFailed", "Native MREC ready.");
            return {};
        }
        if (method == "showPreloadedMrecAd") {
            Require(args.size() == 4, method);
            // Unlike the interstitial, showing doesn't use the ad up, so it can be drawn again
            // until hideMrecAd. Without a ready ad the call returns with no failure message.
            if (!Preloaded(objectName, false)) return {};
            DrawMrec(args);
            Answer(0, objectName, "OnMrecAdImpression", "Impression.");
            return {};
        }
        if (method == "hideMrecAd") {
            const bool showing = static_cast<bool>(mrec_);
            if (auto* view = mrec_.get()) Engine::Object::Destroy(view->gameObject());
            mrec_.reset();
            Preloaded(objectName, true);  // a hidden MREC is gone: the next show needs a new load
            if (showing) Answer(0, objectName, "OnMrecAdHide", "Hidden by the app.");
            return {};
        }
        if (method == "setAdVisibility") {
            mrecVisible_ = BoolArg(args, 0);
            if (auto* view = mrec_.get()) view->gameObject()->SetActive(mrecVisible_);
            return {};
        }
    }
    // Reached when the branch for the class has no such method; handled calls have returned by
    // now.
    throw AndroidJavaException("java.lang.NoSuchMethodError: " + method);
}

void SimulatedNativeAds::DrawBanner(const std::string&, const JavaArgs& args) {
    if (auto* old = banner_.get()) Engine::Object::Destroy(old->gameObject());
    SimulatedAdView::Setup setup;
    setup.style = SimulatedAdView::Style::NativeBanner;
    setup.headline = "Tide Runner - sponsored";
    // The rectangle starts at argument 1, after the text that the load checks for being empty; in
    // DrawMrec it starts at 0.
    setup.x = IntArg(args, 1);
    setup.y = IntArg(args, 2);
    setup.width = IntArg(args, 3);
    setup.height = IntArg(args, 4);
    auto* view = SimulatedAdView::Create("Simulated Native Banner", std::move(setup));
    // Create makes the view visible, so a visibility set earlier has to be applied here.
    view->gameObject()->SetActive(bannerVisible_);
    banner_ = view;
}

void SimulatedNativeAds::DrawMrec(const JavaArgs& args) {
    if (auto* old = mrec_.get()) Engine::Object::Destroy(old->gameObject());
    SimulatedAdView::Setup setup;
    setup.style = SimulatedAdView::Style::NativeMediumRectangle;
    setup.headline = "Orchard Tycoon - sponsored";
    setup.x = IntArg(args, 0);
    setup.y = IntArg(args, 1);
    setup.width = IntArg(args, 2);
    setup.height = IntArg(args, 3);
    auto* view = SimulatedAdView::Create("Simulated Native MREC", std::move(setup));
    view->gameObject()->SetActive(mrecVisible_);
    mrec_ = view;
}

void SimulatedNativeAds::ShowInterstitial(const std::string& objectName) {
    interstitialOwner_ = objectName;
    SimulatedAdOverlay::Setup setup;
    setup.format = AdFormat::Interstitial;
    setup.countdownSeconds = interstitialCloseAfterSeconds;
    setup.autoClose = autoClose;
    std::weak_ptr<SimulatedNativeAds> self = weak_from_this();
    // The overlay may outlive this object, so its callback holds a weak pointer and does nothing
    // once the object is gone.
    setup.onCloseClicked = [self] {
        if (auto s = self.lock()) s->CloseInterstitial();
    };
    interstitial_ = SimulatedAdOverlay::Create(std::move(setup));
}

// Sends nothing itself, because the callers report differently: Hide when the app removes the ad,
// Closed when the overlay is closed.
void SimulatedNativeAds::RemoveInterstitial() {
    if (auto* overlay = interstitial_.get()) Engine::Object::Destroy(overlay->gameObject());
    interstitial_.reset();
}

void SimulatedNativeAds::CloseInterstitial() {
    // A close that arrives after the app has hidden the ad is dropped, so it isn't reported a
    // second time.
    if (!interstitial_) return;
    RemoveInterstitial();
    Answer(0, interstitialOwner_, "OnInterstitialNativeClosed", "Closed by the user.");
}

}  // namespace Platform
