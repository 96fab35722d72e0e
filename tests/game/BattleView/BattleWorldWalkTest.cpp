#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "game/Animations/MovingBg.h"
#include "tests/game/BattleView/BattleViewFixture.h"

namespace Quillfen::UI::BattleViewTest {
namespace {

using Data::StageTreeType;
using Engine::Vector2;

class BattleWorldWalkTest : public BattleViewFixture {
protected:
    // A view whose root is 1080 x 900, as a battle strip of the screen is.
    BattleVisualsController* MakeStripView() {
        MakeView();
        view->visualRoot->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        view->visualRoot->SetSizeDelta({1080, 900});
        return view;
    }
};

TEST_F(BattleWorldWalkTest, VerticalWorldCoversTheViewAndScrollsOnlyDownward) {
    MakeStripView();
    view->ConfigureWorldLayout(nullptr);
    // 724 x 2172 scaled by max(1080/724, 900/2172) to cover the view, plus 420 each side.
    EXPECT_NEAR(view->ConfiguredWorldWidth(), 1920, 0.5);
    EXPECT_NEAR(view->WorldScrollMaxHorizontalDistance(), 420, 0.25);
    EXPECT_NEAR(view->ConfiguredWorldHeight(), 2172 * 1080.f / 724, 1);
    view->SetWorldScrollOffset(0, 500);
    EXPECT_EQ(view->WorldScrollOffsetY(), 0.f);
    view->SetWorldScrollOffset(-9999, -99999);
    EXPECT_NEAR(view->WorldScrollOffsetX(), -420, 0.25);
    EXPECT_NEAR(view->WorldScrollOffsetY(), -view->WorldScrollMaxDistance(), 0.01);
}

TEST_F(BattleWorldWalkTest, TheWorldGrowsToTheRowsSoEveryEnemyCanBeReached) {
    MakeStripView();
    Data::StageLevelData level;
    level.Spawns = {{StageTreeType::T1, 10, 1, 120}};
    view->ConfigureWorldLayout(&level);
    const int rows = static_cast<int>(view->BuildGridRowCounts(120, 2).size());
    const float span = 440 + 150.f * static_cast<float>(rows - 1);
    EXPECT_GE(view->ConfiguredWorldHeight(), 2 * span);
}

TEST_F(BattleWorldWalkTest, BackgroundsMoveOnlyByTheScrollThatWasApplied) {
    MakeStripView();
    view->ConfigureWorldLayout(nullptr);
    auto* bgRect = NewRect("Sky", view->worldContainer.get(), {100, 100}, false);
    bgRect->gameObject()->AddComponent<Engine::Image>();
    auto* bg = bgRect->gameObject()->AddComponent<Animations::MovingBg>();
    RunFrames(1);  // the background takes its material copy when the scene starts
    // The path runs up, so a sideways request moves the background across the path (x) only by
    // the clamped 420 px.
    view->SetWorldScrollOffsetAndSyncEnvironment(-5000, 0);
    EXPECT_NEAR(bgRect->anchoredPosition().x, -420, 0.25);
    // Along the path the texture slides instead.
    view->SetWorldScrollOffsetAndSyncEnvironment(-420, -100);
    EXPECT_NEAR(bg->textureOffset.x, 100.f / 100.f, 1e-4);
    view->ResetWorldScroll();
    EXPECT_EQ(bgRect->anchoredPosition().x, 0.f);
    EXPECT_EQ(bg->textureOffset.x, 0.f);
}

TEST_F(BattleWorldWalkTest, WalkStopsShortOfTheTargetAndNeverPastTheForwardLimit) {
    MakeView();
    view->ApplyFixedPlayerTransform();
    const Vector2 home = view->GetPlayerPosition();
    // The path runs up the screen (+y): 300 ahead is inside the attack range, 1000 ahead is not.
    EXPECT_NEAR(view->GetConstrainedPlayerDestination(home.x, home.y + 300).y, home.y, 1e-3);
    EXPECT_NEAR(view->GetConstrainedPlayerDestination(home.x, home.y + 1000).y, home.y + 180, 1e-3);
    // The default corridor leaves no room sideways.
    EXPECT_NEAR(view->GetConstrainedPlayerDestination(home.x + 250, home.y + 1000).x, home.x, 1e-3);
    view->pathHalfWidth = 300;
    EXPECT_NEAR(view->GetConstrainedPlayerDestination(home.x + 250, home.y + 1000).x, home.x + 168, 1e-3);
}

TEST_F(BattleWorldWalkTest, WalkLastsItsDistanceAtWalkSpeedButAtLeastTheMinimum) {
    MakeView();
    view->ApplyFixedPlayerTransform();
    const Vector2 home = view->GetPlayerPosition();
    view->playerDiagonalTravelPixels = 1000;
    view->playerAttackRangePixels = 0;
    for (auto [distance, seconds] : {std::pair{50.f, 0.66f}, std::pair{500.f, 2.f}}) {
        view->ClearVisuals();
        view->SetPlayerPosition(home.x, home.y);
        view->CreateTreeVisual({StageTreeType::T1, 10, 1, 1});
        const auto& t = view->trees.back();
        t->IsAlive = true;
        // The enemy container is the world's child: place the enemy at the hero-space point.
        const Vector2 inTrees = home + Vector2{0, distance} - (view->GetTargetPositionInPlayerSpace(t) - t->BaseAnchoredPosition);
        BattleVisualsController::SetTreePosition(t, inTrees.x, inTrees.y);
        view->BeginWalkToTarget(t);
        ASSERT_TRUE(view->heroMoveTween.IsActive());
        EXPECT_NEAR(view->heroMoveTween.Duration(), seconds, 1e-4);
    }
}

// Each finished walk compares the configured range with the screen, at most three lines a battle.
TEST_F(BattleWorldWalkTest, FinishedWalksWriteTheCappedAttackRangeLine) {
    MakeView();
    RunFrames(1);
    root->StageManager()->SetProgress(1, 1);
    const std::string prefix = "[BattleVisuals AttackRange] context=CompleteWalk configured=440 localCenterDistance=";
    const auto walkFiveTimes = [&] {
        for (int i = 0; i < 5; ++i) {
            view->BeginWalkToTarget(view->currentTarget);
            view->CompletePlayerWalk();
        }
    };
    ASSERT_TRUE(battle->StartBattle());
    ASSERT_TRUE(view->currentTarget);
    walkFiveTimes();
    EXPECT_EQ(logs->Count(prefix), 3u);
    const auto lines = logs->Texts(Engine::LogLevel::Log);
    const auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    ASSERT_NE(line, lines.end());
    for (const char* part : {" canvasScaleFactor=1 expectedScreenPx=440 actualScreenCenterPx=", " rectEdgeGapPx=",
                             " canvasScaler=<none> ref=0x0 match=0 screen=", " playerRectPx=(160,220) targetRectPx=("})
        EXPECT_NE(line->find(part), std::string::npos) << part << " in " << *line;

    // A new battle writes its own three; switched off, none.
    ASSERT_TRUE(battle->StartBattle());
    walkFiveTimes();
    EXPECT_EQ(logs->Count(prefix), 6u);
    view->logAttackRangeDiagnostics = false;
    ASSERT_TRUE(battle->StartBattle());
    walkFiveTimes();
    EXPECT_EQ(logs->Count(prefix), 6u);
}

// The range lock holds the simulation's combat clock while the target is out of reach, and its
// battle timer runs on.
TEST_F(BattleWorldWalkTest, RangeLockPausesTheCombatClockOnly) {
    MakeView();
    RunFrames(1);
    root->StageManager()->SetProgress(1, 1);
    ASSERT_TRUE(battle->StartBattle());
    ASSERT_TRUE(view->playbackActive);
    const auto target = view->currentTarget;
    ASSERT_TRUE(target);
    const Vector2 hero = view->GetPlayerPosition();
    view->heroMoveTween.Kill();
    // Places the target `distance` ahead of the hero, wherever the world has scrolled to.
    const auto placeAt = [&](float distance) {
        const Vector2 offset = view->GetTargetPositionInPlayerSpace(target) - target->BaseAnchoredPosition;
        const Vector2 p = hero + Vector2{0, distance} - offset;
        BattleVisualsController::SetTreePosition(target, p.x, p.y);
    };
    placeAt(650);
    view->UpdateCombatRangeLock();
    EXPECT_TRUE(view->autoCombatRangeLockActive);
    EXPECT_TRUE(battle->ExternalCombatPaused());
    const double combat = battle->CombatTimer(), timer = battle->Timer();
    const int remaining = target->RemainingHits;
    for (int i = 0; i < 30; ++i) {
        placeAt(650);
        view->SetPlayerPosition(hero.x, hero.y);
        RunFrames(1);
    }
    EXPECT_DOUBLE_EQ(battle->CombatTimer(), combat);
    EXPECT_GT(battle->Timer(), timer + 0.4);
    EXPECT_EQ(target->RemainingHits, remaining);
    placeAt(601);  // 600 and the 1 px tolerance
    view->SetPlayerPosition(hero.x, hero.y);
    view->UpdateCombatRangeLock();
    EXPECT_FALSE(view->autoCombatRangeLockActive);
    EXPECT_FALSE(battle->ExternalCombatPaused());
}

}  // namespace
}  // namespace Quillfen::UI::BattleViewTest
