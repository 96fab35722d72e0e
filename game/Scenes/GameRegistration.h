#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Quillfen {

// What the executable tells the game before it boots.
struct GameSettings {
    bool autoplay = false;                          // a scripted player buys and merges by itself
    std::optional<std::filesystem::path> cloudDir;  // the simulated games service's folder
    std::string connectivityUrl;                    // the watchdog's endpoint; empty: the built-in one
    bool drawArtAhead = false;                      // frames are shown: draw all art on workers behind the splash
    uint32_t serviceSeed = 0;                       // non-zero: the simulated services draw repeatably
};

// Registers the game's scenes and load-time hooks with the engine. Call once per boot,
// before Engine::Application::Boot.
void RegisterGame(const GameSettings& settings = {});

// The scene the game boots into.
const std::string& FirstSceneName();

}  // namespace Quillfen
