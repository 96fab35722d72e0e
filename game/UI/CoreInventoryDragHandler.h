#pragma once
#include "game/UI/ScreenDragHandler.h"

namespace Quillfen::UI {

// Sits on a core slot of the tank and hands its drag events, with its index, to the screen.
class CoreInventoryDragHandler : public ScreenDragHandler {
public:
    int inventoryIndex = -1;

protected:
    int& Index() override { return inventoryIndex; }
    void Relay(UIManager& screen, const DragStep& step) override;
};

}  // namespace Quillfen::UI
