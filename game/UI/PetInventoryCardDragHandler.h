#pragma once
#include "game/UI/ScreenDragHandler.h"

namespace Quillfen::UI {

// Sits on the card of an inventory drone and hands its drag events, with its index, to the screen.
class PetInventoryCardDragHandler : public ScreenDragHandler {
public:
    int inventoryIndex = -1;

protected:
    int& Index() override { return inventoryIndex; }
    void Relay(UIManager& screen, const DragStep& step) override;
};

}  // namespace Quillfen::UI
