#pragma once
#include <cstdint>
#include <string>

#include "game/Data/GunFiringType.h"

namespace Quillfen::Data {

// Gun tiers; there is no member 0. XXX is the top tier and cannot be merged.
enum class GunTier : int32_t {
    D = 1,
    C = 2,
    B = 3,
    A = 4,
    S = 5,
    SS = 6,
    SSS = 7,
    X = 8,
    XX = 9,
    XXX = 10,
};

constexpr int GunFiringTypeCount = 6;

constexpr bool IsValidGunTier(GunTier tier) {
    return static_cast<int32_t>(tier) >= 1 && static_cast<int32_t>(tier) <= 10;
}

// The member name ("D", "SSS", ...), or the number for any other value.
std::string GunTierName(GunTier tier);
// The member name ("Single", "BlastPierce", ...), or the number for any other value.
std::string GunFiringTypeName(GunFiringType type);

}  // namespace Quillfen::Data
