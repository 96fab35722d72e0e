#pragma once
#include "engine/Core/Component.h"

namespace Quillfen::UI {

// The leaderboard panel: lists the top entries of the highest-stage leaderboard page by page.
class CustomLeaderboardPanelController : public Engine::Component {
public:
    void OpenPanel();
    void ClosePanel();
};

}  // namespace Quillfen::UI
