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
#include "game/Combat/AutoBattleManager.h"
#include "game/Data/GameConfig.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/FishManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/RebirthManager.h"
#include "game/Managers/StageManager.h"
#include "game/Managers/StatManager.h"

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

// The managers a battle needs, wired by hand on one object "Managers" (no composition root, no
// save), in the "GamePlay" scene.
struct BattleManagers {
    Quillfen::Managers::CurrencyManager* wallet = nullptr;
    Quillfen::Managers::StatManager* stats = nullptr;
    Quillfen::Managers::GunManager* guns = nullptr;
    Quillfen::Managers::FishManager* fish = nullptr;
    Quillfen::Managers::StageManager* stages = nullptr;
    Quillfen::Combat::AutoBattleManager* battle = nullptr;
};

// `gunCount` guns of `tier` firing single shots at stage `stage`-`level`; the stat levels and the
// core tank, when given, are loaded as each manager comes up. The battle does not start by itself.
inline BattleManagers StartBattleManagers(int stage, int level, Quillfen::Data::GunTier tier, int gunCount,
                                          const Quillfen::Data::StatUpgradeState* levels = nullptr,
                                          const Quillfen::Data::FishManagerState* tank = nullptr) {
    using namespace Quillfen;
    Engine::SceneManager::RegisterScene("GamePlay", [] {});
    Engine::SceneManager::LoadScene("GamePlay");
    auto config = Data::GameConfig::CreateRuntimeDefaults();
    auto* go = Engine::GameObject::Create("Managers");
    BattleManagers m;
    m.wallet = go->AddComponent<Managers::CurrencyManager>();
    m.wallet->InitializeIfNeeded();
    m.stats = go->AddComponent<Managers::StatManager>();
    m.stats->Initialize(config, m.wallet);
    if (levels) m.stats->LoadState(levels);
    auto* rebirth = go->AddComponent<Managers::RebirthManager>();
    rebirth->Initialize(config, m.wallet, m.stats);
    m.guns = go->AddComponent<Managers::GunManager>();
    m.guns->Initialize(config, m.wallet, m.stats);
    for (int i = 0; i < gunCount; ++i) m.guns->EquipGun(i, tier, Data::GunFiringType::Single);
    m.fish = go->AddComponent<Managers::FishManager>();
    m.fish->Initialize(config, m.wallet, m.stats);
    if (tank) m.fish->LoadState(tank);
    m.stages = go->AddComponent<Managers::StageManager>();
    m.stages->Initialize(config, rebirth);
    m.stages->SetProgress(stage, level);
    m.battle = go->AddComponent<Combat::AutoBattleManager>();
    m.battle->SetAutoRun(false);
    m.battle->Initialize(config, m.stages, m.wallet, m.stats, m.guns, m.fish);
    return m;
}

}  // namespace BattleBench
