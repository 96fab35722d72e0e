#pragma once
#include <nlohmann/json.hpp>

#include "game/Data/GunState.h"

namespace Quillfen::Data {

// One equip slot. An empty slot holds a default gun that does not count.
struct GunSlot {
    bool IsEquipped = false;
    GunState Gun;

    GunSlot() = default;
    GunSlot(bool isEquipped, const GunState& gun) : IsEquipped(isEquipped), Gun(gun) {}
    // A null source gives an empty slot.
    explicit GunSlot(const GunSlot* source) {
        if (source) *this = *source;
    }
    bool operator==(const GunSlot&) const = default;
};

void to_json(nlohmann::ordered_json& j, const GunSlot& s);
void from_json(const nlohmann::ordered_json& j, GunSlot& s);

}  // namespace Quillfen::Data
