/*
 * Converts the drone records to and from ordered JSON, nested: the manager record holds drones and
 * slots, and a slot holds a drone. Reading starts by resetting the target to its defaults, so
 * nothing of its former content survives. Grades travel as numbers, not as the names PetGradeName
 * gives.
 */
#include <string>

#include "game/Data/CollectionJson.h"
#include "game/Data/PetGrade.h"
#include "game/Data/PetManagerState.h"

namespace Quillfen::Data {

namespace J = CollectionJson;

std::string PetGradeName(PetGrade grade) {
    switch (grade) {
        case PetGrade::D: return "D";
        case PetGrade::C: return "C";
        case PetGrade::B: return "B";
        case PetGrade::A: return "A";
        case PetGrade::S: return "S";
    }
    // Reachable because from_json casts whatever number was stored to PetGrade without a check.
    return std::to_string(static_cast<int32_t>(grade));
}

void to_json(nlohmann::ordered_json& j, const PetState& s) {
    j = nlohmann::ordered_json::object();
    j["Grade"] = static_cast<int32_t>(s.Grade);
    j["Variant"] = s.Variant;
}

void from_json(const nlohmann::ordered_json& j, PetState& s) {
    s = PetState();
    s.Grade = static_cast<PetGrade>(J::ReadInt(j, "Grade", static_cast<int>(PetGrade::D)));
    // Assigned directly, not through the clamping constructor: a stored Variant of 7 stays 7 here
    // and becomes 1 in a copy made with PetState(&source).
    s.Variant = J::ReadInt(j, "Variant", 0);
}

void to_json(nlohmann::ordered_json& j, const PetSlot& s) {
    j = nlohmann::ordered_json::object();
    j["IsEquipped"] = s.IsEquipped;
    j["Pet"] = s.Pet;
}

void from_json(const nlohmann::ordered_json& j, PetSlot& s) {
    s = PetSlot();
    s.IsEquipped = J::ReadBool(j, "IsEquipped", false);
    if (j.is_object()) {
        const auto it = j.find("Pet");
        if (it != j.end()) from_json(*it, s.Pet);
    }
}

void to_json(nlohmann::ordered_json& j, const PetManagerState& s) {
    j = nlohmann::ordered_json::object();
    j["Inventory"] = s.Inventory;
    j["EquippedSlots"] = s.EquippedSlots;
}

void from_json(const nlohmann::ordered_json& j, PetManagerState& s) {
    s = PetManagerState();
    if (const auto* inventory = J::FindArray(j, "Inventory")) {
        for (const auto& entry : *inventory) {
            PetState pet;
            from_json(entry, pet);
            // Added whatever its content, so a bad entry still takes its place and later drones
            // keep their index.
            s.Inventory.push_back(pet);
        }
    }
    if (const auto* slots = J::FindArray(j, "EquippedSlots")) {
        for (const auto& entry : *slots) {
            PetSlot slot;
            from_json(entry, slot);
            s.EquippedSlots.push_back(slot);
        }
    }
}

}  // namespace Quillfen::Data
