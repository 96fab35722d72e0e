#pragma once
#include <nlohmann/json.hpp>

#include "engine/Math/Vector2.h"
#include "game/Data/StageTreeType.h"

namespace Quillfen::Data {

// The view's description of one live enemy; TargetId 0 means no enemy (an empty snapshot is all zero).
struct AutoBattleTargetSnapshot {
    int TargetId = 0;
    StageTreeType TreeType = StageTreeType::T1;
    double TreeHP = 0;
    double BasePayout = 0;
    int RepresentedCount = 0;  // level monsters this view enemy stands for
    int RemainingHits = 0;     // at the current Power
    Engine::Vector2 Position;  // hero space

    AutoBattleTargetSnapshot() = default;
    AutoBattleTargetSnapshot(int targetId, StageTreeType treeType, double treeHP, double basePayout,
                             int representedCount, int remainingHits, Engine::Vector2 position)
        : TargetId(targetId),
          TreeType(treeType),
          TreeHP(treeHP),
          BasePayout(basePayout),
          RepresentedCount(representedCount),
          RemainingHits(remainingHits),
          Position(position) {}
};

void to_json(nlohmann::ordered_json& j, const AutoBattleTargetSnapshot& s);
void from_json(const nlohmann::ordered_json& j, AutoBattleTargetSnapshot& s);

}  // namespace Quillfen::Data
