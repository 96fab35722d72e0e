/*
 * Writes and reads the arena progress as two keys; a missing key reads as stage 1 or cleared stage
 * 0, while a j that is not an object makes value() throw.
 */
#include "game/Data/PlayMinigameState.h"

namespace Quillfen::Data {

void to_json(nlohmann::ordered_json& j, const PlayMinigameState& s) {
    j = nlohmann::ordered_json::object();
    j["CurrentStage"] = s.CurrentStage;
    j["HighestClearedStage"] = s.HighestClearedStage;
}

void from_json(const nlohmann::ordered_json& j, PlayMinigameState& s) {
    s = PlayMinigameState();
    s.CurrentStage = j.value("CurrentStage", 1);
    s.HighestClearedStage = j.value("HighestClearedStage", 0);
}

}  // namespace Quillfen::Data
