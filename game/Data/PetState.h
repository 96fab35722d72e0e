#pragma once
#include <algorithm>

#include <nlohmann/json.hpp>

#include "game/Data/PetGrade.h"

namespace Quillfen::Data {

// One drone: its grade and which of the two looks of that grade it wears.
struct PetState {
    PetGrade Grade = PetGrade::D;
    int Variant = 0;

    PetState() = default;
    PetState(PetGrade grade, int variant) : Grade(grade), Variant(ClampVariant(variant)) {}
    // A null source gives the default drone; the variant is clamped, the grade copied as it is.
    explicit PetState(const PetState* source) {
        if (source) *this = PetState(source->Grade, source->Variant);
    }
    bool operator==(const PetState&) const = default;

    static int ClampVariant(int variant) { return std::clamp(variant, 0, 1); }
};

void to_json(nlohmann::ordered_json& j, const PetState& s);
// Values are read as stored; the manager's copies clamp the variant.
void from_json(const nlohmann::ordered_json& j, PetState& s);

}  // namespace Quillfen::Data
