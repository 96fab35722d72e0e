/*
 * Turns a finger, the mouse or pointer events into a steering vector and a knob position. In
 * floating mode Update polls the input, TryBeginFloatingInput claims a pointer and places the
 * stick, and later frames steer with that pointer. In fixed mode the pointer handlers do this work
 * and polling is skipped. Both modes meet in UpdateInput, which computes the vector, and in
 * ResetInput, which clears the pointer, the engaged flag and the vector together.
 */
#include "game/UI/VirtualJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/RectTransformUtility.h"
#include "engine/UI/Selectable.h"

namespace Quillfen::UI {

using Engine::Input;
using Engine::RectTransform;
using Engine::TouchPhase;
using Engine::Vector2;

void VirtualJoystick::Awake() {
    ResolveReferences();
    ResetInput();
}

// Runs once from Awake, so a later change of parent or canvas is not picked up. Without a
// rectangle of its own the stick refuses floating input; without a parent rectangle it accepts
// touches anywhere and stays where it is. The camera stays null for an overlay canvas.
void VirtualJoystick::ResolveReferences() {
    background = dynamic_cast<RectTransform*>(transform());
    inputArea = background ? dynamic_cast<RectTransform*>(background->parent()) : nullptr;
    eventCamera = nullptr;
    if (auto* canvas = GetComponentInParent<Engine::Canvas>(true))
        if (canvas->renderMode != Engine::RenderMode::ScreenSpaceOverlay) eventCamera = canvas->worldCamera.get();
}

// Letting go here keeps Direction from reporting the last steering value while the component is
// disabled.
void VirtualJoystick::OnDisable() { ResetInput(); }

void VirtualJoystick::ResetInput() {
    engaged = false;
    activeFingerId = -1;
    direction = {0, 0};
    if (auto* knob = handle.get()) knob->SetAnchoredPosition({0, 0});
    // A fixed stick stays shown at rest: hidden, it would block no raycast and could never be pressed.
    SetVisualAlpha(useFloatingJoystick ? 0.f : 1.f, true);
}

void VirtualJoystick::SetVisualAlpha(float alpha, bool immediate) {
    targetAlpha = std::clamp(alpha, 0.f, 1.f);
    auto* group = canvasGroup.get();
    if (!group) return;
    if (immediate) group->alpha = targetAlpha;
    // The flags follow the opacity actually shown, not the target, so a group that is still
    // visible keeps blocking raycasts.
    group->interactable = group->blocksRaycasts = group->alpha > 0.001f;
}

// Shows and hides are immediate; an opacity something else changed eases back to the target,
// at once without a fade time.
void VirtualJoystick::ApplyVisualAlpha() {
    auto* group = canvasGroup.get();
    if (!group || group->alpha == targetAlpha) return;
    if (releaseFadeDuration <= 0) {
        group->alpha = targetAlpha;
    } else {
        // A full change from 0 to 1 takes releaseFadeDuration seconds: with 0.5 and a frame of
        // 0.02 s the step is 0.04, so 25 frames. Unscaled time keeps the fade running when game
        // time is stopped. The min and max land exactly on the target, which lets the equality
        // test above end the fade.
        const float step = static_cast<float>(Engine::Time::unscaledDeltaTime) / releaseFadeDuration;
        group->alpha = group->alpha < targetAlpha ? std::min(targetAlpha, group->alpha + step)
                                                  : std::max(targetAlpha, group->alpha - step);
    }
    group->interactable = group->blocksRaycasts = group->alpha > 0.001f;
}

void VirtualJoystick::UpdateInput(Vector2 screenPoint, const Engine::Camera* camera) {
    auto* rect = background.get();
    if (!rect) return;
    Vector2 local;
    // When the point cannot be converted, the previous direction and knob position stay.
    if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return;
    const Engine::Rect r = rect->rect();
    // The shorter side sets the radius, and the floor of 1 prevents division by zero on a
    // collapsed rectangle. For a 200 by 160 background the radius is 80; a local point of (120,
    // 160) gives (1.5, 2), length 2.5, and so the direction (0.6, 0.8). Shorter vectors keep their
    // length, so a half push reads as half.
    const float radius = std::max(1.f, 0.5f * std::min(r.width, r.height));
    Vector2 d = local / radius;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length > 1) d = d / length;
    direction = d;
    if (auto* knob = handle.get()) knob->SetAnchoredPosition(d * (std::clamp(handleTravelRatio, 0.f, 1.f) * radius));
}

bool VirtualJoystick::IsOverSelectableUi(Vector2 screenPoint) {
    auto* events = Engine::EventSystem::current();
    if (!events) return false;
    Engine::PointerEventData probe;
    probe.position = screenPoint;
    uiRaycastResults.clear();
    events->RaycastAll(probe, uiRaycastResults);
    const Engine::Transform* own = transform();
    for (const auto& hit : uiRaycastResults) {
        const Engine::GameObject* go = hit.gameObject.get();
        // Hits on the stick and its children are skipped, or it could refuse touches because of
        // its own graphics.
        if (!go || go->transform()->IsChildOf(own)) continue;
        // The search goes up through the parents, so a label inside a button counts as the button.
        if (go->GetComponentInParent<Engine::Selectable>(true)) return true;
    }
    return false;
}

// Every refusal comes before the first change of state, so a false result leaves the stick
// untouched. Whether another pointer already holds it is for the caller to check.
bool VirtualJoystick::TryBeginFloatingInput(Vector2 screenPoint, int pointerId) {
    auto* rect = background.get();
    if (!rect) return false;
    auto* area = inputArea.get();
    if (area && !Engine::RectTransformUtility::RectangleContainsScreenPoint(area, screenPoint, eventCamera)) return false;
    if (ignoreSelectableUi && IsOverSelectableUi(screenPoint)) return false;
    if (area) {
        Vector2 local;
        if (Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(area, screenPoint, eventCamera, local)) {
            // Keep the whole stick inside the area on each axis where it fits.
            const Engine::Rect a = area->rect();
            const Engine::Rect own = rect->rect();
            const Engine::Vector3 scale = rect->localScale();
            const Vector2 size{own.width * std::fabs(scale.x), own.height * std::fabs(scale.y)};
            const Vector2 pivot = rect->pivot();
            // The limits apply to the pivot. With an area from -500 to 500, a scaled width of 200
            // and a pivot of 0.5, x may run from -400 to 400.
            const float loX = a.xMin() + size.x * pivot.x, hiX = a.xMax() - size.x * (1 - pivot.x);
            const float loY = a.yMin() + size.y * pivot.y, hiY = a.yMax() - size.y * (1 - pivot.y);
            if (loX <= hiX) local.x = std::clamp(local.x, loX, hiX);
            if (loY <= hiY) local.y = std::clamp(local.y, loY, hiY);
            rect->SetPosition(area->TransformPoint({local.x, local.y, 0}));
        }
    }
    activeFingerId = pointerId;
    engaged = true;
    direction = {0, 0};
    if (auto* knob = handle.get()) knob->SetAnchoredPosition({0, 0});
    SetVisualAlpha(1, true);
    return true;
}

void VirtualJoystick::Update() {
    if (useFloatingJoystick) UpdateFloatingInput();
    ApplyVisualAlpha();
}

void VirtualJoystick::UpdateFloatingInput() {
    const auto& touches = Input::touches();
    if (!touches.empty()) {
        if (engaged) {
            const auto it = std::find_if(touches.begin(), touches.end(),
                                         [&](const Engine::Touch& t) { return t.fingerId == activeFingerId; });
            // Only the finger that started the stick steers it; other fingers are ignored until it
            // lets go.
            if (it == touches.end() || it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled)
                ResetInput();
            else
                UpdateInput(it->position, eventCamera);
            return;
        }
        for (const auto& t : touches)
            if (t.phase == TouchPhase::Began && TryBeginFloatingInput(t.position, t.fingerId)) {
                // Steering in the same frame matters when the stick was clamped at an edge: the
                // finger is then off its centre and already gives a direction.
                UpdateInput(t.position, eventCamera);
                break;
            }
        return;
    }
    // No fingers: the mouse steers as pointer -1. A finger whose touch vanished lets go.
    if (engaged && activeFingerId != -1) {
        ResetInput();
        return;
    }
    if (!engaged) {
        if (Input::GetMouseButtonDown(0)) TryBeginFloatingInput(Input::mousePosition(), -1);
        return;
    }
    // Testing the held state as well releases the stick even if the frame with the button-up was
    // missed.
    if (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0))
        ResetInput();
    else
        UpdateInput(Input::mousePosition(), eventCamera);
}

void VirtualJoystick::OnPointerDown(Engine::PointerEventData& e) {
    if (useFloatingJoystick) return;
    engaged = true;
    activeFingerId = e.pointerId;
    SetVisualAlpha(1, true);
    UpdateInput(e.position, e.pressEventCamera());
}

void VirtualJoystick::OnDrag(Engine::PointerEventData& e) {
    // The engaged test stops a drag that continues after ResetInput from steering again.
    if (useFloatingJoystick || !engaged) return;
    UpdateInput(e.position, e.pressEventCamera());
}

void VirtualJoystick::OnPointerUp(Engine::PointerEventData&) {
    if (useFloatingJoystick) return;
    ResetInput();
}

}  // namespace Quillfen::UI
