/*
 * Moves a hand through a looping drag. Each LateUpdate adds unscaled time, has At turn it into a
 * pose, and writes position, scale and fade. Both ends are read afresh each frame, so the hand
 * follows them if they move.
 */
#include "game/UI/TutorialDragHandMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/UI/CanvasGroup.h"

namespace Quillfen::UI {

namespace {
constexpr float kPressEnd = 0.18f, kCarryEnd = 0.72f, kReleaseEnd = 0.82f;
constexpr float kPressedScale = 0.88f;

float Smooth(float x) {
    x = std::clamp(x, 0.f, 1.f);
    return x * x * (3.f - 2.f * x);
}

// The middle of two opposite corners does not depend on where the rectangle's pivot lies.
Engine::Vector3 Centre(Engine::RectTransform* rect) {
    const auto c = rect->GetWorldCorners();
    return (c[0] + c[2]) * 0.5f;
}
}  // namespace

// Whole cycles are dropped, so 2.45 acts as 0.45, halfway through the carry with travel 0.5; a
// share that is not finite gives the start.
TutorialDragHandMotion::Pose TutorialDragHandMotion::At(float share) {
    share = std::isfinite(share) ? share - std::floor(share) : 0.f;
    Pose pose;
    if (share < kPressEnd) {
        const float p = share / kPressEnd;
        pose.alpha = Smooth(p * 2.f);
        pose.scale = 1.f + (kPressedScale - 1.f) * Smooth(p);
    } else if (share < kCarryEnd) {
        pose.travel = Smooth((share - kPressEnd) / (kCarryEnd - kPressEnd));
        pose.scale = kPressedScale;
    } else {
        pose.travel = 1.f;
        pose.scale = kPressedScale + (1.f - kPressedScale) * Smooth((share - kCarryEnd) / (kReleaseEnd - kCarryEnd));
        // Smooth clamps its input, so alpha stays 1 until the release ends at 0.82.
        pose.alpha = 1.f - Smooth((share - kReleaseEnd) / (1.f - kReleaseEnd));
    }
    return pose;
}

void TutorialDragHandMotion::OnEnable() { elapsed_ = 0.f; }

void TutorialDragHandMotion::LateUpdate() {
    Engine::RectTransform* start = nullptr;
    if (Engine::RectTransform* slots = fromFirstChildOf.get())
        for (int i = 0; i < slots->childCount() && !start; ++i)
            if (slots->GetChild(i)->gameObject()->activeInHierarchy())
                start = dynamic_cast<Engine::RectTransform*>(slots->GetChild(i));
    // Time stands still while either end is missing, and the hand keeps its last pose.
    if (!start || !to) return;
    elapsed_ += static_cast<float>(Engine::Time::unscaledDeltaTime);
    const Pose pose = At(elapsed_ / std::max(0.1f, cycleSeconds));
    const Engine::Vector3 from = Centre(start), target = Centre(to.get());
    transform()->SetPosition(from + (target - from) * pose.travel);
    transform()->SetLocalScale({pose.scale, pose.scale, 1.f});
    if (auto* group = GetComponent<Engine::CanvasGroup>()) group->alpha = pose.alpha;
}

}  // namespace Quillfen::UI
