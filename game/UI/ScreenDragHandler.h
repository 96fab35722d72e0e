#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vector2.h"
#include "engine/UI/EventHandlers.h"

namespace Engine {
class Camera;
}

namespace Quillfen::UI {

class UIManager;

// Sits on a card or slot of a screen and hands its drags to the screen: begin, move and drop at the
// pointer, or a cancel when the drag ends without a drop (the pointer lost, the object switched off).
// Nothing happens once the screen is gone.
class ScreenDragHandler : public Engine::Component,
                          public Engine::IBeginDragHandler,
                          public Engine::IDragHandler,
                          public Engine::IEndDragHandler {
public:
    Engine::Ref<UIManager> owner;

    void OnBeginDrag(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnEndDrag(Engine::PointerEventData& e) override;

protected:
    virtual void Begin(UIManager& screen, Engine::Vector2 position, Engine::Camera* camera) = 0;
    virtual void Move(UIManager& screen, Engine::Vector2 position, Engine::Camera* camera) = 0;
    virtual void Drop(UIManager& screen, Engine::Vector2 position, Engine::Camera* camera) = 0;
    virtual void Cancel(UIManager& screen) = 0;
};

}  // namespace Quillfen::UI
