#include "game/UI/GunInventoryCardDragHandler.h"

#include "game/UI/UIManager.h"

namespace Quillfen::UI {

void GunInventoryCardDragHandler::Initialize(UIManager* newOwner, int index) {
    owner = newOwner;
    inventoryIndex = index;
}

void GunInventoryCardDragHandler::OnBeginDrag(Engine::PointerEventData& e) {
    if (owner) owner->BeginGunInventoryDrag(inventoryIndex, e.position, e.pressEventCamera());
}

void GunInventoryCardDragHandler::OnDrag(Engine::PointerEventData& e) {
    if (owner) owner->UpdateGunInventoryDrag(inventoryIndex, e.position, e.pressEventCamera());
}

void GunInventoryCardDragHandler::OnEndDrag(Engine::PointerEventData& e) {
    if (!owner) return;
    if (e.dragCancelled)
        owner->CancelGunInventoryDrag(inventoryIndex);
    else
        owner->EndGunInventoryDrag(inventoryIndex, e.position, e.pressEventCamera());
}

}  // namespace Quillfen::UI
