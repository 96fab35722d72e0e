/*
 * Launches the game and opens five overlay tabs at three resolutions, fifteen passes in all,
 * measuring world corners after the layout has been brought up to date. Corner 0 is read as the
 * lower left and corner 2 as the upper right, in the same pixel units as the resolution. A button
 * must fit the screen on both axes, a grid cell just its grid's width. Failures name the tab,
 * object and resolution and don't stop the loop, so one run reports them together.
 */
#include <gtest/gtest.h>

#include "engine/UI/LayoutGroup.h"
#include "engine/UI/ScrollRect.h"
#include "game/UI/GunsScreenFixture.h"

namespace UIShellTest {
namespace {

// Every collection screen at the phone sizes it is laid out for: each button outside a scrolling
// list lies inside the screen, and a screenshot of each is written.
class CollectionScreensLayoutTest : public ScreensFixture {};

TEST_F(CollectionScreensLayoutTest, EveryScreenFitsThePhoneSizes) {
    Launch();
    const struct {
        UIManager::GameplayTab tab;
        const char* name;
    } screens[] = {{UIManager::GameplayTab::Guns, "guns"},
                   {UIManager::GameplayTab::Fish, "cores"},
                   {UIManager::GameplayTab::Pet, "drones"},
                   {UIManager::GameplayTab::Rebirth, "rebirth"},
                   {UIManager::GameplayTab::Skins, "skins"}};
    for (auto [w, h] : {std::pair{1080, 1920}, {720, 1280}, {1080, 2400}}) {
        Engine::Screen::SetResolution(w, h);
        for (const auto& s : screens) {
            ui->OpenOverlay(s.tab);
            RunFrames(12);
            // The corners below are read straight after this, so the layout must already match the
            // resolution set above.
            Engine::Canvas::ForceUpdateCanvases();
            Engine::GameObject* panel = ui->panels().at(s.tab).get();
            for (Engine::Button* b : panel->GetComponentsInChildren<Engine::Button>()) {
                // Content of a scroll view may lie off screen until it is scrolled into sight, so
                // its buttons aren't held to the screen's bounds.
                if (b->gameObject()->GetComponentInParent<Engine::ScrollRect>()) continue;
                const auto c = RectOf(b)->GetWorldCorners();
                const std::string where = std::string(s.name) + " " + b->gameObject()->name() + " at " + std::to_string(w) +
                                          "x" + std::to_string(h);
                // Half a pixel of overshoot is allowed: at 720 wide a right edge of 720.4 passes
                // and 720.6 fails.
                EXPECT_GE(c[0].x, -0.5f) << where;
                EXPECT_LE(c[2].x, w + 0.5f) << where;
                EXPECT_GE(c[0].y, -0.5f) << where;
                EXPECT_LE(c[2].y, h + 0.5f) << where;
            }
            // A grid's cells stay inside its frame (a tall phone's canvas is narrower).
            for (Engine::GridLayoutGroup* grid : panel->GetComponentsInChildren<Engine::GridLayoutGroup>()) {
                const auto frame = RectOf(grid->gameObject())->GetWorldCorners();
                for (int i = 0; i < grid->transform()->childCount(); ++i) {
                    Engine::GameObject* cell = grid->transform()->GetChild(i)->gameObject();
                    if (!cell->activeInHierarchy()) continue;
                    const auto c = RectOf(cell)->GetWorldCorners();
                    const std::string where = std::string(s.name) + " " + cell->name() + " at " + std::to_string(w) + "x" +
                                              std::to_string(h);
                    // The sides alone are compared, so cells reaching below the frame pass.
                    EXPECT_GE(c[0].x, frame[0].x - 0.5f) << where;
                    EXPECT_LE(c[2].x, frame[2].x + 0.5f) << where;
                }
            }
            Shot(std::string(s.name) + "-" + std::to_string(w) + "x" + std::to_string(h) + ".png", w, h);
        }
    }
}

}  // namespace
}  // namespace UIShellTest
