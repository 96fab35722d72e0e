#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Data/StageTreeSpawn.h"
#include "game/Data/TreeGroup.h"

namespace Quillfen::Data {

// One generated level: what spawns, and the targets the generation aimed for.
struct StageLevelData {
    int StageNumber = 1;
    int Biome = 1;
    int Level = 1;  // 0 for the free-arena stage
    bool IsBossLevel = false;
    double BasePool = 0;
    double AveragePayout = 0;
    double TargetTreeCount = 0;
    double TargetTotalHP = 0;
    int ActualTreeCount = 0;  // boss included
    double ActualBasePayout = 0;
    double ActualTotalHP = 0;
    std::vector<StageTreeSpawn> Spawns;  // kind order, boss last
    std::vector<TreeGroup> TreeGroups;   // one per spawn row, same order
};

void to_json(nlohmann::ordered_json& j, const StageLevelData& d);
void from_json(const nlohmann::ordered_json& j, StageLevelData& d);

}  // namespace Quillfen::Data
