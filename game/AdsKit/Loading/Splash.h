#pragma once
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"

// The boot scene: resets the per-run preference flags, shows a short progress bar and loads the
// next scene; before "GamePlay" it waits for the cloud save's start-up so a restored snapshot is
// in place before the game loads it.
class Splash : public Engine::Component {
public:
    static Splash* instance;

    std::string LoadingSceneName = "GamePlay";
    Engine::Ref<Engine::Slider> sliderBar;  // may be unset
    Engine::Ref<Engine::Text> loadingText;  // may be unset
    float loadingVal = 0.f;
    bool loading = false;
    bool loadScene = false;
    bool debugFired = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void UpdateText();

    // The percent text for a progress value: rounded half to even, then "%".
    static std::string PercentText(float value);

private:
    Engine::Routine Boot();
    Engine::Routine WaitThenLoad();
    Engine::Routine Load(std::string sceneName);
};

namespace Quillfen {
// The boot scene's name (its document, assets/Scenes/Boot.json, holds the Splash that loads "GamePlay").
const std::string& BootSceneName();
}  // namespace Quillfen
