#include "game/UI/GunInventoryCardDragHandler.h"

#include "game/UI/UIManager.h"

namespace Quillfen::UI {

void GunInventoryCardDragHandler::Initialize(UIManager* newOwner, int index) {
    owner = newOwner;
    inventoryIndex = index;
}

void GunInventoryCardDragHandler::Begin(UIManager& screen, Engine::Vector2 position, Engine::Camera* camera) {
    screen.BeginGunInventoryDrag(inventoryIndex, position, camera);
}

void GunInventoryCardDragHandler::Move(UIManager& screen, Engine::Vector2 position, Engine::Camera* camera) {
    screen.UpdateGunInventoryDrag(inventoryIndex, position, camera);
}

void GunInventoryCardDragHandler::Drop(UIManager& screen, Engine::Vector2 position, Engine::Camera* camera) {
    screen.EndGunInventoryDrag(inventoryIndex, position, camera);
}

void GunInventoryCardDragHandler::Cancel(UIManager& screen) { screen.CancelGunInventoryDrag(inventoryIndex); }

}  // namespace Quillfen::UI
