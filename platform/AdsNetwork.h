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

// A banner's size in density-independent points (dp). An anchored adaptive banner takes the
// given width and gets its height from the network when it loads.
struct AdSize {
    int widthDp = 320;
    int heightDp = 50;
    bool adaptive = false;

    static AdSize Banner() { return {320, 50, false}; }
    static AdSize MediumRectangle() { return {300, 250, false}; }
    // The full width of the screen in the current orientation.
    static AdSize FullWidthAnchoredAdaptive();
    // The height the network gives an anchored adaptive banner of that width.
    static int AdaptiveHeightDp(int widthDp);
};

enum class BannerAdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5 };

// The events of a banner view; the network calls them on its worker thread.
struct BannerViewHandlers {
    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onLoadFailed;
    std::function<void(const AdValue&)> onPaid;
};

// A banner or medium rectangle at a screen edge or corner. Main thread, except SetHandlers.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void SetHandlers(BannerViewHandlers handlers) = 0;
    virtual void LoadAd() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual bool IsVisible() const = 0;
    // The loaded creative's size in screen pixels (0 before the first load).
    virtual int HeightInPixels() const = 0;
    virtual int WidthInPixels() const = 0;
    virtual std::string ResponseInfo() const = 0;
};

// The app's state as the network reports it.
enum class AppState { Background = 0, Foreground = 1 };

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
    // Main thread. A hidden view; nothing loads until LoadAd.
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                         BannerAdPosition position) = 0;
    // Main thread. The handler runs on the worker thread at every change; one handler, an empty one removes it.
    virtual void SetAppStateHandler(std::function<void(AppState)> handler) = 0;
    // Main thread. The network's ad inspector; the answer (an error text, or empty) arrives on the worker thread.
    virtual void OpenAdInspector(std::function<void(const std::string& error)> onClosed) = 0;

    // The network's published sample unit id of a format.
    static const std::string& SampleUnitId(AdFormat format);

    // Screen pixels per dp: the density over 160, 1 when it reads 0.
    static double PixelsPerDp();

    static std::shared_ptr<AdsNetwork> Current();
    static void SetCurrent(std::shared_ptr<AdsNetwork> network);
};

}  // namespace Platform
