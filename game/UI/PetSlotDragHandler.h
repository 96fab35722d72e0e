#pragma once
#include "game/UI/ScreenDragHandler.h"

namespace Quillfen::UI {

// Sits on an equipped drone slot and hands its drag events, with its index, to the screen.
class PetSlotDragHandler : public ScreenDragHandler {
public:
    int slotIndex = -1;

protected:
    int& Index() override { return slotIndex; }
    void Relay(UIManager& screen, const DragStep& step) override;
};

}  // namespace Quillfen::UI
