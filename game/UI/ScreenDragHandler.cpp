/*
 * Turns the engine's drag events into DragStep values for the owning screen, which derived classes
 * deliver through Relay; without an owner the events are dropped.
 */
#include "game/UI/ScreenDragHandler.h"

#include "game/UI/UIManager.h"

namespace Quillfen::UI {

void ScreenDragHandler::Initialize(UIManager* newOwner, int index) {
    owner = newOwner;
    // Index() returns a reference, so this writes straight into the derived class's own field.
    Index() = index;
}

void ScreenDragHandler::OnBeginDrag(Engine::PointerEventData& e) {
    if (owner) Relay(*owner, {DragStep::Kind::Begin, e.position, e.pressEventCamera()});
}

void ScreenDragHandler::OnDrag(Engine::PointerEventData& e) {
    if (owner) Relay(*owner, {DragStep::Kind::Move, e.position, e.pressEventCamera()});
}

void ScreenDragHandler::OnEndDrag(Engine::PointerEventData& e) {
    if (!owner) return;
    if (e.dragCancelled)
        Relay(*owner, {DragStep::Kind::Cancel, e.position, e.pressEventCamera()});
    else
        Relay(*owner, {DragStep::Kind::Drop, e.position, e.pressEventCamera()});
}

}  // namespace Quillfen::UI
