#include "engine/UI/CanvasRenderList.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

namespace {
struct State {
    Matrix4x4 matrix;
    float alpha = 1.f;
    bool blocks = true;
    bool interactable = true;
    bool clipped = false;
    Rect clip;
    GraphicRaycaster* raycaster = nullptr;
};

struct Batch {
    Canvas* canvas;
    State state;  // inherited state at the canvas object, its own matrix not yet applied
    std::vector<CanvasDrawEntry> entries;
};

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

void Walk(GameObject* go, State state, Batch& batch, std::vector<Batch>& pending, bool isBatchRoot) {
    if (!go->activeSelf() || go->IsDestroyed() || go->IsDestroyPending()) return;
    if (!isBatchRoot)
        if (auto* c = go->GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting) {
            pending.push_back({c, state, {}});
            return;
        }
    state.matrix = state.matrix * go->transform()->localMatrix();
    if (auto* rc = go->GetComponent<GraphicRaycaster>()) state.raycaster = rc;
    for (auto* g : go->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        if (g->ignoreParentGroups) {
            state.alpha = g->alpha;
            state.blocks = g->blocksRaycasts;
            state.interactable = g->interactable;
        } else {
            state.alpha *= g->alpha;
            state.blocks = state.blocks && g->blocksRaycasts;
            state.interactable = state.interactable && g->interactable;
        }
    }
    if (auto* gr = go->GetComponent<Graphic>(); gr && gr->enabled() && !gr->IsDestroyPending()) {
        CanvasDrawEntry e;
        e.graphic = Ref<Graphic>(gr);
        e.canvas = Ref<Canvas>(batch.canvas);
        e.raycaster = Ref<GraphicRaycaster>(state.raycaster);
        e.localToScreen = state.matrix;
        e.alpha = state.alpha;
        e.blocksRaycasts = state.blocks;
        e.interactable = state.interactable;
        e.clipped = state.clipped && gr->maskable;
        e.clip = state.clip;
        batch.entries.push_back(e);
    }
    // A mask clips what is under it, not its own graphic.
    if (auto* mask = go->GetComponent<RectMask2D>(); mask && mask->enabled())
        if (auto* rt = dynamic_cast<RectTransform*>(go->transform())) {
            Rect r = rt->rect();
            Vector4 p = mask->padding;
            r = Rect::MinMaxRect(r.xMin() + p.x, r.yMin() + p.y, std::max(r.xMin() + p.x, r.xMax() - p.z),
                                 std::max(r.yMin() + p.y, r.yMax() - p.w));
            Rect screen = CanvasRenderList::ScreenBounds(state.matrix, r);
            state.clip = state.clipped ? Intersect(state.clip, screen) : screen;
            state.clipped = true;
        }
    for (Transform* child : go->transform()->children()) Walk(child->gameObject(), state, batch, pending, false);
}
}  // namespace

Rect CanvasRenderList::ScreenBounds(const Matrix4x4& m, const Rect& local) {
    Vector3 corners[4] = {{local.xMin(), local.yMin(), 0.f}, {local.xMin(), local.yMax(), 0.f},
                          {local.xMax(), local.yMax(), 0.f}, {local.xMax(), local.yMin(), 0.f}};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& c : corners) {
        Vector3 p = m.MultiplyPoint3x4(c);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

std::vector<CanvasDrawEntry> CanvasRenderList::Build() {
    std::vector<Batch> batches;
    // Root canvases in hierarchy order.
    for (Canvas* c : GameObject::FindObjectsOfType<Canvas>()) {
        if (!c->isRootCanvas()) continue;
        State s;
        Transform* parent = c->transform()->parent();
        s.matrix = c->worldToScreenMatrix() * (parent ? parent->localToWorldMatrix() : Matrix4x4::identity);
        batches.push_back({c, s, {}});
    }
    // Walking a canvas can discover lifted nested canvases; those are walked after it.
    for (size_t i = 0; i < batches.size(); ++i) {
        std::vector<Batch> found;
        Batch& b = batches[i];
        Walk(b.canvas->gameObject(), b.state, b, found, true);
        batches.insert(batches.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
    std::stable_sort(batches.begin(), batches.end(),
                     [](const Batch& a, const Batch& b) { return a.canvas->sortingOrder < b.canvas->sortingOrder; });
    std::vector<CanvasDrawEntry> out;
    for (auto& b : batches) out.insert(out.end(), b.entries.begin(), b.entries.end());
    return out;
}

}  // namespace Engine
