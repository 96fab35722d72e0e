#include <cmath>

#include "game/Data/PlayMinigameState.h"
#include "game/Data/StatUpgradeState.h"
#include "game/Managers/StatManager.h"
#include "game/Minigames/MinigameScreenFixture.h"
#include "game/UI/VirtualJoystick.h"

namespace MinigameTest {
namespace {

class PlayMinigameViewTest : public MinigameScreenFixture {
protected:
    // The arena built from the controller's stage, as the screen does, without starting the fight.
    void BuildArena() {
        ASSERT_TRUE(Play().StartRun(false));
        auto* arena = static_cast<RectTransform*>(Find("playEnvbg")->transform());
        arena->gameObject()->SetActive(true);
        ASSERT_TRUE(view->ShowPlayMinigameEnemies(*Play().ActiveStageData(), arena));
    }
    Engine::Vector2 Offset(int i) const {
        const auto& t = view->trees[static_cast<size_t>(i)];
        const Engine::Rect b = view->GetCircularPlacementBounds(view->minigame.playMinigameMovementArea.get());
        return t->BaseAnchoredPosition - b.center();
    }
};

TEST_F(PlayMinigameViewTest, TwentyFiveEnemiesFillTheArenaAsASunflower) {
    BuildArena();
    ASSERT_EQ(view->InstantiatedTreeVisualCount(), 25);
    // 1000 x 1000 arena, 240-unit enemies: sqrt(pi x 500 x 500 / 25) x 0.54 / 240.
    const float c = std::sqrt(3.14159265f * 500 * 500 / 25) * 0.54f / 240;
    const float rx = (500 - (240 * c * 0.55f + 12)) * 0.8f;
    for (const auto& t : view->trees) EXPECT_NEAR(t->BaseScale, c, 1e-3) << t->TargetId;
    EXPECT_NEAR(Offset(0).x, rx * std::sqrt(0.5f / 25), 0.5f);
    EXPECT_NEAR(Offset(0).y, 0, 0.5f);
    EXPECT_NEAR(Offset(24).magnitude(), rx * std::sqrt(24.5f / 25), 0.5f);
    EXPECT_FALSE(view->playMinigamePlaybackActive);  // built, not yet fighting
}

TEST_F(PlayMinigameViewTest, RaisingSpeedShortensTheIntervalAndTheWaitInProportion) {
    BuildArena();
    ASSERT_TRUE(view->StartPlayMinigameCombat(Play().ActiveCombatResult(), Play().TimeLimit()));
    auto& m = view->minigame;
    const double interval = m.playMinigameHitInterval, speed = m.playMinigameEffectiveSpeed;
    ASSERT_GT(interval, 0);
    EXPECT_NEAR(m.playMinigameNextHitTime, std::min(0.15, interval), 1e-9);  // the first hit waits
    m.playMinigameNextHitTime = view->playbackTimer + 0.1;
    Quillfen::Data::StatUpgradeState faster;
    faster.SpeedLevel = 20;
    root->StatManager()->LoadState(&faster);
    const double ratio = speed / std::max(1.0, root->StatManager()->GetEffectiveSpeed());
    ASSERT_LT(ratio, 1);
    view->RefreshPlayMinigameCombatStats();
    EXPECT_NEAR(m.playMinigameHitInterval, std::max(0.02, interval * ratio), 1e-9);
    EXPECT_NEAR(m.playMinigameNextHitTime - view->playbackTimer, 0.1 * ratio, 1e-9);
}

// Holding the arena's stick moves the arena and its enemies under the hero, opposite to the push,
// keeps the hero on the arena floor and retargets to the nearest enemy every frame; letting go
// hands the hero back to its automatic fight.
TEST_F(PlayMinigameViewTest, TheStickMovesTheArenaUnderTheHeroAndLettingGoHandsItBack) {
    using Engine::Input;
    using Engine::TouchPhase;
    Quillfen::Data::PlayMinigameState hard;
    hard.CurrentStage = hard.HighestClearedStage = 20;  // enemies that outlast the test
    Play().LoadState(&hard);
    Click("Playbtn");
    Click("MinigamePlayPanel/Challengebtn");
    ASSERT_TRUE(view->playMinigamePlaybackActive);
    ASSERT_TRUE(Shown("Play Minigame Joystick"));
    auto* stick = view->playMinigameMovementJoystick.get();
    ASSERT_NE(stick, nullptr);
    RunFrames(30);

    auto* world = view->worldContainer.get();
    auto* arena = view->minigame.playMinigameMovementArea.get();
    ASSERT_TRUE(world && arena);
    // Empty ground between the bars and the upgrade row (an overlay canvas: world = screen).
    const Engine::Vector2 at{540, 1150};
    Input::InjectTouch(0, TouchPhase::Began, at);
    RunFrames(1);
    ASSERT_TRUE(stick->IsEngaged());
    Input::InjectTouch(0, TouchPhase::Moved, at + Engine::Vector2{400, 0});  // full push to the right
    RunFrames(2);
    const Engine::Vector2 worldBefore = world->anchoredPosition(), arenaBefore = arena->anchoredPosition();
    RunFrames(30);
    const Engine::Vector2 moved = world->anchoredPosition() - worldBefore;
    EXPECT_NEAR(moved.x, -view->characters.playMinigameManualSpeedPixelsPerSecond * 0.5f, 6);
    EXPECT_NEAR(moved.y, 0, 1);
    EXPECT_NEAR((arena->anchoredPosition() - arenaBefore - moved).magnitude(), 0, 0.01f);
    EXPECT_TRUE(view->playerIsWalking);
    EXPECT_EQ(view->currentTarget, view->FindNextPlayMinigameTarget());

    // However long the push, the hero stays on the arena floor.
    RunFrames(8 * 60);
    Engine::Canvas::ForceUpdateCanvases();
    const auto floor = arena->GetWorldCorners();
    const Engine::Vector3 hero = view->playerImage->rectTransform()->position();
    EXPECT_GT(hero.x, floor[0].x);
    EXPECT_LT(hero.x, floor[2].x);
    EXPECT_GT(hero.y, floor[0].y);
    EXPECT_LT(hero.y, floor[2].y);

    // Letting go: the hero keeps the target it had and stands shooting it, since the arena's
    // enemies stand closer than the approach distance wherever the floor lets the hero go.
    Input::InjectTouch(0, TouchPhase::Ended, at + Engine::Vector2{400, 0});
    RunFrames(1);
    EXPECT_FALSE(stick->IsEngaged());
    const auto target = view->currentTarget;
    ASSERT_TRUE(target);
    const Engine::Vector2 worldReleased = world->anchoredPosition();
    const int hits = view->minigame.playMinigameHitSequence;
    RunFrames(60);
    EXPECT_EQ(view->currentTarget, target);
    EXPECT_FALSE(view->playerIsWalking);
    EXPECT_EQ(world->anchoredPosition(), worldReleased);
    EXPECT_GT(view->minigame.playMinigameHitSequence, hits);
    EXPECT_EQ(view->LastRequestedPlayerState(), view->playerAutoFireState);
}

}  // namespace
}  // namespace MinigameTest
