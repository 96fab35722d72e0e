#include <gtest/gtest.h>

#include "engine/Input/Input.h"
#include "engine/Render/Screen.h"
#include "game/UI/VirtualJoystick.h"
#include "tests/game/BattleView/BattleViewFixture.h"

namespace Quillfen::UI::BattleViewTest {
namespace {

using Engine::Input;
using Engine::TouchPhase;
using Engine::Vector2;

class BattleManualControlTest : public BattleViewFixture {
protected:
    void SetUp() override {
        BattleViewFixture::SetUp();
        Input::Reset();
        Engine::Screen::SetResolution(1080, 1920);
    }
    void TearDown() override {
        Input::Reset();
        BattleViewFixture::TearDown();
    }
    // The screen point at the middle of the stick's input area (an overlay canvas: world = screen).
    Vector2 AreaCentre() const {
        auto* area = view->movementJoystick->transform()->parent();
        const auto w = area->TransformPoint({0, 0, 0});
        return {w.x, w.y};
    }
    // Runs frames until `done` holds, at most `seconds`; false when it never did.
    template <typename F>
    bool RunUntil(F done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            RunFrames(1);
        }
        return done();
    }
};

// Steering the hero back with the stick takes it over from the walk; once the target lies beyond
// the manual shooting distance the simulation's combat clock stands while its battle timer runs;
// letting go walks the hero back into range and the clock runs again.
TEST_F(BattleManualControlTest, InjectedTouchesSteerTheHeroAndTheRangeLockHoldsTheCombatClock) {
    ASSERT_NE(MakePrefabView(), nullptr);
    ASSERT_TRUE(view->movementJoystick);
    RunFrames(1);
    root->StageManager()->SetProgress(1, 2);
    ASSERT_TRUE(battle->StartBattle());
    ASSERT_TRUE(RunUntil([&] { return view->currentTarget && !battle->ExternalCombatPaused() && battle->CombatTimer() > 1; }, 6));
    const Vector2 heroBefore = view->GetPlayerPosition();
    // The lock distance just beyond where the target stands now, so stepping back reaches it, and
    // room to step back even though the world scrolled back to frame the first enemies.
    view->manualMaximumShootingDistancePixels =
        Vector2::Distance(heroBefore, view->GetTargetPositionInPlayerSpace(view->currentTarget)) + 40;
    view->manualBackwardAllowancePixels = 1000;

    // A push straight forward never takes the hero over in this layout.
    const Vector2 at = AreaCentre();
    Input::InjectTouch(0, TouchPhase::Began, at);
    RunFrames(1);
    Input::InjectTouch(0, TouchPhase::Moved, at + Vector2{120, 0});
    RunFrames(3);
    ASSERT_TRUE(view->movementJoystick->IsEngaged());
    EXPECT_FALSE(view->playerUnderManualControl);

    // Straight back: manual control, the hero moves away from every enemy, and the lock comes once
    // the target is out of reach.
    Input::InjectTouch(0, TouchPhase::Moved, at + Vector2{-120, 0});
    RunFrames(2);
    EXPECT_TRUE(view->playerUnderManualControl);
    ASSERT_TRUE(RunUntil([&] { return view->manualCombatRangeLockActive; }, 4));
    EXPECT_LT(view->GetPlayerPosition().x, heroBefore.x - 20);
    EXPECT_TRUE(battle->ExternalCombatPaused());
    const double combat = battle->CombatTimer(), timer = battle->Timer();
    RunSeconds(1);
    EXPECT_TRUE(view->manualCombatRangeLockActive);
    EXPECT_DOUBLE_EQ(battle->CombatTimer(), combat);
    EXPECT_NEAR(battle->Timer(), timer + 1, 0.05);
    EXPECT_FALSE(view->CanPlayerShootTarget(view->currentTarget));

    // Letting go hands the hero back: it walks toward its target and the clock runs again.
    Input::InjectTouch(0, TouchPhase::Ended, at + Vector2{-120, 0});
    RunFrames(2);
    EXPECT_FALSE(view->movementJoystick->IsEngaged());
    EXPECT_FALSE(view->playerUnderManualControl);
    ASSERT_TRUE(RunUntil([&] { return !view->manualCombatRangeLockActive && !battle->ExternalCombatPaused(); }, 5));
    const double resumed = battle->CombatTimer();
    RunSeconds(0.5);
    EXPECT_GT(battle->CombatTimer(), resumed + 0.4);
}

// The pieces of a manual step: the backward limit and the enemy circles' contact test.
TEST_F(BattleManualControlTest, TheBackwardLimitAndTheEnemyCircleContact) {
    struct Contact {
        Vector2 start, movement;
        bool touches;
        float at;
    };
    // A circle of 440 around the origin.
    for (const Contact& c : {Contact{{-500, 0}, {100, 0}, true, 0.6f},   // straight at it: 60 px in
                             Contact{{-500, 0}, {-100, 0}, false, 0},    // moving away
                             Contact{{-500, 0}, {0, 100}, false, 0},     // passing by
                             Contact{{-440, 0}, {10, 0}, true, 0},       // touching, inward
                             Contact{{-440, 0}, {0, 10}, false, 0}}) {   // touching, along it
        float t = -1;
        EXPECT_EQ(BattleVisualsController::TryGetManualBarrierContact(c.start, c.movement, {0, 0}, 440, 0.01f, t), c.touches);
        EXPECT_NEAR(t, c.at, 1e-4f);
    }

    ASSERT_NE(MakePrefabView(), nullptr);
    RunFrames(1);
    root->StageManager()->SetProgress(1, 2);
    ASSERT_TRUE(battle->StartBattle());
    RunFrames(2);
    // 200 px behind the furthest point reached ends 150 px behind it.
    const Vector2 p = view->GetPlayerPosition();
    view->TrackManualRouteProgress(p.x, p.y);
    const float furthest = view->ManualFurthestRouteProgress();
    float forward = 0, sideways = 0;
    const Vector2 back = view->ClampManualPlayerPosition(p - Vector2{200, 0}, p);
    ASSERT_TRUE(view->TryGetPlayerRouteCoordinates(back.x, back.y, forward, sideways));
    EXPECT_NEAR(forward, furthest - 150, 0.01f);
    const Vector2 near = view->ClampManualPlayerPosition(p - Vector2{100, 0}, p);
    EXPECT_NEAR(near.x, p.x - 100, 0.01f);
}

}  // namespace
}  // namespace Quillfen::UI::BattleViewTest
