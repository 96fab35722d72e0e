#pragma once
#include <cstddef>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Math/Matrix4x4.h"
#include "engine/Math/Rect.h"

namespace Engine {

class Canvas;
class Graphic;
class GraphicRaycaster;
class Transform;

// One graphic in drawing order, with everything inherited from above it. Handles, because
// event handlers may destroy objects while the list is in use.
struct CanvasDrawEntry {
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;               // the sorting canvas it is drawn with
    Ref<GraphicRaycaster> raycaster;  // the raycaster of its nearest canvas; none means not hittable
    Matrix4x4 localToScreen;              // the graphic's local space to screen pixels (y up)
    float alpha = 1.f;                    // product of the canvas groups above
    bool blocksRaycasts = true;
    bool interactable = true;
    bool clipped = false;
    Rect clip;  // screen pixels, when clipped
};

// Every drawn graphic of every active canvas, back to front: sorting canvases by sorting layer,
// then sorting order (ties in hierarchy order), each in hierarchy order. Drawing and hit testing
// share it. A disabled Canvas component hides everything under it.
class CanvasRenderList {
public:
    // Rebuilt on every call into storage the world keeps; valid until the next call.
    static const std::vector<CanvasDrawEntry>& Build();
    // Screen-space bounding box of a rectangle under a matrix.
    static Rect ScreenBounds(const Matrix4x4& localToScreen, const Rect& local);
    // Whether a comes before b in hierarchy order (depth first, siblings in order).
    static bool HierarchyBefore(const Transform* a, const Transform* b);

    // What a walk inherits from above an object.
    struct Inherited {
        Matrix4x4 matrix;
        float alpha = 1.f;
        bool blocks = true;
        bool interactable = true;
        bool clipped = false;
        Rect clip;
        GraphicRaycaster* raycaster = nullptr;
    };
    // A sorting canvas and the range of entries walked under it.
    struct Batch {
        Canvas* canvas = nullptr;
        Inherited state;  // at the canvas object, its own matrix not yet applied
        int layerValue = 0;
        int order = 0;
        size_t begin = 0, end = 0;
    };
};

}  // namespace Engine
