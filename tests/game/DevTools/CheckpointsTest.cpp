/*
 * Runs the developer checkpoints as components in a live world and judges them by the lines they
 * log. A checkpoint is added to a new object and given one frame, and then the log is searched by
 * prefix or by full text. Checkpoints started in one test share the same root and log, so a later
 * search also sees the lines of the earlier ones.
 */
#include <gtest/gtest.h>

#if QUILLFEN_DEV_TOOLS

#include <string>

#include "game/DevTools/CombatCheckpoints.h"
#include "game/DevTools/EconomyCheckpoints.h"
#include "game/Minigames/MinigameFixture.h"

namespace {

// The checkpoints run in their start step against the live root, as a developer would place them.
class CheckpointsTest : public MinigameTest::MinigameFixture {
protected:
    template <class T>
    void Run() {
        Engine::GameObject::Create("Checkpoint")->AddComponent<T>();
        RunFrames(1);
    }
    size_t Lines(const std::string& prefix) const {
        size_t n = 0;
        // Searching backwards from position 0 can only match at the start of the line, so this is
        // a prefix test.
        for (const auto& line : logs->Lines())
            if (line.text.rfind(prefix, 0) == 0) ++n;
        return n;
    }
    // Returns the failing lines themselves rather than a count, so a failed comparison with the
    // empty string prints what went wrong.
    std::string Mismatches() const {
        std::string out;
        for (const auto& line : logs->Lines())
            if (line.text.rfind("[MISMATCH]", 0) == 0 || line.text.rfind("[FAIL]", 0) == 0) out += line.text + "\n";
        return out;
    }
};

TEST_F(CheckpointsTest, EconomyCheckpointsPassWithTheDefaultTuning) {
    Run<StatManagerTest>();
    EXPECT_EQ(Lines("[OK] Lv"), 18u);
    EXPECT_TRUE(logs->Contains("=== StatManager test complete ==="));
    Run<StageManagerTest>();
    EXPECT_TRUE(logs->Contains("=== StageManager test complete ==="));
    EXPECT_TRUE(logs->Contains("[OK] Combat sim produced a finite clear time."));
    Run<OfflineEarningTest>();
    EXPECT_TRUE(logs->Contains("[OK] Offline earning 1h Stage5 checkpoint -> creditedSeconds=3600"));
    Run<BigNumberTest>();
    EXPECT_TRUE(logs->Contains("Input: 4,862,713,072,047,740  →  Output: 4.86e  (expected: 4.86e (Lv100 upgrade cost))"));
    EXPECT_EQ(Mismatches(), "");
}

TEST_F(CheckpointsTest, AStatCheckpointThatCannotPayStopsThere) {
    struct Poor : StatManagerTest {
        void Start() override {
            // Works on a copy, which leaves the default tuning as it was. Half the largest double
            // is about 8.99e307, below the 1e308 set here, so the first cost cannot be paid. The
            // config has to be in place before the base Start runs the checks.
            auto tuning = std::make_shared<Quillfen::Data::GameConfig>(*Quillfen::Data::GameConfig::CreateRuntimeDefaults());
            tuning->COST_BASE = 1e308;
            config = tuning;  // more than half the largest double, which is what the wallet gets
            StatManagerTest::Start();
        }
    };
    Run<Poor>();
    EXPECT_TRUE(logs->Contains("— check CurrencyManager wiring or cost formula."));
    EXPECT_FALSE(logs->Contains("=== StatManager test complete ==="));
}

TEST_F(CheckpointsTest, ToleranceEdgesOfTheStageChecks) {
    // A relative 1e-6 of 10360 is only about 0.01, yet a gap of 0.4 passes and 0.6 fails, so the
    // check allows an absolute slack between those two.
    EXPECT_TRUE(StageManagerTest::LogCheck("near", 10360.4, 10360, 1e-6));
    EXPECT_FALSE(StageManagerTest::LogCheck("far", 10360.6, 10360, 1e-6));
    EXPECT_TRUE(logs->Contains("far MISMATCH"));
    EXPECT_TRUE(logs->Contains("[MISMATCH] far → Actual: 10.36a (10360.6)  Expected: 10.36a (10360)  [tol 0 %]"));
    // 16.07 is about 0.44 % away from 16 and passes, while 16.1 is about 0.63 % away and fails.
    EXPECT_TRUE(Phase3ManagersTest::LogPercent("skin", 16.07, 16));
    EXPECT_FALSE(Phase3ManagersTest::LogPercent("skin", 16.1, 16));
}

TEST_F(CheckpointsTest, CombatAndManagerCheckpointsReportTheirVerdicts) {
    Run<CombatEngineWorkedScenariosTest>();
    EXPECT_EQ(Lines("[PASS] "), 4u);
    EXPECT_TRUE(logs->Contains("=== CombatEngine worked scenarios complete ==="));
    Run<Phase3ManagersTest>();
    EXPECT_TRUE(logs->Contains("=== Phase 3 manager tests complete ==="));
    Run<SeasonPassTest>();
    EXPECT_TRUE(logs->Contains("[OK] SeasonPass Lv3 Free weapon checkpoint -> level=3, xp=0"));
    // Checked before the next checkpoint, which logs a mismatch of its own that is expected.
    EXPECT_EQ(Mismatches(), "");
    Run<Phase5Test>();
    EXPECT_TRUE(logs->Contains("=== Phase 5 test complete ==="));
    // The ship defence refuses instant runs, which this section says; the other sections pass.
    EXPECT_EQ(Mismatches(),
              "[MISMATCH] Baseline (Speed100) reward → no run record: the ship defence refuses instant runs, so its "
              "instant-reward checks cannot pass.\n");
    EXPECT_TRUE(logs->Contains("[OK] Money restored"));
    EXPECT_TRUE(logs->Contains("[OK] Rebirth level restored"));
}

}  // namespace

#endif
