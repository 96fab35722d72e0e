#pragma once
#include <array>
#include <optional>
#include <string>

namespace AdsManager_Dravik {

// The build's signing data, written at build time and read by the resource name "StoreData".
struct StoreData {
    std::string keystoreAlias;
    static std::optional<StoreData> Load();
};

// Switches on the ANR watchdog plug-in for builds signed by one of the publishers on its list.
class ANRHandler {
public:
    static constexpr const char* ExecuterClass = "com.quillfen.anr.ProcessExecuter";

    std::optional<StoreData> storeData;
    bool pluginClass = false;  // the executer class was found and started
    std::array<std::string, 6> keystores{"quillfen-release", "quillfen-play", "quillfen-amazon",
                                         "quillfen-galaxy", "quillfen-huawei", "quillfen-beta"};

    void AnalyseANRThreads();
    void OnTestButtonClicked();
};

}  // namespace AdsManager_Dravik
