#pragma once
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"

namespace Engine {

class Camera;
class GraphicRaycaster;

struct RaycastResult {
    Ref<GameObject> gameObject;
    GraphicRaycaster* module = nullptr;
    Camera* eventCamera = nullptr;  // null on overlay canvases
    int index = 0;                  // 0 is the topmost hit
    int depth = 0;                  // position in drawing order
    int sortingOrder = 0;
    int sortingLayer = 0;  // the sorting layer id of the canvas hit
    Vector2 screenPosition;
    Vector3 worldPosition;
    bool isValid() const { return static_cast<bool>(gameObject); }
};

// One pointer (a finger or the mouse) as the event system tracks it.
class PointerEventData {
public:
    int pointerId = -1;  // the finger id, or -1 for the mouse
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    std::vector<Ref<GameObject>> hovered;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    // Set while the end-drag of a drag that did not end by a release is sent (a cancelled touch,
    // the app pausing, the dragged object disabled): there was no drop, whatever lies under the pointer.
    bool dragCancelled = false;
    int clickCount = 0;
    double clickTime = 0.0;

    Camera* enterEventCamera() const { return pointerCurrentRaycast.eventCamera; }
    Camera* pressEventCamera() const { return pointerPressRaycast.eventCamera; }
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.f; }

    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

private:
    bool used_ = false;
};

}  // namespace Engine
