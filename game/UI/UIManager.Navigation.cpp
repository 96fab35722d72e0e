#include "game/UI/UIManager.h"

namespace Quillfen::UI {

// The overlay state the shell starts from; the tabs' locks and panels arrive with their family.
void UIManager::CloseOverlay() {
    hasOpenOverlay_ = false;
    openOverlayTab_ = GameplayTab::Battle;
    for (const auto& [tab, panel] : panels_)
        if (tab != GameplayTab::Battle && panel) panel->SetActive(false);
    if (const auto& battle = panels_[GameplayTab::Battle]) battle->SetActive(true);
}

void UIManager::ToggleOverlay(GameplayTab) {}

bool UIManager::ShouldPauseMainBattleForPanels() { return false; }

void UIManager::OpenGooglePlayHighestStageLeaderboard() {}

}  // namespace Quillfen::UI
