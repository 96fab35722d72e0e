#pragma once
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vector2.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/EventHandlers.h"
#include "engine/UI/PointerEventData.h"
#include "engine/UI/RectTransform.h"

namespace Engine {
class Camera;
}

namespace Quillfen::UI {

// The on-screen stick the player steers the hero with. It sits on the stick's background
// rectangle; the rectangle's parent is the area a touch may start it in. Floating (the default),
// a touch or a mouse press on empty ground moves the stick under the finger and steers until
// released; fixed, the stick answers the pointer events on itself. It has no dead zone: readers
// apply their own.
class VirtualJoystick : public Engine::Component,
                        public Engine::IPointerDownHandler,
                        public Engine::IDragHandler,
                        public Engine::IPointerUpHandler {
public:
    // ---- serialized ---------------------------------------------------------------------------
    Engine::Ref<Engine::RectTransform> handle;
    float handleTravelRatio = 0.42f;
    bool useFloatingJoystick = true;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    float releaseFadeDuration = 0;
    bool ignoreSelectableUi = true;

    // The steering vector (x right, y up), at most 1 long; zero when released.
    Engine::Vector2 Direction() const { return direction; }
    bool IsEngaged() const { return engaged; }
    // The pointer holding the stick: a finger id, -1 for the mouse (or none).
    int ActiveFingerId() const { return activeFingerId; }

    // Releases the stick at once: not engaged, direction zero, knob centred, hidden.
    void ResetInput();
    // Starts floating input at a screen point for a pointer; false when refused.
    bool TryBeginFloatingInput(Engine::Vector2 screenPoint, int pointerId);
    // Direction and knob from a screen point.
    void UpdateInput(Engine::Vector2 screenPoint, const Engine::Camera* camera);

    void Awake() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;

private:
    void ResolveReferences();
    void UpdateFloatingInput();
    bool IsOverSelectableUi(Engine::Vector2 screenPoint);
    void SetVisualAlpha(float alpha, bool immediate);
    void ApplyVisualAlpha();

    Engine::Ref<Engine::RectTransform> background;
    Engine::Ref<Engine::RectTransform> inputArea;
    const Engine::Camera* eventCamera = nullptr;
    float targetAlpha = 0;
    int activeFingerId = -1;
    Engine::Vector2 direction{0, 0};
    bool engaged = false;
    std::vector<Engine::RaycastResult> uiRaycastResults;
};

}  // namespace Quillfen::UI
