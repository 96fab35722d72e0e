#include "game/UI/PetInventoryCardDragHandler.h"

#include "game/UI/UIManager.h"

namespace Quillfen::UI {

void PetInventoryCardDragHandler::Initialize(UIManager* newOwner, int index) {
    owner = newOwner;
    inventoryIndex = index;
}

void PetInventoryCardDragHandler::Begin(UIManager& screen, Engine::Vector2 position, Engine::Camera* camera) {
    screen.BeginPetInventoryDrag(inventoryIndex, position, camera);
}

void PetInventoryCardDragHandler::Move(UIManager& screen, Engine::Vector2 position, Engine::Camera* camera) {
    screen.UpdatePetInventoryDrag(inventoryIndex, position, camera);
}

void PetInventoryCardDragHandler::Drop(UIManager& screen, Engine::Vector2 position, Engine::Camera* camera) {
    screen.EndPetInventoryDrag(inventoryIndex, position, camera);
}

void PetInventoryCardDragHandler::Cancel(UIManager& screen) { screen.CancelPetInventoryDrag(inventoryIndex); }

}  // namespace Quillfen::UI
