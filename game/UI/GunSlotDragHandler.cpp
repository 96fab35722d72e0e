/*
 * Routes the slot's drag steps to the screen's gun slot calls, tagged with slotIndex, the same
 * field the base class reaches through Index(). A cancel passes neither position nor camera.
 */
#include "game/UI/GunSlotDragHandler.h"

#include "game/UI/UIManager.h"

namespace Quillfen::UI {

void GunSlotDragHandler::Relay(UIManager& screen, const DragStep& step) {
    switch (step.kind) {
        case DragStep::Kind::Begin: screen.BeginGunSlotDrag(slotIndex, step.position, step.camera); break;
        case DragStep::Kind::Move: screen.UpdateGunSlotDrag(slotIndex, step.position, step.camera); break;
        case DragStep::Kind::Drop: screen.EndGunSlotDrag(slotIndex, step.position, step.camera); break;
        case DragStep::Kind::Cancel:
            screen.CancelGunSlotDrag(slotIndex);
            break;
    }
}

}  // namespace Quillfen::UI
