/*
 * Plays a short burst over a group of images. The group's pose and colors are captured once, and
 * every frame is computed from that capture and the elapsed share of the duration, so nothing
 * drifts from burst to burst. Update looks for a new press, moves the root under it, then advances
 * the running burst until it ends. Hiding sets alpha to zero and leaves the objects active, so
 * Update keeps running and can hear the next press.
 */
#include "game/UI/TapFeedbackAnimator.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/Math/Mathf.h"
#include "engine/UI/RectTransformUtility.h"
#include "game/UI/NameMatch.h"

namespace Quillfen::UI {

namespace {
float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
}  // namespace

void TapFeedbackAnimator::Awake() { Initialize(); }

void TapFeedbackAnimator::OnEnable() {
    Initialize();
    StopAndHide();
}

void TapFeedbackAnimator::OnDisable() { StopAndHide(); }
void TapFeedbackAnimator::OnApplicationPause(bool paused) {
    if (paused) StopAndHide();
}
void TapFeedbackAnimator::OnApplicationFocus(bool focused) {
    if (!focused) StopAndHide();
}

// A failed attempt leaves initialized_ false, so the next OnEnable or play call tries again;
// Update does not retry and ignores presses until one succeeds.
bool TapFeedbackAnimator::Initialize() {
    if (initialized_) return true;
    rootRect_ = dynamic_cast<Engine::RectTransform*>(transform());
    Engine::Transform* parent = transform()->parent();
    parentRect_ = parent ? dynamic_cast<Engine::RectTransform*>(parent) : nullptr;
    canvas_ = GetComponentInParent<Engine::Canvas>(true);
    if (!rootRect_ || !parentRect_ || !canvas_) {
        Engine::Debug::LogWarning("[TapFeedbackAnimator] Attach this to your existing tap_Glow_Cyan UI group under the Canvas.");
        return false;
    }
    authoredRootPosition_ = rootRect_->localPosition();
    parts_.clear();
    Engine::Image* own = GetComponent<Engine::Image>();
    // Inactive images are captured too. This must run before StopAndHide first clears the alphas,
    // and only once, or the hidden look would be stored as the authored one.
    for (Engine::Image* image : gameObject()->GetComponentsInChildren<Engine::Image>(true)) {
        Part p;
        p.Image = image;
        p.Rect = image->rectTransform();
        p.Position = image->transform()->localPosition();
        p.Scale = image->transform()->localScale();
        p.Rotation = image->transform()->localRotation();
        p.Color = image->color();
        const std::string& name = image->gameObject()->name();
        // The first match wins: the image on this object is the glow whatever its name, and a name
        // holding both "Ring" and "Dot" counts as a ring.
        p.Kind = image == own                       ? PartKind::Glow
                 : ContainsIgnoringCase(name, "Center_Glint")   ? PartKind::Glint
                 : ContainsIgnoringCase(name, "Ring")           ? PartKind::Ring
                 : ContainsIgnoringCase(name, "Dot")            ? PartKind::Dot
                 : ContainsIgnoringCase(name, "Sparkle")        ? PartKind::Sparkle
                                                    : PartKind::Other;
        // The burst is drawn where the user presses, so its images must not catch the pointer
        // events meant for the controls below.
        image->raycastTarget = false;
        parts_.push_back(p);
    }
    initialized_ = true;
    return true;
}

void TapFeedbackAnimator::RestoreAuthored() {
    for (const Part& p : parts_) {
        if (!p.Rect) continue;
        p.Rect->SetLocalPosition(p.Position);
        p.Rect->SetLocalScale(p.Scale);
        p.Rect->SetLocalRotation(p.Rotation);
    }
    if (rootRect_) rootRect_->SetLocalPosition(authoredRootPosition_);
}

void TapFeedbackAnimator::Update() {
    if (initialized_ && listenForPointerPresses) {
        bool started = false;
        for (const Engine::Touch& t : Engine::Input::touches()) {
            if (t.phase == Engine::TouchPhase::Began) {
                PlayAtScreenPosition(t.position);
                started = true;
                break;
            }
        }
        // The mouse is asked only when no touch began, so a press reported both ways starts one
        // burst.
        if (!started && Engine::Input::GetMouseButtonDown(0)) PlayAtScreenPosition(Engine::Input::mousePosition());
    }
    if (!playing_) return;
    elapsed_ += static_cast<float>(Engine::Time::unscaledDeltaTime);
    // The floor keeps a zero or negative duration from dividing by zero.
    const float u = elapsed_ / std::max(0.05f, duration);
    if (u >= 1.f) {
        StopAndHide();
        return;
    }
    ApplyFrame(u);
}

// A press outside the parent's rectangle returns before any state changes, so a running burst
// plays on; one inside restarts it from zero.
void TapFeedbackAnimator::PlayAtScreenPosition(Engine::Vector2 screenPoint) {
    if (!isActiveAndEnabled() || !Initialize()) return;
    Engine::Canvas* root = canvas_->rootCanvas();
    // An overlay canvas is measured straight in screen pixels and takes no camera; other modes
    // need the one that draws them.
    const Engine::Camera* camera = root && root->renderMode != Engine::RenderMode::ScreenSpaceOverlay ? root->eventCamera() : nullptr;
    if (!Engine::RectTransformUtility::RectangleContainsScreenPoint(parentRect_.get(), screenPoint, camera)) return;
    Engine::Vector2 local;
    if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parentRect_.get(), screenPoint, camera, local))
        return;
    RestoreAuthored();
    // Comes after RestoreAuthored, which would otherwise put the root back. Only x and y follow
    // the press; the authored depth stays.
    rootRect_->SetLocalPosition({local.x, local.y, authoredRootPosition_.z});
    elapsed_ = 0.f;
    playing_ = true;
    ApplyFrame(0.f);
}

void TapFeedbackAnimator::Play() {
    if (!isActiveAndEnabled() || !Initialize()) return;
    RestoreAuthored();
    elapsed_ = 0.f;
    playing_ = true;
    ApplyFrame(0.f);
}

// Unlike Play, this neither asks whether the component is active nor restores the pose, so the
// root stays where it last was.
void TapFeedbackAnimator::BeginAnimation() {
    if (!Initialize()) return;
    elapsed_ = 0.f;
    playing_ = true;
    ApplyFrame(0.f);
}

void TapFeedbackAnimator::StopAndHide() {
    playing_ = false;
    elapsed_ = 0.f;
    if (!initialized_) return;
    RestoreAuthored();
    for (const Part& p : parts_) {
        if (!p.Image) continue;
        Engine::Color c = p.Color;
        c.a = 0.f;
        p.Image->SetColor(c);
    }
}

// e rises fast and settles late, while a fades in over the first tenth, holds until 0.18 and then
// eases out. At u = 0.5, e is 0.875 and a about 0.66, so a ring stands at about 1.03 of its
// authored scale.
void TapFeedbackAnimator::ApplyFrame(float u) {
    const float e = 1.f - std::pow(1.f - u, 3.f);
    const float f = Clamp01(u / 0.1f);
    const float s1 = Clamp01((u - 0.18f) / 0.82f);
    const float s = s1 * s1 * (3.f - 2.f * s1);
    const float a = f * (1.f - s);
    // One arch that peaks at u = 0.3 and is gone from 0.6 on; the max removes a tiny negative that
    // rounding can leave at its end.
    const float glint = std::max(0.f, std::sin(Engine::Mathf::PI * std::min(1.f, u / 0.6f)));
    for (size_t i = 0; i < parts_.size(); ++i) {
        const Part& p = parts_[i];
        if (!p.Rect || !p.Image) continue;
        Engine::Vector3 position = p.Position;
        float scale = 1.f, opacity = a;
        Engine::Quaternion rotation = p.Rotation;
        switch (p.Kind) {
            case PartKind::Glow: opacity = 0.9f * a; break;
            case PartKind::Ring: scale = 0.55f + 0.55f * e; break;
            case PartKind::Dot: {
                const float k = 0.72f + 0.44f * e;
                // Scales the offset from the parent's origin, so dots fly outward: one authored at
                // x = 100 runs from 72 towards 116.
                position = {p.Position.x * k, p.Position.y * k, p.Position.z};
                scale = 0.9f - 0.5f * u;
                break;
            }
            case PartKind::Sparkle: {
                const float k = 0.85f + 0.23f * e;
                position = {p.Position.x * k, p.Position.y * k, p.Position.z};
                scale = 0.45f + 0.55f * Clamp01(1.5f * e);
                // Parts at even and odd indices turn opposite ways, up to 12 degrees.
                const float turn = (i % 2 == 0 ? 12.f : -12.f) * e;
                rotation = p.Rotation * Engine::Quaternion::Euler(0.f, 0.f, turn);
                break;
            }
            case PartKind::Glint:
                scale = 0.45f + 0.6f * Clamp01(1.7f * e);
                opacity = glint;
                break;
            case PartKind::Other: break;
        }
        const bool isRoot = p.Rect.get() == rootRect_.get();
        // The root holds the press position, and its scale or rotation would carry over to its
        // children, so only its color is animated.
        if (!isRoot) {
            p.Rect->SetLocalPosition(position);
            p.Rect->SetLocalScale(p.Scale * scale);
            p.Rect->SetLocalRotation(rotation);
        }
        Engine::Color c = p.Color;
        c.a = p.Color.a * opacity;
        p.Image->SetColor(c);
    }
}

}  // namespace Quillfen::UI
