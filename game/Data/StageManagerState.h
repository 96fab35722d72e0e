/*
 * Holds the current and the furthest stage position as stage and level pairs starting at 1, with
 * JSON functions.
 */
#pragma once
#include <nlohmann/json.hpp>

namespace Quillfen::Data {

// Stage progress; saved as "Stage".
struct StageManagerState {
    int StageNumber = 1;
    int Level = 1;
    int MaxStageNumber = 1;
    int MaxLevel = 1;
};

void to_json(nlohmann::ordered_json& j, const StageManagerState& s);
void from_json(const nlohmann::ordered_json& j, StageManagerState& s);

}  // namespace Quillfen::Data
