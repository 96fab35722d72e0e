#pragma once
#include <nlohmann/json.hpp>

namespace Quillfen::Data {

// The predicted or final outcome of a battle.
struct CombatSimulationResult {
    bool Passed = false;
    double ClearTime = 0;  // +infinity when nothing can shoot
    double TotalDPS = 0;
    double CritMultiplier = 0;
    double MoneyEarned = 0;
    int CharacterCount = 0;
    int TreeCount = 0;
    int TotalHits = 0;
};

// A clear time of +infinity is written as null and read back as +infinity.
void to_json(nlohmann::ordered_json& j, const CombatSimulationResult& r);
void from_json(const nlohmann::ordered_json& j, CombatSimulationResult& r);

}  // namespace Quillfen::Data
