/*
 * Declares the press animation component and its timing. The component keeps the rest scale, the
 * pressed flag and a single tween handle per button, while one revision counter is shared by all
 * instances so that a change of feedback on one of them can be noticed without visiting each.
 */
#pragma once
#include <cstdint>

#include "engine/Animation/Tween.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vector3.h"
#include "engine/UI/Button.h"
#include "engine/UI/EventHandlers.h"

namespace Quillfen::UI {

// Shrinks a pressed button to 85% and springs it back on release, in unscaled time.
class UIButtonPressScale : public Engine::Component,
                           public Engine::IPointerDownHandler,
                           public Engine::IPointerUpHandler,
                           public Engine::IPointerExitHandler,
                           public Engine::IPointerCancelHandler {
public:
    // A factor on the captured scale, not an absolute size: a button resting at 2 shrinks to 1.7.
    static constexpr float PressedScale = 0.85f;
    static constexpr float PressDuration = 0.08f;
    // Used only when release comes before the dip is done. The dip then takes 0.06 and the spring
    // 0.12, so the tap animates for 0.18 after release.
    static constexpr float MinimumQuickTapDownDuration = 0.06f;
    static constexpr float ReleaseDuration = 0.12f;

    void SetFeedbackEnabled(bool value);
    bool feedbackEnabled() const { return feedbackEnabled_; }
    // Bumped whenever any press scale's feedback is switched.
    static uint64_t feedbackRevision() { return feedbackRevision_; }
    bool pressed() const { return pressed_; }
    Engine::Vector3 normalScale() const { return normalScale_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
    void OnPointerExit(Engine::PointerEventData& e) override;
    void OnPointerCancel(Engine::PointerEventData& e) override;

private:
    // Moves only on a real switch; setting the value it already has leaves it alone.
    static inline uint64_t feedbackRevision_ = 0;
    void Capture();
    void RestoreScale();
    void StopTween();
    Engine::Tween ScaleTo(Engine::Vector3 target, float duration, Engine::Ease ease);

    Engine::Ref<Engine::Button> button_;
    // A placeholder until Capture reads the transform.
    Engine::Vector3 normalScale_{1.f, 1.f, 1.f};
    bool feedbackEnabled_ = true;
    bool pressed_ = false;
    Engine::Tween scaleTween_;
};

}  // namespace Quillfen::UI
