/*
 * Checks the economy formulas on the live managers and logs the results beside the expected
 * figures. Each component works from its Start: the stat check buys Power levels up the curve, the
 * stage check generates levels and then starts a real battle, the offline check loads a fixed
 * state and credits one hour, and the number check prints formatted texts. A mismatch is logged
 * and the checks after it still run. The managers keep the state the checks leave them in.
 */
#include "game/DevTools/EconomyCheckpoints.h"

#include <cmath>
#include <limits>

#include "engine/Core/Clock.h"
#include "engine/Core/Debug.h"
#include "engine/Text/NumberText.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/DevTools/Checkpoints.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/OfflineEarningManager.h"
#include "game/Managers/StageManager.h"
#include "game/Managers/StatManager.h"
#include "game/Utils/BigNumber.h"

using Engine::NumberText;
using Quillfen::Utils::BigNumber;
using Quillfen::Data::CurrencyType;
using Quillfen::Data::StageTreeType;
using Quillfen::Data::StatType;
using Quillfen::Managers::GameManager;

namespace {
// One hour in clock ticks of 100 ns: 3600 s × 10,000,000.
constexpr int64_t TicksPerHour = 36000000000;
}

// ---- StatManagerTest ----

bool StatManagerTest::LogResult(const std::string& label, double actual, double expected) {
    const bool ok = Checkpoints::Within(actual, expected, 0.005, 1);
    // Both texts are logged because the short form rounds: 37487945 shows as about 37.49b, so two
    // different values can look equal there while the raw ones differ.
    Checkpoints::Report(ok,
                        std::string("[") + Checkpoints::Verdict(ok) + "] " + label + " → Actual: " + BigNumber::Format(actual) +
                            " (" + Checkpoints::Raw(actual) + ")  Expected: " + BigNumber::Format(expected) + " (" +
                            Checkpoints::Raw(expected) + ")",
                        label + " MISMATCH — fix formula before Phase 2.");
    return ok;
}

// The rows share one climb: each goes on from the level the row before it reached, so they must be
// sorted by rising level and Power must start at level 0. Between the rows for 10 and 20 the loop
// buys ten upgrades, then compares the power at 20 and the cost of the next level.
void StatManagerTest::Start() {
    auto* stats = Quillfen::Managers::StatManager::Instance();
    auto* wallet = Quillfen::Managers::CurrencyManager::Instance();
    if (!stats || !wallet) return;
    stats->Initialize(config, wallet);
    // Half the largest double is about 9e307. Neighbouring doubles lie so far apart there that
    // subtracting even the Lv100 cost of 4.86e15 leaves the balance unchanged, so the money can't
    // run out during the climb.
    wallet->Add(CurrencyType::Money, std::numeric_limits<double>::max() / 2);
    for (const Row& row : checkpoints) {
        while (stats->GetLevel(StatType::Power) < row.level) {
            // Going on after a refusal would repeat the same attempt without end, so the whole run
            // stops here.
            if (!stats->TryUpgrade(StatType::Power)) {
                Engine::Debug::LogError("Upgrade failed at level " + std::to_string(stats->GetLevel(StatType::Power)) +
                                        " — check CurrencyManager wiring or cost formula.");
                return;
            }
        }
        const std::string level = std::to_string(row.level);
        LogResult("Lv" + level + " Power", stats->GetPower(), row.power);
        LogResult("Lv" + level + " NextCost", stats->GetUpgradeCost(StatType::Power), row.nextCost);
    }
    Engine::Debug::Log("=== StatManager test complete ===");
}

// ---- StageManagerTest ----

bool StageManagerTest::LogCheck(const std::string& label, double actual, double expected, double tolerance) {
    return Checkpoints::LogNear(label, actual, expected, tolerance, "  [tol " + NumberText::Format(tolerance, "P0") + "]");
}

bool StageManagerTest::LogValue(const std::string& label, int actual, int expected) {
    return Checkpoints::LogEqual(label, std::to_string(actual), std::to_string(expected));
}

bool StageManagerTest::LogBool(const std::string& label, bool actual, bool expected) {
    return Checkpoints::LogEqual(label, Checkpoints::Bool(actual), Checkpoints::Bool(expected));
}

// The result points into data.Spawns and is valid only as long as that record, so callers keep the
// generated level in a local. The first spawn of the type wins.
const Quillfen::Data::StageTreeSpawn* StageManagerTest::GetSpawn(const Quillfen::Data::StageLevelData& data,
                                                                 StageTreeType treeType) {
    for (const auto& spawn : data.Spawns)
        if (spawn.TreeType == treeType) return &spawn;
    return nullptr;
}

// A type with no spawn counts as 0, so a table entry of 0 passes whether the spawn is absent or
// empty.
int StageManagerTest::GetSpawnCount(const Quillfen::Data::StageLevelData& data, StageTreeType treeType) {
    const auto* spawn = GetSpawn(data, treeType);
    return spawn ? spawn->Count : 0;
}

void StageManagerTest::Start() {
    GameManager* root = GameManager::EnsureInstance();
    auto* stages = root ? root->StageManager() : nullptr;
    if (!stages) return;
    struct Row {
        int level;
        double pool;
        int t1, t2, t3;
        double hp;
    };
    // Each row holds the base pool, the counts of T1 to T3 and their total HP without the boss.
    // The HP is 14 times the pool: 740 × 14 = 10360 and 10965 × 14 = 153510.
    static constexpr Row rows[] = {
        {1, 740, 19, 0, 6, 10360},     {2, 1747, 30, 23, 5, 24458},   {3, 3703, 16, 50, 26, 51842},
        {4, 6115, 11, 44, 55, 85610},  {5, 10965, 6, 37, 82, 153510},
    };
    Engine::Debug::Log("--- Stage 1 Derived Spawn Table ---");
    for (const Row& r : rows) {
        const auto data = stages->GenerateLevel(1, r.level);
        const std::string p = "1-" + std::to_string(r.level) + " ";
        const int trees = r.t1 + r.t2 + r.t3;
        const bool boss = r.level == 5;
        LogCheck(p + "BasePool", data.BasePool, r.pool, 0.001);
        LogCheck(p + "TargetTreeCount", data.TargetTreeCount, trees, PercentTolerance);
        LogCheck(p + "TargetTotalHP", data.TargetTotalHP, r.hp, 0.001);
        // The boss comes on top of the targets. For 1-5 the target is 6 + 37 + 82 = 125 trees and
        // the actual count 126, and the actual HP is 153510 + 50000 = 203510.
        LogCheck(p + "ActualTreeCount", data.ActualTreeCount, trees + (boss ? 1 : 0), PercentTolerance);
        LogCheck(p + "ActualPayout vs BasePool", data.ActualBasePayout, data.BasePool, PercentTolerance);
        LogCheck(p + "ActualHP", data.ActualTotalHP, r.hp + (boss ? 50000 : 0), PercentTolerance);
        LogValue(p + "T1 count", GetSpawnCount(data, StageTreeType::T1), r.t1);
        LogValue(p + "T2 count", GetSpawnCount(data, StageTreeType::T2), r.t2);
        LogValue(p + "T3 count", GetSpawnCount(data, StageTreeType::T3), r.t3);
        LogValue(p + "Boss count", GetSpawnCount(data, StageTreeType::Boss), boss ? 1 : 0);
        if (boss) {
            const auto* bossSpawn = GetSpawn(data, StageTreeType::Boss);
            LogCheck("1-5 Boss HP", bossSpawn ? bossSpawn->TreeHP : 0, 50000, PercentTolerance);
            // A missing boss counts as -1 here, because 0 is the expected payout and would pass.
            // The HP check above can use 0, since it expects 50000.
            LogCheck("1-5 Boss payout", bossSpawn ? bossSpawn->BasePayout : -1, 0, PercentTolerance);
        }
        std::string mix;
        for (const auto& spawn : data.Spawns)
            mix += std::string(Quillfen::Data::StageTreeTypeName(spawn.TreeType)) + "=" + std::to_string(spawn.Count) + " ";
        Engine::Debug::Log("[INFO] 1-" + std::to_string(r.level) + " tree mix: " + mix);
    }

    Engine::Debug::Log("--- Stage scaling with fixed enemy counts and normalized totals ---");
    // Stage 2-1 keeps the 19 + 0 + 6 = 25 trees of 1-1 while the pool grows to 740 × 4 = 2960, and
    // the HP stays at 14 times the pool, 41440.
    const auto s21 = stages->GenerateLevel(2, 1);
    LogCheck("Stage2-1 BasePool (×4)", s21.BasePool, 2960, 0.001);
    LogCheck("Stage2-1 fixed tree count", s21.ActualTreeCount, 25, 0.001);
    LogCheck("Stage2-1 normalized payout", s21.ActualBasePayout, 2960, 0.001);
    LogCheck("Stage2-1 normalized HP", s21.ActualTotalHP, 41440, 0.001);

    Engine::Debug::Log("--- Biome looping (should cycle 1-10 forever) ---");
    // Biomes repeat every ten stages, so stage 11 is biome 1 again and stage 25 is biome 5.
    for (const auto& [stage, biome] : {std::pair{1, 1}, std::pair{10, 10}, std::pair{11, 1}, std::pair{25, 5}})
        LogValue("Stage " + std::to_string(stage) + " Biome", stages->GenerateLevel(stage, 1).Biome, biome);

    Engine::Debug::Log("--- Boss flag ---");
    LogBool("Level 5 IsBossLevel", stages->GenerateLevel(1, 5).IsBossLevel, true);
    LogBool("Level 4 IsBossLevel", stages->GenerateLevel(1, 4).IsBossLevel, false);

    Engine::Debug::Log("--- Campaign boss scaling ---");
    const auto s25 = stages->GenerateLevel(2, 5);
    const auto* boss25 = GetSpawn(s25, StageTreeType::Boss);
    // The base is the boss of 1-5: 50000 × 2.8 = 140000. A missing boss gives 0 and fails.
    LogCheck("2-5 Boss HP (x2.8)", boss25 ? boss25->TreeHP : 0, 140000, PercentTolerance);

    Engine::Debug::Log("--- AutoBattle integration smoke test ---");
    TestAutoBattle(*root);
    Engine::Debug::Log("=== StageManager test complete ===");
}

// Sets progress to 1-1, turns auto run off and puts a D gun of type Single in slot 0 before
// StartBattle, so the run begins from a known setup. These settings stay in the live managers
// afterwards.
void StageManagerTest::TestAutoBattle(GameManager& gameManager) {
    auto* stages = gameManager.StageManager();
    auto* battle = gameManager.AutoBattleManager();
    if (!stages || !battle) return;
    stages->SetProgress(1, 1);
    battle->SetAutoRun(false);
    if (auto* guns = gameManager.GunManager()) guns->EquipGun(0, Quillfen::Data::GunTier::D, Quillfen::Data::GunFiringType::Single);
    if (!battle->StartBattle()) {
        Engine::Debug::LogError("AutoBattleManager.StartBattle() returned false — check wiring.");
        return;
    }
    const auto& r = battle->CurrentResult();
    Engine::Debug::Log("[INFO] Stage 1-1 base combat sim: Passed=" + Checkpoints::Bool(r.Passed) +
                       ", ClearTime=" + NumberText::Format(r.ClearTime, "0.0") + "s, " +
                       "Chars=" + std::to_string(r.CharacterCount) + ", TreeCount=" + std::to_string(r.TreeCount) +
                       ", TotalHits=" + std::to_string(r.TotalHits));
    if (r.CharacterCount == 0)
        Engine::Debug::LogWarning("[WARNING] No equipped characters — equip a gun via GunManager before this check for a "
                                  "meaningful clear-time result.");
    // NaN fails the first comparison and infinity the second, so both reach the mismatch branch
    // together with zero and negative times.
    if (r.ClearTime > 0 && std::isfinite(r.ClearTime))
        Engine::Debug::Log("[OK] Combat sim produced a finite clear time.");
    else
        Engine::Debug::Log("[MISMATCH] Combat sim produced an invalid clear time.");
    // r is a reference to the battle's result, so the battle is stopped only after its last use.
    battle->StopBattle();
}

// ---- OfflineEarningTest ----

bool OfflineEarningTest::RunCheckpoints() {
    // False stands for two cases: a missing manager, which logs nothing here, and a failed check,
    // which is reported.
    GameManager* root = GameManager::EnsureInstance();
    if (!root || !root->CurrencyManager() || !root->StatManager() || !root->StageManager() || !root->OfflineEarningManager())
        return false;
    const Quillfen::Data::CurrencyState emptyWallet;
    // Wallet and upgrade levels are replaced by default records first, so that the outcome doesn't
    // depend on what was earned or bought before.
    root->CurrencyManager()->LoadState(&emptyWallet);
    const Quillfen::Data::StatUpgradeState emptyLevels;
    root->StatManager()->LoadState(&emptyLevels);
    Quillfen::Data::StageManagerState stage;
    stage.StageNumber = 1;
    stage.Level = 1;
    stage.MaxStageNumber = 5;
    stage.MaxLevel = 5;
    root->StageManager()->LoadState(&stage);

    // The clock is read once, so the span is exactly one hour and the credited time can be held to
    // 3600 s within 0.001.
    const int64_t now = Engine::Clock::UtcNow();
    const auto result = root->OfflineEarningManager()->ApplyOfflineEarnings(now - TicksPerHour, now, false);
    // Spending may pass the earnings only by rounding. The slack is 0.001 up to earnings of 1e6
    // and a billionth of the earnings above that, so 1e9 earned allows 1.
    const bool ok = result.MoneyEarned > 0 && result.UpgradesApplied > 0 &&
                    result.MoneySpentOnUpgrades <= result.MoneyEarned + std::max(0.001, result.MoneyEarned * 1e-9) &&
                    std::fabs(result.CreditedSeconds - 3600) < 0.001;
    Checkpoints::Report(
        ok,
        std::string("[") + Checkpoints::Verdict(ok) + "] Offline earning 1h Stage5 checkpoint -> " +
            "creditedSeconds=" + NumberText::Format(result.CreditedSeconds, "0.###") +
            ", moneyEarned=" + NumberText::Format(result.MoneyEarned, "0.###") + ", " +
            "spentOnUpgrades=" + NumberText::Format(result.MoneySpentOnUpgrades, "0.###") +
            ", upgrades=" + std::to_string(result.UpgradesApplied) + ", " +
            "levels P/S/M=" + std::to_string(result.PowerLevel) + "/" + std::to_string(result.SpeedLevel) + "/" +
            std::to_string(result.MoneyLevel) + ", " + "leftover=" + NumberText::Format(result.MoneyLeftover, "0.###") + " " +
            "(expect creditedSeconds=3600, moneyEarned>0, upgrades>=1, spent<=earned)",
        "Offline earning 1h Stage5 checkpoint failed.");
    return ok;
}

// ---- BigNumberTest ----

void BigNumberTest::RunTest(double value, const std::string& expected) {
    Engine::Debug::Log("Input: " + NumberText::Format(value, "N0") + "  →  Output: " + BigNumber::Format(value) +
                       "  (expected: " + expected + ")");
}

// The expected texts use one letter per factor of 1000: a for 10^3, b for 10^6, c for 10^9 and e
// for 10^15, with none below 1000. The words in brackets are notes for the reader of the log, who
// compares the two texts by eye.
void BigNumberTest::Start() {
    RunTest(99, "99");
    RunTest(1500, "1.5a");
    RunTest(1250000, "1.25b");
    RunTest(37487945, "37.49b (approx)");
    RunTest(4862713072047740, "4.86e (Lv100 upgrade cost)");
    RunTest(316, "316 (rebirth payout, no suffix)");
    RunTest(1000000000, "1c (exact 10^9)");
    RunTest(1000000000000000, "1e (exact 10^15)");
}
