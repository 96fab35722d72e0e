/*
 * Checks how a stage and level number become groups of trees with hit points and payouts, and how
 * the player's place moves, is saved and is restored. The fixture records the cleared and progress
 * events as text in one list, so a test can compare both their content and their order. Generation
 * is tested against fixed tables for stage 1, then by ratio for later stages. The progress tests
 * follow two places, the current one and the highest one, through advancing, resetting and
 * loading, with out-of-range input pulled back into range.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "game/Managers/StageManager.h"
#include "support/WorldFixture.h"

namespace Quillfen::Managers {
namespace {

using Data::StageTreeType;

class StageManagerTest : public TestSupport::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        stages = Engine::GameObject::Create("Stages")->AddComponent<StageManager>();
        stages->Initialize(Data::GameConfig::CreateRuntimeDefaults(), nullptr);
        // Subscribed after Initialize, so the list holds just what the tests cause. SetProgress
        // adds entries too, which is why tests comparing the whole list clear it first.
        stages->StageCleared().Add([this](int s, int l) { events.push_back("cleared " + Place(s, l)); });
        stages->StageProgressChanged().Add([this](int s, int l) { events.push_back("progress " + Place(s, l)); });
    }
    static std::string Place(int s, int l) { return std::to_string(s) + "-" + std::to_string(l); }
    std::string Current() const { return Place(stages->StageNumber(), stages->Level()); }
    std::string Max() const { return Place(stages->MaxStageNumber(), stages->MaxLevel()); }

    StageManager* stages = nullptr;
    std::vector<std::string> events;
};

TEST_F(StageManagerTest, StageOneLevelsMatchTheTables) {
    struct Row {
        StageTreeType type;
        double hp, payout;
        int count;
    };
    // One entry per level, with rows in spawn order. Level 1 has no T2 group, and the boss comes
    // last on level 5.
    const std::vector<std::vector<Row>> expected = {
        {{StageTreeType::T1, 296, 20, 19}, {StageTreeType::T3, 789.33, 60, 6}},
        {{StageTreeType::T1, 299.49, 20.22, 30}, {StageTreeType::T2, 499.14, 36.40, 23}, {StageTreeType::T3, 798.63, 60.66, 5}},
        {{StageTreeType::T1, 307.36, 20.125, 16}, {StageTreeType::T2, 512.27, 36.225, 50}, {StageTreeType::T3, 819.64, 60.375, 26}},
        {{StageTreeType::T1, 370.61, 23.96, 11}, {StageTreeType::T2, 617.68, 43.13, 44}, {StageTreeType::T3, 988.28, 71.88, 55}},
        {{StageTreeType::T1, 536.12, 34.42, 6}, {StageTreeType::T2, 893.54, 61.95, 37}, {StageTreeType::T3, 1429.66, 103.25, 82},
         {StageTreeType::Boss, 50000, 0, 1}},
    };
    // The payout pool of each level in stage 1. Level 1 shows the split: 19 trees at 20 plus 6 at
    // 60 make 740.
    const double pools[] = {740, 1747, 3703, 6115, 10965};
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        const auto data = stages->GenerateLevel(1, level);
        // Has to stop the test on a mismatch, because the loop below indexes the expected rows by
        // the generated size.
        ASSERT_EQ(data.Spawns.size(), expected[level - 1].size());
        ASSERT_EQ(data.TreeGroups.size(), data.Spawns.size());
        double regularHp = 0, regularPay = 0;
        for (size_t i = 0; i < data.Spawns.size(); ++i) {
            const auto& row = expected[level - 1][i];
            EXPECT_EQ(data.Spawns[i].TreeType, row.type);
            EXPECT_NEAR(data.Spawns[i].TreeHP, row.hp, 0.01);
            EXPECT_NEAR(data.Spawns[i].BasePayout, row.payout, 0.01);
            EXPECT_EQ(data.Spawns[i].Count, row.count);
            EXPECT_EQ(data.TreeGroups[i].TreeHP, data.Spawns[i].TreeHP);
            EXPECT_EQ(data.TreeGroups[i].Count, data.Spawns[i].Count);
            // The boss pays 0 and its 50,000 hit points come on top of the pool, so it stays out
            // of both sums.
            if (row.type != StageTreeType::Boss) {
                // Sums the generated values, since the table's figures are rounded to two decimals
                // and would miss the tight tolerances below.
                regularHp += data.Spawns[i].TreeHP * row.count;
                regularPay += data.Spawns[i].BasePayout * row.count;
            }
        }
        // Regular trees carry 14 hit points per unit of pool. On level 1, 19 * 296 + 6 * 789.33
        // gives 10,360, which is 740 * 14.
        EXPECT_NEAR(regularHp, pools[level - 1] * 14, 1e-6);
        EXPECT_NEAR(regularPay, pools[level - 1], 1e-9);
        EXPECT_EQ(data.IsBossLevel, level == 5);
        EXPECT_EQ(data.BasePool, pools[level - 1]);
    }
    const auto boss = stages->GenerateLevel(1, 5);
    EXPECT_EQ(boss.ActualTreeCount, 126);
    // The target counts the regular trees, 6 + 37 + 82 = 125; the actual count adds the boss.
    EXPECT_EQ(boss.TargetTreeCount, 125);
    EXPECT_NEAR(boss.ActualTotalHP, 153510 + 50000, 1e-6);
}

TEST_F(StageManagerTest, LaterStagesScaleAndOutOfRangePlacesClamp) {
    // Level 2 has all three regular types and no boss, so one factor of 4 fits every group.
    const auto one = stages->GenerateLevel(1, 2);
    const auto two = stages->GenerateLevel(2, 2);
    for (size_t i = 0; i < one.Spawns.size(); ++i) {
        EXPECT_NEAR(two.Spawns[i].TreeHP, one.Spawns[i].TreeHP * 4, 1e-6);
        EXPECT_NEAR(two.Spawns[i].BasePayout, one.Spawns[i].BasePayout * 4, 1e-9);
    }
    // The boss grows by 2.8 per stage here, from 50,000 to 140,000, and not by the 4 of the
    // regular trees.
    EXPECT_NEAR(stages->GenerateLevel(2, 5).Spawns.back().TreeHP, 140000, 1e-6);
    EXPECT_EQ(stages->GetBasePool(2, 1), 2960);
    EXPECT_EQ(stages->GetBasePool(3, 1), 11840);

    const auto low = stages->GenerateLevel(0, 0);
    EXPECT_EQ(low.StageNumber, 1);
    EXPECT_EQ(low.Level, 1);
    const auto high = stages->GenerateLevel(1, 9);
    EXPECT_EQ(high.Level, 5);
    EXPECT_EQ(high.Spawns.back().TreeType, StageTreeType::Boss);

    EXPECT_EQ(StageManager::GetBiome(1), 1);
    // Ten biomes repeat: stage 11 starts again at 1 and stage 20 is the tenth. Numbers below 1
    // count as stage 1.
    EXPECT_EQ(StageManager::GetBiome(11), 1);
    EXPECT_EQ(StageManager::GetBiome(20), 10);
    EXPECT_EQ(StageManager::GetBiome(-4), 1);
}

TEST_F(StageManagerTest, FreeArenaStage) {
    const auto arena = stages->GeneratePlayMinigameStage(1);
    // Level 0 marks a stage outside the five normal levels. It spreads the 740 pool of level 1
    // over 25 trees, 29.6 each on average, and uses all three regular types.
    EXPECT_EQ(arena.Level, 0);
    EXPECT_FALSE(arena.IsBossLevel);
    EXPECT_EQ(arena.TargetTreeCount, 25);
    EXPECT_NEAR(arena.AveragePayout, 740.0 / 25, 1e-12);
    ASSERT_EQ(arena.Spawns.size(), 3u);
    EXPECT_NEAR(arena.Spawns[0].TreeHP, 296, 0.01);
    EXPECT_NEAR(arena.Spawns[1].TreeHP, 493.33, 0.01);
    EXPECT_NEAR(arena.Spawns[2].TreeHP, 789.33, 0.01);
    EXPECT_NEAR(arena.Spawns[2].BasePayout, 60, 1e-9);
}

TEST_F(StageManagerTest, AdvanceClearsThenMovesOn) {
    int generated = 0;
    stages->StageGenerated().Add([&](const Data::StageLevelData&) { ++generated; });
    stages->SetProgress(3, 5);
    events.clear();
    const auto cached = stages->GenerateCurrentLevel();
    // The handler was attached before SetProgress, so a count of 1 means that moving the place
    // raised no generation by itself.
    EXPECT_EQ(generated, 1);
    EXPECT_EQ(cached.StageNumber, 3);

    stages->AdvanceLevel();
    // Level 5 is the last of a stage, so the next place is 4-1. The cleared event names the place
    // left behind and comes before the event naming the new one.
    EXPECT_EQ(events, (std::vector<std::string>{"cleared 3-5", "progress 4-1"}));
    EXPECT_EQ(stages->CurrentLevelData().StageNumber, 4);  // the cache followed the new place
    EXPECT_EQ(Max(), "4-1");

    stages->AdvanceLevel();
    EXPECT_EQ(Current(), "4-2");
}

TEST_F(StageManagerTest, ResetKeepsTheMaxPlace) {
    stages->SetProgress(7, 3);
    events.clear();
    stages->ResetProgress();
    EXPECT_EQ(Current(), "1-1");
    EXPECT_EQ(Max(), "7-3");
    EXPECT_EQ(events, (std::vector<std::string>{"progress 1-1"}));

    // The maximum can be lowered this way, from 7-3 down to the current 1-1, but no further.
    stages->SetMaxProgress(0, 0);  // never below the current place
    EXPECT_EQ(Max(), "1-1");
    stages->SetMaxProgress(9, 9);
    EXPECT_EQ(Max(), "9-5");
}

TEST_F(StageManagerTest, SnapshotAndLoad) {
    Data::StageManagerState bad;
    bad.StageNumber = 0;
    bad.Level = 9;
    bad.MaxStageNumber = 0;
    bad.MaxLevel = 0;
    stages->LoadState(&bad);
    // Stage 0 rises to 1 and level 9 drops to 5. The saved maximum of 0-0 lies below that place,
    // so it is lifted to match.
    EXPECT_EQ(Current(), "1-5");
    EXPECT_EQ(Max(), "1-5");
    EXPECT_EQ(events.back(), "progress 1-5");

    stages->SetProgress(12, 4);
    const auto snapshot = stages->CreateStateSnapshot();
    // Loading null also wipes the maximum, unlike ResetProgress, which keeps it.
    stages->LoadState(nullptr);
    EXPECT_EQ(Current(), "1-1");
    EXPECT_EQ(Max(), "1-1");
    stages->LoadState(&snapshot);
    EXPECT_EQ(Current(), "12-4");
    EXPECT_EQ(Max(), "12-4");

    nlohmann::ordered_json j = snapshot;
    // The ordered JSON type keeps insertion order, so comparing the text also pins the order of
    // the keys.
    EXPECT_EQ(j.dump(), R"({"StageNumber":12,"Level":4,"MaxStageNumber":12,"MaxLevel":4})");
    // Malformed saves must still load: 3.0 reads as 3, a text level falls back to 1, 1e12 is held
    // at the largest 32-bit int, and the absent MaxLevel does not throw.
    auto back = nlohmann::ordered_json::parse(R"({"StageNumber":3.0,"Level":"x","MaxStageNumber":1e12})")
                    .get<Data::StageManagerState>();
    EXPECT_EQ(back.StageNumber, 3);
    EXPECT_EQ(back.Level, 1);
    EXPECT_EQ(back.MaxStageNumber, 2147483647);
}

TEST_F(StageManagerTest, SecondInstanceDisablesItself) {
    auto* second = Engine::GameObject::Create("Other")->AddComponent<StageManager>();
    EXPECT_FALSE(second->enabled());
    // The instance made in SetUp keeps its role; the newcomer does not replace it.
    EXPECT_EQ(StageManager::Instance(), stages);
}

}  // namespace
}  // namespace Quillfen::Managers
