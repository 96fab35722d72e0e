#include "engine/Core/Application.h"

#include <algorithm>

#include "engine/Core/Debug.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"

namespace Engine {

std::filesystem::path Application::persistentDataPath;

void Application::Boot(const std::string& firstScene) {
    LoadHooks::Run(LoadPhase::BeforeSceneLoad);
    SceneManager::LoadScene(firstScene);
    LoadHooks::Run(LoadPhase::AfterSceneLoad);
}

void Application::RunFrame(double unscaledSeconds) { World::Get().RunFrame(unscaledSeconds); }

bool Application::inFrame() { return World::Get().inFrame; }

void Application::SetPaused(bool paused) {
    World& world = World::Get();
    world.paused = paused;
    world.SendToBehaviours([paused](Component* c) { CallSafely(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); }); });
}

void Application::SetFocused(bool focused) {
    World::Get().SendToBehaviours([focused](Component* c) { CallSafely(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); }); });
}

bool Application::isPaused() { return World::Get().paused; }

void Application::Quit() {
    World& world = World::Get();
    if (world.quitting) return;
    world.quitting = true;
    world.quitRequested = true;
    world.SendToBehaviours([](Component* c) { CallSafely(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); }); });
}

bool Application::quitRequested() { return World::Get().quitRequested; }
bool Application::isQuitting() { return World::Get().quitting; }

void Application::Shutdown() {
    World& world = World::Get();
    world.DestroyEverything();
    world.frameHooks.clear();
    world.pendingScene.reset();
    world.activeScene.clear();
    world.sceneLoaded.Clear();
    world.paused = world.quitRequested = world.quitting = false;
    world.executionOrders.clear();
    SceneManager::UnregisterAll();
    LoadHooks::Clear();
    Time::Reset();
    world.DropStates();
}

int Application::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    World& world = World::Get();
    int id = world.nextHookId++;
    world.frameHooks.push_back({id, {phase, std::move(hook)}});
    return id;
}

void Application::RemoveFrameHook(int id) {
    auto& hooks = World::Get().frameHooks;
    std::erase_if(hooks, [id](const auto& h) { return h.first == id; });
}

}  // namespace Engine
