#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/UI/CanvasRenderList.h"
#include "engine/UI/PointerEventData.h"

namespace Engine {

// Turns touches and the mouse into pointer events on the canvases, once per frame.
// Every begin-drag gets its end-drag: on release, on cancel, when the dragged object is
// disabled, when the app pauses and when the event system itself goes away.
class EventSystem : public Component {
public:
    static EventSystem* current();

    int pixelDragThreshold = 10;

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    // One frame of pointer processing from the state of Input.
    void Process();
    // Every raycast-target graphic under the pointer's position, topmost first.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results);
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);
    // Whether the pointer (a finger id, or -1 for the mouse) is over a UI object.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // Something covered the screen (a full-screen ad): every press and drag under way is
    // cancelled, so its release reaches nothing below. Called inside pointer handling, it takes
    // effect once the current event is delivered.
    static void CancelAllPointers();

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go) { selected_ = go; }

private:
    struct DragTarget {
        Ref<Component> handler;  // the component that got OnBeginDrag
    };
    // Shared, so a pointer stays valid while handlers run even if they cancel everything.
    std::shared_ptr<PointerEventData> Pointer(int id);
    void ProcessPointer(PointerEventData& data, bool pressed, bool released, bool cancelled, bool hover);
    void Press(PointerEventData& data, GameObject* over);
    void Release(PointerEventData& data, GameObject* over, bool cancelled);
    bool ReleasedWherePressed(const PointerEventData& data, GameObject* press, GameObject* over) const;
    void Drag(PointerEventData& data);
    void ExitAndEnter(PointerEventData& data, GameObject* newEnter);
    void EndDrag(PointerEventData& data);
    void GuardDrags();
    void CancelAll();

    std::map<int, std::shared_ptr<PointerEventData>> pointers_;
    std::map<int, std::vector<Ref<Component>>> dragHandlers_;  // who got begin-drag, per pointer
    std::vector<CanvasDrawEntry> frameList_;
    bool haveFrameList_ = false;
    bool processing_ = false;
    bool cancelRequested_ = false;
    // Reused every frame, so a steady frame allocates nothing.
    std::vector<int> seenScratch_, goneScratch_;
    std::vector<RaycastResult> hitScratch_;
    Ref<GameObject> selected_;
};

}  // namespace Engine
