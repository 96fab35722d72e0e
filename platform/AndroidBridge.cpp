#include "platform/AndroidBridge.h"

#include <mutex>

namespace Platform {

namespace {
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

bool AndroidBridgeSimulator::StartActivity(const AndroidIntent& intent) {
    if (!hasActivity) return false;
    const bool mail = intent.action == "android.intent.action.SENDTO" && intent.data.rfind("mailto:", 0) == 0;
    if (!mail || mailPackages.empty()) return false;  // ActivityNotFoundException
    if (!intent.package.empty() && !mailPackages.count(intent.package)) return false;
    started.push_back(intent);
    return true;
}

}  // namespace Platform
