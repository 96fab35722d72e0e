#include "game/UI/CoreInventoryDragHandler.h"

#include "game/UI/UIManager.h"

namespace Quillfen::UI {

void CoreInventoryDragHandler::Initialize(UIManager* newOwner, int index) {
    owner = newOwner;
    inventoryIndex = index;
}

void CoreInventoryDragHandler::Begin(UIManager& screen, Engine::Vector2 position, Engine::Camera* camera) {
    screen.BeginCoreInventoryDrag(inventoryIndex, position, camera);
}

void CoreInventoryDragHandler::Move(UIManager& screen, Engine::Vector2 position, Engine::Camera* camera) {
    screen.UpdateCoreInventoryDrag(inventoryIndex, position, camera);
}

void CoreInventoryDragHandler::Drop(UIManager& screen, Engine::Vector2 position, Engine::Camera* camera) {
    screen.EndCoreInventoryDrag(inventoryIndex, position, camera);
}

void CoreInventoryDragHandler::Cancel(UIManager& screen) {
    screen.CancelCoreDrag();
    screen.RefreshFish();
}

}  // namespace Quillfen::UI
