#pragma once
#include <nlohmann/json.hpp>

namespace Quillfen::Data {

// Ship-defence progress; saved as "MineDefence".
struct MineDefenceState {
    int CurrentStage = 1;
    int HighestClearedStage = 0;
};

void to_json(nlohmann::ordered_json& j, const MineDefenceState& s);
void from_json(const nlohmann::ordered_json& j, MineDefenceState& s);

}  // namespace Quillfen::Data
