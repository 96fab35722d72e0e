#pragma once
#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"

namespace Engine {

class Camera;
class RectTransform;

// Conversions between screen pixels (y up), world space and a rectangle's local space.
// A null camera means an overlay canvas, where world and screen coincide.
class RectTransformUtility {
public:
    // False when the screen ray misses the rectangle's plane (edge-on).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* camera = nullptr);
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);
};

}  // namespace Engine
