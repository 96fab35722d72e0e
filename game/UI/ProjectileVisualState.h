#pragma once
#include <memory>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vector2.h"
#include "engine/UI/Image.h"

namespace Quillfen::UI {

struct TreeVisualEntry;

// An impact a piercing shot draws when it passes an enemy behind its first target.
struct PierceImpactPoint {
    std::shared_ptr<TreeVisualEntry> Target;
    float DistanceFromStart = 0;
    Engine::Color Color = Engine::Color::white;
};

// One live shot of the battle view (the fields the hit presentation reads and writes).
struct ProjectileVisualState {
    Engine::Ref<Engine::Image> Image;
    Engine::Vector2 StartPosition;
    Engine::Vector2 EndPosition;
    float ContinuePastTargetPixels = 0;
    float PierceCorridorHalfWidthPixels = 0;
    bool IsBeam = false;
    std::vector<PierceImpactPoint> PierceImpacts;
};

}  // namespace Quillfen::UI
