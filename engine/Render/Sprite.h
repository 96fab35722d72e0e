#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Math/Rect.h"
#include "engine/Math/Vector2.h"
#include "engine/Math/Vector4.h"
#include "engine/Render/Texture2D.h"

namespace Engine {

// A rectangle of a texture with a pivot, a scale (pixels per unit) and a nine-slice border.
class Sprite {
public:
    // pivot is normalised (0..1 of the rectangle); border is left, bottom, right, top in pixels.
    // The rectangle is clipped to the texture; pixelsPerUnit <= 0 or NaN becomes 100.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f,
                                          Vector4 border = {});

    std::string name;
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    const Rect& textureRect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }  // in pixels from the rectangle's bottom-left corner
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vector4 border() const { return border_; }
    bool hasBorder() const { return border_.x > 0 || border_.y > 0 || border_.z > 0 || border_.w > 0; }

    // The outline mesh in units around the pivot (the rectangle's four corners).
    std::vector<Vector2> vertices() const;
    // Bounding box, in pixels of the sprite rectangle, of the pixels whose alpha exceeds the threshold;
    // an empty rectangle when none does.
    Rect GetAlphaBounds(float alphaThreshold = 0.f) const;

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100.f;
    Vector4 border_;
};

}  // namespace Engine
