#pragma once
#include <nlohmann/json.hpp>

namespace Quillfen::Data {

// Boss challenge progress; saved as "Boss".
struct BossMinigameState {
    int BossLevel = 1;
    int HighestClearedBossLevel = 0;
};

void to_json(nlohmann::ordered_json& j, const BossMinigameState& s);
void from_json(const nlohmann::ordered_json& j, BossMinigameState& s);

}  // namespace Quillfen::Data
