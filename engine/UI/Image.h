#pragma once
#include <memory>

#include "engine/Render/Sprite.h"
#include "engine/UI/Graphic.h"

namespace Engine {

// A sprite (or a plain colour without one) drawn over the rectangle.
class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // fillOrigin per method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial90 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right;
    // Radial180 and Radial360 0 bottom, 1 left, 2 top, 3 right.

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.f;  // clamped to 0..1 when drawn
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1.f;
    // Touches on pixels whose alpha is below this miss; 0 lets every touch in the rectangle hit.
    float alphaHitTestMinimumThreshold = 0.f;

    // The sprite's size in canvas units (its pixels at the canvas's reference pixels per unit).
    Vector2 nativeSize() const;
    void SetNativeSize();
    // The part of the rectangle the sprite covers (the preserved-aspect box, or the whole rectangle).
    Rect drawnRect() const;
    // Whether a point of the rectangle (local space) passes the alpha threshold.
    bool IsHitAtLocalPoint(Vector2 local) const;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    bool cachesMesh() const override { return true; }
    void AppendMeshKey(std::vector<uint64_t>& key) override;
    Texture2D* mainTexture() const override { return sprite ? sprite->texture().get() : nullptr; }

private:
    float canvasUnitsPerPixel() const;
    void AddSimple(VertexHelper& vh, const Rect& r) const;
    void AddSliced(VertexHelper& vh, const Rect& r) const;
    void AddFilled(VertexHelper& vh, const Rect& r) const;
};

}  // namespace Engine
