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

// One step of a drag as the screen hears it: begun, moved or dropped at a pointer, or cancelled (the
// drag ended without a drop: the pointer lost, the object switched off).
struct DragStep {
    enum class Kind { Begin, Move, Drop, Cancel };
    Kind kind = Kind::Begin;
    Engine::Vector2 position;
    Engine::Camera* camera = nullptr;
};

// Sits on a card or slot of a screen and hands its drags, with the card's or slot's index, to the
// screen; nothing happens once the screen is gone.
class ScreenDragHandler : public Engine::Component,
                          public Engine::IBeginDragHandler,
                          public Engine::IDragHandler,
                          public Engine::IEndDragHandler {
public:
    Engine::Ref<UIManager> owner;

    void Initialize(UIManager* newOwner, int index);
    void OnBeginDrag(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnEndDrag(Engine::PointerEventData& e) override;

protected:
    virtual int& Index() = 0;  // the index field the documents name
    virtual void Relay(UIManager& screen, const DragStep& step) = 0;
};

}  // namespace Quillfen::UI
