#include <cmath>

#include "game/Data/StatUpgradeState.h"
#include "game/Managers/StatManager.h"
#include "game/Minigames/MinigameScreenFixture.h"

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

}  // namespace
}  // namespace MinigameTest
