#pragma once
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Math/Matrix4x4.h"
#include "engine/Math/Rect.h"

namespace Engine {

class Canvas;
class Graphic;
class GraphicRaycaster;

// One graphic in drawing order, with everything inherited from above it. Handles, because
// event handlers may destroy objects while the list is in use.
struct CanvasDrawEntry {
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;               // the sorting canvas it is drawn with
    Ref<GraphicRaycaster> raycaster;  // the nearest raycaster above it, if any
    Matrix4x4 localToScreen;              // the graphic's local space to screen pixels (y up)
    float alpha = 1.f;                    // product of the canvas groups above
    bool blocksRaycasts = true;
    bool interactable = true;
    bool clipped = false;
    Rect clip;  // screen pixels, when clipped
};

// Every drawn graphic of every active canvas, back to front: sorting canvases by sorting order
// (ties in hierarchy order), each in hierarchy order. Drawing and hit testing share it.
class CanvasRenderList {
public:
    static std::vector<CanvasDrawEntry> Build();
    // Screen-space bounding box of a rectangle under a matrix.
    static Rect ScreenBounds(const Matrix4x4& localToScreen, const Rect& local);
};

}  // namespace Engine
