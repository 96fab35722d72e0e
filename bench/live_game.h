#pragma once
// The real game as the headless executable runs it: its scenes from their documents, the boot
// scene, the composition root with every manager, screen and service it attaches, on a virtual
// clock, in a data folder on disk (so saves pay their real fsync).
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

#include "engine/Core/Application.h"
#include "engine/Core/Clock.h"
#include "engine/Core/Debug.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/Random.h"
#include "engine/Core/SceneManager.h"
#include "engine/Render/Renderer.h"
#include "engine/Scene/SceneDocuments.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GooglePlayGamesCloudSaveManager.h"
#include "game/Scenes/GameRegistration.h"

namespace LiveGame {

constexpr double kFrame = 1.0 / 60.0;

struct Session {
    std::filesystem::path data;
    std::shared_ptr<Engine::VirtualClock> clock = std::make_shared<Engine::VirtualClock>();
    Quillfen::Managers::GameManager* root = nullptr;

    // Boots into GamePlay and runs until the cloud save has taken the game over (its first save).
    explicit Session(const std::string& name) {
        Engine::Application::Shutdown();
        Engine::Debug::SetConsoleEnabled(false);
        // Beside the build, not in a memory file system: the disk's own sync cost is part of a save.
        data = std::filesystem::current_path() / ("quillfen-bench-" + name + "-" + std::to_string(::getpid()));
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
        std::filesystem::create_directories(data);
        Engine::Application::persistentDataPath = data;
        Engine::Application::isHeadless = true;
        Engine::PlayerPrefs::Open(data);
        clock->SetUtcTicks(638712864000000000);
        Engine::Clock::SetCurrent(clock);
        Engine::Random::InitState(7);
        Quillfen::GameSettings settings;
        settings.autoplay = false;
        settings.cloudDir = data / "cloud";
        Quillfen::RegisterGame(settings);
        Engine::Renderer::Open(Engine::RenderBackend::None, 1080, 1920);
        Engine::Application::Boot(Quillfen::FirstSceneName());
        for (int i = 0; i < 60 * 30 && !Bound(); ++i) Frame();
        root = Quillfen::Managers::GameManager::Instance();
    }
    ~Session() {
        Engine::Application::Shutdown();
        Engine::Renderer::Close();
        Engine::SceneDocuments::Clear();
        Engine::PlayerPrefs::Close();
        Engine::Clock::SetCurrent(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
    }
    static bool Bound() {
        auto* cloud = Quillfen::Managers::GooglePlayGamesCloudSaveManager::Instance();
        return Quillfen::Managers::GameManager::Instance() && cloud && cloud->Bound() &&
               Engine::SceneManager::activeSceneName() == "GamePlay";
    }
    void Frame() {
        clock->AdvanceSeconds(kFrame);
        Engine::Application::RunFrame(kFrame);
    }
};

}  // namespace LiveGame
