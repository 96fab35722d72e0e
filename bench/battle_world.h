#pragma once
// The pieces the battle benchmarks build their worlds from: a data folder of the process's own,
// the game's composition root without saving, and bare UI rects.
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/SceneManager.h"
#include "engine/UI/RectTransform.h"
#include "game/Managers/GameManager.h"

namespace BattleBench {

// A rect under `parent`: stretched over it, or of `size` at its centre.
inline Engine::RectTransform* NewRect(const char* name, Engine::Transform* parent, Engine::Vector2 size, bool stretch) {
    auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent);
    auto* rect = static_cast<Engine::RectTransform*>(go->transform());
    if (stretch) {
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
    } else {
        rect->SetSizeDelta(size);
    }
    return rect;
}

// Starts from an empty, quiet world whose preferences live in a new folder named after the
// benchmark and this process; returns the folder for CloseDataFolder.
inline std::filesystem::path OpenDataFolder(const std::string& prefix) {
    Engine::Application::Shutdown();
    Engine::Debug::SetConsoleEnabled(false);
    auto data = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    Engine::Application::persistentDataPath = data;
    Engine::PlayerPrefs::Open(data);
    return data;
}

// After the world has shut down: closes the preferences and removes the folder.
inline void CloseDataFolder(const std::filesystem::path& data) {
    Engine::PlayerPrefs::Close();
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
}

// The "GamePlay" scene with the game's composition root in it, neither loading nor saving.
inline Quillfen::Managers::GameManager* StartGamePlay() {
    Engine::SceneManager::RegisterScene("GamePlay", [] {});
    Engine::SceneManager::LoadScene("GamePlay");
    Quillfen::Managers::GameManager::SerializedFields fields;
    fields.skipSaveLoadOnStartup = true;
    fields.disableAutoSave = true;
    return Engine::GameObject::Create("GameManager")->AddComponent<Quillfen::Managers::GameManager>(fields);
}

}  // namespace BattleBench
