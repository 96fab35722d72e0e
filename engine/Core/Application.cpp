/*
 * Passes process-level requests to the World that World::Get() returns, fetched anew by each call
 * rather than cached between calls. Pause, focus and quit notices go out through SendToBehaviours
 * with each hook wrapped in CallSafely, while Shutdown replaces the world and then resets frame
 * time.
 */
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

bool Application::inFrame() { return World::Get().inFrame(); }

void Application::SetPaused(bool paused) {
    World& world = World::Get();
    // The world changes state before the notices go out, so a hook that asks isPaused() gets the
    // new value.
    world.SetPaused(paused);
    world.SendToBehaviours([paused](Component* c) { CallSafely(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); }); });
}

void Application::SetFocused(bool focused) {
    World::Get().SendToBehaviours([focused](Component* c) { CallSafely(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); }); });
}

bool Application::isPaused() { return World::Get().paused(); }

void Application::Quit() {
    World& world = World::Get();
    // A false from BeginQuit ends the call before any hook runs, which keeps a repeated Quit from
    // sending the notices again.
    if (!world.BeginQuit()) return;
    world.SendToBehaviours([](Component* c) { CallSafely(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); }); });
}

bool Application::quitRequested() { return World::Get().quitRequested(); }
bool Application::isQuitting() { return World::Get().quitting(); }

void Application::Shutdown() {
    // Everything a run registered (scenes, load and frame hooks, execution orders, pause and quit
    // state, what other units keep per world) lives in the world.
    World::Relaunch();
    // Time comes last so that destroy hooks run by the relaunch still read the old run's time.
    Time::Reset();
}

int Application::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    return World::Get().AddFrameHook(phase, std::move(hook));
}

void Application::RemoveFrameHook(int id) { World::Get().RemoveFrameHook(id); }

bool Application::HasFrameHook(int id) { return World::Get().HasFrameHook(id); }

}  // namespace Engine
