#pragma once
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/UI/EventHandlers.h"
#include "engine/UI/Graphic.h"

namespace Engine {

struct ColorBlock {
    Color normalColor = Color::white;
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.f;
    float fadeDuration = 0.1f;
};

// Base of the interactive widgets: hover and press state, and a colour tint on the target graphic.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    // DisabledTint: the target keeps its normal colour through hover and press (screens that give
    // their own press feedback) and takes the disabled colour only while not interactable.
    enum class Transition { None = 0, ColorTint = 1, DisabledTint = 2 };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    Transition transition = Transition::ColorTint;
    // Sets the transition and shows the current state with it at once (None clears any tint left).
    void SetTransition(Transition t);
    ColorBlock colors() const { return colors_; }
    void SetColors(const ColorBlock& c);
    Ref<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // Interactable itself and under no canvas group that forbids it.
    bool IsInteractable() const;
    State currentState() const;

    void Awake() override;
    void OnEnable() override { ApplyState(true); }
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    void ApplyState(bool instant);

private:
    ColorBlock colors_;
    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace Engine
