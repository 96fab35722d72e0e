#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Platform {

// What an Android intent carries, as far as the game sends them.
struct AndroidIntent {
    std::string action;
    std::string data;     // a URI
    std::string package;  // empty: any app that handles it
};

// The app's Android side: the current activity and starting intents on it. On this machine there
// is no Android; the simulator below stands in for a device.
class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;
    virtual bool HasCurrentActivity() = 0;
    // False when the Android side raised an error (no app handles the intent, package missing).
    virtual bool StartActivity(const AndroidIntent& intent) = 0;

    // None by default: a desktop run has no activity.
    static std::shared_ptr<AndroidBridge> Current();
    static void SetCurrent(std::shared_ptr<AndroidBridge> bridge);
};

// A simulated device: installed packages that answer "mailto:" intents, and the intents started.
class AndroidBridgeSimulator : public AndroidBridge {
public:
    bool hasActivity = true;
    std::set<std::string> mailPackages{"com.google.android.gm"};
    std::vector<AndroidIntent> started;

    bool HasCurrentActivity() override { return hasActivity; }
    bool StartActivity(const AndroidIntent& intent) override;
};

}  // namespace Platform
