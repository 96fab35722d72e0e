#pragma once
#include <memory>

#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vector2.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

namespace Quillfen::UI {

struct ProjectileVisualState;

// A short-lived image a shot leaves behind (trail dot, spark, smoke puff); it outlives its shot.
struct ProjectileTrailImageState {
    Engine::Ref<Engine::Image> Image;
    Engine::Ref<Engine::RectTransform> Rect;
    Engine::Vector2 StartPosition;
    Engine::Vector2 Drift;  // total displacement over the life
    Engine::Color StartColor, EndColor;
    Engine::Vector2 StartSize, EndSize;
    bool ReturnToMissileSmokePool = false;
    // Held until the image ends; a retired shot has no ring, so its ordering rule no longer applies.
    std::shared_ptr<ProjectileVisualState> OwnerProjectile;
    bool RenderAboveProjectile = false;
    float Age = 0;
    float Lifetime = 0;
};

}  // namespace Quillfen::UI
