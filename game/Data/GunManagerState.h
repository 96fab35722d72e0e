#pragma once
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Data/GunSlot.h"
#include "game/Data/GunState.h"

namespace Quillfen::Data {

// The guns' save record ("Guns"): the inventory in order and every equip slot, empty ones included.
struct GunManagerState {
    std::vector<GunState> Inventory;
    std::vector<GunSlot> EquippedSlots;

    GunManagerState() = default;
    GunManagerState(std::vector<GunState> inventory, std::vector<GunSlot> equippedSlots)
        : Inventory(std::move(inventory)), EquippedSlots(std::move(equippedSlots)) {}
    bool operator==(const GunManagerState&) const = default;
};

void to_json(nlohmann::ordered_json& j, const GunManagerState& s);
// A missing list reads as empty; a null entry becomes a default gun or an empty slot.
void from_json(const nlohmann::ordered_json& j, GunManagerState& s);

}  // namespace Quillfen::Data
