/*
 * Converts the stage records and the offline earning result to and from ordered JSON. A generated
 * level nests its spawn rows and tree groups, which go through their own functions here. Readers
 * first reset the target, then let Read fill the fields by reference, so a field that Read leaves
 * alone keeps its default.
 */
#include "game/Data/BattleJson.h"
#include "game/Data/StageLevelData.h"
#include "game/Data/StageManagerState.h"
#include "game/Data/StageTreeSpawn.h"
#include "game/Data/TreeGroup.h"

namespace Quillfen::Data {

using BattleJson::Read;
using BattleJson::ReadEnum;

void to_json(nlohmann::ordered_json& j, const TreeGroup& g) {
    // Each inner pair starts with a string, which makes the library build an object; an element of
    // another shape would turn the whole list into an array.
    j = nlohmann::ordered_json{{"TreeHP", g.TreeHP}, {"BasePayout", g.BasePayout}, {"Count", g.Count}};
}
void from_json(const nlohmann::ordered_json& j, TreeGroup& g) {
    g = TreeGroup{};
    Read(j, "TreeHP", g.TreeHP);
    Read(j, "BasePayout", g.BasePayout);
    Read(j, "Count", g.Count);
}

void to_json(nlohmann::ordered_json& j, const StageTreeSpawn& s) {
    // The kind is stored as its number, so renumbering StageTreeType would change the meaning of
    // stored rows.
    j = nlohmann::ordered_json{{"TreeType", static_cast<int32_t>(s.TreeType)},
                               {"TreeHP", s.TreeHP},
                               {"BasePayout", s.BasePayout},
                               {"Count", s.Count}};
}
void from_json(const nlohmann::ordered_json& j, StageTreeSpawn& s) {
    s = StageTreeSpawn{};
    // Kept apart from Read because the field is an enum stored as a number.
    ReadEnum(j, "TreeType", s.TreeType);
    Read(j, "TreeHP", s.TreeHP);
    Read(j, "BasePayout", s.BasePayout);
    Read(j, "Count", s.Count);
}

void to_json(nlohmann::ordered_json& j, const StageLevelData& d) {
    j = nlohmann::ordered_json::object();
    j["StageNumber"] = d.StageNumber;
    j["Biome"] = d.Biome;
    j["Level"] = d.Level;
    j["IsBossLevel"] = d.IsBossLevel;
    j["BasePool"] = d.BasePool;
    j["AveragePayout"] = d.AveragePayout;
    j["TargetTreeCount"] = d.TargetTreeCount;
    j["TargetTotalHP"] = d.TargetTotalHP;
    j["ActualTreeCount"] = d.ActualTreeCount;
    j["ActualBasePayout"] = d.ActualBasePayout;
    j["ActualTotalHP"] = d.ActualTotalHP;
    j["Spawns"] = d.Spawns;
    // Written in list order, which keeps each group at the index of its spawn row.
    j["TreeGroups"] = d.TreeGroups;
}
void from_json(const nlohmann::ordered_json& j, StageLevelData& d) {
    d = StageLevelData{};
    Read(j, "StageNumber", d.StageNumber);
    Read(j, "Biome", d.Biome);
    Read(j, "Level", d.Level);
    Read(j, "IsBossLevel", d.IsBossLevel);
    Read(j, "BasePool", d.BasePool);
    Read(j, "AveragePayout", d.AveragePayout);
    Read(j, "TargetTreeCount", d.TargetTreeCount);
    Read(j, "TargetTotalHP", d.TargetTotalHP);
    Read(j, "ActualTreeCount", d.ActualTreeCount);
    Read(j, "ActualBasePayout", d.ActualBasePayout);
    Read(j, "ActualTotalHP", d.ActualTotalHP);
    // A value that is not an array leaves the list empty. No entry is filtered out, so rows and
    // groups stored in step load in step; but the lists are read separately, so three Spawns
    // without TreeGroups load as 3 and 0.
    if (const auto* v = BattleJson::Find(j, "Spawns"); v && v->is_array())
        for (const auto& e : *v) d.Spawns.push_back(e.get<StageTreeSpawn>());
    if (const auto* v = BattleJson::Find(j, "TreeGroups"); v && v->is_array())
        for (const auto& e : *v) d.TreeGroups.push_back(e.get<TreeGroup>());
}

void to_json(nlohmann::ordered_json& j, const StageManagerState& s) {
    j = nlohmann::ordered_json{{"StageNumber", s.StageNumber},
                               {"Level", s.Level},
                               {"MaxStageNumber", s.MaxStageNumber},
                               {"MaxLevel", s.MaxLevel}};
}
void from_json(const nlohmann::ordered_json& j, StageManagerState& s) {
    s = StageManagerState{};
    Read(j, "StageNumber", s.StageNumber);
    Read(j, "Level", s.Level);
    Read(j, "MaxStageNumber", s.MaxStageNumber);
    Read(j, "MaxLevel", s.MaxLevel);
}

}  // namespace Quillfen::Data

#include "game/Data/OfflineEarningResult.h"

namespace Quillfen::Data {

// The one list of fields that both functions below expand, so a field added here is written and
// read alike. Each name is both the struct member and the JSON key: renaming a member changes the
// key, and values stored under the old one are no longer found. The order here is the order of the
// keys in the output.
#define QUILLFEN_OFFLINE_FIELDS(X)                                                                                   \
    X(Applied) X(UsedAdMultiplier) X(ElapsedSeconds) X(CreditedSeconds) X(MoneyEarned) X(MoneySpentOnUpgrades)      \
    X(MoneyLeftover) X(UpgradesApplied) X(PreviousPowerLevel) X(PreviousSpeedLevel) X(PreviousMoneyLevel)           \
    X(CurrentStageNumber) X(CurrentStageLevel) X(PowerLevel) X(SpeedLevel) X(MoneyLevel) X(MaxStageNumber)          \
    X(MaxLevel)

void to_json(nlohmann::ordered_json& j, const OfflineEarningResult& r) {
    j = nlohmann::ordered_json::object();
// #name turns the field into text: MoneyEarned expands to j["MoneyEarned"] = r.MoneyEarned; with
// its own semicolon, so the list needs no separators.
#define QUILLFEN_WRITE(name) j[#name] = r.name;
    QUILLFEN_OFFLINE_FIELDS(QUILLFEN_WRITE)
#undef QUILLFEN_WRITE
}

void from_json(const nlohmann::ordered_json& j, OfflineEarningResult& r) {
    r = OfflineEarningResult{};
// The same expansion for reading, with the member passed by reference for Read to fill.
#define QUILLFEN_READ(name) BattleJson::Read(j, #name, r.name);
    QUILLFEN_OFFLINE_FIELDS(QUILLFEN_READ)
#undef QUILLFEN_READ
}

#undef QUILLFEN_OFFLINE_FIELDS

}  // namespace Quillfen::Data
