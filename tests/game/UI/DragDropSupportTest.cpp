/*
 * Checks two drag and drop helpers on objects built by hand, without launching the game. One picks
 * the area a drop is accepted in, starting from a grid and looking up through its parents; the
 * other dims a source object through a CanvasGroup. The caller owns the reference to the dimmed
 * group and passes it to each call, which is how a new fade finds the earlier one to undo.
 */
#include <gtest/gtest.h>

#include "engine/UI/CanvasGroup.h"
#include "engine/UI/ScrollRect.h"
#include "game/UI/DragDropSupport.h"
#include "support/WorldFixture.h"

using namespace Quillfen::UI;

namespace {
class DragDropSupportTest : public TestSupport::WorldFixture {
protected:
    static Engine::RectTransform* NewRect(const char* name, Engine::Transform* parent = nullptr) {
        return static_cast<Engine::RectTransform*>(Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent)->transform());
    }
};
}  // namespace

TEST_F(DragDropSupportTest, DropAreaIsTheViewportThenTheScrollViewThenTheGrid) {
    EXPECT_EQ(DragDrop::DropAreaOf(nullptr), nullptr);
    Engine::RectTransform* loose = NewRect("Loose Grid");
    // With no scroll view above it, the grid is its own drop area.
    EXPECT_EQ(DragDrop::DropAreaOf(loose), loose);

    Engine::RectTransform* scrollRect = NewRect("Scroll");
    auto* scroll = scrollRect->gameObject()->AddComponent<Engine::ScrollRect>();
    Engine::RectTransform* viewport = NewRect("Viewport", scrollRect);
    Engine::RectTransform* grid = NewRect("Grid", viewport);
    EXPECT_EQ(DragDrop::DropAreaOf(grid), scrollRect);  // no viewport named yet
    scroll->viewport = viewport;
    EXPECT_EQ(DragDrop::DropAreaOf(grid), viewport);
    scrollRect->gameObject()->SetActive(false);  // an inactive scroll view still names the area
    EXPECT_EQ(DragDrop::DropAreaOf(grid), viewport);
}

TEST_F(DragDropSupportTest, FadingANewSourceRestoresTheOneBeforeAndSurvivesItsDestruction) {
    Engine::GameObject* first = NewRect("First")->gameObject();
    Engine::GameObject* second = NewRect("Second")->gameObject();
    Engine::Ref<Engine::CanvasGroup> faded;
    // The objects start without a CanvasGroup, so Fade adds the one read below.
    DragDrop::Fade(faded, first, 0.45f);
    EXPECT_FLOAT_EQ(first->GetComponent<Engine::CanvasGroup>()->alpha, 0.45f);
    DragDrop::Fade(faded, second, 0.45f);
    EXPECT_FLOAT_EQ(first->GetComponent<Engine::CanvasGroup>()->alpha, 1.f);
    EXPECT_FLOAT_EQ(second->GetComponent<Engine::CanvasGroup>()->alpha, 0.45f);

    // Destroyed at once, so Unfade meets a reference whose target no longer exists.
    Engine::Object::DestroyImmediate(second);
    DragDrop::Unfade(faded);  // the faded source is gone: nothing to restore, nothing held
    EXPECT_FALSE(faded);
    DragDrop::Fade(faded, nullptr, 0.45f);
    EXPECT_FALSE(faded);
}
