/*
 * Passes begin, move and drop steps to the screen with this slot's index, position and camera; a
 * cancel ends the drag without them.
 */
#include "game/UI/CoreInventoryDragHandler.h"

#include "game/UI/UIManager.h"

namespace Quillfen::UI {

void CoreInventoryDragHandler::Relay(UIManager& screen, const DragStep& step) {
    switch (step.kind) {
        case DragStep::Kind::Begin: screen.BeginCoreInventoryDrag(inventoryIndex, step.position, step.camera); break;
        case DragStep::Kind::Move: screen.UpdateCoreInventoryDrag(inventoryIndex, step.position, step.camera); break;
        case DragStep::Kind::Drop: screen.EndCoreInventoryDrag(inventoryIndex, step.position, step.camera); break;
        case DragStep::Kind::Cancel:
            // The fish view is refreshed last, from the state the cancel leaves.
            screen.CancelCoreDrag();
            screen.RefreshFish();
            break;
    }
}

}  // namespace Quillfen::UI
