/*
 * Converts the daily mission records to and from JSON objects. Both readers reset their target
 * first, so absent keys leave defaults instead of old values. The manager's reader passes each
 * mission object on to the mission reader.
 */
#include "game/Data/DailyMissionManagerState.h"

namespace Quillfen::Data {

void to_json(nlohmann::ordered_json& j, const DailyMissionProgressState& s) {
    j = nlohmann::ordered_json::object();
    j["MissionType"] = s.MissionType;
    j["Progress"] = s.Progress;
    j["ClaimedMilestones"] = s.ClaimedMilestones;
    j["VipClaimedMilestones"] = s.VipClaimedMilestones;
}

void from_json(const nlohmann::ordered_json& j, DailyMissionProgressState& s) {
    s = DailyMissionProgressState();
    // A missing key gives 0, but value() throws if the key holds something that does not convert,
    // null included.
    s.MissionType = j.value("MissionType", 0);
    s.Progress = j.value("Progress", 0);
    s.ClaimedMilestones = j.value("ClaimedMilestones", 0);
    s.VipClaimedMilestones = j.value("VipClaimedMilestones", 0);
}

void to_json(nlohmann::ordered_json& j, const DailyMissionManagerState& s) {
    j = nlohmann::ordered_json::object();
    j["LastResetDate"] = s.LastResetDate;
    j["IsVIP"] = s.IsVIP;
    j["Missions"] = s.Missions;
}

void from_json(const nlohmann::ordered_json& j, DailyMissionManagerState& s) {
    s = DailyMissionManagerState();
    if (auto it = j.find("LastResetDate"); it != j.end() && it->is_string()) s.LastResetDate = it->get<std::string>();
    s.IsVIP = j.value("IsVIP", false);
    // Anything but an array leaves the list empty, and entries that are not objects are dropped,
    // so positions can differ from the save.
    if (auto it = j.find("Missions"); it != j.end() && it->is_array())
        for (const auto& m : *it)
            if (m.is_object()) s.Missions.push_back(m.get<DailyMissionProgressState>());
}

}  // namespace Quillfen::Data
