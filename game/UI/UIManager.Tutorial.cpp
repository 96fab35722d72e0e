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
