/*
 * Starts the Java ANR watchdog when the alias in the StoreData resource equals an entry of
 * keystores. AnalyseANRThreads must succeed first, because the test button does nothing until
 * pluginClass is set.
 */
#include "game/AdsKit/ANRHandler.h"

#include <nlohmann/json.hpp>

#include "engine/Core/Debug.h"
#include "engine/Core/Resources.h"
#include "platform/AndroidBridge.h"

namespace AdsManager_Dravik {

std::optional<StoreData> StoreData::Load() {
    auto asset = Engine::Resources::Load<Engine::TextAsset>("StoreData");
    if (!asset) return std::nullopt;
    // Exceptions are switched off, so malformed text yields a discarded value, which the object
    // check below turns into nullopt.
    const auto json = nlohmann::json::parse(asset->text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    StoreData data;
    // A missing or non-string alias does not fail the load; the field just keeps its default.
    if (auto it = json.find("keystoreAlias"); it != json.end() && it->is_string()) data.keystoreAlias = *it;
    return data;
}

void ANRHandler::AnalyseANRThreads() {
    storeData = StoreData::Load();
    if (!storeData) {
        Engine::Debug::LogError("'storeData' not found, ANR-Threads will not be analysed.");
        return;
    }
    for (const auto& alias : keystores) {
        if (alias != storeData->keystoreAlias) continue;
        auto bridge = Platform::AndroidBridge::Current();
        if (bridge && bridge->HasCurrentActivity()) {
            try {
                bridge->CallStatic(ExecuterClass, "create", {});
                bridge->CallStatic(ExecuterClass, "start", {});
                // Reached only if both calls return, so an exception from create or start leaves
                // the flag as it was.
                pluginClass = true;
            } catch (const Platform::AndroidJavaException& e) {
                Engine::Debug::LogWarning(std::string("ANR watchdog could not start: ") + e.what());
            }
        }
        // Reports the alias match alone; it is logged whether or not the watchdog started.
        Engine::Debug::Log("STORE MATCHED = " + alias);
    }
}

void ANRHandler::OnTestButtonClicked() {
    auto bridge = Platform::AndroidBridge::Current();
    if (!pluginClass || !bridge) return;
    try {
        bridge->CallStatic(ExecuterClass, "generateANROnMainThreadTEST", {});
    } catch (const Platform::AndroidJavaException& e) {
        Engine::Debug::LogWarning(std::string("ANR test call failed: ") + e.what());
    }
}

}  // namespace AdsManager_Dravik
