/*
 * Turns pointer events and the interactable flag into one state and shows that state as a colour
 * fade on the target graphic. Handlers and setters change the flags first and then call
 * ApplyState, which asks currentState for the result. Disabled depends on the CanvasGroup
 * components up the parent chain as well as on the widget's own flag, so it is worked out on each
 * call and not stored.
 */
#include "engine/UI/Selectable.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/CanvasGroup.h"

namespace Engine {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::SetColors(const ColorBlock& c) {
    colors_ = c;
    ApplyState(true);
}

void Selectable::SetInteractable(bool v) {
    if (interactable_ == v) return;
    interactable_ = v;
    // A press under way is dropped, so enabling the widget again before the pointer is released
    // doesn't show it as Pressed.
    if (!v) pressed_ = false;
    ApplyState(false);
}

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    for (Transform* t = transform(); t; t = t->parent()) {
        bool stop = false;
        // The enabled groups on one object are gone through before ignoreParentGroups ends the
        // climb, so a forbidding group beside it still counts.
        for (auto* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable) return false;
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

Selectable::State Selectable::currentState() const {
    // The order is the priority: a disabled widget under a held pointer is Disabled, and a press
    // outranks hover.
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

void Selectable::SetTransition(Transition t) {
    transition = t;
    if (t != Transition::None) {
        ApplyState(true);
    } else if (Graphic* g = targetGraphic.get()) {
        g->CrossFadeColor(Color::white, 0.f);
    }
}

void Selectable::ApplyState(bool instant) {
    Graphic* g = targetGraphic.get();
    if (!g || transition == Transition::None) return;
    const State state = currentState();
    Color c = colors_.normalColor;
    if (transition == Transition::DisabledTint) {
        if (state == State::Disabled) c = colors_.disabledColor;
    } else {
        switch (state) {
            case State::Normal: c = colors_.normalColor; break;
            case State::Highlighted: c = colors_.highlightedColor; break;
            case State::Pressed: c = colors_.pressedColor; break;
            case State::Disabled: c = colors_.disabledColor; break;
        }
    }
    g->CrossFadeColor(c * colors_.colorMultiplier, instant ? 0.f : colors_.fadeDuration, true);
}

void Selectable::OnDisable() {
    pressed_ = hovered_ = false;
    if (Graphic* g = targetGraphic.get(); g && transition != Transition::None) g->CrossFadeColor(Color::white, 0.f);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyState(false);
}
void Selectable::OnPointerUp(PointerEventData&) {
    // No interactable check here: a press must end even if a canvas group forbade interaction
    // while it was held.
    pressed_ = false;
    ApplyState(false);
}
void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    ApplyState(false);
}
void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyState(false);
}

}  // namespace Engine
