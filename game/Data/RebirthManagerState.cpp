/*
 * Names the rebirth upgrades and converts the rebirth record to and from a flat JSON object of
 * integers. Reading resets the record first and hands ReadInt a fallback for each key.
 */
#include "game/Data/RebirthManagerState.h"

#include <string>

#include "game/Data/CollectionJson.h"
#include "game/Data/RebirthUpgradeType.h"

namespace Quillfen::Data {

namespace J = CollectionJson;

std::string RebirthUpgradeTypeName(RebirthUpgradeType type) {
    switch (type) {
        case RebirthUpgradeType::Power: return "Power";
        case RebirthUpgradeType::Speed: return "Speed";
        case RebirthUpgradeType::Money: return "Money";
    }
    return std::to_string(static_cast<int32_t>(type));
}

// Level is written as held; it is not worked out here from the three upgrade levels.
void to_json(nlohmann::ordered_json& j, const RebirthManagerState& s) {
    j = nlohmann::ordered_json::object();
    j["Level"] = s.Level;
    j["PowerLevel"] = s.PowerLevel;
    j["SpeedLevel"] = s.SpeedLevel;
    j["MoneyLevel"] = s.MoneyLevel;
    j["StageNumber"] = s.StageNumber;
    j["StageLevel"] = s.StageLevel;
    j["MaxStageNumber"] = s.MaxStageNumber;
    j["MaxStageLevel"] = s.MaxStageLevel;
}

void from_json(const nlohmann::ordered_json& j, RebirthManagerState& s) {
    s = RebirthManagerState();
    s.Level = J::ReadInt(j, "Level", 0);
    s.PowerLevel = J::ReadInt(j, "PowerLevel", 0);
    s.SpeedLevel = J::ReadInt(j, "SpeedLevel", 0);
    s.MoneyLevel = J::ReadInt(j, "MoneyLevel", 0);
    // Stage numbers and stage levels fall back to 1, upgrade levels to 0; these repeat the
    // struct's initial values, so change both together.
    s.StageNumber = J::ReadInt(j, "StageNumber", 1);
    s.StageLevel = J::ReadInt(j, "StageLevel", 1);
    s.MaxStageNumber = J::ReadInt(j, "MaxStageNumber", 1);
    s.MaxStageLevel = J::ReadInt(j, "MaxStageLevel", 1);
}

}  // namespace Quillfen::Data
