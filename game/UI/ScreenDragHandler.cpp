#include "game/UI/ScreenDragHandler.h"

#include "game/UI/UIManager.h"

namespace Quillfen::UI {

void ScreenDragHandler::OnBeginDrag(Engine::PointerEventData& e) {
    if (owner) Begin(*owner, e.position, e.pressEventCamera());
}

void ScreenDragHandler::OnDrag(Engine::PointerEventData& e) {
    if (owner) Move(*owner, e.position, e.pressEventCamera());
}

void ScreenDragHandler::OnEndDrag(Engine::PointerEventData& e) {
    if (!owner) return;
    if (e.dragCancelled)
        Cancel(*owner);
    else
        Drop(*owner, e.position, e.pressEventCamera());
}

}  // namespace Quillfen::UI
