#pragma once
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vector2.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

namespace Quillfen::UI {

// One live image of a hit burst (flash, pulse or spark).
struct GeneratedHitImpactImageState {
    Engine::Ref<Engine::GameObject> SceneObject;
    Engine::Ref<Engine::Image> Image;
    Engine::Ref<Engine::RectTransform> Rect;
    Engine::Vector2 StartPosition;
    Engine::Vector2 Velocity;  // pixels per second
    Engine::Color StartColor, EndColor;
    float StartScale = 1;
    float PeakScale = 1;
    float EndScale = 0;
    float Age = 0;
    float Lifetime = 0.02f;
};

}  // namespace Quillfen::UI
