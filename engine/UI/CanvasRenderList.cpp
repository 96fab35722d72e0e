#include "engine/UI/CanvasRenderList.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/SortingLayer.h"
#include "engine/UI/UIState.h"

namespace Engine {

namespace {
using Inherited = CanvasRenderList::Inherited;
using Batch = CanvasRenderList::Batch;

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

Batch MakeBatch(Canvas* c, const Inherited& state) {
    Batch b;
    b.canvas = c;
    b.state = state;
    b.layerValue = SortingLayer::GetLayerValueFromID(c->sortingLayerID);
    b.order = c->sortingOrder;
    return b;
}

// Handles change only where the graphic in a slot did: copying one costs a count on the target's
// life record, which for most slots is the same as the frame before.
template <typename T>
void Point(Ref<T>& ref, T* target) {
    if (ref.get() != target) ref = Ref<T>(target);
}

struct Walker {
    UIState& ui;
    std::vector<CanvasDrawEntry>& out;
    size_t& used;  // entries of this build so far; the rest of `out` is last build's, to reuse
    size_t& visited;  // objects met so far, the place in ui.walkNodes
    std::vector<Batch>& batches;
    Canvas* canvas;

    const UINode& NodeFor(const GameObject* go) {
        auto& seen = ui.walkNodes;
        const size_t i = visited++;
        if (i + 2 < seen.size()) __builtin_prefetch(seen[i + 2].second);
        if (i < seen.size() && seen[i].first == go) {
            const UINode* n = seen[i].second;
            if (n->instanceId == go->GetInstanceID() && n->componentsRevision == go->componentsRevision()) return *n;
        }
        const UINode& n = ui.NodeOf(go);
        if (i < seen.size()) seen[i] = {go, &n};
        else seen.emplace_back(go, &n);
        return n;
    }

    void Walk(GameObject* go, Inherited state, bool isBatchRoot) {
        // An object destroyed this frame is neither drawn nor hit, though it goes only at the frame's end.
        if (!go->activeSelf() || go->IsDestroyed() || go->IsDestroyPending()) return;
        const UINode& node = NodeFor(go);
        Canvas* ownCanvas = node.canvas;
        GraphicRaycaster* ownRaycaster = node.raycaster;
        Graphic* graphic = node.graphic;
        RectMask2D* mask = node.mask;
        const bool hasGroup = node.hasCanvasGroup;
        if (ownCanvas) {
            // A switched-off canvas hides its whole subtree, nested canvases included.
            if (!ownCanvas->enabled()) return;
            if (!isBatchRoot && ownCanvas->overrideSorting) {
                batches.push_back(MakeBatch(ownCanvas, state));
                return;
            }
            // Each canvas is hit through its own raycaster only; without one it takes no touches.
            state.raycaster = ownRaycaster;
        }
        state.matrix = state.matrix * go->transform()->localMatrix();
        if (hasGroup)
            for (const auto& c : go->components()) {
                auto* g = dynamic_cast<CanvasGroup*>(c.get());
                if (!g || g->IsDestroyed() || !g->enabled()) continue;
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
        if (graphic && graphic->enabled()) {
            CanvasDrawEntry& e = used < out.size() ? out[used] : out.emplace_back();
            ++used;
            Point(e.graphic, graphic);
            Point(e.canvas, canvas);
            Point(e.raycaster, state.raycaster);
            e.localToScreen = state.matrix;
            e.alpha = state.alpha;
            e.blocksRaycasts = state.blocks;
            e.interactable = state.interactable;
            e.clipped = state.clipped && graphic->maskable;
            e.clip = state.clip;
        }
        // A mask clips what is under it, not its own graphic.
        if (mask && mask->enabled())
            if (auto* rt = dynamic_cast<RectTransform*>(go->transform())) {
                Rect r = rt->rect();
                Vector4 p = mask->padding;
                r = Rect::MinMaxRect(r.xMin() + p.x, r.yMin() + p.y, std::max(r.xMin() + p.x, r.xMax() - p.z),
                                     std::max(r.yMin() + p.y, r.yMax() - p.w));
                Rect screen = CanvasRenderList::ScreenBounds(state.matrix, r);
                state.clip = state.clipped ? Intersect(state.clip, screen) : screen;
                state.clipped = true;
            }
        // The walk is bound by fetching objects from memory: ask for the next child's object
        // while this one's subtree is walked.
        const std::vector<Transform*>& children = go->transform()->children();
        for (Transform* child : children) __builtin_prefetch(child);
        const size_t n = children.size();
        for (size_t i = 0; i < n; ++i) {
            if (i + 2 < n) __builtin_prefetch(children[i + 2]->gameObject());
            if (i + 1 < n) __builtin_prefetch(children[i + 1]->gameObject()->life().get());
            Walk(children[i]->gameObject(), state, false);
        }
    }
};

bool HasCanvasAbove(const Canvas* c) {
    for (Transform* t = c->transform()->parent(); t; t = t->parent())
        if (UIState::Node(t->gameObject()).canvas) return true;
    return false;
}

int Depth(const Transform* t) {
    int d = 0;
    for (; t->parent(); t = t->parent()) ++d;
    return d;
}

int SiblingIndex(const Transform* t) {
    if (const Transform* p = t->parent()) {
        const auto& kids = p->children();
        return int(std::find(kids.begin(), kids.end(), t) - kids.begin());
    }
    const auto& roots = World::Get().roots();
    return int(std::find(roots.begin(), roots.end(), t->gameObject()) - roots.begin());
}
}  // namespace

bool CanvasRenderList::HierarchyBefore(const Transform* a, const Transform* b) {
    if (a == b) return false;
    int da = Depth(a), db = Depth(b);
    const Transform* x = a;
    const Transform* y = b;
    while (da > db) x = x->parent(), --da;
    while (db > da) y = y->parent(), --db;
    if (x == y) return a == x;  // one is the other's ancestor: the ancestor comes first
    while (x->parent() != y->parent()) x = x->parent(), y = y->parent();
    return SiblingIndex(x) < SiblingIndex(y);
}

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

const std::vector<CanvasDrawEntry>& CanvasRenderList::Build() {
    UIState& ui = UIState::Get();
    // Entries of objects that are gone pile up; start over now and then.
    if (ui.nodes.size() > 8192) {
        ui.nodes.clear();
        ui.walkNodes.clear();
    }
    auto& roots = ui.rootScratch;
    roots.clear();
    for (Canvas* c : ui.canvases)
        if (c->isActiveAndEnabled() && !c->IsDestroyed() && !HasCanvasAbove(c)) roots.push_back(c);
    std::sort(roots.begin(), roots.end(),
              [](const Canvas* a, const Canvas* b) { return HierarchyBefore(a->transform(), b->transform()); });

    auto& batches = ui.batches;
    auto& out = ui.drawList;
    batches.clear();
    size_t used = 0, visited = 0;
    for (Canvas* c : roots) {
        Inherited s;
        Transform* parent = c->transform()->parent();
        s.matrix = c->worldToScreenMatrix() * (parent ? parent->localToWorldMatrix() : Matrix4x4::identity);
        batches.push_back(MakeBatch(c, s));
    }
    // Walking a canvas can discover lifted nested canvases; those are walked after it.
    for (size_t i = 0; i < batches.size(); ++i) {
        Canvas* canvas = batches[i].canvas;
        Inherited state = batches[i].state;
        batches[i].begin = used;
        Walker walker{ui, out, used, visited, batches, canvas};
        walker.Walk(canvas->gameObject(), state, true);
        batches[i].end = used;
    }
    out.resize(used);
    auto before = [](const Batch& a, const Batch& b) {
        return a.layerValue != b.layerValue ? a.layerValue < b.layerValue : a.order < b.order;
    };
    if (std::is_sorted(batches.begin(), batches.end(), before)) return out;
    // Out of order: move the ranges into place through the spare end of the list.
    std::stable_sort(batches.begin(), batches.end(), before);
    const size_t n = out.size();
    out.reserve(2 * n);
    for (const Batch& b : batches)
        for (size_t k = b.begin; k < b.end; ++k) out.push_back(std::move(out[k]));
    out.erase(out.begin(), out.begin() + long(n));
    return out;
}

}  // namespace Engine
