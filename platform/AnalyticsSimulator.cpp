#include "platform/AnalyticsSimulator.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/Core/Time.h"

namespace Platform {

namespace {

// Answers once the delay has passed on the real clock, and never on the poll that starts it.
class SimulatedCheck : public AnalyticsDependencyCheck {
public:
    SimulatedCheck(double dueRealtime, AnalyticsDependencyResult result)
        : dueRealtime_(dueRealtime), startFrame_(Engine::Time::frameCount), result_(std::move(result)) {}

    std::optional<AnalyticsDependencyResult> Poll() override {
        if (Engine::Time::frameCount == startFrame_) return std::nullopt;
        if (Engine::Time::realtimeSinceStartup < dueRealtime_) return std::nullopt;
        return result_;
    }

private:
    double dueRealtime_;
    int64_t startFrame_;
    AnalyticsDependencyResult result_;
};

nlohmann::ordered_json ToJson(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::vector<AnalyticsItem>>) {
                nlohmann::ordered_json list = nlohmann::ordered_json::array();
                for (const auto& item : v) {
                    nlohmann::ordered_json m = nlohmann::ordered_json::object();
                    for (const auto& [k, s] : item) m[k] = s;
                    list.push_back(std::move(m));
                }
                return list;
            } else {
                return v;
            }
        },
        value);
}

}  // namespace

AnalyticsSimulator::AnalyticsSimulator(std::filesystem::path dataFolder) : AnalyticsSimulator(std::move(dataFolder), Options{}) {}

AnalyticsSimulator::AnalyticsSimulator(std::filesystem::path dataFolder, Options options)
    : logPath_(std::move(dataFolder) / "analytics.jsonl"), options_(std::move(options)) {}

std::shared_ptr<AnalyticsDependencyCheck> AnalyticsSimulator::CheckAndFixDependencies() {
    if (options_.throwOnCheck) throw std::runtime_error("analytics dependency check could not start");
    return std::make_shared<SimulatedCheck>(Engine::Time::realtimeSinceStartup + options_.readyDelaySeconds, options_.checkResult);
}

void AnalyticsSimulator::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    if (options_.throwOnEvent) throw std::runtime_error("analytics event rejected");
    nlohmann::ordered_json line;
    line["type"] = "event";
    line["name"] = name;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& p : parameters) params[p.name] = ToJson(p.value);
    line["parameters"] = std::move(params);
    AppendLine(line.dump());
}

void AnalyticsSimulator::SetUserProperty(const std::string& name, const std::string& value) {
    if (options_.throwOnUserProperty) throw std::runtime_error("analytics user property rejected");
    nlohmann::ordered_json line;
    line["type"] = "user_property";
    line["name"] = name;
    line["value"] = value;
    AppendLine(line.dump());
}

void AnalyticsSimulator::AppendLine(const std::string& line) {
    std::ofstream out(logPath_, std::ios::app | std::ios::binary);
    if (!out) throw std::runtime_error("cannot open " + logPath_.string());
    out << line << '\n';
    if (!out) throw std::runtime_error("cannot write " + logPath_.string());
}

}  // namespace Platform
