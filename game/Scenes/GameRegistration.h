#pragma once
#include <string>

namespace Quillfen {

// Registers the game's scenes and load-time hooks with the engine. Call once per boot,
// before Engine::Application::Boot.
void RegisterGame();

// The scene the game boots into.
const std::string& FirstSceneName();

}  // namespace Quillfen
