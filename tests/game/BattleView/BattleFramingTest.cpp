// The main battle framed in the part of the screen no HUD control covers, at every supported size:
// the enemy being fought with its health bar, marker and numbers, and the whole squad.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Render/Renderer.h"
#include "engine/UI/Button.h"
#include "game/Managers/DailyLoginRewardManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/PetManager.h"
#include "tests/game/Minigames/MinigameScreenFixture.h"

namespace MinigameTest {
namespace {

using Engine::Rect;
using Quillfen::Data::GunFiringType;
using Quillfen::Data::GunTier;
using Quillfen::Data::PetGrade;

// The opaque part of an enemy's sprite inside its rectangle.
Rect VisibleRect(const Quillfen::UI::TreeVisualEntry& e) {
    // VisibleBounds holds fractions of the sprite's rectangle, so each one is scaled by the
    // rectangle's size: a rectangle 200 wide at x 100 with v.x 0.25 and v.width 0.5 gives an
    // opaque part from 150 to 250.
    const Rect r = ScreenRect(e.Rect.get());
    const Rect v = e.VisibleBounds;
    return Rect(r.x + r.width * v.x, r.y + r.height * v.y, r.width * v.width, r.height * v.height);
}
// Each edge is tested on its own and may stick out by up to `slack` pixels, which absorbs rounding
// in the layout; the per-frame checks below pass 2 instead of the default 1.
bool Inside(const Rect& inner, const Rect& outer, float slack = 1) {
    return inner.xMin() >= outer.xMin() - slack && inner.xMax() <= outer.xMax() + slack &&
           inner.yMin() >= outer.yMin() - slack && inner.yMax() <= outer.yMax() + slack;
}
// Coordinates are cut to whole pixels for the failure messages, so an overshoot of less than a
// pixel may not show in the text.
std::string Text(const Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.xMin())) + "," + std::to_string(static_cast<int>(r.yMin())) + ")-(" +
           std::to_string(static_cast<int>(r.xMax())) + "," + std::to_string(static_cast<int>(r.yMax())) + ")";
}

// Adds to the minigame screen fixture a list of what covers the battle, measured from the live HUD
// and not from fixed numbers, so it follows the resolution in use.
class BattleFramingTest : public MinigameScreenFixture {
protected:
    // Every HUD control the player can see over the battle.
    std::vector<std::pair<std::string, Rect>> HudControls() const {
        std::vector<std::pair<std::string, Rect>> out;
        for (auto* button : hud->GetComponentsInChildren<Engine::Button>(false))
            if (button->gameObject()->activeInHierarchy())
                out.emplace_back(button->gameObject()->name(), ScreenRect(static_cast<RectTransform*>(button->transform())));
        // The panels are listed besides the buttons because a panel also covers the space between
        // its buttons. One that is not found or not active is skipped, so the caller checks that
        // the list is not empty.
        for (const char* panel : {"Top Bar", "Battle Strip", "Upgrade Rows", "Bottom Nav"})
            if (GameObject* go = Find(panel); go && go->activeInHierarchy())
                out.emplace_back(panel, ScreenRect(static_cast<RectTransform*>(go->transform())));
        return out;
    }
};

// Plays a normal level and a boss level at each resolution and measures after every frame, since
// enemies, drones and numbers move. An ASSERT that fails ends the whole test, while the EXPECT
// checks let the remaining sizes run.
TEST_F(BattleFramingTest, TheFightTheSquadAndTheNumbersStayInTheOpenAtEverySize) {
    Engine::Renderer::Close();
    root->DailyLoginRewardManager()->Claim(1);  // no day due: no start-up popup comes over the battle
    ui->RefreshAll(false);
    // Every gun slot and every pet slot is filled, because the frame loop demands a full squad of
    // six images.
    root->GunManager()->EquipGun(0, GunTier::B, GunFiringType::Single);
    root->GunManager()->EquipGun(1, GunTier::A, GunFiringType::Pierce);
    root->GunManager()->EquipGun(2, GunTier::S, GunFiringType::Shotgun);
    for (int slot = 0; slot < 3; ++slot) root->PetManager()->EquipPet(slot, PetGrade::B);
    const struct {
        int w, h;
    } sizes[] = {{720, 1280}, {1080, 1920}, {1080, 2400}, {1440, 3120}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        // The resolution is set before the battle starts, so the battle is laid out for this size;
        // the frames and the forced canvas update below settle the rectangles before they are
        // measured.
        Engine::Screen::SetResolution(s.w, s.h);
        for (int level : {2, 5}) {  // a level of the first stage, then its boss
            root->StageManager()->SetProgress(1, level);
            ASSERT_TRUE(Battle().StartBattle());
            RunFrames(2);
            Engine::Canvas::ForceUpdateCanvases();
            const Rect screen(0, 0, static_cast<float>(s.w), static_cast<float>(s.h));
            ASSERT_TRUE(view->fightArea);
            const Rect open = ScreenRect(view->fightArea.get());
            const auto controls = HudControls();
            ASSERT_FALSE(controls.empty());
            // The fight area is shrunk by a pixel on each side so that a control which merely
            // shares its border does not count as covering it: with the area starting at y 400, a
            // control ending at 400.5 still passes.
            const Rect inner = Rect::MinMaxRect(open.xMin() + 1, open.yMin() + 1, open.xMax() - 1, open.yMax() - 1);
            for (const auto& [name, r] : controls)
                EXPECT_FALSE(r.Overlaps(inner)) << name << " " << Text(r) << " over the fight area " << Text(open);
            ASSERT_TRUE(Inside(open, screen));

            int engagedFrames = 0, overlaps = 0, anyOverlaps = 0, pairs = 0;
            // At most 720 frames, 12 seconds at 60 frames a second; a battle that ends sooner ends
            // the loop.
            for (int frame = 0; frame < 60 * 12 && Battle().IsRunning(); ++frame) {
                RunFrames(1);
                // The target is read again after each frame, since it changes when an enemy falls
                // and may be null between enemies.
                const auto target = view->currentTarget;
                // The squad: hero, supports and drones.
                std::vector<const Engine::Image*> squad{view->playerImage.get()};
                for (auto* image : {view->characters.supportCharacter2Image.get(), view->characters.supportCharacter3Image.get()})
                    if (image && image->gameObject()->activeInHierarchy()) squad.push_back(image);
                for (int i = 1; i <= 3; ++i)
                    if (GameObject* drone = Find("Gameplay Drone " + std::to_string(i)); drone && drone->activeInHierarchy())
                        squad.push_back(drone->GetComponent<Engine::Image>());
                // One hero, two supports and three drones make six. A missing member would
                // otherwise escape the framing check below unnoticed, so the test stops and names
                // those it found.
                if (squad.size() != 6u) {
                    std::string names;
                    for (const Engine::Image* member : squad) names += member->gameObject()->name() + "; ";
                    FAIL() << "squad " << names;
                }
                for (const Engine::Image* member : squad)
                    ASSERT_TRUE(Inside(OpaqueRect(member), open, 2))
                        << member->gameObject()->name() << " " << Text(OpaqueRect(member)) << " outside " << Text(open);
                // Every number in the air stays inside the open area, clear of every other.
                std::vector<Rect> numbers;
                // Runs parallel to `numbers`: owners[i] is the enemy that numbers[i] belongs to.
                std::vector<int> owners;
                for (const auto& popup : view->effects.popups) {
                    ASSERT_TRUE(popup.Rect);
                    const Engine::Vector3 at = popup.Rect->position();
                    // HalfExtent is in the popup's own units and is brought to screen size by its
                    // scale: a half extent of 40 by 20 at scale 0.5 reaches 20 px sideways and 10
                    // px up and down from the position.
                    const Engine::Vector2 half = popup.HalfExtent * popup.Rect->lossyScale().x;
                    numbers.push_back(Rect::MinMaxRect(at.x - half.x, at.y - half.y, at.x + half.x, at.y + half.y));
                    owners.push_back(popup.TargetId);
                    ASSERT_TRUE(Inside(numbers.back(), open, 2)) << "number " << Text(numbers.back()) << " outside " << Text(open);
                }
                // Starting j after i visits each pair once and never compares a number with
                // itself; five numbers make ten pairs.
                for (size_t i = 0; i < numbers.size(); ++i)
                    for (size_t j = i + 1; j < numbers.size(); ++j) {
                        const bool crossed = numbers[i].Overlaps(numbers[j]);
                        // The booleans count as 0 or 1. Crossings within one enemy are a subset of
                        // all crossings and serve only the failure message.
                        overlaps += crossed && owners[i] == owners[j];
                        anyOverlaps += crossed;
                        pairs += 1;
                    }
                // The enemy, bar and marker checks need a living target that the squad is standing
                // and fighting; while it walks, an enemy may still be coming into view. The squad
                // and number checks above have already run for this frame.
                if (!target || !target->IsAlive || target->IsDying || view->playerIsWalking || !view->IsPlayerCombatActive())
                    continue;
                ++engagedFrames;
                ASSERT_TRUE(Inside(VisibleRect(*target), open, 2))
                    << "enemy " << target->TargetId << " " << Text(VisibleRect(*target)) << " outside " << Text(open);
                if (target->HealthBarRect && target->HealthBarRect->gameObject()->activeInHierarchy()) {
                    ASSERT_TRUE(Inside(ScreenRect(target->HealthBarRect.get()), open, 2)) << "health bar";
                }
                if (GameObject* marker = Find("Current Target Indicator"); marker && marker->activeInHierarchy()) {
                    const Rect r = OpaqueRect(marker->GetComponent<Engine::Image>());
                    ASSERT_TRUE(Inside(r, open, 2)) << "marker " << Text(r);
                }
            }
            // Without this, a battle that never reached combat would pass, as the enemy checks
            // would not have run at all.
            EXPECT_GT(engagedFrames, 0) << "the squad fought";
            // Crossings are summed over all frames, so one pair that overlaps for ten frames
            // counts ten times.
            EXPECT_EQ(anyOverlaps, 0) << pairs << " pairs of numbers in the air together, " << overlaps
                                      << " of the crossing ones of one enemy";
        }
    }
}

}  // namespace
}  // namespace MinigameTest
