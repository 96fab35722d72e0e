/*
 * Turns each drag step into the matching inventory call on the screen, adding the card's index.
 * Begin, move and drop pass position and camera on unchanged; a cancel carries the index alone.
 */
#include "game/UI/GunInventoryCardDragHandler.h"

#include "game/UI/UIManager.h"

namespace Quillfen::UI {

void GunInventoryCardDragHandler::Relay(UIManager& screen, const DragStep& step) {
    switch (step.kind) {
        case DragStep::Kind::Begin: screen.BeginGunInventoryDrag(inventoryIndex, step.position, step.camera); break;
        case DragStep::Kind::Move: screen.UpdateGunInventoryDrag(inventoryIndex, step.position, step.camera); break;
        case DragStep::Kind::Drop: screen.EndGunInventoryDrag(inventoryIndex, step.position, step.camera); break;
        case DragStep::Kind::Cancel:
            screen.CancelGunInventoryDrag(inventoryIndex);
            break;
    }
}

}  // namespace Quillfen::UI
