#include "game/Scenes/GameRegistration.h"

#include "engine/Core/SceneManager.h"

namespace Quillfen {

const std::string& FirstSceneName() {
    static const std::string name = "GamePlay";
    return name;
}

void RegisterGame() {
    Engine::SceneManager::RegisterScene("GamePlay", [] {});
}

}  // namespace Quillfen
