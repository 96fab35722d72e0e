/*
 * Checks which graphic is drawn on top and which one a tap reaches when canvases nest, are
 * switched off, or sort by layer and order. The fixture asks both questions of one scene, through
 * the event system's hits and through the render list, because a nested canvas can be drawn
 * without being hit. The last test compares the size of text textures with the screen resolution.
 */
#include "engine/UI/CanvasRenderList.h"
#include "engine/UI/SortingLayer.h"
#include "engine/UI/Text.h"
#include "tests/engine/UI/UITestSupport.h"

namespace Engine::Testing {
namespace {

class CanvasSortingTest : public UITest {
protected:
    // Hits come sorted with the front one first. An empty string means that nothing was hit.
    std::string TopAt(Vector2 p) {
        auto hits = EventSystem::RaycastAll(p);
        return hits.empty() ? "" : hits.front().gameObject->name();
    }
    // The list runs from back to front, so the last name is the graphic on top.
    std::vector<std::string> Drawn() {
        std::vector<std::string> names;
        for (const auto& e : CanvasRenderList::Build()) names.push_back(e.graphic->gameObject()->name());
        return names;
    }
    // A full-screen button under a glow lifted onto its own canvas.
    Canvas* ButtonUnderGlow() {
        Canvas* canvas = MakeCanvas();
        MakeImage("Button", canvas->transform(), {0.f, 0.f}, {300.f, 300.f});
        RectTransform* glow = Rect("Glow Canvas", canvas->transform(), {400.f, 400.f});
        auto* nested = glow->gameObject()->AddComponent<Canvas>();
        nested->overrideSorting = true;
        nested->sortingOrder = 5;
        // Larger than Button and at the same position, so a tap on Button is also within Glow.
        MakeImage("Glow", glow, {0.f, 0.f}, {400.f, 400.f});
        // Returns the nested canvas, not the outer one, because the tests switch its sorting and
        // raycaster.
        return nested;
    }
};

TEST_F(CanvasSortingTest, NestedCanvasIsHitOnlyThroughItsOwnRaycaster) {
    Canvas* nested = ButtonUnderGlow();
    // Drawn on top, but without a raycaster it neither takes nor blocks the tap.
    EXPECT_EQ(Drawn().back(), "Glow");
    EXPECT_EQ(TopAt({540.f, 960.f}), "Button");
    auto* raycaster = nested->gameObject()->AddComponent<GraphicRaycaster>();
    EXPECT_EQ(TopAt({540.f, 960.f}), "Glow");
    // A disabled raycaster counts as none, so the tap falls through to Button again.
    raycaster->SetEnabled(false);
    EXPECT_EQ(TopAt({540.f, 960.f}), "Button");
    // The same holds for a nested canvas that sorts with its parent.
    raycaster->SetEnabled(true);
    nested->overrideSorting = false;
    EXPECT_EQ(TopAt({540.f, 960.f}), "Glow");
    Object::DestroyImmediate(nested->GetComponent<GraphicRaycaster>());
    EXPECT_EQ(TopAt({540.f, 960.f}), "Button");
}

TEST_F(CanvasSortingTest, DisabledCanvasHidesItsSubtree) {
    Canvas* nested = ButtonUnderGlow();
    nested->gameObject()->AddComponent<GraphicRaycaster>();
    RectTransform* deeper = Rect("Deeper Canvas", nested->transform(), {50.f, 50.f});
    auto* deepCanvas = deeper->gameObject()->AddComponent<Canvas>();
    deepCanvas->overrideSorting = true;
    deepCanvas->sortingOrder = 6;
    deeper->gameObject()->AddComponent<GraphicRaycaster>();
    MakeImage("Deep", deeper, {0.f, 0.f}, {50.f, 50.f});
    EXPECT_EQ(TopAt({540.f, 960.f}), "Deep");

    // Deeper Canvas is itself enabled and sorts on its own, yet it disappears with the canvas
    // above it.
    nested->SetEnabled(false);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Button"}));
    EXPECT_EQ(TopAt({540.f, 960.f}), "Button");
    nested->SetEnabled(true);
    EXPECT_EQ(TopAt({540.f, 960.f}), "Deep");

    // The first canvas listed may be a nested one; rootCanvas climbs to the outermost.
    Canvas* root = Canvas::All().front()->rootCanvas();
    root->SetEnabled(false);
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(TopAt({540.f, 960.f}), "");
}

TEST_F(CanvasSortingTest, SortingLayersComeBeforeSortingOrder) {
    SortingLayer::SetLayers({"Background", "Default", "Popups"});
    EXPECT_EQ(SortingLayer::layerNames(), (std::vector<std::string>{"Background", "Default", "Popups"}));
    int popups = SortingLayer::NameToID("Popups");
    EXPECT_NE(popups, 0);
    EXPECT_EQ(SortingLayer::NameToID("Default"), 0);
    // An unknown name gives 0, the same id as Default, so 0 alone does not prove that a layer
    // exists.
    EXPECT_EQ(SortingLayer::NameToID("Nowhere"), 0);
    EXPECT_EQ(SortingLayer::IDToName(popups), "Popups");
    // A new list keeps the ids of the names it keeps.
    SortingLayer::SetLayers({"Popups", "Background"});
    EXPECT_EQ(SortingLayer::NameToID("Popups"), popups);
    // Default was left out of the new list and is put in front, so id 0 stays valid.
    EXPECT_EQ(SortingLayer::layerNames(), (std::vector<std::string>{"Default", "Popups", "Background"}));
    SortingLayer::SetLayers({"Background", "Default", "Popups"});

    Canvas* low = MakeCanvas("Popup Canvas");
    MakeImage("Popup", low->transform(), {0.f, 0.f}, {200.f, 200.f});
    Canvas* high = MakeCanvas("Game Canvas");
    MakeImage("Game", high->transform(), {0.f, 0.f}, {200.f, 200.f});
    high->sortingOrder = 100;
    // Both canvases are still in Default, so the order of 100 decides.
    EXPECT_EQ(TopAt({540.f, 960.f}), "Game");
    low->SetSortingLayerName("Popups");
    EXPECT_EQ(low->sortingLayerName(), "Popups");
    // The layer is compared first: Popups with order 0 beats Default with order 100.
    EXPECT_EQ(TopAt({540.f, 960.f}), "Popup");
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Game", "Popup"}));
    EXPECT_EQ(EventSystem::RaycastAll({540.f, 960.f}).front().sortingLayer, popups);
    high->SetSortingLayerName("Background");
    low->sortingLayerID = 0;
    // Now Popup is in Default and Game in Background, so the order of 100 again does not help
    // Game.
    EXPECT_EQ(TopAt({540.f, 960.f}), "Popup");
    // An unknown id draws as Default; equal keys keep hierarchy order.
    high->sortingLayerID = 999;
    high->sortingOrder = 0;
    // Layer and order are now equal, and Popup Canvas was made first, so it is drawn first and
    // Game ends up on top.
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Popup", "Game"}));
}

TEST_F(CanvasSortingTest, TextIsRasterisedAtTheScreensPixelSize) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = Rect("Label", canvas->transform(), {600.f, 100.f});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetText("Crisp");
    text->fontSize = 48.f;
    for (int height : {1280, 1920, 2560}) {
        SCOPED_TRACE(height);
        // The widths come out as 720, 1080 and 1440, so the aspect ratio stays 9:16 and only the
        // scale changes.
        Screen::SetResolution(height * 9 / 16, height);
        const float scale = canvas->scaleFactor();
        // Fetched again after each change of resolution, because the texture must match the new
        // scale.
        const auto& mesh = text->GetMesh();
        ASSERT_FALSE(mesh.empty());
        ASSERT_NE(mesh[0].texture, nullptr);
        const auto& v = mesh[0].mesh.vertices;
        // The difference between two corners of the first quad, in canvas units; multiplied by the
        // scale it becomes screen pixels.
        float quadHeight = v[1].position.y - v[0].position.y;
        // One texel per screen pixel, and the glyphs keep their size in canvas units.
        EXPECT_NEAR(float(mesh[0].texture->height()), quadHeight * scale, 0.01f);
        // Accepts 52 to 60 units. Textures have whole pixel rows, so the height in canvas units
        // shifts slightly with the scale.
        EXPECT_NEAR(quadHeight, 56.f, 4.f);
    }
}

}  // namespace
}  // namespace Engine::Testing
