#include "game/UI/PetInventoryCardDragHandler.h"

#include "game/UI/UIManager.h"

namespace Quillfen::UI {

void PetInventoryCardDragHandler::Initialize(UIManager* newOwner, int index) {
    owner = newOwner;
    inventoryIndex = index;
}

void PetInventoryCardDragHandler::OnBeginDrag(Engine::PointerEventData& e) {
    if (owner) owner->BeginPetInventoryDrag(inventoryIndex, e.position, e.pressEventCamera());
}

void PetInventoryCardDragHandler::OnDrag(Engine::PointerEventData& e) {
    if (owner) owner->UpdatePetInventoryDrag(inventoryIndex, e.position, e.pressEventCamera());
}

void PetInventoryCardDragHandler::OnEndDrag(Engine::PointerEventData& e) {
    if (!owner) return;
    if (e.dragCancelled)
        owner->CancelPetInventoryDrag(inventoryIndex);
    else
        owner->EndPetInventoryDrag(inventoryIndex, e.position, e.pressEventCamera());
}

}  // namespace Quillfen::UI
