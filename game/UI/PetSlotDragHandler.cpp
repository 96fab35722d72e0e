/*
 * Forwards each phase of an equipped slot's drag to the matching UIManager call, reading slotIndex
 * afresh at every step.
 */
#include "game/UI/PetSlotDragHandler.h"

#include "game/UI/UIManager.h"

namespace Quillfen::UI {

void PetSlotDragHandler::Relay(UIManager& screen, const DragStep& step) {
    switch (step.kind) {
        case DragStep::Kind::Begin: screen.BeginPetSlotDrag(slotIndex, step.position, step.camera); break;
        // Changing slotIndex during a drag would send the remaining steps to another slot.
        case DragStep::Kind::Move: screen.UpdatePetSlotDrag(slotIndex, step.position, step.camera); break;
        case DragStep::Kind::Drop: screen.EndPetSlotDrag(slotIndex, step.position, step.camera); break;
        case DragStep::Kind::Cancel:
            screen.CancelPetSlotDrag(slotIndex);
            break;
    }
}

}  // namespace Quillfen::UI
