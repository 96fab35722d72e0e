/*
 * Keeps one PointerEventData per finger, plus id -1 for the mouse, and moves it through press,
 * drag, release and hover by testing its position against the canvas render list. Process first
 * ends drags whose handlers are gone, then handles the touches or the mouse, then cancels pointers
 * not seen this frame. ProcessPointer raycasts and passes the front hit to Press, Release, Drag
 * and ExitAndEnter, which send events through ExecuteEvents. Handlers may disable the system or
 * destroy objects in the middle of this, so ids and handles are copied before callbacks and
 * pointers are looked up again by id.
 */
#include "engine/UI/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Time.h"
#include "engine/Input/Input.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/ExecuteEvents.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UISystem.h"
#include "engine/UI/UIState.h"

namespace Engine {

namespace {
std::vector<EventSystem*>& Systems() { return UIState::Get().eventSystems; }

// The local point of the graphic under a screen point, through its local-to-screen matrix.
bool LocalPoint(const Matrix4x4& m, Vector2 screen, Vector2& local) {
    // Inverts the 2x2 part of the matrix after removing the translation. With scale 2 and
    // translation (100, 50), det is 4 and screen point (110, 70) becomes local (5, 10).
    float a = m(0, 0), b = m(0, 1), c = m(1, 0), d = m(1, 1);
    float det = a * d - b * c;
    if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return false;  // edge-on or scaled to nothing
    float sx = screen.x - m(0, 3), sy = screen.y - m(1, 3);
    local = {(d * sx - b * sy) / det, (a * sy - c * sx) / det};
    return std::isfinite(local.x) && std::isfinite(local.y);
}

// Walks the back-to-front list from its end, so the first result is the topmost graphic. The list
// may have been built before this frame's handlers ran, so the active, enabled and destroy-pending
// states are read again here, while matrices, clips and group flags are those of the build.
void Hits(const std::vector<CanvasDrawEntry>& list, Vector2 screen, std::vector<RaycastResult>& out) {
    out.clear();
    if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) return;
    for (int i = int(list.size()) - 1; i >= 0; --i) {
        const CanvasDrawEntry& e = list[size_t(i)];
        Graphic* g = e.graphic.get();
        if (!g || !g->raycastTarget || !g->isActiveAndEnabled() || !e.blocksRaycasts || g->IsDestroyPending() ||
            g->gameObject()->IsDestroyPending())
            continue;
        if (!e.raycaster || !e.raycaster->isActiveAndEnabled()) continue;
        if (e.clipped && !(screen.x >= e.clip.xMin() && screen.x <= e.clip.xMax() && screen.y >= e.clip.yMin() &&
                           screen.y <= e.clip.yMax()))
            continue;
        RectTransform* rt = g->rectTransform();
        Vector2 local;
        if (!rt || !LocalPoint(e.localToScreen, screen, local)) continue;
        Rect r = rt->rect();
        if (local.x < r.xMin() || local.x > r.xMax() || local.y < r.yMin() || local.y > r.yMax()) continue;
        if (auto* img = dynamic_cast<Image*>(g); img && !img->IsHitAtLocalPoint(local)) continue;
        RaycastResult hit;
        hit.gameObject = g->gameObject();
        hit.module = e.raycaster.get();
        hit.eventCamera = e.canvas ? e.canvas->eventCamera() : nullptr;
        hit.index = int(out.size());
        // The depth is the index in the draw list, which ReleasedWherePressed later compares
        // against the same list.
        hit.depth = i;
        hit.sortingOrder = e.canvas ? e.canvas->sortingOrder : 0;
        hit.sortingLayer = e.canvas ? e.canvas->sortingLayerID : 0;
        hit.screenPosition = screen;
        hit.worldPosition = rt->TransformPoint({local.x, local.y, 0.f});
        out.push_back(hit);
    }
}
}  // namespace

// The system enabled first is the current one; when it is disabled, the next in the list takes
// over.
EventSystem* EventSystem::current() {
    auto& list = Systems();
    return list.empty() ? nullptr : list.front();
}

void EventSystem::OnEnable() {
    Systems().push_back(this);
    UISystem::EnsureFrameHooks();
}

void EventSystem::OnDisable() {
    // Cancelling comes before removal, so handlers that run now still find this system in the
    // list.
    CancelAll();
    std::erase(Systems(), this);
}

void EventSystem::OnApplicationPause(bool paused) {
    if (paused) CancelAll();
}

std::shared_ptr<PointerEventData> EventSystem::Pointer(int id) {
    auto& slot = pointers_[id];
    if (!slot) {
        slot = std::make_shared<PointerEventData>();
        slot->pointerId = id;
    }
    return slot;
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) {
    if (processing_) {
        // One list serves every pointer of the frame; a frame without pointers builds none.
        if (!haveFrameList_) {
            // Build's storage is overwritten by the next call, and a handler may cause one, so the
            // frame keeps its own copy.
            frameList_ = CanvasRenderList::Build();
            haveFrameList_ = true;
        }
        Hits(frameList_, data.position, results);
        return;
    }
    Hits(CanvasRenderList::Build(), data.position, results);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) {
    std::vector<RaycastResult> out;
    Hits(CanvasRenderList::Build(), screenPosition, out);
    return out;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second->pointerEnter;
}

// The processing_ flag lets RaycastAll reuse one list for the frame and makes CancelAllPointers
// wait until the end.
void EventSystem::Process() {
    processing_ = true;
    haveFrameList_ = false;
    GuardDrags();
    std::vector<int>& seen = seenScratch_;
    seen.clear();
    if (Input::touchCount() > 0) {
        for (const Touch& t : Input::touches()) {
            if (!isActiveAndEnabled()) break;  // a handler switched the system off
            seen.push_back(t.fingerId);
            // ProcessPointer erases a finger's map entry on release, so this shared pointer keeps
            // the data alive until the iteration is over.
            auto held = Pointer(t.fingerId);
            PointerEventData& data = *held;
            // A new touch has no earlier position to measure from, so its delta starts at zero.
            data.delta = t.phase == TouchPhase::Began ? Vector2::zero : t.position - data.position;
            data.position = t.position;
            ProcessPointer(data, t.phase == TouchPhase::Began, t.phase == TouchPhase::Ended,
                           t.phase == TouchPhase::Canceled, false);
        }
    }
    // The mouse is ignored while there are touches. Its id is then missing from seen, so the sweep
    // below cancels a mouse press under way and drops the entry.
    if (Input::mousePresent() && Input::touchCount() == 0 && isActiveAndEnabled()) {
        seen.push_back(-1);
        auto held = Pointer(-1);
        PointerEventData& data = *held;
        Vector2 p = Input::mousePosition();
        data.delta = p - data.position;
        data.position = p;
        ProcessPointer(data, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), false, true);
        data.scrollDelta = Input::mouseScrollDelta();
        if (data.scrollDelta.sqrMagnitude() > 0)
            ExecuteEvents::ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.gameObject.get(),
                                                            [&](IScrollHandler& h) { h.OnScroll(data); });
    }
    // A finger that vanished without an end is cancelled.
    std::vector<int>& gone = goneScratch_;
    gone.clear();
    if (!isActiveAndEnabled()) pointers_.clear();
    for (auto& [id, data] : pointers_)
        if (std::find(seen.begin(), seen.end(), id) == seen.end()) gone.push_back(id);
    for (int id : gone) {
        // Handlers run for an earlier id may have emptied the map, so each id is looked up again.
        auto it = pointers_.find(id);
        if (it == pointers_.end()) continue;
        auto held = it->second;
        PointerEventData& data = *held;
        if (data.pointerPress || data.dragging) Release(data, nullptr, true);
        ExitAndEnter(data, nullptr);
        pointers_.erase(id);
        dragHandlers_.erase(id);
    }
    processing_ = false;
    haveFrameList_ = false;
    frameList_.clear();
    // A cancel asked for by a handler during this frame is carried out here, after the events in
    // progress have been delivered.
    if (cancelRequested_) {
        cancelRequested_ = false;
        CancelAll();
    }
}

void EventSystem::CancelAllPointers() {
    // CancelAll runs handlers that may enable or disable event systems, so the loop goes over a
    // copy of the list.
    for (EventSystem* system : std::vector<EventSystem*>(Systems())) {
        if (system->processing_)
            system->cancelRequested_ = true;
        else
            system->CancelAll();
    }
}

// A press and a release in the same frame are both handled, press first. A finger stops existing
// on release, so it exits everything and its entry is erased; the mouse (hover) keeps its entry
// and has its hover refreshed after the release.
void EventSystem::ProcessPointer(PointerEventData& data, bool pressed, bool released, bool cancelled, bool hover) {
    std::vector<RaycastResult>& hits = hitScratch_;
    RaycastAll(data, hits);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    GameObject* over = data.pointerCurrentRaycast.gameObject.get();
    if (pressed) Press(data, over);
    if (released || cancelled) {
        Release(data, cancelled ? nullptr : over, cancelled);
        if (!hover) ExitAndEnter(data, nullptr);
        if (!hover) {
            pointers_.erase(data.pointerId);
            return;
        }
    } else {
        ExitAndEnter(data, over);
        Drag(data);
    }
    if (hover && (released || cancelled)) ExitAndEnter(data, over);
}

void EventSystem::Press(PointerEventData& data, GameObject* over) {
    data.eligibleForClick = true;
    data.delta = Vector2::zero;
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    // Enter events go out before the press, so a finger that has just landed enters an object
    // before pressing it.
    if (data.pointerEnter.get() != over) ExitAndEnter(data, over);
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // With no pointer-down handler above the hit, the nearest click handler counts as pressed, so
    // a click-only object still gets its click.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    data.pointerPress = pressed;
    data.rawPointerPress = over;
    data.clickTime = Time::unscaledTime;
    // The drag target is searched for separately from the pressed object, so a button inside a
    // draggable panel can be pressed while the panel stands ready to take the drag.
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    data.pointerDrag = drag;
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

// Events go out in a fixed order: cancel, up, then click or drop, then end-drag. A cancelled
// release sends neither click nor drop.
void EventSystem::Release(PointerEventData& data, GameObject* over, bool cancelled) {
    GameObject* press = data.pointerPress.get();
    if (cancelled && press)
        ExecuteEvents::Execute<IPointerCancelHandler>(press, [&](IPointerCancelHandler& h) { h.OnPointerCancel(data); });
    if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (!cancelled) {
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        // A control that shrank or moved out from under a pointer that stayed put (press
        // feedback) is still clicked by a release over what lies behind it.
        const bool clicked = press && data.eligibleForClick &&
                             (press == clickHandler ||
                              (!clickHandler && !data.dragging && ReleasedWherePressed(data, press, over)));
        if (clicked) {
            ++data.clickCount;
            ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        } else if (data.pointerDrag && data.dragging) {
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(data); });
        }
    }
    data.eligibleForClick = false;
    data.pointerPress.reset();
    data.rawPointerPress.reset();
    // Set only around EndDrag, so an end-drag handler can tell a cancelled drag from a finished
    // one.
    data.dragCancelled = cancelled;
    EndDrag(data);
    data.dragCancelled = false;
}

bool EventSystem::ReleasedWherePressed(const PointerEventData& data, GameObject* press, GameObject* over) const {
    // Moving exactly the threshold still counts as staying put: with 10, an offset of (6, 8)
    // passes and (6, 9) does not.
    const float threshold = float(std::max(0, pixelDragThreshold));
    if ((data.position - data.pressPosition).sqrMagnitude() > threshold * threshold) return false;
    if (!over) return true;
    // What is under the pointer now must be drawn behind the pressed control (the bar it sits on,
    // the battle behind the bar), not something that came over it since the press.
    if (!haveFrameList_) return false;
    // Depth is an index into frameList_, so it means something only while this frame's list is
    // held. If the hit is at 4, a graphic of the pressed control at 7 is in front of it and the
    // click stands; one at 2 is behind and does not count.
    const int behind = data.pointerCurrentRaycast.depth;
    for (int i = int(frameList_.size()) - 1; i > behind; --i) {
        const Graphic* g = frameList_[size_t(i)].graphic.get();
        if (g && g->transform()->IsChildOf(press->transform())) return true;
    }
    return false;
}

void EventSystem::EndDrag(PointerEventData& data) {
    auto it = dragHandlers_.find(data.pointerId);
    if (it != dragHandlers_.end()) {
        // The handlers are taken out of the map before any is called, so a nested EndDrag finds
        // nothing and cannot send the event twice.
        auto handlers = std::move(it->second);
        dragHandlers_.erase(it);
        data.dragging = false;
        // Sent even to a handler that was disabled since, so it can tidy up.
        for (auto& ref : handlers)
            if (auto* h = dynamic_cast<IEndDragHandler*>(ref.get())) h->OnEndDrag(data);
    }
    data.dragging = false;
    data.pointerDrag.reset();
}

void EventSystem::Drag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.get();
    if (!drag) {
        // The dragged object no longer exists, but other handlers may still be owed their
        // end-drag.
        if (data.dragging) EndDrag(data);
        return;
    }
    if (!data.dragging) {
        float threshold = float(std::max(0, pixelDragThreshold));
        if (data.useDragThreshold && (data.pressPosition - data.position).sqrMagnitude() < threshold * threshold) return;
        // Whoever takes part in the drag is owed the end of it.
        std::vector<Ref<Component>> handlers;
        for (const auto& c : drag->components())
            if (c->isActiveAndEnabled() && (dynamic_cast<IBeginDragHandler*>(c.get()) || dynamic_cast<IDragHandler*>(c.get()) ||
                                            dynamic_cast<IEndDragHandler*>(c.get())))
                handlers.emplace_back(c.get());
        data.dragging = true;
        // Recorded before OnBeginDrag is sent, so a drag cancelled inside that call still delivers
        // its end.
        dragHandlers_[data.pointerId] = handlers;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    // A begin-drag handler may have disabled the event system, which ends this drag through
    // CancelAll.
    if (!data.dragging) return;
    // When the drag belongs to another object than the press, the pressed one gets its up event
    // now and loses the click. If both are the same object, the press is kept and a release over
    // it can still click.
    if (data.pointerPress.get() != drag) {
        if (GameObject* press = data.pointerPress.get())
            ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress.reset();
        data.rawPointerPress.reset();
    }
    if (data.IsPointerMoving()) ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::ExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    // On the first hover, or when the entered object was destroyed, there is no old object to
    // compare with. Whatever is left in hovered gets its exit, and then the whole new chain is
    // entered.
    if (!newEnter || !data.pointerEnter) {
        auto hovered = data.hovered;
        for (auto& ref : hovered)
            ExecuteEvents::Execute<IPointerExitHandler>(ref.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
        data.hovered.clear();
        if (!newEnter) {
            data.pointerEnter.reset();
            return;
        }
    }
    if (data.pointerEnter.get() == newEnter && newEnter) return;
    // Exits below the common ancestor, then enters down to the new object.
    Transform* common = nullptr;
    if (GameObject* old = data.pointerEnter.get())
        for (Transform* t = old->transform(); t && !common; t = t->parent())
            if (newEnter->transform()->IsChildOf(t)) common = t;
    if (GameObject* old = data.pointerEnter.get())
        for (Transform* t = old->transform(); t && t != common; t = t->parent()) {
            ExecuteEvents::Execute<IPointerExitHandler>(t->gameObject(),
                                                        [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
            std::erase(data.hovered, Ref<GameObject>(t->gameObject()));
        }
    data.pointerEnter = newEnter;
    // Enters are sent from the new object upwards, and each object is noted in hovered so that a
    // later full exit reaches it.
    for (Transform* t = newEnter->transform(); t && t != common; t = t->parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(t->gameObject(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
        data.hovered.emplace_back(t->gameObject());
    }
}

void EventSystem::GuardDrags() {
    // A dragged object that was disabled or destroyed since the last frame ends its drag now.
    std::vector<int>& ids = goneScratch_;
    ids.clear();
    for (auto& entry : pointers_)
        if (entry.second->dragging) ids.push_back(entry.first);
    for (int id : ids) {
        auto found = pointers_.find(id);
        if (found == pointers_.end()) continue;
        auto data = found->second;
        if (!data->dragging) continue;
        auto it = dragHandlers_.find(id);
        bool alive = it != dragHandlers_.end() && !it->second.empty();
        // One disabled or destroyed handler is enough to end the drag for all of them.
        if (alive)
            for (auto& ref : it->second) alive = alive && ref && ref->isActiveAndEnabled();
        if (!alive) {
            // The pressed object gets its up event before the drag ends, and clearing
            // eligibleForClick stops the later release from clicking.
            if (GameObject* press = data->pointerPress.get())
                ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(*data); });
            data->pointerPress.reset();
            data->eligibleForClick = false;
            data->dragCancelled = true;
            EndDrag(*data);
            data->dragCancelled = false;
        }
    }
}

void EventSystem::CancelAll() {
    std::vector<int> ids;
    for (auto& [id, data] : pointers_) ids.push_back(id);
    for (int id : ids) {
        auto it = pointers_.find(id);
        if (it == pointers_.end()) continue;
        auto held = it->second;
        PointerEventData& data = *held;
        // Recorded drag handlers are checked as well as the flags, so no end-drag still owed is
        // dropped when the maps are cleared.
        if (data.pointerPress || data.dragging || dragHandlers_.count(id)) Release(data, nullptr, true);
        ExitAndEnter(data, nullptr);
    }
    pointers_.clear();
    dragHandlers_.clear();
}

}  // namespace Engine
