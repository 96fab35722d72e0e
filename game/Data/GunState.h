#pragma once
#include <nlohmann/json.hpp>

#include "game/Data/GunFiringType.h"
#include "game/Data/GunTier.h"

namespace Quillfen::Data {

// One gun; saved as an object of Tier and FiringType.
struct GunState {
    GunTier Tier = GunTier::D;
    GunFiringType FiringType = GunFiringType::Single;

    GunState() = default;
    GunState(GunTier tier, GunFiringType firingType) : Tier(tier), FiringType(firingType) {}
    // A null source gives the default D/Single gun.
    explicit GunState(const GunState* source) {
        if (source) *this = *source;
    }
    bool operator==(const GunState&) const = default;
};

void to_json(nlohmann::ordered_json& j, const GunState& s);
// Null or a non-object gives the default gun; values are taken as stored.
void from_json(const nlohmann::ordered_json& j, GunState& s);

}  // namespace Quillfen::Data
