#include "game/UI/PetSlotDragHandler.h"

#include "game/UI/UIManager.h"

namespace Quillfen::UI {

void PetSlotDragHandler::Initialize(UIManager* newOwner, int index) {
    owner = newOwner;
    slotIndex = index;
}

void PetSlotDragHandler::Begin(UIManager& screen, Engine::Vector2 position, Engine::Camera* camera) {
    screen.BeginPetSlotDrag(slotIndex, position, camera);
}

void PetSlotDragHandler::Move(UIManager& screen, Engine::Vector2 position, Engine::Camera* camera) {
    screen.UpdatePetSlotDrag(slotIndex, position, camera);
}

void PetSlotDragHandler::Drop(UIManager& screen, Engine::Vector2 position, Engine::Camera* camera) {
    screen.EndPetSlotDrag(slotIndex, position, camera);
}

void PetSlotDragHandler::Cancel(UIManager& screen) { screen.CancelPetSlotDrag(slotIndex); }

}  // namespace Quillfen::UI
