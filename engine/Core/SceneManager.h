#pragma once
#include <functional>
#include <string>

#include <memory>

#include "engine/Core/Event.h"

namespace Engine {

class AsyncOperation;
class GameObject;

// A scene is a document under assets/Scenes/ (see SceneDocuments) or a builder function
// registered by name; a registered builder wins over a document of the same name.
class SceneManager {
public:
    using Builder = std::function<void()>;

    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    static void UnregisterAll();

    // Inside a frame the load happens at the frame's end; outside one it happens at once.
    // An unknown name logs an error and changes nothing.
    static void LoadScene(const std::string& name);
    // Reads the scene over a few frames and activates it when allowed (see AsyncOperation);
    // an unknown name logs as LoadScene does and gives none.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static const std::string& activeSceneName();

    // Raised with the scene name after the new scene's creation and enable hooks.
    static Event<const std::string&>& sceneLoaded();

    // Keeps a root object (or the root of the given object) across scene loads.
    static void DontDestroyOnLoad(GameObject* object);
};

enum class LoadPhase { BeforeSceneLoad = 0, AfterSceneLoad = 1 };

// Load-time hooks: run once by Application::Boot, by phase, then order, then registration.
class LoadHooks {
public:
    static void Register(LoadPhase phase, int order, std::string name, std::function<void()> hook);
    static void Run(LoadPhase phase);
    static void Clear();
};

}  // namespace Engine
