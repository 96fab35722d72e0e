/*
 * Keeps the process-wide Android bridge, delivers text messages to scene components and simulates
 * a device. The base class behaves as a device that has none of the requested classes: its
 * NewObject and CallStatic throw. The simulator answers for the plug-ins switched on by its flags
 * and falls back to the base for the rest, so a plug-in left out fails the same way as an unknown
 * class.
 */
#include "platform/AndroidBridge.h"

#include <mutex>

#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/SimulatedNativeAds.h"
#include "platform/SimulatedUpdateBridge.h"

namespace Platform {

namespace {
// Guards g_current, which may be read and replaced from different threads. Current returns a
// shared pointer, so a caller's bridge stays alive even if SetCurrent replaces it meanwhile.
std::mutex g_mutex;
std::shared_ptr<AndroidBridge> g_current;
}  // namespace

std::shared_ptr<AndroidBridge> AndroidBridge::Current() {
    std::lock_guard lock(g_mutex);
    return g_current;
}

void AndroidBridge::SetCurrent(std::shared_ptr<AndroidBridge> bridge) {
    std::lock_guard lock(g_mutex);
    g_current = std::move(bridge);
}

std::shared_ptr<AndroidJavaObject> AndroidBridge::NewObject(const std::string& className, const JavaArgs&) {
    throw AndroidJavaException("java.lang.ClassNotFoundException: " + className);
}

JavaValue AndroidBridge::CallStatic(const std::string& className, const std::string&, const JavaArgs&) {
    throw AndroidJavaException("java.lang.ClassNotFoundException: " + className);
}

void AndroidMessages::Send(const std::string& objectName, const std::string& method, const std::string& argument) {
    // The strings are copied into the task because it can outlive the caller's arguments. The
    // object is looked up at delivery, so what counts is the scene at that moment, not at sending.
    MainThreadDispatcher::Post([objectName, method, argument] {
        bool taken = false;
        // The receiver call stands to the left of ||, so each receiver on the object gets the
        // message even after another has taken it.
        if (auto* go = Engine::GameObject::Find(objectName))
            for (const auto& component : go->components())
                if (auto* receiver = dynamic_cast<AndroidMessageReceiver*>(component.get()))
                    taken = receiver->ReceiveAndroidMessage(method, argument) || taken;
        if (!taken) Engine::Debug::LogWarning("SendMessage " + method + " to '" + objectName + "' has no receiver!");
    });
}

AndroidBridgeSimulator::AndroidBridgeSimulator()
    : nativeAds_(std::make_shared<SimulatedNativeAds>()), updateBridge_(std::make_shared<SimulatedUpdateBridge>()) {}

AndroidBridgeSimulator::~AndroidBridgeSimulator() = default;

bool AndroidBridgeSimulator::StartActivity(const AndroidIntent& intent) {
    if (!hasActivity) return false;
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    const bool mail = intent.action == "android.intent.action.SENDTO" && intent.data.rfind("mailto:", 0) == 0;
    if (!mail || mailPackages.empty()) return false;  // ActivityNotFoundException
    // An empty package accepts any installed mail app; a named one must be in mailPackages. Only
    // intents that pass these tests are recorded in started.
    if (!intent.package.empty() && !mailPackages.count(intent.package)) return false;
    started.push_back(intent);
    return true;
}

std::shared_ptr<AndroidJavaObject> AndroidBridgeSimulator::NewObject(const std::string& className, const JavaArgs& args) {
    if (nativeAdsInstalled) {
        // The plug-ins take (activity, name of the scene object their messages go to).
        const bool shape = args.size() == 2 && std::holds_alternative<AndroidActivity>(args[0]) &&
                           std::holds_alternative<std::string>(args[1]);
        // A wrong argument shape, a missing activity and a null from Create all end in the base
        // class's ClassNotFoundException.
        if (auto plugin = shape && hasActivity ? nativeAds_->Create(className, std::get<std::string>(args[1])) : nullptr)
            return plugin;
    }
    return AndroidBridge::NewObject(className, args);
}

JavaValue AndroidBridgeSimulator::CallStatic(const std::string& className, const std::string& method,
                                             const JavaArgs& args) {
    if (updateBridgeInstalled && className == SimulatedUpdateBridge::ClassName) return updateBridge_->Handle(method, args);
    if (anrWatchdogInstalled && className == anrExecuterClass) {
        if (method != "create" && method != "start" && method != "generateANROnMainThreadTEST")
            throw AndroidJavaException("java.lang.NoSuchMethodError: " + method);
        // Recorded after the name check, so anrCalls holds no rejected methods. The empty
        // JavaValue returned below stands for void.
        anrCalls.push_back(method);
        return {};
    }
    return AndroidBridge::CallStatic(className, method, args);
}

}  // namespace Platform
