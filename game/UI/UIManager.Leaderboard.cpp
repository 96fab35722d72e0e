/*
 * Recognises the leaderboard panel by its controller component and opens it through that
 * controller after resolving the reference; a missing panel ends the call quietly, a missing
 * controller logs an error.
 */
#include "engine/Core/Debug.h"
#include "game/UI/CustomLeaderboardPanelController.h"
#include "game/UI/UIManager.h"

namespace Quillfen::UI {

bool UIManager::IsLeaderboardPanel(Engine::GameObject* panel) {
    return panel && panel->GetComponent<CustomLeaderboardPanelController>() != nullptr;
}

void UIManager::OpenGooglePlayHighestStageLeaderboard() {
    ResolveLeaderboardPanel();
    if (!leaderboardPanel) return;
    if (auto* controller = leaderboardPanel->GetComponent<CustomLeaderboardPanelController>())
        controller->OpenPanel();
    else
        Engine::Debug::LogError("Custom leaderboard panel controller is missing.");
}

}  // namespace Quillfen::UI
