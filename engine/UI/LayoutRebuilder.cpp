/*
 * Compares what each layout controller would be laid out from now with what it was laid out from
 * last time, and rebuilds only where the two differ. Every registered controller has a stamp at
 * the same index, a flat list of 64-bit words. RebuildAll builds a fresh key per active
 * controller, collects the layout roots of those whose key differs from the stamp, lays the roots
 * out and then renews the stamps. A rebuild finishes axis 0 before axis 1, and on each axis
 * calculates inputs before it places rectangles. The lists and the scratch key live in UIState, so
 * their storage is reused between calls.
 */
#include "engine/UI/LayoutRebuilder.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/UI/Image.h"
#include "engine/UI/LayoutElement.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UIState.h"

namespace Engine {

namespace {
bool Live(GameObject* go) { return go->activeSelf() && !go->IsDestroyed() && !go->IsDestroyPending(); }

// Children come before their parent, so nested groups have their input for this axis ready when
// the group around them calculates its own.
void Calculate(Transform* t, int axis) {
    if (!Live(t->gameObject())) return;
    for (Transform* child : t->children()) Calculate(child, axis);
    for (const auto& c : t->gameObject()->components())
        if (auto* g = dynamic_cast<LayoutGroup*>(c.get()); g && !g->IsDestroyed() && g->enabled())
            g->CalculateLayoutInput(axis);
}

// The opposite order to Calculate: the fitter sizes the object, its groups then arrange the
// children inside that size, and only then do the children place theirs.
void Place(Transform* t, int axis) {
    if (!Live(t->gameObject())) return;
    if (auto* f = t->gameObject()->GetComponent<ContentSizeFitter>(); f && f->enabled()) f->SetLayout(axis);
    for (const auto& c : t->gameObject()->components())
        if (auto* g = dynamic_cast<LayoutGroup*>(c.get()); g && !g->IsDestroyed() && g->enabled()) g->SetLayout(axis);
    for (Transform* child : t->children()) Place(child, axis);
}

// Copies the bits, so keys compare exactly: 0 and -0 count as a change, while a NaN with the same
// bits equals itself and does not cause a rebuild on every call.
void Push(std::vector<uint64_t>& key, float v) {
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    key.push_back(b);
}
void Push(std::vector<uint64_t>& key, Vector2 v) { Push(key, v.x), Push(key, v.y); }

// What a layout reads from one object: whether it takes part, its rectangle's settings and the
// sizes its text, image, layout element and controllers give it.
void AppendObjectKey(Transform* t, std::vector<uint64_t>& key) {
    GameObject* go = t->gameObject();
    // The address makes adding, removing, replacing or reordering children change the key, even
    // when their sizes are equal.
    key.push_back(uint64_t(uintptr_t(t)));
    key.push_back(uint64_t(go->activeSelf()) | uint64_t(go->IsDestroyPending()) << 1 | uint64_t(go->IsDestroyed()) << 2);
    // An object that takes no part adds just its address and flags, so edits to its sizes while it
    // is inactive trigger nothing.
    if (!go->activeSelf() || go->IsDestroyed()) return;
    if (auto* rt = dynamic_cast<RectTransform*>(t)) {
        // The anchored position is left out on purpose of the comparison: merely moving an object
        // asks for no new layout.
        Push(key, rt->sizeDelta()), Push(key, rt->pivot());
        Push(key, rt->anchorMin()), Push(key, rt->anchorMax());
    }
    UINode n = UIState::Node(go);
    if (LayoutElement* e = n.element) {
        key.push_back(uint64_t(e->enabled()) | uint64_t(e->ignoreLayout) << 1);
        Push(key, e->minWidth), Push(key, e->minHeight), Push(key, e->preferredWidth);
        Push(key, e->preferredHeight), Push(key, e->flexibleWidth), Push(key, e->flexibleHeight);
    }
    if (Text* text = n.text) {
        key.push_back(text->enabled());
        text->AppendLayoutKey(key);
    }
    if (Image* img = n.image) {
        key.push_back(uint64_t(img->enabled()) | uint64_t(img->type) << 1);
        key.push_back(uint64_t(uintptr_t(img->sprite.get())));
    }
    if (n.group) key.push_back(uint64_t(n.group->enabled()) | uint64_t(n.hasSeveralGroups) << 1);
    if (n.fitter) key.push_back(n.fitter->enabled());
    // The enabled bit above speaks for one group only, so with several each group adds its own.
    if (n.hasSeveralGroups)
        for (const auto& c : go->components())
            if (auto* g = dynamic_cast<LayoutGroup*>(c.get())) key.push_back(g->enabled());
}

// Fills the caller's buffer. A group depends on its own size, its settings and its direct
// children; deeper groups are covered by keys of their own. A fitter depends on its object and on
// the parent's size.
void ControllerKey(Component* c, std::vector<uint64_t>& key) {
    key.clear();
    Transform* t = c->transform();
    auto* rt = dynamic_cast<RectTransform*>(t);
    if (rt) Push(key, rt->rect().size());
    AppendObjectKey(t, key);
    if (auto* g = dynamic_cast<LayoutGroup*>(c)) {
        g->AppendLayoutKey(key);
        for (Transform* child : t->children()) AppendObjectKey(child, key);
    } else if (auto* f = dynamic_cast<ContentSizeFitter*>(c)) {
        // One byte per direction: values 2 and 1 give 2 | 1 << 8 = 258.
        key.push_back(uint64_t(f->horizontalFit) | uint64_t(f->verticalFit) << 8);
        if (rt) Push(key, rt->parentRect().size());
    }
}

// The recorded node answers the common cases; the components are searched only when the recorded
// group is disabled or there are several.
bool HasEnabledGroup(Transform* t) {
    const UINode& n = UIState::Node(t->gameObject());
    if (!n.group) return false;
    if (n.group->enabled() && !n.hasSeveralGroups) return true;
    for (const auto& c : t->gameObject()->components())
        if (auto* g = dynamic_cast<LayoutGroup*>(c.get()); g && !g->IsDestroyed() && g->enabled()) return true;
    return false;
}

// The topmost object of the unbroken chain of layout groups above a controller: laying it out
// covers everything the controller's change can move.
Transform* LayoutRoot(Transform* t) {
    Transform* root = t;
    // The first parent without an enabled group ends the chain. With A and C being groups and a
    // plain B between them, the root for C is C itself.
    for (Transform* p = t->parent(); p && HasEnabledGroup(p); p = p->parent()) root = p;
    return root;
}
}  // namespace

void LayoutRebuilder::Register(Component* c) {
    UIState& ui = UIState::Get();
    ui.layoutControllers.push_back(c);
    // An empty stamp never equals a key, which holds at least an address and flags, so a new
    // controller is laid out by the next RebuildAll that finds it active.
    ui.layoutStamps.emplace_back();
}

void LayoutRebuilder::Unregister(Component* c) {
    UIState& ui = UIState::Get();
    // Runs backwards so that erasing does not skip an entry, and erases from both lists to keep
    // their indices paired.
    for (size_t i = ui.layoutControllers.size(); i-- > 0;)
        if (ui.layoutControllers[i] == c) {
            ui.layoutControllers.erase(ui.layoutControllers.begin() + long(i));
            ui.layoutStamps.erase(ui.layoutStamps.begin() + long(i));
        }
}

long long LayoutRebuilder::rebuildCount() { return UIState::Get().layoutRebuilds; }

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root || root->IsDestroyed()) return;
    ++UIState::Get().layoutRebuilds;
    for (int axis = 0; axis < 2; ++axis) {
        Calculate(root, axis);
        Place(root, axis);
    }
}

void LayoutRebuilder::RebuildAll() {
    UIState& ui = UIState::Get();
    auto& controllers = ui.layoutControllers;
    auto& stamps = ui.layoutStamps;
    auto& key = ui.layoutKey;
    auto& roots = ui.layoutRoots;
    roots.clear();
    for (size_t i = 0; i < controllers.size(); ++i) {
        Component* c = controllers[i];
        // A skipped controller keeps its old stamp and is compared with it once it is active
        // again.
        if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
        ControllerKey(c, key);
        if (key == stamps[i]) continue;
        Transform* root = LayoutRoot(c->transform());
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    // No root means that every active controller still matches its stamp, so there is nothing to
    // store either.
    if (roots.empty()) return;
    for (Transform* root : roots) {
        // A root under another one is laid out with it.
        bool covered = std::any_of(roots.begin(), roots.end(),
                                   [root](Transform* other) { return other != root && root->IsChildOf(other); });
        if (!covered)
            if (auto* rt = dynamic_cast<RectTransform*>(root)) ForceRebuildLayoutImmediate(rt);
    }
    // Remember what every controller was laid out from, the rebuild's own results included.
    for (size_t i = 0; i < controllers.size(); ++i) {
        Component* c = controllers[i];
        if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
        // Keys taken before the rebuild would hold the old sizes, and the next call would see a
        // difference and rebuild again.
        ControllerKey(c, key);
        stamps[i].assign(key.begin(), key.end());
    }
}

}  // namespace Engine
