#pragma once
#include "engine/Math/Color.h"
#include "game/Data/GunFiringType.h"
#include "game/Data/GunTier.h"

namespace Quillfen::UI {

// The shot recipe of one firing type (and tier); the fields the hit presentation reads.
struct ProjectileVisualConfig {
    Data::GunFiringType FiringType = Data::GunFiringType::Single;
    Data::GunTier Tier = Data::GunTier::D;
    bool MatchAnyTier = true;
    bool UseAdditiveParticles = false;
    bool GroupPierceHits = false;
    Engine::Color Color = Engine::Color::white;
};

}  // namespace Quillfen::UI
