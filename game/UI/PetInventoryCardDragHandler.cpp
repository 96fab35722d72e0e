/*
 * Forwards each phase of a card drag to the matching UIManager call, adding inventoryIndex so the
 * screen knows which card is meant.
 */
#include "game/UI/PetInventoryCardDragHandler.h"

#include "game/UI/UIManager.h"

namespace Quillfen::UI {

void PetInventoryCardDragHandler::Relay(UIManager& screen, const DragStep& step) {
    switch (step.kind) {
        case DragStep::Kind::Begin: screen.BeginPetInventoryDrag(inventoryIndex, step.position, step.camera); break;
        case DragStep::Kind::Move: screen.UpdatePetInventoryDrag(inventoryIndex, step.position, step.camera); break;
        case DragStep::Kind::Drop: screen.EndPetInventoryDrag(inventoryIndex, step.position, step.camera); break;
        case DragStep::Kind::Cancel:
            // A cancel passes only the index, without the step's position or camera.
            screen.CancelPetInventoryDrag(inventoryIndex);
            break;
    }
}

}  // namespace Quillfen::UI
