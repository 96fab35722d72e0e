/*
 * Gives access to the three stat levels by StatType, names the stats and converts the levels to
 * and from JSON. Naming accepts a value outside the enum, while Get and Set throw for it.
 */
#include "game/Data/StatUpgradeState.h"

#include <stdexcept>
#include <string>

namespace Quillfen::Data {

namespace {
// Marked noreturn so that Get may end in this call without a return value. A type of 7 gives the
// message "statType: 7".
[[noreturn]] void ThrowBadStat(StatType type) {
    throw std::out_of_range("statType: " + std::to_string(static_cast<int32_t>(type)));
}
}  // namespace

const char* StatTypeName(StatType type) {
    switch (type) {
        case StatType::Power: return "Power";
        case StatType::Speed: return "Speed";
        case StatType::Money: return "Money";
    }
    // The returned pointer refers to this per-thread buffer, so copy the text before naming
    // another unknown stat on the same thread.
    thread_local std::string number;
    number = std::to_string(static_cast<int32_t>(type));
    return number.c_str();
}

int StatUpgradeState::Get(StatType statType) const {
    switch (statType) {
        case StatType::Power: return PowerLevel;
        case StatType::Speed: return SpeedLevel;
        case StatType::Money: return MoneyLevel;
    }
    ThrowBadStat(statType);
}

// Stores the level unchecked, negative ones included; a bad stat throws before anything is
// changed.
void StatUpgradeState::Set(StatType statType, int level) {
    switch (statType) {
        case StatType::Power: PowerLevel = level; return;
        case StatType::Speed: SpeedLevel = level; return;
        case StatType::Money: MoneyLevel = level; return;
    }
    ThrowBadStat(statType);
}

void to_json(nlohmann::ordered_json& j, const StatUpgradeState& s) {
    j = nlohmann::ordered_json::object();
    j["PowerLevel"] = s.PowerLevel;
    j["SpeedLevel"] = s.SpeedLevel;
    j["MoneyLevel"] = s.MoneyLevel;
}

void from_json(const nlohmann::ordered_json& j, StatUpgradeState& s) {
    s = StatUpgradeState();
    // Missing keys read as 0; a null or a text throws.
    s.PowerLevel = j.value("PowerLevel", 0);
    s.SpeedLevel = j.value("SpeedLevel", 0);
    s.MoneyLevel = j.value("MoneyLevel", 0);
}

}  // namespace Quillfen::Data
