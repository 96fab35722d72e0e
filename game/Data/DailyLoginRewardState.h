#pragma once
#include <array>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace Quillfen::Data {

// The 7-day login calendar; saved as "DailyLoginRewards". The rules take the current UTC time as an
// argument so they hold without the manager.
struct DailyLoginRewardState {
    static constexpr int DaysPerCycle = 7;
    static constexpr std::array<int, DaysPerCycle> DiamondRewards{70, 200, 400, 600, 800, 1000, 1500};
    static constexpr int64_t MaxUtcTicks = 3155378975999999999;  // 9999-12-31T23:59:59.9999999
    static constexpr int64_t ClaimIntervalTicks = 864000000000;  // 24 hours

    int ClaimedDays = 0;            // last day claimed in the current cycle; 0: none yet
    int64_t LastClaimUtcTicks = 0;  // UTC ticks; 0: never claimed

    // The sanitising copy every record entering or leaving the manager goes through; none gives (0, 0).
    static DailyLoginRewardState Sanitized(const DailyLoginRewardState* source);

    // Due once 24 hours of UTC time have passed since the last claim; a clock set back before it gives no claim.
    bool CanClaim(int64_t nowUtcTicks) const;
    // A finished cycle shows as 0 once the next claim is due.
    int DisplayedClaimedDays(int64_t nowUtcTicks) const;
    int NextDay(int64_t nowUtcTicks) const;
    // Claims exactly the next day when due; the record is unchanged on failure.
    bool TryClaim(int day, int64_t nowUtcTicks, int& diamonds);
};

void to_json(nlohmann::ordered_json& j, const DailyLoginRewardState& s);
void from_json(const nlohmann::ordered_json& j, DailyLoginRewardState& s);

}  // namespace Quillfen::Data
