/*
 * Turns a screen point into a ray, meets it with the rectangle's plane and expresses the hit in
 * the rectangle's local space. The three screen queries build on each other, and each returns
 * false as soon as the one below it fails.
 */
#include "engine/UI/RectTransformUtility.h"

#include <cmath>

#include "engine/Render/Camera.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    worldPoint = Vector3::zero;
    if (!rect || !std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y)) return false;
    // Without a camera the ray runs straight along z, so on a plane facing it x and y stay the
    // screen coordinates.
    Vector3 origin{screenPoint.x, screenPoint.y, -1e4f}, dir{0.f, 0.f, 1.f};
    if (camera) {
        origin = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.f});
        dir = camera->transform()->rotation() * Vector3::forward;
    }
    Vector3 normal = rect->rotation() * Vector3::forward;
    float denom = Vector3::Dot(dir, normal);
    // The denominator nears zero as the ray becomes parallel to the plane, and dividing by it
    // would throw the point out to huge or infinite values.
    if (std::fabs(denom) < 1e-6f) return false;
    float t = Vector3::Dot(rect->position() - origin, normal) / denom;
    worldPoint = origin + dir * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    localPoint = Vector2::zero;
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    Vector3 local = rect->InverseTransformPoint(world);
    // On failure localPoint stays zero, so callers must look at the result and not at the point.
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    Rect r = rect->rect();
    // All four edges count as inside, so a point on the border shared by two rectangles is in
    // both.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
    if (!camera) return {worldPoint.x, worldPoint.y};
    Vector3 s = camera->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
}

}  // namespace Engine
