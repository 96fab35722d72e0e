#include "game/Managers/GameManager.h"
#include "game/UI/UIManager.h"
#include "game/Utils/SaveSystem.h"

namespace Quillfen::UI {

// The tutorial's own screens arrive with their family; the step itself lives in the save.
int UIManager::GetTutorialStep() const {
    Utils::SaveSystem* save = gameManager_ ? gameManager_->SaveSystem() : nullptr;
    return save ? save->TutorialStep() : TutorialComplete;
}

void UIManager::SetTutorialStep(int step) {
    if (Utils::SaveSystem* save = gameManager_ ? gameManager_->SaveSystem() : nullptr) save->SetTutorialStep(step, true);
}

void UIManager::ApplyFirstRunTutorialState() {}

}  // namespace Quillfen::UI

namespace Quillfen::UI {

bool UIManager::IsTutorialGunRevealPlaying() const { return false; }

bool UIManager::IsTutorialGunInventoryCardPending(int index) const {
    return IsTutorialGunRevealPlaying() && index == tutorialGunRevealInventoryIndex;
}

void UIManager::ShowTutorialGunReveal(const std::shared_ptr<const Data::GunState>&) {}

void UIManager::ApplyTutorialGunInventoryCardState(Engine::Button* card, int index) {
    if (!card) return;
    const bool pending = IsTutorialGunInventoryCardPending(index);
    SetGunInventorySlotBackgroundVisible(dynamic_cast<Engine::RectTransform*>(card->transform()->parent()), pending);
    card->SetInteractable(!pending);
    if (card->gameObject()->activeSelf() == pending) card->gameObject()->SetActive(!pending);
}

}  // namespace Quillfen::UI
