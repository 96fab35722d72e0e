#pragma once
#include <memory>

#include "engine/Math/Color.h"

namespace Quillfen::UI {

struct TreeVisualEntry;

// An impact a piercing shot draws when it passes an enemy on its line.
struct PierceImpactPoint {
    std::shared_ptr<TreeVisualEntry> Target;
    float DistanceFromStart = 0;  // pixels along the shot's path from its start
    Engine::Color Color = Engine::Color::white;
};

}  // namespace Quillfen::UI
