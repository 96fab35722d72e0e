/*
 * Shows one bubble sprite at a time, picked from the hand animator's current loop position instead
 * of a timer of its own, so the two cannot drift apart. LateUpdate checks that the hand is really
 * playing, turns its progress into seconds, asks GetFrameIndex for a frame and hides the image
 * when there is none.
 */
#include "game/UI/TutorialTapBubblesAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"

namespace Quillfen::UI {

// With contact at 0.49, frames of 0.05 and the cycle at 0.62, 0.13 seconds have passed, which
// gives frame 2.
int TutorialTapBubblesAnimator::GetFrameIndex(float cycleSeconds, float contactSeconds, float secondsPerFrame,
                                              int frameCount) {
    // Written as a negated test so that NaN is refused too.
    if (!(secondsPerFrame > 0.f) || frameCount <= 0) return -1;
    if (!std::isfinite(cycleSeconds) || !std::isfinite(contactSeconds) || !std::isfinite(secondsPerFrame)) return -1;
    if (cycleSeconds - contactSeconds < -0.00001f) return -1;
    // The small margin keeps rounding from delaying a frame that is due exactly now.
    const float t = cycleSeconds - contactSeconds + 0.00001f;
    if (t >= frameCount * secondsPerFrame) return -1;
    return std::min(frameCount - 1, static_cast<int>(std::floor(t / secondsPerFrame)));
}

void TutorialTapBubblesAnimator::Prepare() {
    if (!effectImage) effectImage = GetComponent<Engine::Image>();
    if (!handImage_ && handAnimator) handImage_ = handAnimator->GetComponent<Engine::Image>();
    // Unset, the loop is the hand's own tapping clip: the first its controller plays.
    if (!handLoopClip && handAnimator) {
        const auto clips = handAnimator->animationClips();
        if (!clips.empty()) handLoopClip = clips.front();
    }
    if (effectImage) effectImage->raycastTarget = false;
    Hide();
}

void TutorialTapBubblesAnimator::Awake() { Prepare(); }
void TutorialTapBubblesAnimator::OnEnable() { Prepare(); }
void TutorialTapBubblesAnimator::OnDisable() { Hide(); }

void TutorialTapBubblesAnimator::Hide() {
    if (effectImage) effectImage->SetEnabled(false);
}

void TutorialTapBubblesAnimator::LateUpdate() {
    if (!effectImage) return;
    const bool ready = handAnimator && handAnimator->isActiveAndEnabled() && handAnimator->isInitialized() &&
                       handAnimator->layerCount() > 0 && handLoopClip && handLoopClip->length() > 0.f && handImage_ &&
                       handImage_->isActiveAndEnabled() && !frames.empty() &&
                       (!tutorialFocusCanvas ||
                        (tutorialFocusCanvas->isActiveAndEnabled() && tutorialFocusCanvas->overrideSorting));
    if (!ready) {
        Hide();
        return;
    }
    // The whole part of normalizedTime counts finished loops: 3.4 on a clip of 1 second means 0.4
    // seconds in. The seconds are right only while layer 0 plays handLoopClip.
    const float normalized = handAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    const float cycle = std::clamp(normalized - std::floor(normalized), 0.f, 1.f) * handLoopClip->length();
    const int index = GetFrameIndex(cycle, std::max(0.f, tapContactSeconds), std::max(0.001f, frameSeconds),
                                    static_cast<int>(frames.size()));
    if (index < 0 || !frames[static_cast<size_t>(index)]) {
        Hide();
        return;
    }
    // The sprite is a plain field, so the redraw is requested by hand, and only when the frame
    // changes.
    if (effectImage->sprite != frames[static_cast<size_t>(index)]) {
        effectImage->sprite = frames[static_cast<size_t>(index)];
        effectImage->SetVerticesDirty();
    }
    effectImage->SetEnabled(true);
}

}  // namespace Quillfen::UI
