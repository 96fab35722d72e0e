#include "game/UI/GunSlotDragHandler.h"

#include "game/UI/UIManager.h"

namespace Quillfen::UI {

void GunSlotDragHandler::Initialize(UIManager* newOwner, int index) {
    owner = newOwner;
    slotIndex = index;
}

void GunSlotDragHandler::Begin(UIManager& screen, Engine::Vector2 position, Engine::Camera* camera) {
    screen.BeginGunSlotDrag(slotIndex, position, camera);
}

void GunSlotDragHandler::Move(UIManager& screen, Engine::Vector2 position, Engine::Camera* camera) {
    screen.UpdateGunSlotDrag(slotIndex, position, camera);
}

void GunSlotDragHandler::Drop(UIManager& screen, Engine::Vector2 position, Engine::Camera* camera) {
    screen.EndGunSlotDrag(slotIndex, position, camera);
}

void GunSlotDragHandler::Cancel(UIManager& screen) { screen.CancelGunSlotDrag(slotIndex); }

}  // namespace Quillfen::UI
