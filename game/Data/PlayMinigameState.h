#pragma once
#include <nlohmann/json.hpp>

namespace Quillfen::Data {

// Free-arena progress; saved as "Play".
struct PlayMinigameState {
    int CurrentStage = 1;
    int HighestClearedStage = 0;
};

void to_json(nlohmann::ordered_json& j, const PlayMinigameState& s);
void from_json(const nlohmann::ordered_json& j, PlayMinigameState& s);

}  // namespace Quillfen::Data
