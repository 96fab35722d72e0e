#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/UI/CanvasRenderList.h"

namespace Engine {

class Canvas;
class Component;
class EventSystem;

// What the canvas machinery keeps for one world: who is enabled, the frame hooks it installed,
// the named sorting layers, and the storage the draw list is rebuilt into.
struct UIState {
    static UIState& Get();

    std::vector<Canvas*> canvases;
    std::vector<EventSystem*> eventSystems;
    std::vector<Component*> layoutControllers;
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
    std::vector<Component*> layoutRoots;
    std::vector<uint64_t> stampScratch;
};

}  // namespace Engine
