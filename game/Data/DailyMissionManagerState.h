/*
 * Declares the daily mission records and the JSON functions that save and load them.
 */
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Quillfen::Data {

// The mission kind is a plain int here, so a stored number outside DailyMissionType is kept as it
// is.
struct DailyMissionProgressState {
    int MissionType = 0;
    int Progress = 0;
    int ClaimedMilestones = 0;
    int VipClaimedMilestones = 0;
};

// Daily missions; saved as "DailyMissions".
struct DailyMissionManagerState {
    // Stays empty when the save has no string under this key.
    std::string LastResetDate;
    bool IsVIP = false;
    std::vector<DailyMissionProgressState> Missions;
};

void to_json(nlohmann::ordered_json& j, const DailyMissionProgressState& s);
void from_json(const nlohmann::ordered_json& j, DailyMissionProgressState& s);
void to_json(nlohmann::ordered_json& j, const DailyMissionManagerState& s);
void from_json(const nlohmann::ordered_json& j, DailyMissionManagerState& s);

}  // namespace Quillfen::Data
