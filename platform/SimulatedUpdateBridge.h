#pragma once
#include <string>

#include "platform/AndroidBridge.h"

namespace Platform {

// The in-app update bridge of the simulated device (class com.zvk.update.PlayUpdateBridge): a
// query is answered after a few polls with what the store says; a query that launches the update
// flow installs the update, so the next check answers "no update required".
class SimulatedUpdateBridge {
public:
    static constexpr const char* ClassName = "com.zvk.update.PlayUpdateBridge";
    static constexpr int Pending = 0, NotRequired = 1, Required = 2, Working = 3;

    int storeAnswer = NotRequired;  // what a check finds: 1, 2, 3 or more, or a negative failure
    int pollsBeforeAnswer = 2;      // getStatus reads 0 (or 3 for a launch) this many times first
    bool neverAnswer = false;       // the status stays 0
    std::string error = "Install error: the store is not available.";
    bool queryThrows = false, statusThrows = false;

    int queries = 0, launches = 0, invalidations = 0;

    JavaValue Handle(const std::string& method, const JavaArgs& args);

private:
    bool active_ = false;
    bool launch_ = false;
    int polls_ = 0;
};

}  // namespace Platform
