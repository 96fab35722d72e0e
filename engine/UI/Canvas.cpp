/*
 * Keeps the list of enabled canvases and sizes the root ones to the screen. Enabling a canvas
 * lists and fits it; UpdateRootCanvases later refits the listed roots, through their scaler when
 * it is active. Root and sorting questions are answered by climbing the parents on each call, so
 * nothing needs updating when the hierarchy changes. In camera mode a root is laid out on a plane
 * in front of its camera, otherwise directly in screen pixels.
 */
#include "engine/UI/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Screen.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/LayoutRebuilder.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/SortingLayer.h"
#include "engine/UI/UISystem.h"
#include "engine/UI/UIState.h"

namespace Engine {

namespace {
std::vector<Canvas*>& Registry() { return UIState::Get().canvases; }
}  // namespace

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

void Canvas::OnEnable() {
    Registry().push_back(this);
    UISystem::EnsureFrameHooks();
    if (auto* scaler = GetComponent<CanvasScaler>()) scaler->Apply();
    FitToScreen();
}

void Canvas::OnDisable() { std::erase(Registry(), this); }

void Canvas::SetScaleFactor(float factor) {
    // FitToScreen divides by this factor, so zero, negative, tiny or non-finite values fall back
    // to 1.
    scaleFactor_ = std::isfinite(factor) && factor > 1e-6f ? factor : 1.f;
    FitToScreen();
}

// Only active canvases above count, so switching off a parent's Canvas component turns a nested
// canvas into a root.
bool Canvas::isRootCanvas() const {
    for (Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* top = this;
    for (Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) top = c;
    return const_cast<Canvas*>(top);
}

// Climbs to the nearest canvas with its own slot: a nested canvas of order 5 without
// overrideSorting, under a root of order 2, gives 2.
int Canvas::effectiveSortingOrder() const {
    const Canvas* c = this;
    while (!c->isSortingRoot()) {
        Canvas* above = nullptr;
        for (Transform* t = c->transform()->parent(); t && !above; t = t->parent())
            if (auto* p = t->gameObject()->GetComponent<Canvas>(); p && p->isActiveAndEnabled()) above = p;
        if (!above) break;
        c = above;
    }
    return c->sortingOrder;
}

std::string Canvas::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID); }

void Canvas::SetSortingLayerName(const std::string& name) { sortingLayerID = SortingLayer::NameToID(name); }

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// The root's mode and camera decide, and a nested canvas's own are ignored. With a missing or
// inactive camera, the fitting and the matrix both take the overlay path.
Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    Camera* cam = root->worldCamera.get();
    return cam && cam->isActiveAndEnabled() ? cam : nullptr;
}

Matrix4x4 Canvas::worldToScreenMatrix() const {
    Camera* cam = eventCamera();
    return cam ? cam->worldToScreenMatrix() : Matrix4x4::identity;
}

void Canvas::FitToScreen() {
    RectTransform* rt = rectTransform();
    if (!rt || !isActiveAndEnabled() || !isRootCanvas()) return;
    const float w = float(Screen::width()), h = float(Screen::height()), s = scaleFactor_;
    rt->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    rt->SetPivot({0.5f, 0.5f});
    // With both anchors at one point this is the full size. At 1920x1080 and scale 2 it is
    // 960x540, which the local scale brings back to 1920x1080.
    rt->SetSizeDelta({w / s, h / s});
    if (Camera* cam = eventCamera()) {
        Transform* ct = cam->transform();
        // The view is 2 * orthographicSize world units high, so size 5 on 1000 pixels gives 0.01
        // units per pixel.
        float worldPerPixel = 2.f * std::max(cam->orthographicSize, 1e-5f) / h;
        rt->SetLocalScale({s * worldPerPixel, s * worldPerPixel, s * worldPerPixel});
        rt->SetRotation(ct->rotation());
        rt->SetPosition(ct->position() + ct->rotation() * Vector3{0.f, 0.f, planeDistance});
    } else {
        rt->SetLocalScale({s, s, s});
        rt->SetRotation(Quaternion::identity);
        rt->SetPosition({w * 0.5f, h * 0.5f, 0.f});
    }
}

void Canvas::UpdateRootCanvases() {
    auto& list = Registry();
    // Only an object holding an enabled canvas can nest another one: ancestors outside that list
    // are passed over without asking them for their components.
    thread_local std::vector<const GameObject*> hosts;
    hosts.clear();
    for (const Canvas* c : list) hosts.push_back(c->gameObject());
    std::sort(hosts.begin(), hosts.end());
    const size_t known = list.size();
    const auto isRoot = [&](const Canvas* c) {
        // The hosts may be stale then, so every ancestor is asked instead.
        if (list.size() != known) return c->isRootCanvas();  // the list changed while fitting
        for (Transform* t = c->transform() ? c->transform()->parent() : nullptr; t; t = t->parent()) {
            if (!std::binary_search(hosts.begin(), hosts.end(), t->gameObject())) continue;
            if (auto* p = t->gameObject()->GetComponent<Canvas>(); p && p->isActiveAndEnabled()) return false;
        }
        return true;
    };
    // Goes by index because fitting can change the list, which would invalidate iterators.
    for (size_t i = 0; i < list.size(); ++i) {
        Canvas* c = list[i];
        if (!isRoot(c)) continue;
        if (auto* scaler = c->GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
            scaler->Apply();
        else
            c->FitToScreen();
    }
}

// Roots are fitted first, so the layouts are rebuilt with the new sizes in place.
void Canvas::ForceUpdateCanvases() {
    UpdateRootCanvases();
    LayoutRebuilder::RebuildAll();
}

}  // namespace Engine
