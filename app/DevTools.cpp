/*
 * Brings up the developer console and the checkpoints once the game root exists, and draws the
 * console's gui over the game through two renderer callbacks. Attaching records what is wanted,
 * sets up the gui if a console is among it, and then tries to attach, with a frame hook retrying
 * until the work is done. With QUILLFEN_DEV_TOOLS off the three functions are empty, so callers
 * need no condition of their own.
 */
#include "app/DevTools.h"

#if QUILLFEN_DEV_TOOLS

#include <SDL.h>

#include <iterator>
#include <memory>

#include "engine/Core/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/Gui/DearImGui.h"
#include "engine/Render/Renderer.h"
#include "game/DevTools/AdsTestUI.h"
#include "game/DevTools/CombatCheckpoints.h"
#include "game/DevTools/KitScreens.h"
#include "game/DevTools/DebugStatsConsole.h"
#include "game/DevTools/EconomyCheckpoints.h"
#include "game/Managers/GameManager.h"

namespace App {
namespace {

std::unique_ptr<Engine::DearImGui> gui;
Engine::Ref<DebugStatsConsole> console;
bool wantCheckpoints = false;
// Not reset by a later AttachDevTools, so each checkpoint is added once per process.
size_t nextCheckpoint = 0;
bool wantConsole = false;
bool consoleShown = false;
int pendingHook = 0;

// The checkpoints change the state the next one reads, so they run one a frame, in a fixed order.
bool AddNextCheckpoint() {
    using Adder = void (*)(Engine::GameObject*);
    static constexpr Adder adders[] = {
        [](Engine::GameObject* go) { go->AddComponent<StatManagerTest>(); },
        [](Engine::GameObject* go) { go->AddComponent<StageManagerTest>(); },
        [](Engine::GameObject* go) { go->AddComponent<OfflineEarningTest>(); },
        [](Engine::GameObject* go) { go->AddComponent<BigNumberTest>(); },
        [](Engine::GameObject* go) { go->AddComponent<CombatEngineWorkedScenariosTest>(); },
        [](Engine::GameObject* go) { go->AddComponent<Phase3ManagersTest>(); },
        [](Engine::GameObject* go) { go->AddComponent<Phase5Test>(); },
        [](Engine::GameObject* go) { go->AddComponent<SeasonPassTest>(); },
    };
    if (nextCheckpoint < std::size(adders))
        adders[nextCheckpoint++](Engine::GameObject::Create("Developer Checkpoint"));
    // True already on the call that adds the last one: with eight adders, the eighth call moves
    // the index from 7 to 8 and reports the work done.
    return nextCheckpoint >= std::size(adders);
}

// Once the game root stands: the console on an object of its own, the checkpoints on another.
bool TryAttach() {
    auto* root = Quillfen::Managers::GameManager::Instance();
    if (!root || !root->gameObject()) return false;
    // This runs again every frame while checkpoints remain, so the console is created only if
    // there is none yet.
    if (wantConsole && !console) {
        Engine::GameObject* go = Engine::GameObject::Create("Developer Console");
        Engine::SceneManager::DontDestroyOnLoad(go);
        console = go->AddComponent<DebugStatsConsole>();
        console->showConsole = consoleShown;
    }
    return !wantCheckpoints || AddNextCheckpoint();
}

}  // namespace

void AttachDevTools(bool runCheckpoints, bool showConsole, bool window) {
    wantCheckpoints = runCheckpoints;
    // A windowed run gets a console even when it wasn't asked to be shown: it starts hidden, so
    // that F1 has something to toggle.
    wantConsole = showConsole || window;
    consoleShown = showConsole;
    if (wantConsole && !gui) {
        gui = std::make_unique<Engine::DearImGui>();
        Engine::ImmediateGui::SetCurrent(gui.get());
        Engine::Renderer::overlay = [](SDL_Renderer* renderer) {
            if (gui) gui->Draw(renderer);
        };
        Engine::Renderer::overlayHasContent = [] { return gui && gui->HasContent(); };
    }
    if (!wantConsole && !wantCheckpoints) return;
    // This first try may already add a checkpoint; the hook goes on with the rest.
    if (TryAttach() || pendingHook) return;
    pendingHook = Engine::Application::AddFrameHook(Engine::FramePhase::Input, [] {
        if (!TryAttach()) return;
        Engine::Application::RemoveFrameHook(pendingHook);
        pendingHook = 0;
    });
}

void OnDevToolsKey(int key) {
    if (key == SDLK_F2) AdsTestUI::TogglePanel();
    if (key == SDLK_F3) ShowKitRateUs();
    if (key == SDLK_F4) ShowKitDailyRewards();
    // Before the console exists, F1 does nothing.
    if (key != SDLK_F1 || !console) return;
    console->showConsole = !console->showConsole;
}

void DetachDevTools() {
    // The callbacks and the current gui are cleared first, so nothing points at the gui when it is
    // destroyed.
    Engine::Renderer::overlay = nullptr;
    Engine::Renderer::overlayHasContent = nullptr;
    Engine::ImmediateGui::SetCurrent(nullptr);
    gui.reset();
}

}  // namespace App

#else

namespace App {
void AttachDevTools(bool, bool, bool) {}
void OnDevToolsKey(int) {}
void DetachDevTools() {}
}  // namespace App

#endif
