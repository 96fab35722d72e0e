#pragma once
#include <memory>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace Engine {
class AsyncOperation;
class GameObject;
class Slider;
}  // namespace Engine

// Loads a scene in the background behind a loading panel and a slowly filling bar, with the
// medium-rectangle ad shown while it loads; the new scene takes over once the bar is full.
class LoadingManager : public Engine::Component {
public:
    static constexpr float FillPerSecond = 0.1f;  // the bar needs 10 s from empty

    static LoadingManager* instance;

    std::string SceneName;
    Engine::Ref<Engine::GameObject> LoadingPanel;
    Engine::Ref<Engine::Slider> sliderBar;

    void Awake() override;
    void OnDestroy() override;

    // For scene buttons: the scene by name.
    void LoadScene(const std::string& scene);
    const std::shared_ptr<Engine::AsyncOperation>& operation() const { return operation_; }

private:
    Engine::Routine Load();
    std::shared_ptr<Engine::AsyncOperation> operation_;
};
