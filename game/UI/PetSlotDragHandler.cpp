#include "game/UI/PetSlotDragHandler.h"

#include "game/UI/UIManager.h"

namespace Quillfen::UI {

void PetSlotDragHandler::Initialize(UIManager* newOwner, int index) {
    owner = newOwner;
    slotIndex = index;
}

void PetSlotDragHandler::OnBeginDrag(Engine::PointerEventData& e) {
    if (owner) owner->BeginPetSlotDrag(slotIndex, e.position, e.pressEventCamera());
}

void PetSlotDragHandler::OnDrag(Engine::PointerEventData& e) {
    if (owner) owner->UpdatePetSlotDrag(slotIndex, e.position, e.pressEventCamera());
}

void PetSlotDragHandler::OnEndDrag(Engine::PointerEventData& e) {
    if (!owner) return;
    if (e.dragCancelled)
        owner->CancelPetSlotDrag(slotIndex);
    else
        owner->EndPetSlotDrag(slotIndex, e.position, e.pressEventCamera());
}

}  // namespace Quillfen::UI
