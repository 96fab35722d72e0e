/*
 * Describes one kind of enemy in a level, how many of it spawn and its HP and payout, with JSON
 * functions.
 */
#pragma once
#include <nlohmann/json.hpp>

#include "game/Data/StageTreeType.h"

namespace Quillfen::Data {

// One spawn row of a generated level.
struct StageTreeSpawn {
    StageTreeType TreeType = StageTreeType::T1;
    double TreeHP = 0;
    double BasePayout = 0;
    int Count = 0;

    // Needed beside the full constructor, because get<StageTreeSpawn>() builds a default row
    // before from_json fills it.
    StageTreeSpawn() = default;
    StageTreeSpawn(StageTreeType treeType, double treeHP, double basePayout, int count)
        : TreeType(treeType), TreeHP(treeHP), BasePayout(basePayout), Count(count) {}
};

void to_json(nlohmann::ordered_json& j, const StageTreeSpawn& s);
void from_json(const nlohmann::ordered_json& j, StageTreeSpawn& s);

}  // namespace Quillfen::Data
