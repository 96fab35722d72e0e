#include "engine/UI/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIState.h"

namespace Engine {

namespace {
std::vector<Component*>& Controllers() { return UIState::Get().layoutControllers; }

bool Live(GameObject* go) { return go->activeSelf() && !go->IsDestroyed() && !go->IsDestroyPending(); }

void Calculate(Transform* t, int axis) {
    if (!Live(t->gameObject())) return;
    for (Transform* child : t->children()) Calculate(child, axis);
    for (auto* g : t->gameObject()->GetComponents<LayoutGroup>())
        if (g->enabled()) g->CalculateLayoutInput(axis);
}

void Place(Transform* t, int axis) {
    if (!Live(t->gameObject())) return;
    if (auto* f = t->gameObject()->GetComponent<ContentSizeFitter>(); f && f->enabled()) f->SetLayout(axis);
    for (auto* g : t->gameObject()->GetComponents<LayoutGroup>())
        if (g->enabled()) g->SetLayout(axis);
    for (Transform* child : t->children()) Place(child, axis);
}
}  // namespace

void LayoutRebuilder::Register(Component* c) { Controllers().push_back(c); }
void LayoutRebuilder::Unregister(Component* c) { std::erase(Controllers(), c); }

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root || root->IsDestroyed()) return;
    for (int axis = 0; axis < 2; ++axis) {
        Calculate(root, axis);
        Place(root, axis);
    }
}

void LayoutRebuilder::RebuildAll() {
    // Only the topmost controllers: their rebuild covers the ones below them.
    std::vector<RectTransform*> roots;
    auto controllers = Controllers();
    for (Component* c : controllers) {
        if (!c->isActiveAndEnabled()) continue;
        auto* rt = dynamic_cast<RectTransform*>(c->transform());
        if (!rt) continue;
        bool nested = false;
        for (Component* other : controllers)
            if (other != c && other->transform() != rt && other->isActiveAndEnabled() && rt->IsChildOf(other->transform()))
                nested = true;
        if (!nested && std::find(roots.begin(), roots.end(), rt) == roots.end()) roots.push_back(rt);
    }
    for (RectTransform* rt : roots) ForceRebuildLayoutImmediate(rt);
}

}  // namespace Engine
