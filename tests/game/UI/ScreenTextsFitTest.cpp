// Every text the player reads on the tab screens shows whole, not cut short by an ellipsis, at every
// phone size the HUD is laid out for.
#include <gtest/gtest.h>

#include <string>

#include "engine/Render/Screen.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Text.h"
#include "game/UI/HudPanelsFixture.h"

namespace UIShellTest {
namespace {

class ScreenTextsFitTest : public HudPanelsFixture {
protected:
    void SetUp() override {
        HudPanelsFixture::SetUp();
        LaunchHud();
    }
};

TEST_F(ScreenTextsFitTest, NoTextOnAnOpenTabIsCutShort) {
    using Tab = UIManager::GameplayTab;
    for (const auto& [w, h] : {std::pair{720, 1280}, {1080, 1920}, {1080, 2400}, {1440, 3120}}) {
        Engine::Screen::SetResolution(w, h);
        for (Tab tab : {Tab::Guns, Tab::Fish, Tab::Pet, Tab::Rebirth, Tab::Skins, Tab::Boosts}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " tab " + std::to_string(int(tab)));
            ui->OpenOverlay(tab);
            RunFrames(2);
            Engine::Canvas::ForceUpdateCanvases();
            for (Engine::Text* text : hud->GetComponentsInChildren<Engine::Text>()) {
                if (!text->isActiveAndEnabled() || text->overflowMode != Engine::TextOverflow::Ellipsis) continue;
                // Wrapping is fine; an ellipsis the text itself does not hold means it was cut.
                const std::string ellipsis = "\xE2\x80\xA6";
                if (text->text().find(ellipsis) != std::string::npos) continue;
                EXPECT_EQ(text->GetParsedText().find(ellipsis), std::string::npos)
                    << text->gameObject()->name() << ": \"" << text->text() << "\" shows as \"" << text->GetParsedText() << "\"";
            }
        }
    }
}

}  // namespace
}  // namespace UIShellTest
