/*
 * Gives a button a short dip when pressed and a spring back when let go, by tweening its
 * transform's local scale. Pointer down starts the dip, and up, exit and cancel share one restore
 * path. Each route stops the current tween before it starts another or sets the scale directly, so
 * two tweens never compete for the transform.
 */
#include "game/UI/UIButtonPressScale.h"

#include "engine/Animation/TweenShortcuts.h"
#include "engine/Core/Transform.h"

namespace Quillfen::UI {

namespace {
float SqrDistance(const Engine::Vector3& a, const Engine::Vector3& b) {
    const Engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}
}  // namespace

void UIButtonPressScale::Capture() {
    button_ = GetComponent<Engine::Button>();
    // The scale found here is the rest size for later presses. OnDisable puts it back, so the
    // capture on the next enable doesn't pick up a half-shrunk button.
    normalScale_ = transform()->localScale();
    pressed_ = false;
}

void UIButtonPressScale::Awake() { Capture(); }
void UIButtonPressScale::OnEnable() { Capture(); }

void UIButtonPressScale::OnDisable() {
    StopTween();
    transform()->SetLocalScale(normalScale_);
    pressed_ = false;
}

void UIButtonPressScale::OnDestroy() { StopTween(); }

void UIButtonPressScale::StopTween() {
    if (scaleTween_) scaleTween_.Kill();
    scaleTween_ = {};
}

// The tween ignores time scale, so a button still responds while the game is paused.
Engine::Tween UIButtonPressScale::ScaleTo(Engine::Vector3 target, float duration, Engine::Ease ease) {
    Engine::Tween t = Engine::DOScale(transform(), target, duration);
    t.SetEase(ease).SetUpdate(true).SetTarget(this);
    return t;
}

void UIButtonPressScale::SetFeedbackEnabled(bool value) {
    if (feedbackEnabled_ != value) ++feedbackRevision_;
    feedbackEnabled_ = value;
    SetEnabled(value);
    if (!value) {
        StopTween();
        transform()->SetLocalScale(normalScale_);
        pressed_ = false;
    }
}

void UIButtonPressScale::OnPointerDown(Engine::PointerEventData&) {
    if (!feedbackEnabled_ || !button_ || !button_->IsInteractable()) return;
    pressed_ = true;
    StopTween();
    scaleTween_ = ScaleTo(normalScale_ * PressedScale, PressDuration, Engine::Ease::OutQuad);
}

void UIButtonPressScale::OnPointerUp(Engine::PointerEventData&) { RestoreScale(); }
void UIButtonPressScale::OnPointerExit(Engine::PointerEventData&) { RestoreScale(); }
void UIButtonPressScale::OnPointerCancel(Engine::PointerEventData&) { RestoreScale(); }

// Does nothing for an unpressed button already at rest. The pressed flag matters for a tap
// released before its tween has moved: the scale is still normal, yet the dip must play.
void UIButtonPressScale::RestoreScale() {
    const Engine::Vector3 now = transform()->localScale();
    if (!pressed_ && SqrDistance(now, normalScale_) < 1e-10f) return;
    pressed_ = false;
    StopTween();
    // The limit is a squared distance. From a normal scale of 1, a button at 0.855 gives 3 *
    // 0.005² = 0.000075 and springs straight back, while one at 0.90 gives 0.0075 and finishes the
    // dip first.
    if (SqrDistance(now, normalScale_ * PressedScale) < 1e-4f) {
        scaleTween_ = ScaleTo(normalScale_, ReleaseDuration, Engine::Ease::OutBack);
        return;
    }
    // A tap shorter than the press still shows the whole dip before the spring back.
    const Engine::Ref<UIButtonPressScale> self(this);
    scaleTween_ = ScaleTo(normalScale_ * PressedScale, MinimumQuickTapDownDuration, Engine::Ease::OutQuad);
    scaleTween_.OnComplete([self] {
        // The spring replaces the finished dip in scaleTween_, so StopTween can reach this second
        // stage too.
        if (self) self->scaleTween_ = self->ScaleTo(self->normalScale_, ReleaseDuration, Engine::Ease::OutBack);
    });
}

}  // namespace Quillfen::UI
