#include "game/UI/CustomLeaderboardPanelController.h"

#include "engine/Core/GameObject.h"

namespace Quillfen::UI {

void CustomLeaderboardPanelController::OpenPanel() { gameObject()->SetActive(true); }
void CustomLeaderboardPanelController::ClosePanel() { gameObject()->SetActive(false); }

}  // namespace Quillfen::UI
