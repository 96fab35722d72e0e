#pragma once
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Core/Event.h"

namespace Platform {

// Where the applied configuration came from.
enum class ConfigOrigin { Default = 0, Cached = 1, Remote = 2 };

// One fetched configuration: typed values by key, with the caller's default for a missing key or
// a value of another type.
struct RemoteConfigResponse {
    ConfigOrigin origin = ConfigOrigin::Default;
    nlohmann::json values = nlohmann::json::object();
    std::string assignmentId;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    bool GetBool(const std::string& key, bool defaultValue = false) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
};

// Attributes sent with every fetch.
struct RemoteConfigUserAttributes {
    bool expansionFlag = false;
};
struct RemoteConfigAppAttributes {
    int level = 0;
    int score = 0;
    std::string appVersion;
};

// An asynchronous step of the client, polled from the main thread.
class RemoteConfigOperation {
public:
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    void Complete(std::string error = "") {
        failed_ = !error.empty();
        error_ = std::move(error);
        done_ = true;
    }

private:
    bool done_ = false, failed_ = false;
    std::string error_;
};

// The remote-config client: its services layer, an anonymous sign-in and the fetch. Every
// completion arrives on the main thread on a later frame, and the fetch raises fetchCompleted
// (on success) before its operation reads as done.
class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;
    virtual std::shared_ptr<RemoteConfigOperation> InitializeServices() = 0;
    virtual bool IsSignedIn() const = 0;
    virtual std::shared_ptr<RemoteConfigOperation> SignInAnonymously() = 0;
    virtual std::shared_ptr<RemoteConfigOperation> Fetch(const RemoteConfigUserAttributes& user,
                                                         const RemoteConfigAppAttributes& app) = 0;
    Engine::Event<const RemoteConfigResponse&> fetchCompleted;

    static std::shared_ptr<RemoteConfigService> Current();
    static void SetCurrent(std::shared_ptr<RemoteConfigService> service);
};

}  // namespace Platform
