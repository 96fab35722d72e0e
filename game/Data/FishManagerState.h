#pragma once
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Data/FishState.h"

namespace Quillfen::Data {

// The cores' save record ("Fish").
struct FishManagerState {
    std::vector<FishState> Tank;

    FishManagerState() = default;
    explicit FishManagerState(std::vector<FishState> tank) : Tank(std::move(tank)) {}
    bool operator==(const FishManagerState&) const = default;
};

void to_json(nlohmann::ordered_json& j, const FishManagerState& s);
// A missing list reads as empty; a null entry becomes a grade-D core.
void from_json(const nlohmann::ordered_json& j, FishManagerState& s);

}  // namespace Quillfen::Data
