/*
 * Names core grades and converts single cores and the whole tank to and from JSON, with grades
 * stored as integers and the tank's functions relying on the single-core ones.
 */
#include <string>

#include "game/Data/CollectionJson.h"
#include "game/Data/FishGrade.h"
#include "game/Data/FishManagerState.h"

namespace Quillfen::Data {

namespace J = CollectionJson;

std::string FishGradeName(FishGrade grade) {
    switch (grade) {
        case FishGrade::D: return "D";
        case FishGrade::C: return "C";
        case FishGrade::B: return "B";
        case FishGrade::A: return "A";
        case FishGrade::S: return "S";
    }
    // Reached only by a value outside the enum; a grade of 9, for example, gives "9".
    return std::to_string(static_cast<int32_t>(grade));
}

void to_json(nlohmann::ordered_json& j, const FishState& s) {
    j = nlohmann::ordered_json::object();
    j["Grade"] = static_cast<int32_t>(s.Grade);
}

void from_json(const nlohmann::ordered_json& j, FishState& s) {
    s = FishState();
    // D is passed as the fallback because 0 is no grade; the cast itself does not check the range.
    s.Grade = static_cast<FishGrade>(J::ReadInt(j, "Grade", static_cast<int>(FishGrade::D)));
}

void to_json(nlohmann::ordered_json& j, const FishManagerState& s) {
    j = nlohmann::ordered_json::object();
    j["Tank"] = s.Tank;
}

void from_json(const nlohmann::ordered_json& j, FishManagerState& s) {
    s = FishManagerState();
    if (const auto* tank = J::FindArray(j, "Tank")) {
        // Each entry yields one core, so the tank keeps the array's order and length.
        for (const auto& entry : *tank) {
            FishState fish;
            from_json(entry, fish);
            s.Tank.push_back(fish);
        }
    }
}

}  // namespace Quillfen::Data
