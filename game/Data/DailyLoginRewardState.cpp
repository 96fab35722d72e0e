/*
 * Applies the login calendar's claim rules to a plain record and converts it to and from JSON.
 * TryClaim rests on CanClaim and NextDay, and NextDay on DisplayedClaimedDays, with one time value
 * passed through them all. Reading JSON does not clamp the values; Sanitized does that.
 */
#include "game/Data/DailyLoginRewardState.h"

#include <algorithm>

namespace Quillfen::Data {

DailyLoginRewardState DailyLoginRewardState::Sanitized(const DailyLoginRewardState* source) {
    DailyLoginRewardState s;
    if (!source) return s;
    s.ClaimedDays = std::clamp(source->ClaimedDays, 0, DaysPerCycle);
    s.LastClaimUtcTicks = std::clamp<int64_t>(source->LastClaimUtcTicks, 0, MaxUtcTicks);
    // Without a claim time no day can have been claimed, so a leftover count is dropped.
    if (s.LastClaimUtcTicks == 0) s.ClaimedDays = 0;
    return s;
}

bool DailyLoginRewardState::CanClaim(int64_t nowUtcTicks) const {
    if (LastClaimUtcTicks == 0) return true;
    // Compared without subtracting first, so extreme clock values cannot overflow.
    if (nowUtcTicks < LastClaimUtcTicks) return false;
    // In whole ticks this means a gap of at least 864000000000, so exactly 24 hours is enough.
    return nowUtcTicks - LastClaimUtcTicks > ClaimIntervalTicks - 1;
}

int DailyLoginRewardState::DisplayedClaimedDays(int64_t nowUtcTicks) const {
    // With 7 days claimed and a claim due this gives 0, so NextDay gives 1; until then NextDay
    // stays capped at 7.
    if (ClaimedDays >= DaysPerCycle && CanClaim(nowUtcTicks)) return 0;
    return ClaimedDays;
}

int DailyLoginRewardState::NextDay(int64_t nowUtcTicks) const {
    return std::min(DaysPerCycle, DisplayedClaimedDays(nowUtcTicks) + 1);
}

bool DailyLoginRewardState::TryClaim(int day, int64_t nowUtcTicks, int& diamonds) {
    diamonds = 0;
    if (!CanClaim(nowUtcTicks) || day != NextDay(nowUtcTicks)) return false;
    diamonds = DiamondRewards[static_cast<size_t>(day - 1)];
    ClaimedDays = day;
    LastClaimUtcTicks = nowUtcTicks;
    return true;
}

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
