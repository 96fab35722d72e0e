#include "game/UI/GunSlotDragHandler.h"

#include "game/UI/UIManager.h"

namespace Quillfen::UI {

void GunSlotDragHandler::Initialize(UIManager* newOwner, int index) {
    owner = newOwner;
    slotIndex = index;
}

void GunSlotDragHandler::OnBeginDrag(Engine::PointerEventData& e) {
    if (owner) owner->BeginGunSlotDrag(slotIndex, e.position, e.pressEventCamera());
}

void GunSlotDragHandler::OnDrag(Engine::PointerEventData& e) {
    if (owner) owner->UpdateGunSlotDrag(slotIndex, e.position, e.pressEventCamera());
}

void GunSlotDragHandler::OnEndDrag(Engine::PointerEventData& e) {
    if (!owner) return;
    if (e.dragCancelled)
        owner->CancelGunSlotDrag(slotIndex);
    else
        owner->EndGunSlotDrag(slotIndex, e.position, e.pressEventCamera());
}

}  // namespace Quillfen::UI
