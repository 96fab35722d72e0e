#pragma once
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Matrix4x4.h"

namespace Engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

// The root of a UI tree. A root canvas fills the screen; a nested one with overrideSorting is
// drawn (and hit) in its own slot, ordered by sorting layer, then sortingOrder, among all
// canvases. Every canvas is hit through its own GraphicRaycaster. Disabling the component hides
// the canvas and everything under it.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;      // used in camera mode; without one the canvas acts as overlay
    float planeDistance = 100.f;  // distance in front of the camera in camera mode
    bool overrideSorting = false;
    int sortingOrder = 0;
    int sortingLayerID = 0;  // see SortingLayer; 0 is "Default"
    float referencePixelsPerUnit = 100.f;

    // Canvas pixels to screen pixels; written by a CanvasScaler on the same object.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Draws in its own slot: a root canvas, or a nested one with overrideSorting.
    bool isSortingRoot() const { return isRootCanvas() || overrideSorting; }
    int effectiveSortingOrder() const;
    std::string sortingLayerName() const;
    void SetSortingLayerName(const std::string& name);
    RectTransform* rectTransform() const;
    // Null for overlay canvases: screen points are world points there.
    Camera* eventCamera() const;
    // World space to screen pixels for everything under this canvas.
    Matrix4x4 worldToScreenMatrix() const;

    // Fits root canvases to the screen and rebuilds the layouts, as before a frame is drawn.
    static void ForceUpdateCanvases();
    static void UpdateRootCanvases();
    static const std::vector<Canvas*>& All();

    void OnEnable() override;
    void OnDisable() override;

private:
    void FitToScreen();
    float scaleFactor_ = 1.f;
};

}  // namespace Engine
