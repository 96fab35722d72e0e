#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

// A panel of buttons that drive the ads facade by hand, logging what each does (developer builds).
class AdsTestUI : public Engine::Component {
public:
    Engine::Ref<Engine::Button> bannerLoadButton, bannerShowButton, bannerHideButton, bannerNativeShowButton,
        bannerNativeHideButton, mrecShowButton, mrecHideButton, interShowButton;

    void Start() override;
    void OnDestroy() override;

    // The panel as the developer build shows it: a strip of buttons at the top of the screen,
    // hidden until toggled. Returns its root object.
    static Engine::GameObject* CreatePanel();
    static void TogglePanel();
};
