#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Platform {

using AnalyticsItem = std::map<std::string, std::string>;
using AnalyticsValue = std::variant<std::string, int64_t, double, std::vector<AnalyticsItem>>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
};

// The outcome of the SDK's dependency check.
struct AnalyticsDependencyResult {
    enum class Kind { Completed, Faulted, Cancelled };
    Kind kind = Kind::Completed;
    int status = 0;  // when completed: 0 means available
    std::string error;  // when faulted
};

// A dependency check in flight; its answer never arrives inside the call that started it.
class AnalyticsDependencyCheck {
public:
    virtual ~AnalyticsDependencyCheck() = default;
    // Empty until the check has finished.
    virtual std::optional<AnalyticsDependencyResult> Poll() = 0;
};

// The phone's analytics SDK. Calls may throw; the facade turns that into warnings.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual std::shared_ptr<AnalyticsDependencyCheck> CheckAndFixDependencies() = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    // Hands over what the SDK still holds in memory (at pause and quit).
    virtual void Flush() {}
    // The same once what is held has waited long enough; the frame loop calls it.
    virtual void FlushIfDue() {}
};

}  // namespace Platform
