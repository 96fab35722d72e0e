/*
 * Holds one shooter's gun power, firing type and slot as plain values, with JSON conversion
 * declared alongside.
 */
#pragma once
#include <nlohmann/json.hpp>

#include "game/Data/GunFiringType.h"

namespace Quillfen::Data {

// One shooter of the combat loadout.
struct EquippedCharacter {
    double GunPower = 0;  // 100 means x1
    GunFiringType FiringType = GunFiringType::Single;
    int SlotIndex = -1;  // -1 when not set

    EquippedCharacter() = default;
    // Leaves FiringType at Single and SlotIndex at -1; explicit, so a bare number never turns into
    // a shooter unnoticed.
    explicit EquippedCharacter(double gunPower) : GunPower(gunPower) {}
    EquippedCharacter(double gunPower, GunFiringType firingType, int slotIndex)
        : GunPower(gunPower), FiringType(firingType), SlotIndex(slotIndex) {}
};

void to_json(nlohmann::ordered_json& j, const EquippedCharacter& c);
void from_json(const nlohmann::ordered_json& j, EquippedCharacter& c);

}  // namespace Quillfen::Data
