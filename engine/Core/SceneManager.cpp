/*
 * Gives static access to scene state that the World owns: the builders, the active scene's name,
 * the load event and the load hooks. LoadScene checks the name first and then queues or runs the
 * load, depending on whether a frame is in progress. Nothing is stored here, so all of it lives as
 * long as the World's own lists.
 */
#include "engine/Core/SceneManager.h"

#include <algorithm>
#include <vector>

#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Scene/SceneDocuments.h"

namespace Engine {

void SceneManager::RegisterScene(const std::string& name, Builder builder) { World::Get().scenes()[name] = std::move(builder); }

bool SceneManager::HasScene(const std::string& name) {
    return World::Get().scenes().count(name) > 0 || SceneDocuments::HasScene(name);
}

void SceneManager::UnregisterAll() { World::Get().scenes().clear(); }

void SceneManager::LoadScene(const std::string& name) {
    World& world = World::Get();
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered.");
        return;
    }
    if (world.inFrame())
        world.RequestSceneLoad(name);
    else
        world.LoadSceneNow(name);
}

const std::string& SceneManager::activeSceneName() { return World::Get().activeScene(); }

Event<const std::string&>& SceneManager::sceneLoaded() { return World::Get().sceneLoaded(); }

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    World::Get().KeepAcrossLoads(object->transform()->root()->gameObject());
}

void LoadHooks::Register(LoadPhase phase, int order, std::string name, std::function<void()> hook) {
    auto& hooks = World::Get().loadHooks();
    // The list size serves as the registration number that breaks ties in Run.
    hooks.push_back({phase, order, hooks.size(), std::move(name), std::move(hook)});
}

void LoadHooks::Run(LoadPhase phase) {
    // Works on copies, so a hook may register or clear hooks while running; one added now waits
    // for the next Run of its phase.
    std::vector<World::LoadHook> due;
    for (const auto& h : World::Get().loadHooks())
        if (h.phase == phase) due.push_back(h);
    // Orders 0, -1, 0 registered in that sequence run as second, first, third.
    std::stable_sort(due.begin(), due.end(), [](const World::LoadHook& a, const World::LoadHook& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    for (const auto& h : due) CallSafely(nullptr, h.name.c_str(), h.run);
}

void LoadHooks::Clear() { World::Get().loadHooks().clear(); }

}  // namespace Engine
