/*
 * Holds the season pass progress and one claim entry per element of ClaimedRewards, with the JSON
 * functions for both. The functions sit in the same namespace as the types because the JSON
 * library finds them by argument lookup.
 */
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Quillfen::Data {

// The two claim flags are independent, so one entry can have its free reward claimed and its
// premium one still open.
struct SeasonPassRewardClaimState {
    int Level = 0;
    bool FreeClaimed = false;
    bool PremiumClaimed = false;
    bool FreeRewardAdWatched = false;
};

// The monthly season pass; saved as "SeasonPass".
struct SeasonPassManagerState {
    std::string SeasonId;
    int CurrentLevel = 1;
    int CurrentXp = 0;
    bool IsPremiumUnlocked = false;
    std::vector<SeasonPassRewardClaimState> ClaimedRewards;
};

void to_json(nlohmann::ordered_json& j, const SeasonPassRewardClaimState& s);
void from_json(const nlohmann::ordered_json& j, SeasonPassRewardClaimState& s);
void to_json(nlohmann::ordered_json& j, const SeasonPassManagerState& s);
void from_json(const nlohmann::ordered_json& j, SeasonPassManagerState& s);

}  // namespace Quillfen::Data
