#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/EventHandlers.h"

namespace Quillfen::UI {

class UIManager;

// Sits on a core slot of the tank and hands its drag events, with its index, to the screen.
class CoreInventoryDragHandler : public Engine::Component,
                 public Engine::IBeginDragHandler,
                 public Engine::IDragHandler,
                 public Engine::IEndDragHandler {
public:
    Engine::Ref<UIManager> owner;
    int inventoryIndex = -1;

    void Initialize(UIManager* newOwner, int index);
    void OnBeginDrag(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnEndDrag(Engine::PointerEventData& e) override;
};

}  // namespace Quillfen::UI
