#include "engine/UI/UIState.h"

#include <typeinfo>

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
// Which components, and of which types: the casts below depend on nothing else, so an equal
// signature means the found pointers are still right.
uint64_t Signature(const GameObject* go) {
    uint64_t h = 1469598103934665603ull ^ go->components().size();
    for (const auto& c : go->components()) {
        const Component* comp = c.get();
        h = (h ^ uint64_t(uintptr_t(comp))) * 1099511628211ull;
        h = (h ^ uint64_t(uintptr_t(typeid(*comp).name()))) * 1099511628211ull;
        h = (h ^ uint64_t(comp->IsDestroyed())) * 1099511628211ull;
    }
    return h | 1;
}

template <typename T>
void Take(T*& slot, Component* c) {
    if (!slot)
        if (auto* t = dynamic_cast<T*>(c)) slot = t;
}
}  // namespace

UIState& UIState::Get() { return World::Get().State<UIState>(); }

const UINode& UIState::Node(const GameObject* go) {
    auto& nodes = Get().nodes;
    uint64_t sig = Signature(go);
    auto it = nodes.find(go);
    if (it != nodes.end() && it->second.signature == sig) return it->second;
    UINode& n = it != nodes.end() ? it->second : nodes[go];
    n = UINode{};
    n.signature = sig;
    for (const auto& c : go->components()) {
        Component* comp = c.get();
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
