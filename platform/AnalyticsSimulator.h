#pragma once
#include <filesystem>
#include <string>

#include "platform/AnalyticsService.h"

namespace Platform {

// A local analytics SDK: every event and user property becomes one JSON line appended to
// "analytics.jsonl" in the data folder. Tests can delay readiness, fail the check, or make calls throw.
class AnalyticsSimulator : public AnalyticsService {
public:
    struct Options {
        double readyDelaySeconds = 0;  // real time between the check and its answer
        AnalyticsDependencyResult checkResult;  // what the check answers
        bool throwOnCheck = false;
        bool throwOnEvent = false;
        bool throwOnUserProperty = false;
    };

    explicit AnalyticsSimulator(std::filesystem::path dataFolder);
    AnalyticsSimulator(std::filesystem::path dataFolder, Options options);

    Options& options() { return options_; }
    const std::filesystem::path& logPath() const { return logPath_; }

    std::shared_ptr<AnalyticsDependencyCheck> CheckAndFixDependencies() override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

private:
    void AppendLine(const std::string& line);

    std::filesystem::path logPath_;
    Options options_;
};

}  // namespace Platform
