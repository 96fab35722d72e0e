#pragma once
#include "game/UI/ScreenDragHandler.h"

namespace Quillfen::UI {

// Sits on an equipped gun slot and hands its drag events, with its index, to the screen.
class GunSlotDragHandler : public ScreenDragHandler {
public:
    int slotIndex = -1;

protected:
    int& Index() override { return slotIndex; }
    void Relay(UIManager& screen, const DragStep& step) override;
};

}  // namespace Quillfen::UI
