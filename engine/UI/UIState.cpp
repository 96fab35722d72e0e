/*
 * Caches which canvas components an object carries, so that walks over the hierarchy need no
 * repeated casts. Node goes through the current world's state to NodeOf. NodeOf returns the stored
 * entry while it still matches the object, and otherwise refills it in one pass over the component
 * list.
 */
#include "engine/UI/UIState.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/Image.h"
#include "engine/UI/LayoutElement.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/Text.h"

namespace Engine {

namespace {
// Fills an empty slot only, so the earliest matching component in the list wins and later ones are
// not even cast.
template <typename T>
void Take(T*& slot, Component* c) {
    if (!slot)
        if (auto* t = dynamic_cast<T*>(c)) slot = t;
}
}  // namespace

UIState& UIState::Get() { return World::Get().State<UIState>(); }

const UINode& UIState::Node(const GameObject* go) {
    return Get().NodeOf(go);
}

const UINode& UIState::NodeOf(const GameObject* go) {
    // The same object (an address can be reused) with the same component list: nothing to recast.
    auto it = nodes.find(go);
    if (it != nodes.end() && it->second.instanceId == go->GetInstanceID() &&
        it->second.componentsRevision == go->componentsRevision())
        return it->second;
    // A stale entry is overwritten in place, which keeps its address: pointers to map elements,
    // such as those in walkNodes, also survive a rehash.
    UINode& n = it != nodes.end() ? it->second : nodes[go];
    n = UINode{};
    n.instanceId = go->GetInstanceID();
    n.componentsRevision = go->componentsRevision();
    for (const auto& c : go->components()) {
        Component* comp = c.get();
        // A destroyed component can still be in the list and must not claim a slot ahead of a live
        // one.
        if (comp->IsDestroyed()) continue;
        Take(n.canvas, comp);
        Take(n.graphic, comp);
        Take(n.raycaster, comp);
        Take(n.mask, comp);
        Take(n.element, comp);
        Take(n.text, comp);
        Take(n.image, comp);
        Take(n.fitter, comp);
        if (auto* g = dynamic_cast<LayoutGroup*>(comp)) {
            if (n.group) n.hasSeveralGroups = true;
            else n.group = g;
        }
        if (dynamic_cast<CanvasGroup*>(comp)) n.hasCanvasGroup = true;
        if (dynamic_cast<BaseMeshEffect*>(comp)) n.hasMeshEffect = true;
    }
    return n;
}

}  // namespace Engine
