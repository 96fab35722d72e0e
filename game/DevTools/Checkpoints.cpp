#include "game/DevTools/Checkpoints.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Debug.h"
#include "engine/Text/NumberText.h"

namespace Checkpoints {

const char* Verdict(bool ok) { return ok ? "OK" : "MISMATCH"; }

bool Within(double actual, double expected, double relative, double floor) {
    return std::fabs(actual - expected) <= std::max(std::fabs(expected) * relative, floor);
}

std::string Raw(double value) { return Engine::NumberText::Invariant(value); }

std::string Bool(bool value) { return value ? "True" : "False"; }

void Report(bool ok, const std::string& line, const std::string& errorLine) {
    Engine::Debug::Log(line);
    if (!ok) Engine::Debug::LogError(errorLine);
}

}  // namespace Checkpoints
