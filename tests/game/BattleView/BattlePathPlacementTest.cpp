#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "tests/game/BattleView/BattleViewFixture.h"

namespace Quillfen::UI::BattleViewTest {
namespace {

using Data::StageTreeType;
using Record = BattleVisualsController::EnemyPlacementRecord;

// The game's prefab lays a boss level out along its horizontal path.
class BattlePathPlacementTest : public BattleViewFixture {
protected:
    void StartBossLevel() {
        ASSERT_NE(MakePrefabView(), nullptr);
        RunFrames(1);
        root->StageManager()->SetProgress(1, 5);
        ASSERT_TRUE(battle->StartBattle());
        ASSERT_GT(view->trees.size(), 6u);
        ASSERT_EQ(view->trees.back()->TreeType, StageTreeType::Boss);
    }
    std::vector<Record> Place() {
        const Engine::Vector2 size{1080, 900};
        return view->BuildRandomPathEnemyPositions(view->trees, {-size.x / 2, -size.y / 2, size.x, size.y});
    }
    float PathY() const { return view->pathStart->anchoredPosition().y; }
};

TEST_F(BattlePathPlacementTest, OpeningGroupsSpanTheCorridorAndTheBossComesLastOnTheCentreLine) {
    StartBossLevel();
    const std::vector<Record> records = Place();
    ASSERT_EQ(records.size(), view->trees.size());
    // The first two groups: an outer lane, the opposite outer lane, then the middle.
    for (size_t g = 0; g < 2; ++g) {
        const Record* r = &records[3 * g];
        EXPECT_TRUE(r[0].Lane == 0 || r[0].Lane == 2) << g;
        EXPECT_EQ(r[1].Lane, 2 - r[0].Lane) << g;
        EXPECT_EQ(r[2].Lane, 1) << g;
    }
    // The boss: last, alone on the centre line, further along than everyone.
    const Record& boss = records.back();
    EXPECT_EQ(boss.Lane, 1);
    EXPECT_NEAR(boss.Position.y, PathY(), 0.01f);
    for (size_t i = 0; i + 1 < records.size(); ++i) EXPECT_LT(records[i].ForwardDistance, boss.ForwardDistance) << i;
    // Bodies and bars never overlap, and no more than three enemies share a depth band.
    for (size_t i = 0; i < records.size(); ++i) {
        int sameDepth = 0;
        for (size_t j = 0; j < records.size(); ++j) {
            if (i == j) continue;
            EXPECT_FALSE(records[i].BodyCollisionRect.Overlaps(records[j].BodyCollisionRect)) << i << " " << j;
            if (std::fabs(records[i].ForwardDistance - records[j].ForwardDistance) <= 80) ++sameDepth;
        }
        EXPECT_LE(sameDepth, 4) << i;  // the band reaches both ways, so up to two on each side
    }
    // Every enemy can be scrolled in front of the hero.
    float xMax = -1e9f;
    for (const Record& r : records) xMax = std::max(xMax, r.CombinedCollisionRect.xMax());
    const float focus = view->GetPlayerWorldReferencePosition().x + view->GetHorizontalTargetFocusOffset();
    EXPECT_GE(view->WorldScrollMaxHorizontalDistance(), xMax - focus - 0.01f);
}

TEST_F(BattlePathPlacementTest, ACorridorTooNarrowForAnyEnemyForcesEveryOneOntoTheCentreLine) {
    StartBossLevel();
    view->pathHalfWidth = 10;
    view->randomEnemyPlacementAttempts = 1;
    const std::vector<Record> records = Place();
    ASSERT_EQ(records.size(), view->trees.size());
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].Lane, 1) << i;
        EXPECT_NEAR(records[i].Position.y, PathY(), 0.01f) << i;
        if (i > 0) {
            EXPECT_GE(records[i].ForwardDistance, records[i - 1].ForwardDistance) << i;
        }
    }
}

}  // namespace
}  // namespace Quillfen::UI::BattleViewTest
