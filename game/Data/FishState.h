#pragma once
#include <nlohmann/json.hpp>

#include "game/Data/FishGrade.h"

namespace Quillfen::Data {

// One core in the tank.
struct FishState {
    FishGrade Grade = FishGrade::D;

    FishState() = default;
    explicit FishState(FishGrade grade) : Grade(grade) {}
    // A null source gives grade D.
    explicit FishState(const FishState* source) {
        if (source) *this = *source;
    }
    bool operator==(const FishState&) const = default;
};

void to_json(nlohmann::ordered_json& j, const FishState& s);
void from_json(const nlohmann::ordered_json& j, FishState& s);

}  // namespace Quillfen::Data
