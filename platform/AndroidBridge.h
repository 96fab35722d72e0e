#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace Platform {

// What an Android intent carries, as far as the game sends them.
struct AndroidIntent {
    std::string action;
    std::string data;     // a URI
    std::string package;  // empty: any app that handles it
};

// The current Android activity, as an argument of a Java call.
struct AndroidActivity {
    friend bool operator==(AndroidActivity, AndroidActivity) { return true; }
};

// A value crossing into Java and back: void, boolean, int, String or the activity.
using JavaValue = std::variant<std::monostate, bool, int, std::string, AndroidActivity>;
using JavaArgs = std::vector<JavaValue>;

// What a Java call raised (class not found, no such method, an exception inside it).
class AndroidJavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An instance of one of the app's own Java classes.
class AndroidJavaObject {
public:
    virtual ~AndroidJavaObject() = default;
    // Throws AndroidJavaException.
    virtual JavaValue Call(const std::string& method, const JavaArgs& args) = 0;
};

// The app's Android side: the current activity, intents, and the app's own plug-in classes. On this
// machine there is no Android; the simulator below stands in for a device.
class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;
    virtual bool HasCurrentActivity() = 0;
    // False when the Android side raised an error (no app handles the intent, package missing).
    virtual bool StartActivity(const AndroidIntent& intent) = 0;
    // new className(args...); throws AndroidJavaException when the class or constructor is missing.
    virtual std::shared_ptr<AndroidJavaObject> NewObject(const std::string& className, const JavaArgs& args);
    // className.method(args...); throws AndroidJavaException.
    virtual JavaValue CallStatic(const std::string& className, const std::string& method, const JavaArgs& args);

    // None by default: a desktop run has no activity.
    static std::shared_ptr<AndroidBridge> Current();
    static void SetCurrent(std::shared_ptr<AndroidBridge> bridge);
};

// A scene component that Java messages can reach: the plug-ins address a scene object by name and
// a method by name, with one text argument.
class AndroidMessageReceiver {
public:
    virtual ~AndroidMessageReceiver() = default;
    // True when the component has a method of that name.
    virtual bool ReceiveAndroidMessage(const std::string& method, const std::string& argument) = 0;
};

namespace AndroidMessages {
// Any thread. Delivered on the main thread, in sending order, to the receivers on the first active
// object of that name; a message nobody takes logs a warning.
void Send(const std::string& objectName, const std::string& method, const std::string& argument);
}  // namespace AndroidMessages

class SimulatedNativeAds;
class SimulatedUpdateBridge;

// A simulated device: installed packages that answer "mailto:" intents, the intents started, and
// the app's plug-ins (native ads, the in-app update bridge, the ANR watchdog), each of which can be
// left out to stand for a build without it.
class AndroidBridgeSimulator : public AndroidBridge {
public:
    AndroidBridgeSimulator();
    ~AndroidBridgeSimulator() override;

    bool hasActivity = true;
    std::set<std::string> mailPackages{"com.google.android.gm"};
    std::vector<AndroidIntent> started;

    bool nativeAdsInstalled = true;
    bool updateBridgeInstalled = true;
    bool anrWatchdogInstalled = true;
    // Full class name of the ANR watchdog's executer.
    std::string anrExecuterClass = "com.quillfen.anr.ProcessExecuter";
    std::vector<std::string> anrCalls;  // the static methods called on it, in order

    bool HasCurrentActivity() override { return hasActivity; }
    bool StartActivity(const AndroidIntent& intent) override;
    std::shared_ptr<AndroidJavaObject> NewObject(const std::string& className, const JavaArgs& args) override;
    JavaValue CallStatic(const std::string& className, const std::string& method, const JavaArgs& args) override;

    SimulatedNativeAds& nativeAds() { return *nativeAds_; }
    SimulatedUpdateBridge& updateBridge() { return *updateBridge_; }

private:
    std::shared_ptr<SimulatedNativeAds> nativeAds_;
    std::shared_ptr<SimulatedUpdateBridge> updateBridge_;
};

}  // namespace Platform
