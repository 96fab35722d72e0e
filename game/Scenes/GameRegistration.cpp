#include "game/Scenes/GameRegistration.h"

#include "engine/Core/SceneManager.h"
#include "game/AdsKit/AnalyticsBootstrap.h"
#include "game/Managers/GameManager.h"

namespace Quillfen {

const std::string& FirstSceneName() {
    static const std::string name = "GamePlay";
    return name;
}

void RegisterGame(const GameSettings& /*settings*/) {
    Engine::SceneManager::RegisterScene("GamePlay", [] {});
    RegisterAnalyticsHooks();
    Managers::RegisterGameManagerHooks();
}

std::string DescribeProgress() { return {}; }
std::string DescribeSummary() { return {}; }

}  // namespace Quillfen
