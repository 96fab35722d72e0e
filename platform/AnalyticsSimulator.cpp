/*
 * Turns analytics calls into JSON lines, gathers them in memory and appends them to a log file in
 * batches. LogEvent and SetUserProperty each build one object and pass its text to AppendLine,
 * which only grows held_. Flush writes held_ out, opening the file on first need, and FlushIfDue
 * calls it from the frame loop once the lines have waited long enough. The dependency check runs
 * apart from this: the caller gets an object to poll until its due time has passed.
 */
#include "platform/AnalyticsSimulator.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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
        // With a delay of 0 the due time has already been reached at creation, so this test alone
        // keeps the answer out of the frame that asked.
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
                // Starting from array() and object() makes an empty list come out as [] and an
                // item without entries as {}; a default-constructed JSON value would be null.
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

// Nothing is opened here. The file is created by the first Flush that finds lines held.
AnalyticsSimulator::AnalyticsSimulator(std::filesystem::path dataFolder, Options options)
    : logPath_(std::move(dataFolder) / "analytics.jsonl"), options_(std::move(options)) {}

AnalyticsSimulator::~AnalyticsSimulator() {
    // Flush can throw, and an exception leaving a destructor would end the process.
    try {
        Flush();
    } catch (...) {
        // Analytics never fails its caller, also not on the way out.
    }
    if (fd_ >= 0) ::close(fd_);
}

std::shared_ptr<AnalyticsDependencyCheck> AnalyticsSimulator::CheckAndFixDependencies() {
    if (options_.throwOnCheck) throw std::runtime_error("analytics dependency check could not start");
    // The due time and the result are fixed now, so changing options() later affects only checks
    // started afterwards.
    return std::make_shared<SimulatedCheck>(Engine::Time::realtimeSinceStartup + options_.readyDelaySeconds, options_.checkResult);
}

void AnalyticsSimulator::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    if (options_.throwOnEvent) throw std::runtime_error("analytics event rejected");
    nlohmann::ordered_json line;
    line["type"] = "event";
    line["name"] = name;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // Assigning by name means a repeated parameter name keeps a single entry with the last value.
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

// Paid-ad events arrive on the ads network's thread (serialised by the facade's lock), so the time a
// line has waited is taken by the frame loop's FlushIfDue, never here.
void AnalyticsSimulator::AppendLine(const std::string& line) {
    held_ += line;
    held_ += '\n';
}

void AnalyticsSimulator::FlushIfDue() {
    if (held_.empty()) return;
    const double now = Engine::Time::realtimeSinceStartup;
    // The wait runs from the first call that finds lines. If that is at 10.2, a call at 11.0 still
    // holds them (0.8 s) and one at 11.3 flushes. Flush sets the mark back to -1, so the next
    // batch starts its own wait.
    if (heldSince_ < 0) heldSince_ = now;
    if (now - heldSince_ >= FlushEverySeconds) Flush();
}

void AnalyticsSimulator::Flush() {
    if (held_.empty()) return;
    if (fd_ < 0) {
        fd_ = ::open(logPath_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            // The lines are dropped, but fd_ stays negative, so the next Flush with new lines
            // tries to open the file again.
            held_.clear();
            heldSince_ = -1;
            throw std::runtime_error("cannot open " + logPath_.string());
        }
    }
    size_t written = 0;
    // write may take only part of the buffer, so the loop goes on from the offset reached; a call
    // interrupted by a signal is repeated.
    while (written < held_.size()) {
        const ssize_t n = ::write(fd_, held_.data() + written, held_.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A full disk must not make the held lines grow without end; analytics is best effort.
            held_.clear();
            heldSince_ = -1;
            throw std::runtime_error("cannot write " + logPath_.string());
        }
        written += static_cast<size_t>(n);
    }
    held_.clear();
    heldSince_ = -1;
}

}  // namespace Platform
