#include <cmath>

#include "game/Data/MineDefenceState.h"
#include "game/Data/StatUpgradeState.h"
#include "game/Managers/StatManager.h"
#include "game/Minigames/MinigameScreenFixture.h"
#include "game/UI/VirtualJoystick.h"

namespace MinigameTest {
namespace {

using Quillfen::UI::BattleVisualsController;

TEST(ShipDefenceCritRoll, HashesTheSeedIntoAUnitRoll) {
    // Reference values worked out by hand on 32-bit unsigned arithmetic.
    const struct {
        uint32_t seed;
        double roll;
    } cases[] = {{0u, 0.0}, {1u, 0.9446497526556106}, {12345u, 0.7418140019067527}, {3446005905u, 0.37565030906500274}};
    for (const auto& c : cases) EXPECT_NEAR(BattleVisualsController::MinigameCritRoll(c.seed), c.roll, 1e-6) << c.seed;
}

class ShipDefenceViewTest : public MinigameScreenFixture {
protected:
    // A far stage, whose saucers outlast the squad's shots for as long as a test looks.
    void ToughSaucers() {
        Quillfen::Data::MineDefenceState far;
        far.CurrentStage = 20;
        far.HighestClearedStage = 19;
        Mine().LoadState(&far);
    }
    void Start() {
        Click("defendship");
        Click("Challengebtn");
        ASSERT_TRUE(view->MineDefenceCombatActive());
    }
    Engine::Vector2 Canvas(Engine::RectTransform* r) { return Runtime()->ActorPositionInCanvas(r->position()); }
};

TEST_F(ShipDefenceViewTest, TheHeroClosesOnTheNearestSaucerAndStopsAtItsAttackRange) {
    Mine().enemySpawnInterval = 1000;  // one saucer
    ToughSaucers();
    Start();
    RunFrames(12 * 60);  // the saucer has parked by the ship
    ASSERT_EQ(Runtime()->Saucers().size(), 1u);
    // The hero is set down in the band's corner farthest from the saucer, then walks by itself.
    const auto band = Runtime()->SpawnBand();
    const auto saucerAt = Runtime()->Saucers()[0]->Position;
    const Engine::Vector2 corner{saucerAt.x < band.center().x ? band.xMax() - 60 : band.xMin() + 60,
                                 saucerAt.y < band.center().y ? band.yMax() - 60 : band.yMin() + 60};
    view->PlaceMineCharacter(view->playerImage->rectTransform(), canvas->TransformPoint({corner.x, corner.y, 0}));
    ASSERT_GT((Canvas(view->playerImage->rectTransform()) - saucerAt).magnitude(), 600);
    RunFrames(8 * 60);
    ASSERT_TRUE(view->currentTarget);
    EXPECT_EQ(view->currentTarget->TargetId, Runtime()->Saucers()[0]->Id);
    const float gap = (Canvas(view->currentTarget->Rect.get()) - Canvas(view->playerImage->rectTransform())).magnitude();
    EXPECT_NEAR(gap, view->playerAttackRangePixels, 12);  // the saucer bobs 3 units
    EXPECT_FALSE(view->playerIsWalking);
    EXPECT_EQ(view->LastRequestedPlayerState(), view->playerAutoFireState);
}

// The arena's stick moves the hero at its speed wherever it is pushed; letting go hands the hero
// back to the automatic approach, which closes on the saucer again.
TEST_F(ShipDefenceViewTest, TheStickSteersTheHeroAndLettingGoHandsItBackToTheApproach) {
    using Engine::Input;
    using Engine::TouchPhase;
    Mine().enemySpawnInterval = 1000;  // one saucer
    ToughSaucers();
    Start();
    ASSERT_TRUE(Shown("Play Minigame Joystick"));
    auto* stick = view->playMinigameMovementJoystick.get();
    ASSERT_NE(stick, nullptr);
    RunFrames(12 * 60);  // parked by the ship
    ASSERT_EQ(Runtime()->Saucers().size(), 1u);
    auto* hero = view->playerImage->rectTransform();
    const Engine::Vector2 saucer = Runtime()->Saucers()[0]->Position;

    // Straight away from the saucer: the hero walks off at full speed.
    const Engine::Vector2 away = Canvas(hero) - saucer;
    const Engine::Vector2 push = away / away.magnitude();
    const Engine::Vector2 at{540, 1000};
    Input::InjectTouch(0, TouchPhase::Began, at);
    RunFrames(1);
    ASSERT_TRUE(stick->IsEngaged());
    Input::InjectTouch(0, TouchPhase::Moved, at + push * 300);
    RunFrames(2);
    const Engine::Vector2 before = Canvas(hero);
    RunFrames(15);
    const Engine::Vector2 moved = Canvas(hero) - before;
    EXPECT_NEAR(moved.magnitude(), view->characters.playMinigameManualSpeedPixelsPerSecond * 0.25f, 8);
    EXPECT_GT(Engine::Vector2::Dot(moved, push), moved.magnitude() * 0.95f);
    EXPECT_TRUE(view->playerIsWalking);
    EXPECT_EQ(view->LastRequestedPlayerState(), view->playerWalkState);
    RunFrames(60);

    Input::InjectTouch(0, TouchPhase::Ended, at + push * 300);
    RunFrames(1);
    EXPECT_FALSE(stick->IsEngaged());
    const float gap = (Canvas(hero) - Runtime()->Saucers()[0]->Position).magnitude();
    ASSERT_GT(gap, view->playerAttackRangePixels + 40);
    RunFrames(4 * 60);
    EXPECT_NEAR((Canvas(hero) - Runtime()->Saucers()[0]->Position).magnitude(), view->playerAttackRangePixels, 12);
    EXPECT_FALSE(view->playerIsWalking);
}

TEST_F(ShipDefenceViewTest, TheSquadsShotsBringDownTheWholeWave) {
    Quillfen::Data::StatUpgradeState strong;
    strong.PowerLevel = 60;  // one shot per saucer
    root->StatManager()->LoadState(&strong);
    Mine().enemySpawnInterval = 1.5;
    Start();
    for (int frame = 0; frame < 90 * 60 && Mine().IsRunning(); ++frame) RunFrames(1);
    ASSERT_FALSE(Mine().IsRunning());
    EXPECT_TRUE(Mine().LastResult()->Passed);
    EXPECT_EQ(Mine().EnemiesDestroyed(), 40);
    EXPECT_GT(Mine().ShipHealth(), 0);
    EXPECT_TRUE(Shown("DefendMinigamePanelComplete"));
}

TEST_F(ShipDefenceViewTest, EverySaucerCarriesAHealthBarThatFollowsItsHealth) {
    Mine().enemySpawnInterval = 1000;
    ToughSaucers();
    Start();
    RunFrames(10 * 60);
    ASSERT_EQ(Runtime()->Saucers().size(), 1u);
    const auto& saucer = *Runtime()->Saucers()[0];
    ASSERT_TRUE(saucer.HealthBar && saucer.HealthBarFillRect);
    EXPECT_EQ(saucer.HealthBar->gameObject()->name(), "Mine Saucer Health Bar " + std::to_string(saucer.Id));
    EXPECT_EQ(saucer.HealthBar->transform()->parent()->gameObject()->name(), "Projectile FX Layer");
    EXPECT_FLOAT_EQ(saucer.HealthBar->transform()->localScale().x, 0.7f);
    EXPECT_TRUE(saucer.HealthBar->gameObject()->activeSelf());
    const float full = saucer.HealthBarFillRect->rect().width;
    // Above the saucer's visible top.
    EXPECT_GT(Canvas(saucer.HealthBar->rectTransform()).y, Canvas(saucer.Image->rectTransform()).y);
    ASSERT_TRUE(Runtime()->ApplyPlayerHit(Runtime()->CurrentRun(), saucer.Id, Mine().EnemyMaxHealth() / 2));
    RunFrames(1);
    EXPECT_NEAR(saucer.HealthBarFillRect->rect().width, full / 2, 0.5f);
}

TEST_F(ShipDefenceViewTest, HitsQueueTheirDamageAndAKillFlushesItWhileStaleRunsDealNothing) {
    Mine().enemySpawnInterval = 1000;
    ToughSaucers();
    Start();
    RunFrames(10 * 60);
    ASSERT_TRUE(view->currentTarget);
    const auto target = view->currentTarget;
    const auto run = Runtime()->CurrentRun();
    const double health = Mine().EnemyMaxHealth();
    const double pending = target->PendingDamagePopupAmount;  // the squad's own shots may have queued some
    view->ApplyMineDefenceHitWithDamagePopup(Runtime(), run, target, 100, true);
    EXPECT_DOUBLE_EQ(target->PendingDamagePopupAmount, pending + 100);
    EXPECT_TRUE(target->PendingDamagePopupCritical);
    const double afterFirst = Mine().GetEnemyHealth(target->TargetId);
    EXPECT_LT(afterFirst, health);
    view->ApplyMineDefenceHitWithDamagePopup(Runtime(), std::make_shared<Quillfen::Minigames::MinigameRunResult>(),
                                             target, 100, false);
    EXPECT_DOUBLE_EQ(Mine().GetEnemyHealth(target->TargetId), afterFirst);  // another run's shot

    // Left of the popup layer's middle, where the damage number is thrown right.
    auto* layer = view->popupLayer.get();
    const Engine::Rect lr = layer->rect();
    const Engine::Vector3 middle = layer->TransformPoint({lr.center().x, lr.center().y, 0});
    const Engine::Vector3 at = target->Rect->position();
    target->Rect->SetPosition({middle.x - 300, at.y, at.z});
    const size_t popups = view->effects.popups.size();
    view->ApplyMineDefenceHitWithDamagePopup(Runtime(), run, target, 1e300, false);
    EXPECT_FALSE(target->IsAlive);
    EXPECT_DOUBLE_EQ(target->PendingDamagePopupAmount, 0);  // shown at once
    EXPECT_EQ(Mine().EnemiesDestroyed(), 1);
    // The money flies to the other side.
    ASSERT_EQ(view->effects.popups.size(), popups + 2);
    EXPECT_EQ(view->effects.popups[popups].DamageThrowDirection, 1.f);
    EXPECT_EQ(view->effects.popups[popups + 1].DamageThrowDirection, -1.f);
}

}  // namespace
}  // namespace MinigameTest
