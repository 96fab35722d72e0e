#include "game/UI/CoreInventoryDragHandler.h"

#include "game/UI/UIManager.h"

namespace Quillfen::UI {

void CoreInventoryDragHandler::Initialize(UIManager* newOwner, int index) {
    owner = newOwner;
    inventoryIndex = index;
}

void CoreInventoryDragHandler::OnBeginDrag(Engine::PointerEventData& e) {
    if (owner) owner->BeginCoreInventoryDrag(inventoryIndex, e.position, e.pressEventCamera());
}

void CoreInventoryDragHandler::OnDrag(Engine::PointerEventData& e) {
    if (owner) owner->UpdateCoreInventoryDrag(inventoryIndex, e.position, e.pressEventCamera());
}

void CoreInventoryDragHandler::OnEndDrag(Engine::PointerEventData& e) {
    if (!owner) return;
    if (e.dragCancelled) {
        owner->CancelCoreDrag();
        owner->RefreshFish();
    } else {
        owner->EndCoreInventoryDrag(inventoryIndex, e.position, e.pressEventCamera());
    }
}

}  // namespace Quillfen::UI
