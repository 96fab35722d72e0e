#pragma once
#include <nlohmann/json.hpp>

namespace Quillfen::Data {

// The rebirth save record ("Rebirth"). Level is the legacy single level, written as the largest
// of the three upgrade levels.
struct RebirthManagerState {
    int Level = 0;
    int PowerLevel = 0;
    int SpeedLevel = 0;
    int MoneyLevel = 0;
    int StageNumber = 1;
    int StageLevel = 1;
    int MaxStageNumber = 1;
    int MaxStageLevel = 1;

    bool operator==(const RebirthManagerState&) const = default;
};

void to_json(nlohmann::ordered_json& j, const RebirthManagerState& s);
void from_json(const nlohmann::ordered_json& j, RebirthManagerState& s);

}  // namespace Quillfen::Data
