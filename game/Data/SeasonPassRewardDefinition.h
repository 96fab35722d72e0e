#pragma once
#include <cstdint>

#include "game/Data/GunFiringType.h"
#include "game/Data/GunTier.h"

namespace Quillfen::Data {

enum class SeasonPassTrack : int32_t { Free = 0, Premium = 1 };
enum class SeasonPassRewardType : int32_t { Gems = 0, Gun = 1 };

// One reward of the season pass, handed to listeners of a claim.
struct SeasonPassRewardDefinition {
    int Level = 0;
    SeasonPassTrack Track = SeasonPassTrack::Free;
    SeasonPassRewardType RewardType = SeasonPassRewardType::Gems;
    double Gems = 0;  // diamonds of a Gems reward; 0 for a gun
    GunTier Tier = GunTier::D;
    GunFiringType FiringType = GunFiringType::Single;
    bool IsApproximate = false;
};

}  // namespace Quillfen::Data
