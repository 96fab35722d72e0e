#include <functional>
#include <map>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/BattleView/BattleViewFixture.h"

namespace Quillfen::UI::BattleViewTest {
namespace {

using Data::CurrencyType;

// What one battle did, as the simulation reported it.
struct BattleRecord {
    std::vector<std::string> order;  // started, kill..., cleared, completed
    std::vector<int> killIds;
    std::multiset<std::pair<int, double>> kills;  // (tree type, money) of every kill
    int slain = 0;
    double moneyEarned = 0;
    double killMoney = 0;
    bool passed = false;
    double clearTime = 0;
};

class BattleReplayTest : public BattleViewFixture {
protected:
    // Runs the level (stage, level) once from its start to its end.
    BattleRecord RunLevel(int stage, int level) {
        root->StageManager()->SetProgress(stage, level);
        BattleRecord record;
        std::vector<Engine::Connection> c;
        auto& b = *battle;
        const auto started = b.BattleStarted().Add(
            [&](const Data::StageLevelData&, const Data::CombatSimulationResult&) { record.order.push_back("started"); });
        const auto killed = b.MonsterKilled().Add([&](const Data::AutoBattleMonsterEvent& e) {
            if (record.order.back() != "kill") record.order.push_back("kill");
            record.killIds.push_back(e.TargetId);
            record.kills.insert({static_cast<int>(e.TreeType), e.MoneyAmount});
            record.killMoney += e.MoneyAmount;
        });
        const auto slain = b.MonstersSlain().Add([&](int n) { record.slain += n; });
        const auto cleared = root->StageManager()->StageCleared().Add([&](int, int) { record.order.push_back("cleared"); });
        const auto completed = b.BattleCompleted().Add([&](const Data::StageLevelData&, const Data::CombatSimulationResult& r) {
            record.order.push_back("completed");
            record.passed = r.Passed;
            record.clearTime = r.ClearTime;
        });
        const double before = root->CurrencyManager()->GetBalance(CurrencyType::Money);
        EXPECT_TRUE(b.StartBattle());
        for (int i = 0; i < 200 * 60 && b.IsRunning(); ++i) RunFrames(1);
        EXPECT_FALSE(b.IsRunning());
        record.moneyEarned = root->CurrencyManager()->GetBalance(CurrencyType::Money) - before;
        b.BattleStarted().Remove(started);
        b.MonsterKilled().Remove(killed);
        b.MonstersSlain().Remove(slain);
        root->StageManager()->StageCleared().Remove(cleared);
        b.BattleCompleted().Remove(completed);
        return record;
    }

    // A pass and a fail, each on the simulation's own schedule and then replayed by a view that
    // `makeView` builds.
    void ExpectWholeBattlesMatchTheFallbackSchedule(const std::function<void()>& makeView);
};

// The view replays the battle it laid out and the battle pays what the same battle pays on
// the simulation's own schedule: same kills, same money, same order of events.
void BattleReplayTest::ExpectWholeBattlesMatchTheFallbackSchedule(const std::function<void()>& makeView) {
    struct Case {
        int stage, level;
        bool passes;
    };
    for (const Case& c : {Case{1, 1, true}, Case{1, 3, false}}) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + "-" + std::to_string(c.level));
        const BattleRecord fallback = RunLevel(c.stage, c.level);
        ASSERT_EQ(fallback.passed, c.passes);

        makeView();
        ASSERT_NE(view, nullptr);
        RunFrames(1);  // binds
        ASSERT_TRUE(view->IsBattleManagerBound());
        const BattleRecord replay = RunLevel(c.stage, c.level);
        EXPECT_EQ(replay.passed, fallback.passed);
        EXPECT_EQ(replay.order, fallback.order);
        // The hero walks into range while the combat clock waits and the battle timer runs on;
        // the lanes' own hit rate may end a little before the fallback's evenly spread hits.
        if (c.passes) {
            EXPECT_GT(replay.clearTime, 0.97 * fallback.clearTime);
            EXPECT_LE(replay.clearTime, battle->TimeLimit());
        } else {
            EXPECT_DOUBLE_EQ(replay.clearTime, fallback.clearTime);
        }
        // Each battle pays exactly its kills.
        for (const BattleRecord* r : {&fallback, &replay})
            EXPECT_NEAR(r->moneyEarned, r->killMoney, 1e-6 * std::max(1.0, r->killMoney));
        if (c.passes) {
            EXPECT_EQ(replay.slain, fallback.slain);
            EXPECT_EQ(replay.kills, fallback.kills);
            EXPECT_NEAR(replay.moneyEarned, fallback.moneyEarned, 1e-6 * fallback.moneyEarned);
        } else {
            // Which enemies fall before the time limit follows the order the view engages them,
            // but a kill of a kind pays what it pays on the simulation's own schedule.
            EXPECT_GE(replay.slain, 1);
            std::map<int, double> paidByKind;
            for (const auto& [kind, money] : fallback.kills) paidByKind[kind] = money;
            for (const auto& [kind, money] : replay.kills)
                if (paidByKind.contains(kind)) {
                    EXPECT_DOUBLE_EQ(money, paidByKind[kind]);
                }
        }

        // Every kill names one of the view's own enemies, each once; the fallback names none.
        for (int id : fallback.killIds) EXPECT_EQ(id, -1);
        const std::set<int> distinct(replay.killIds.begin(), replay.killIds.end());
        EXPECT_EQ(distinct.size(), replay.killIds.size());
        for (int id : replay.killIds) {
            ASSERT_NE(view->FindTreeById(id), nullptr) << id;
            EXPECT_TRUE(view->FindTreeById(id)->IsDying);
        }
        if (c.passes) {
            EXPECT_EQ(static_cast<int>(replay.killIds.size()), view->InstantiatedTreeVisualCount());
            EXPECT_FALSE(view->HasAliveTargets());
        } else {
            EXPECT_TRUE(view->HasAliveTargets());
        }
        EXPECT_FALSE(view->playbackActive);
        // Out of playback the view no longer speaks for the enemies left.
        EXPECT_EQ(battle->VisualTargetsRemainingRequested().Count(), 0u);

        Engine::Object::DestroyImmediate(view->gameObject()->transform()->parent()->gameObject());
        view = nullptr;
        RunFrames(1);
    }
}

TEST_F(BattleReplayTest, WholeBattlesMatchTheFallbackSchedule) {
    ExpectWholeBattlesMatchTheFallbackSchedule([&] { MakeView(); });
}

// The same with the game's own battle prefab: enemies along its horizontal path, the world
// scrolling under the hero and the range lock holding the combat clock while it does.
TEST_F(BattleReplayTest, WholeBattlesOnTheGameplayPrefabsPathMatchTheFallbackSchedule) {
    ExpectWholeBattlesMatchTheFallbackSchedule([&] { MakePrefabView(); });
}

// A scene that lacks the enemy container or the hero cannot replay: the battle then runs on
// the simulation's own schedule and ends as it would without a view.
TEST_F(BattleReplayTest, SceneThatCannotReplayLeavesTheBattleToTheSimulation) {
    const BattleRecord fallback = RunLevel(1, 1);
    for (const SceneParts parts : {SceneParts{false, true}, SceneParts{true, false}}) {
        SCOPED_TRACE(parts.treeContainer ? "no hero" : "no enemy container");
        MakeView(parts);
        RunFrames(1);
        const BattleRecord record = RunLevel(1, 1);
        EXPECT_TRUE(record.passed);
        EXPECT_EQ(record.slain, fallback.slain);
        EXPECT_NEAR(record.moneyEarned, fallback.moneyEarned, 1e-6 * fallback.moneyEarned);
        EXPECT_DOUBLE_EQ(record.clearTime, fallback.clearTime);
        for (int id : record.killIds) EXPECT_EQ(id, -1);
        Engine::Object::DestroyImmediate(view->gameObject()->transform()->parent()->gameObject());
        view = nullptr;
        RunFrames(1);
    }
}

}  // namespace
}  // namespace Quillfen::UI::BattleViewTest
