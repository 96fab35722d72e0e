/*
 * Scrolls a background by changing a texture offset, with one private material copy per instance.
 * Enabled instances register themselves in a shared set, and the static calls walk that set to
 * move or reset them together. Update adds its own scrolling only while no outside driver has
 * taken over.
 */
#include "game/Animations/MovingBg.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/UI/Image.h"

namespace Quillfen::Animations {

bool MovingBg::CaptureRect() {
    if (!backgroundRect_) backgroundRect_ = dynamic_cast<Engine::RectTransform*>(transform());
    auto* rect = backgroundRect_.get();
    if (!rect) return false;
    // The rest position is taken once, on the first success, so later scrolling can't overwrite
    // what ResetScroll returns to.
    if (!hasOriginalAnchoredPosition_) {
        originalAnchoredPosition_ = rect->anchoredPosition();
        hasOriginalAnchoredPosition_ = true;
    }
    return true;
}

void MovingBg::Awake() { CaptureRect(); }
void MovingBg::OnEnable() { activeInstances_.insert(this); }
void MovingBg::OnDisable() { activeInstances_.erase(this); }

void MovingBg::Start() {
    textureOffset = {0, 0};
    if (auto* image = gameObject()->GetComponent<Engine::Image>()) {
        material_ = Engine::Material::Copy(*image->material());
        image->SetMaterial(material_);
    }
}

void MovingBg::Update() {
    if (externallyDriven || !material_) return;
    textureOffset.x += scrollSpeed * static_cast<float>(Engine::Time::deltaTime);
}

void MovingBg::OnDestroy() {
    activeInstances_.erase(this);
    material_.reset();
}

void MovingBg::ApplyWorldScrollDelta(float forward, Engine::Vector2 sideways) {
    for (MovingBg* bg : activeInstances_) {
        if (!bg->CaptureRect()) continue;
        auto* rect = bg->backgroundRect_.get();
        if (sideways.x * sideways.x + sideways.y * sideways.y > 1e-6f)
            rect->SetAnchoredPosition(rect->anchoredPosition() + sideways);
        // Forward pixels become texture units: 100 pixels over a rectangle 400 wide at scale 1
        // move the offset by -0.25. The floors keep a zero scale from stopping the scroll and a
        // zero width from dividing by zero.
        if (std::fabs(forward) > 1e-6f && bg->material_)
            bg->textureOffset.x +=
                -forward * std::max(std::fabs(bg->textureScale.x), 0.001f) / std::max(rect->rect().width, 1.f);
    }
}

void MovingBg::ResetScroll() {
    for (MovingBg* bg : activeInstances_) {
        if (bg->material_) bg->textureOffset = {0, 0};
        if (bg->CaptureRect()) bg->backgroundRect_->SetAnchoredPosition(bg->originalAnchoredPosition_);
    }
}

}  // namespace Quillfen::Animations
