/*
 * Checks that destroying a UI row takes effect within the same frame, while the row's object can
 * still be read. A component placed on the canvas destroys the row in its Update, probes the
 * render list, the raycast and the layout on the spot, and keeps the outcomes in flags that the
 * test body reads once Frame() returns.
 */
#include <gtest/gtest.h>

#include "engine/UI/CanvasRenderList.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/LayoutRebuilder.h"
#include "tests/engine/UI/UITestSupport.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

class DestroyedThisFrame : public UITest {};

bool Drawn(const Graphic* g) {
    for (const auto& e : CanvasRenderList::Build())
        if (e.graphic.get() == g) return true;
    return false;
}

// A row removed during a frame is gone from drawing, hit testing and layout in that frame.
TEST_F(DestroyedThisFrame, RemovedRowIsNotDrawnHitOrLaidOut) {
    Canvas* canvas = MakeCanvas();
    RectTransform* list = Rect("List", canvas->transform(), {400, 600});
    auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    group->childControlHeight = false;
    Image* rows[3];
    for (int i = 0; i < 3; ++i) rows[i] = MakeImage("Row" + std::to_string(i), list, {0, 0}, {400, 100});
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    // The rebuild above has to come first: this is then the place the group gave the second row,
    // which the third must take over.
    const Vector3 secondSlot = rows[1]->transform()->position();

    struct Remover : Component {
        Image* victim = nullptr;
        RectTransform* list = nullptr;
        Image* next = nullptr;
        Vector3 slot;
        // The flags start at the failing values, so the test also fails if Update never runs.
        bool drawn = true, hit = true, movedUp = false;
        void Update() override {
            if (!victim) return;
            Object::Destroy(victim->gameObject());
            drawn = Drawn(victim);
            hit = false;
            const Vector3 p = victim->transform()->position();
            for (const auto& r : EventSystem::RaycastAll({p.x, p.y}))
                if (r.gameObject.get() == victim->gameObject()) hit = true;
            LayoutRebuilder::ForceRebuildLayoutImmediate(list);
            movedUp = Vector3::Distance(next->transform()->position(), slot) < 1e-3f;
            // Cleared so that a later Update returns early and does not touch the destroyed row.
            victim = nullptr;
        }
    };
    auto* remover = canvas->gameObject()->AddComponent<Remover>();
    remover->victim = rows[1];
    remover->list = list;
    remover->next = rows[2];
    remover->slot = secondSlot;
    ASSERT_TRUE(Drawn(rows[1]));
    Frame();
    EXPECT_FALSE(remover->drawn);
    EXPECT_FALSE(remover->hit);
    EXPECT_TRUE(remover->movedUp);
}

}  // namespace
