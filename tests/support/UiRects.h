/*
 * Turns UI elements into upright screen rectangles that tests can compare. Both helpers take two
 * opposite corners after the transform and order them with min and max, so a mirrored element
 * still gets a positive size.
 */
#pragma once
#include <algorithm>

#include "engine/Math/Rect.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

namespace TestSupport {

// A rectangle's bounds in screen pixels.
inline Engine::Rect ScreenRect(const Engine::RectTransform* r) {
    const auto c = r->GetWorldCorners();
    return Engine::Rect::MinMaxRect(std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
                                    std::max(c[0].y, c[2].y));
}
// The opaque part of an image as drawn (its preserved-aspect box narrowed to the sprite's alpha).
inline Engine::Rect OpaqueRect(const Engine::Image* image) {
    Engine::Rect local = image->drawnRect();
    if (image->sprite) {
        const Engine::Rect px = image->sprite->rect(), a = image->sprite->GetAlphaBounds(0.1f);
        // An empty alpha area or sprite keeps the whole drawn box, which also avoids dividing by
        // zero.
        if (a.width > 0 && a.height > 0 && px.width > 0 && px.height > 0)
            local = Engine::Rect(local.x + local.width * a.x / px.width, local.y + local.height * a.y / px.height,
                                 local.width * a.width / px.width, local.height * a.height / px.height);
    }
    const auto* rect = image->rectTransform();
    const Engine::Vector3 lo = rect->TransformPoint({local.xMin(), local.yMin(), 0});
    const Engine::Vector3 hi = rect->TransformPoint({local.xMax(), local.yMax(), 0});
    return Engine::Rect::MinMaxRect(std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x),
                                    std::max(lo.y, hi.y));
}

}  // namespace TestSupport
