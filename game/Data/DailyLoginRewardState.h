#pragma once
#include <cstdint>

#include <nlohmann/json.hpp>

namespace Quillfen::Data {

// The 7-day login calendar; saved as "DailyLoginRewards".
struct DailyLoginRewardState {
    int ClaimedDays = 0;
    int64_t LastClaimUtcTicks = 0;  // UTC ticks; 0 or less: never claimed
};

void to_json(nlohmann::ordered_json& j, const DailyLoginRewardState& s);
void from_json(const nlohmann::ordered_json& j, DailyLoginRewardState& s);

}  // namespace Quillfen::Data
