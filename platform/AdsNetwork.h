#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Platform {

enum class AdFormat { Banner = 0, Mrec = 1, Interstitial = 2, Rewarded = 3, AppOpen = 4 };
const char* AdFormatName(AdFormat format);

// The network's error codes. Loads fail with the first four; presentations with the rest.
enum class AdErrorCode {
    InternalError = 0,
    InvalidRequest = 1,
    NetworkError = 2,
    NoFill = 3,
    AdReused = 4,
    AdNotReady = 5,
    AnotherAdShowing = 6,
};

struct AdError {
    AdErrorCode code = AdErrorCode::InternalError;
    std::string message;
    // "Code: 3, Message: No fill." as the network prints it.
    std::string ToString() const;
};

// What an impression earned.
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

// The event handlers of one full-screen ad. The network calls them on its own worker thread.
struct FullScreenAdHandlers {
    std::function<void(const AdValue&)> onPaid;
    std::function<void()> onImpression;
    std::function<void()> onClicked;
    std::function<void()> onOpened;
    std::function<void()> onClosed;
    std::function<void(const AdError&)> onFailedToShow;
};

// One loaded interstitial, rewarded or app-open ad. Shown at most once.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual AdFormat Format() const = 0;
    virtual const std::string& UnitId() const = 0;
    // Any thread; replaces the handlers for events not yet delivered.
    virtual void SetHandlers(FullScreenAdHandlers handlers) = 0;
    // Main thread: loaded, not yet shown and not destroyed.
    virtual bool CanShowAd() const = 0;
    // Main thread. For a rewarded ad, onEarned runs on the worker thread when the user earns it.
    virtual void Show(std::function<void(const AdReward&)> onEarned = {}) = 0;
    virtual void Destroy() = 0;
    virtual std::string ResponseInfo() const = 0;
};

using FullScreenAdLoaded = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;

// Adapter name to state: 0 not ready, 1 ready.
using AdapterStatusMap = std::map<std::string, int>;

// The mobile ads network the kit talks to. Every answer arrives on the network's worker thread,
// never inside the call that asked.
class AdsNetwork {
public:
    virtual ~AdsNetwork() = default;
    // Throws when the network cannot start at all.
    virtual void Initialize(std::function<void(const AdapterStatusMap&)> onComplete) = 0;
    virtual void LoadFullScreen(AdFormat format, const std::string& unitId, FullScreenAdLoaded onLoaded) = 0;

    // The network's published sample unit id of a format.
    static const std::string& SampleUnitId(AdFormat format);

    static std::shared_ptr<AdsNetwork> Current();
    static void SetCurrent(std::shared_ptr<AdsNetwork> network);
};

}  // namespace Platform
