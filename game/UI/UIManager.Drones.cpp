#include "game/UI/UIManager.h"

namespace Quillfen::UI {

void UIManager::BeginPetInventoryDrag(int, Engine::Vector2, Engine::Camera*) {}
void UIManager::UpdatePetInventoryDrag(int, Engine::Vector2, Engine::Camera*) {}
void UIManager::EndPetInventoryDrag(int, Engine::Vector2, Engine::Camera*) {}
void UIManager::CancelPetInventoryDrag(int) {}
void UIManager::CancelPetSlotDrag(int) {}
void UIManager::BeginPetSlotDrag(int, Engine::Vector2, Engine::Camera*) {}
void UIManager::UpdatePetSlotDrag(int, Engine::Vector2, Engine::Camera*) {}
void UIManager::EndPetSlotDrag(int, Engine::Vector2, Engine::Camera*) {}

}  // namespace Quillfen::UI
