/*
 * Describes a gun's placement, recoil and muzzle as plain values, and decides through Matches
 * whether the profile fits a given gun. The firing type must agree in every case; the tier counts
 * only when MatchAnyTier is off. The defaults alone form a usable profile for single-shot guns of
 * any tier.
 */
#pragma once
#include <optional>
#include <string>

#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"
#include "game/Data/GunState.h"

namespace Quillfen::UI {

// Where one kind of gun sits on a shooter's body, how it kicks back and where its muzzle is.
// Positions and sizes are canvas pixels; normalised points are 0..1 over the gun's rectangle.
struct PlayerWeaponVisualProfile {
    std::string Name = "Gun Profile";
    // Matches does not look at this, so a disabled profile still reports a match unless the caller
    // tests it first.
    bool Enabled = true;
    bool MatchAnyTier = true;
    // Has no effect on matching while MatchAnyTier is true.
    Data::GunTier Tier = Data::GunTier::D;
    Data::GunFiringType FiringType = Data::GunFiringType::Single;
    Engine::Vector2 AnchoredPosition{74, -44};
    float LocalZ = -27.2f;
    Engine::Vector2 Size{115, 65};
    Engine::Vector3 Scale{1, 1, 1};
    Engine::Vector3 RotationEuler{0, 0, 0};
    float AttackDuration = 0.14f;
    Engine::Vector2 RecoilOffset{-7, 2};
    float RecoilRotationDegrees = 7;
    float RecoilWidthMultiplier = 0.94f;
    // Paired with the width factor this squashes the gun: a 115 by 65 gun becomes 108.1 by 67.6
    // pixels.
    float RecoilHeightMultiplier = 1.04f;
    Engine::Vector2 AimPivotNormalized{0.28f, 0.34f};
    Engine::Vector2 BarrelOriginNormalized{0.34f, 0.58f};
    // An x above 1 lies past the right edge: 1.1 is a tenth of the width beyond it.
    Engine::Vector2 MuzzleAlphaBoundsPosition{1.1f, 0.58f};
    Engine::Vector2 MuzzleOffset{0, 0};

    PlayerWeaponVisualProfile() = default;
    // Enabled, MatchAnyTier and Tier are not parameters, so a profile built here is enabled and
    // fits every tier until those fields are set. The last four arguments share one type, so
    // swapping them still compiles.
    PlayerWeaponVisualProfile(std::string name, Data::GunFiringType firingType, Engine::Vector2 anchoredPosition,
                              float localZ, Engine::Vector2 size, Engine::Vector3 scale, Engine::Vector3 rotationEuler,
                              float attackDuration, Engine::Vector2 recoilOffset, float recoilRotationDegrees,
                              float recoilWidthMultiplier, float recoilHeightMultiplier,
                              Engine::Vector2 aimPivotNormalized, Engine::Vector2 barrelOriginNormalized,
                              Engine::Vector2 muzzleAlphaBoundsPosition, Engine::Vector2 muzzleOffset)
        : Name(std::move(name)),
          FiringType(firingType),
          AnchoredPosition(anchoredPosition),
          LocalZ(localZ),
          Size(size),
          Scale(scale),
          RotationEuler(rotationEuler),
          AttackDuration(attackDuration),
          RecoilOffset(recoilOffset),
          RecoilRotationDegrees(recoilRotationDegrees),
          RecoilWidthMultiplier(recoilWidthMultiplier),
          RecoilHeightMultiplier(recoilHeightMultiplier),
          AimPivotNormalized(aimPivotNormalized),
          BarrelOriginNormalized(barrelOriginNormalized),
          MuzzleAlphaBoundsPosition(muzzleAlphaBoundsPosition),
          MuzzleOffset(muzzleOffset) {}

    // Enabled is the caller's test.
    bool Matches(const std::optional<Data::GunState>& gun) const {
        // An empty gun matches nothing, and the test comes first because the later ones read
        // through the optional.
        return gun && gun->FiringType == FiringType && (MatchAnyTier || gun->Tier == Tier);
    }
};

}  // namespace Quillfen::UI
