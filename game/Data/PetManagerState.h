#pragma once
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Data/PetSlot.h"
#include "game/Data/PetState.h"

namespace Quillfen::Data {

// The drones' save record ("Pets"): the inventory in order and the three slots.
struct PetManagerState {
    std::vector<PetState> Inventory;
    std::vector<PetSlot> EquippedSlots;

    PetManagerState() = default;
    PetManagerState(std::vector<PetState> inventory, std::vector<PetSlot> equippedSlots)
        : Inventory(std::move(inventory)), EquippedSlots(std::move(equippedSlots)) {}
    bool operator==(const PetManagerState&) const = default;
};

void to_json(nlohmann::ordered_json& j, const PetManagerState& s);
// A missing list reads as empty; a null entry becomes a default drone or an empty slot.
void from_json(const nlohmann::ordered_json& j, PetManagerState& s);

}  // namespace Quillfen::Data
