/*
 * Turns an actual and an expected figure into a verdict line for the log. LogEqual compares texts
 * exactly and LogNear compares numbers through Within; both hand the verdict to Report, which
 * writes the line and, on failure, an error as well. The verdict is also returned, so callers can
 * combine results.
 */
#include "game/DevTools/Checkpoints.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Debug.h"
#include "engine/Text/NumberText.h"
#include "game/Utils/BigNumber.h"

namespace Checkpoints {

const char* Verdict(bool ok) { return ok ? "OK" : "MISMATCH"; }

// The wider margin wins: expecting 38 at 0.02 with a floor of 0.5 allows 0.76, while expecting 0
// leaves just the floor. A NaN fails, since its comparison is false.
bool Within(double actual, double expected, double relative, double floor) {
    return std::fabs(actual - expected) <= std::max(std::fabs(expected) * relative, floor);
}

std::string Raw(double value) { return Engine::NumberText::Invariant(value); }

std::string Bool(bool value) { return value ? "True" : "False"; }

void Report(bool ok, const std::string& line, const std::string& errorLine) {
    Engine::Debug::Log(line);
    if (!ok) Engine::Debug::LogError(errorLine);
}

bool LogEqual(const std::string& label, const std::string& actual, const std::string& expected) {
    const bool ok = actual == expected;
    Report(ok, std::string("[") + Verdict(ok) + "] " + label + " → Actual: " + actual + "  Expected: " + expected,
           label + " MISMATCH");
    return ok;
}

bool LogNear(const std::string& label, double actual, double expected, double tolerance, const std::string& tail) {
    using Quillfen::Utils::BigNumber;
    const bool ok = Within(actual, expected, tolerance, 0.5);
    Report(ok,
           std::string("[") + Verdict(ok) + "] " + label + " → Actual: " + BigNumber::Format(actual) + " (" +
               Engine::NumberText::Format(actual, "0.##") + ")  Expected: " + BigNumber::Format(expected) + " (" +
               Engine::NumberText::Format(expected, "0.##") + ")" + tail,
           label + " MISMATCH");
    return ok;
}

}  // namespace Checkpoints
