#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/UI/CanvasRenderList.h"

namespace Engine {

class Canvas;
class Component;
class ContentSizeFitter;
class EventSystem;
class GameObject;
class Graphic;
class GraphicRaycaster;
class Image;
class LayoutElement;
class LayoutGroup;
class RectMask2D;
class Text;
class Transform;

// The canvas components of one object, found once instead of cast for on every walk. Valid while
// the object keeps the same components; the first enabled-or-not of each kind.
struct UINode {
    int64_t instanceId = 0;
    uint32_t componentsRevision = 0;
    Canvas* canvas = nullptr;
    Graphic* graphic = nullptr;
    GraphicRaycaster* raycaster = nullptr;
    RectMask2D* mask = nullptr;
    LayoutElement* element = nullptr;
    Text* text = nullptr;
    Image* image = nullptr;
    LayoutGroup* group = nullptr;  // the first; hasSeveralGroups when there are more
    ContentSizeFitter* fitter = nullptr;
    bool hasCanvasGroup = false;
    bool hasMeshEffect = false;
    bool hasSeveralGroups = false;
};

// What the canvas machinery keeps for one world: who is enabled, the frame hooks it installed,
// the named sorting layers, and the storage the draw list is rebuilt into.
struct UIState {
    static UIState& Get();
    // The object's canvas components, looked up again only when its component list changed.
    static const UINode& Node(const GameObject* go);
    const UINode& NodeOf(const GameObject* go);

    std::vector<Canvas*> canvases;
    std::vector<EventSystem*> eventSystems;
    std::vector<Component*> layoutControllers;
    std::vector<std::vector<uint64_t>> layoutStamps;  // what each controller was last laid out from
    long long layoutRebuilds = 0;
    int inputHook = 0, eventHook = 0, renderHook = 0;

    struct Layer {
        int id;
        std::string name;
    };
    std::vector<Layer> sortingLayers{{0, "Default"}};
    int nextLayerId = 1;

    // Reused every frame, so a steady frame allocates nothing.
    std::vector<CanvasDrawEntry> drawList;
    std::vector<CanvasRenderList::Batch> batches;
    std::vector<Canvas*> rootScratch;
    std::vector<Transform*> layoutRoots;
    std::vector<uint64_t> layoutKey;
    std::vector<uint64_t> stampScratch;
    std::unordered_map<const GameObject*, UINode> nodes;
    // The nodes of the last draw-list walk in the order it met them: the next walk meets mostly
    // the same objects in the same order, and reads their nodes without hashing. Cleared with `nodes`.
    std::vector<std::pair<const GameObject*, const UINode*>> walkNodes;
};

}  // namespace Engine
