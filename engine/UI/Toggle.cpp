/*
 * Keeps the on/off state and the check graphic in step: SetIsOn skips an unchanged value and
 * otherwise notifies listeners after the new state is stored and shown.
 */
#include "engine/UI/Toggle.h"

namespace Engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowMark();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowMark();
}

// The zero duration makes the mark switch at once instead of fading.
void Toggle::ShowMark() {
    if (Graphic* g = graphic.get()) g->CrossFadeAlpha(isOn_ ? 1.f : 0.f, 0.f);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace Engine
