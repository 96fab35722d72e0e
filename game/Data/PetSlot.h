#pragma once
#include <nlohmann/json.hpp>

#include "game/Data/PetState.h"

namespace Quillfen::Data {

// One drone slot. An empty slot holds a default drone that does not count.
struct PetSlot {
    bool IsEquipped = false;
    PetState Pet;

    PetSlot() = default;
    PetSlot(bool isEquipped, const PetState& pet) : IsEquipped(isEquipped), Pet(pet) {}
    // A null source gives an empty slot; the drone is copied with its variant clamped.
    explicit PetSlot(const PetSlot* source) {
        if (source) {
            IsEquipped = source->IsEquipped;
            Pet = PetState(&source->Pet);
        }
    }
    bool operator==(const PetSlot&) const = default;
};

void to_json(nlohmann::ordered_json& j, const PetSlot& s);
void from_json(const nlohmann::ordered_json& j, PetSlot& s);

}  // namespace Quillfen::Data
