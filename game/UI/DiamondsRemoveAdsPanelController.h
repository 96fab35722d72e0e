#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"

namespace Quillfen::UI {

// Opens and closes the small diamonds and ad-removal offer panel.
class DiamondsRemoveAdsPanelController : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> panelRoot;
    Engine::Ref<Engine::Button> openButton;
    Engine::Ref<Engine::Button> closeButton;

    void OpenPanel();
    void ClosePanel();

    void Awake() override;
};

}  // namespace Quillfen::UI
