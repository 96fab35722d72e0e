#include "game/Data/DailyLoginRewardState.h"

namespace Quillfen::Data {

void to_json(nlohmann::ordered_json& j, const DailyLoginRewardState& s) {
    j = nlohmann::ordered_json::object();
    j["ClaimedDays"] = s.ClaimedDays;
    j["LastClaimUtcTicks"] = s.LastClaimUtcTicks;
}

void from_json(const nlohmann::ordered_json& j, DailyLoginRewardState& s) {
    s = DailyLoginRewardState();
    s.ClaimedDays = j.value("ClaimedDays", 0);
    s.LastClaimUtcTicks = j.value("LastClaimUtcTicks", int64_t{0});
}

}  // namespace Quillfen::Data
