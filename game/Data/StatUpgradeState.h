#pragma once
#include <nlohmann/json.hpp>

#include "game/Data/StatType.h"

namespace Quillfen::Data {

// The three stat levels; saved as "StatLevels".
struct StatUpgradeState {
    int PowerLevel = 0;
    int SpeedLevel = 0;
    int MoneyLevel = 0;

    StatUpgradeState() = default;
    // A null source gives zeros.
    explicit StatUpgradeState(const StatUpgradeState* source) {
        if (source) *this = *source;
    }
    StatUpgradeState(int power, int speed, int money) : PowerLevel(power), SpeedLevel(speed), MoneyLevel(money) {}

    // Throw std::out_of_range naming "statType" for values outside the enum.
    int Get(StatType statType) const;
    void Set(StatType statType, int level);
};

void to_json(nlohmann::ordered_json& j, const StatUpgradeState& s);
void from_json(const nlohmann::ordered_json& j, StatUpgradeState& s);

}  // namespace Quillfen::Data
