#pragma once
#include <nlohmann/json.hpp>

namespace Quillfen::Data {

// A group of like enemies fed to the combat formulas.
struct TreeGroup {
    double TreeHP = 0;      // HP of one enemy
    double BasePayout = 0;  // money of one enemy at Money 100
    int Count = 0;

    TreeGroup() = default;
    TreeGroup(double treeHP, double basePayout, int count) : TreeHP(treeHP), BasePayout(basePayout), Count(count) {}
};

void to_json(nlohmann::ordered_json& j, const TreeGroup& g);
void from_json(const nlohmann::ordered_json& j, TreeGroup& g);

}  // namespace Quillfen::Data
