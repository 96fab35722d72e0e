/*
 * Converts boss progress to and from JSON; reading starts from a fresh record, and missing keys
 * give boss level 1 with 0 as the highest cleared.
 */
#include "game/Data/BossMinigameState.h"

namespace Quillfen::Data {

void to_json(nlohmann::ordered_json& j, const BossMinigameState& s) {
    j = nlohmann::ordered_json::object();
    j["BossLevel"] = s.BossLevel;
    j["HighestClearedBossLevel"] = s.HighestClearedBossLevel;
}

void from_json(const nlohmann::ordered_json& j, BossMinigameState& s) {
    s = BossMinigameState();
    s.BossLevel = j.value("BossLevel", 1);
    s.HighestClearedBossLevel = j.value("HighestClearedBossLevel", 0);
}

}  // namespace Quillfen::Data
