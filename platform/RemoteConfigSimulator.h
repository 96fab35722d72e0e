#pragma once
#include <filesystem>
#include <optional>

#include "platform/RemoteConfigService.h"
#include "platform/TimedWorker.h"

namespace Platform {

// A stand-in for the remote-config service that answers from a JSON file of values in the data
// folder ("remote_config.json": an object of keys, or { "values": {...}, "assignmentId": "..." })
// after a delay. The last answer is cached beside it, so a failed fetch in a later run still
// finds the cached values, as the real client would; with neither file the answer is the
// defaults. Offline (or when a test fails it), the fetch fails.
class RemoteConfigSimulator : public RemoteConfigService {
public:
    struct Options {
        std::filesystem::path dataFolder;
        double delaySeconds = 0.5;
    };
    explicit RemoteConfigSimulator(Options options);
    ~RemoteConfigSimulator() override;

    std::shared_ptr<RemoteConfigOperation> InitializeServices() override;
    bool IsSignedIn() const override { return signedIn_; }
    std::shared_ptr<RemoteConfigOperation> SignInAnonymously() override;
    std::shared_ptr<RemoteConfigOperation> Fetch(const RemoteConfigUserAttributes& user,
                                                 const RemoteConfigAppAttributes& app) override;

    // Test controls: fail the next fetch (or every one), count the fetches.
    bool failNextFetch = false;
    bool failEveryFetch = false;
    int fetches = 0;
    bool WaitIdle(double timeoutSeconds = TimedWorker::kIdleCeilingSeconds) { return worker_.WaitIdle(timeoutSeconds); }

    std::filesystem::path ValuesFile() const { return options_.dataFolder / "remote_config.json"; }
    std::filesystem::path CacheFile() const { return options_.dataFolder / "remote_config.cache.json"; }

private:
    std::shared_ptr<RemoteConfigOperation> Answer(std::function<std::string()> work);
    std::optional<RemoteConfigResponse> Read(const std::filesystem::path& file, ConfigOrigin origin) const;

    Options options_;
    bool signedIn_ = false;
    TimedWorker worker_;
};

}  // namespace Platform
