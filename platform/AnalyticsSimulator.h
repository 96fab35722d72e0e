#pragma once
#include <filesystem>
#include <string>

#include "platform/AnalyticsService.h"

namespace Platform {

// A local analytics SDK: every event and user property becomes one JSON line appended to
// "analytics.jsonl" in the data folder. The file stays open and lines reach it at least once a
// second of real time and on every Flush (pause, quit), as a real SDK batches its uploads: a kill
// loses at most the last second of analytics, never a save. Tests can delay readiness, fail the
// check, or make calls throw.
class AnalyticsSimulator : public AnalyticsService {
public:
    struct Options {
        double readyDelaySeconds = 0;  // real time between the check and its answer
        AnalyticsDependencyResult checkResult;  // what the check answers
        bool throwOnCheck = false;
        bool throwOnEvent = false;
        bool throwOnUserProperty = false;
    };

    static constexpr double FlushEverySeconds = 1.0;

    explicit AnalyticsSimulator(std::filesystem::path dataFolder);
    AnalyticsSimulator(std::filesystem::path dataFolder, Options options);
    ~AnalyticsSimulator() override;
    AnalyticsSimulator(const AnalyticsSimulator&) = delete;
    AnalyticsSimulator& operator=(const AnalyticsSimulator&) = delete;

    Options& options() { return options_; }
    const std::filesystem::path& logPath() const { return logPath_; }

    std::shared_ptr<AnalyticsDependencyCheck> CheckAndFixDependencies() override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    // Writes the lines held so far; throws when the file cannot be opened or written.
    void Flush() override;
    // Flushes once lines have been held for a second (measured from the frame loop's first look).
    void FlushIfDue() override;

private:
    void AppendLine(const std::string& line);

    std::filesystem::path logPath_;
    Options options_;
    int fd_ = -1;
    std::string held_;
    double heldSince_ = -1;  // when the frame loop first saw lines held; -1 while none are
};

}  // namespace Platform
