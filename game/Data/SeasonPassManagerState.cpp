/*
 * Converts the season pass record and its list of claim entries to and from ordered JSON. The
 * manager's functions reach the entry functions through the library, which finds them by argument
 * type when the vector is written and when get() is called.
 */
#include "game/Data/SeasonPassManagerState.h"

namespace Quillfen::Data {

void to_json(nlohmann::ordered_json& j, const SeasonPassRewardClaimState& s) {
    j = nlohmann::ordered_json::object();
    j["Level"] = s.Level;
    j["FreeClaimed"] = s.FreeClaimed;
    j["PremiumClaimed"] = s.PremiumClaimed;
    j["FreeRewardAdWatched"] = s.FreeRewardAdWatched;
}

void from_json(const nlohmann::ordered_json& j, SeasonPassRewardClaimState& s) {
    s = SeasonPassRewardClaimState();
    // value() falls back only when the key is missing; a null or a text under "Level" throws
    // type_error.
    s.Level = j.value("Level", 0);
    s.FreeClaimed = j.value("FreeClaimed", false);
    s.PremiumClaimed = j.value("PremiumClaimed", false);
    s.FreeRewardAdWatched = j.value("FreeRewardAdWatched", false);
}

void to_json(nlohmann::ordered_json& j, const SeasonPassManagerState& s) {
    j = nlohmann::ordered_json::object();
    j["SeasonId"] = s.SeasonId;
    j["CurrentLevel"] = s.CurrentLevel;
    j["CurrentXp"] = s.CurrentXp;
    j["IsPremiumUnlocked"] = s.IsPremiumUnlocked;
    j["ClaimedRewards"] = s.ClaimedRewards;
}

void from_json(const nlohmann::ordered_json& j, SeasonPassManagerState& s) {
    s = SeasonPassManagerState();
    // Checked by hand because value() would throw on a null; here anything but a string leaves the
    // default.
    if (auto it = j.find("SeasonId"); it != j.end() && it->is_string()) s.SeasonId = it->get<std::string>();
    s.CurrentLevel = j.value("CurrentLevel", 1);
    s.CurrentXp = j.value("CurrentXp", 0);
    s.IsPremiumUnlocked = j.value("IsPremiumUnlocked", false);
    // Entries that are not objects are skipped, since value() throws on them: [null, {"Level": 3}]
    // loads as one claim, for level 3.
    if (auto it = j.find("ClaimedRewards"); it != j.end() && it->is_array())
        for (const auto& c : *it)
            if (c.is_object()) s.ClaimedRewards.push_back(c.get<SeasonPassRewardClaimState>());
}

}  // namespace Quillfen::Data
