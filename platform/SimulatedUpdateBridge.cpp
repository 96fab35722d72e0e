/*
 * Answers the update bridge's calls by name as a small state machine: query starts a check,
 * getStatus counts polls until the answer is due, and invalidate ends the check.
 */
#include "platform/SimulatedUpdateBridge.h"

namespace Platform {

JavaValue SimulatedUpdateBridge::Handle(const std::string& method, const JavaArgs& args) {
    if (method == "query") {
        if (args.size() != 2 || !std::holds_alternative<AndroidActivity>(args[0]) || !std::holds_alternative<bool>(args[1]))
            throw AndroidJavaException("java.lang.NoSuchMethodError: query");
        // Thrown before any state changes, so a failing query isn't counted and leaves an earlier
        // check running.
        if (queryThrows) throw AndroidJavaException("java.lang.IllegalStateException: the store service is not bound");
        ++queries;
        active_ = true;
        launch_ = std::get<bool>(args[1]);
        if (launch_) ++launches;
        polls_ = 0;
        return {};
    }
    if (method == "getStatus") {
        if (statusThrows) throw AndroidJavaException("java.lang.IllegalStateException: no check");
        if (!active_) return Pending;
        // With pollsBeforeAnswer at 2, the first two reads count up and the third gets the answer.
        // A launch under neverAnswer stays at Working.
        if (neverAnswer || polls_ < pollsBeforeAnswer) {
            ++polls_;
            return launch_ ? Working : Pending;
        }
        if (launch_) {
            // The flow ran: the update is installed and nothing more is required.
            storeAnswer = NotRequired;
            return NotRequired;
        }
        return storeAnswer;
    }
    if (method == "getError") return error;
    if (method == "invalidate") {
        ++invalidations;
        active_ = false;
        return {};
    }
    throw AndroidJavaException("java.lang.NoSuchMethodError: " + method);
}

}  // namespace Platform
