/*
 * Runs the combat formulas and the live managers through known situations and logs how the results
 * compare with fixed or config-derived figures. The scenario test feeds the battle simulator
 * directly, while the others reset, fund and change the shared wallet, stats and managers and then
 * read their bonuses back. Verdicts mostly go through the Checkpoints helpers, and some lines only
 * print what to expect for a reader to judge. Steps inside a test build on one another, so their
 * order matters: balances and counts are read before the action whose effect is measured.
 */
#include "game/DevTools/CombatCheckpoints.h"

#include <cmath>
#include <vector>

#include "engine/Core/Debug.h"
#include "engine/Math/Mathf.h"
#include "engine/Text/NumberText.h"
#include "game/Combat/CombatEngine.h"
#include "game/DevTools/Checkpoints.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/FishManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/PetManager.h"
#include "game/Managers/RebirthManager.h"
#include "game/Managers/SeasonPassManager.h"
#include "game/Managers/SkinManager.h"
#include "game/Managers/StatManager.h"
#include "game/Minigames/BossMinigameController.h"
#include "game/Minigames/MineMinigameController.h"
#include "game/Utils/BigNumber.h"
#include "game/Utils/SaveSystem.h"

using Engine::NumberText;
using Quillfen::Utils::BigNumber;
using Quillfen::Data::CurrencyType;
using Quillfen::Data::FishGrade;
using Quillfen::Data::GunFiringType;
using Quillfen::Data::GunTier;
using Quillfen::Data::PetGrade;
using Quillfen::Data::RebirthUpgradeType;
using Quillfen::Data::StatType;
using Quillfen::Managers::GameManager;

namespace {
// Used both for the verdict on a scenario and for the outcome of the battle it predicts, so one
// log line can carry both senses.
const char* PassWord(bool pass) { return pass ? "PASS" : "FAIL"; }
}

// ---- CombatEngineWorkedScenariosTest ----

bool CombatEngineWorkedScenariosTest::RunScenario(const std::string& scenarioName, const Quillfen::Data::GameConfig& config,
                                                  int statLevel, int characterCount, int t1Count, int t2Count,
                                                  int t3Count, double expectedSeconds, bool expectedPass) {
    // The first two numbers of a group are fixed; a scenario varies only the count in the third
    // place.
    const Quillfen::Data::TreeGroup groups[] = {{300, 20, t1Count}, {500, 36, t2Count}, {800, 60, t3Count}};
    // The clamp matters because a negative count cast to size_t would become a huge size. The
    // shooters are identical, each built from 100.
    const std::vector<Quillfen::Data::EquippedCharacter> shooters(static_cast<size_t>(std::max(0, characterCount)),
                                                                  Quillfen::Data::EquippedCharacter(100));
    // Power grows geometrically with the level and speed grows linearly. At level 0 the power
    // factor is 1 and the speed increment is 0, so both equal their base values from the config.
    const double power = config.STAT_BASE * std::pow(config.STAT_GROWTH, statLevel);
    const double speed = config.SPEED_BASE + config.SPEED_PER_LVL * statLevel;
    const auto prediction = Quillfen::Combat::CombatEngine::SimulateLevel(&config, groups, shooters, power, speed, power,
                                                                          0, 1, false, false);
    // The time is rounded to tenths before it is compared, so the tolerance in effect asks for the
    // same tenth. Against 65.5, a prediction of 65.54 becomes 65.5 and matches, while 65.56
    // becomes 65.6, is 0.1 away and fails. The pass or fail outcome must agree as well.
    const double t = Engine::Mathf::RoundHalfEven(prediction.ClearTime, 1);
    const bool ok = std::fabs(t - expectedSeconds) <= SecondsTolerance && prediction.Passed == expectedPass;
    // The word in brackets says whether the prediction matched; the one after the arrow says
    // whether the battle was passed. A correctly predicted defeat therefore reads "[PASS] ... ->
    // FAIL".
    Checkpoints::Report(ok,
                        std::string("[") + PassWord(ok) + "] " + scenarioName + " -> " + PassWord(prediction.Passed) +
                            " at " + NumberText::Format(t, "0.0") + "s (expected " + PassWord(expectedPass) + " at " +
                            NumberText::Format(expectedSeconds, "0.0") + "s) hits=" + std::to_string(prediction.TotalHits) +
                            " chars=" + std::to_string(prediction.CharacterCount),
                        "CombatEngine scenario mismatch: " + scenarioName);
    return ok;
}

int CombatEngineWorkedScenariosTest::RunWorkedScenarios() {
    GameManager* root = GameManager::EnsureInstance();
    // Without a game manager or a loaded config the runtime defaults are used, so the scenarios
    // can still run. The expected seconds below are fixed numbers, so changing the balance values
    // in the config can turn them into mismatches.
    const auto config = root && root->Config() ? root->Config() : Quillfen::Data::GameConfig::CreateRuntimeDefaults();
    int matched = 0;
    // A matching scenario adds 1 and a mismatch adds 0, so the result runs from 0 to 4. The third
    // one expects a defeat and counts as matched when the defeat is predicted at 320.2 seconds.
    // The fourth keeps the same trees but raises the level to 5 and the characters to 2, which
    // turns it into a pass at 103.1.
    matched += RunScenario("1-1 base 1char", *config, 0, 1, 18, 0, 6, 65.5, true);
    matched += RunScenario("1-2 base 1char", *config, 0, 1, 30, 23, 5, 157.4, true);
    matched += RunScenario("1-3 base 1char", *config, 0, 1, 16, 50, 26, 320.2, false);
    matched += RunScenario("1-3 Lv5 2char", *config, 5, 2, 16, 50, 26, 103.1, true);
    Engine::Debug::Log("=== CombatEngine worked scenarios complete ===");
    return matched;
}

// ---- Phase3ManagersTest ----

bool Phase3ManagersTest::LogPercent(const std::string& label, double actual, double expected) {
    // Both figures are already percentages, so callers multiply fractions by 100 first. The margin
    // is half a percent of the expected figure but at least 0.05 points: expecting 144 allows
    // 0.72, expecting 5 allows 0.05.
    const bool ok = Checkpoints::Within(actual, expected, 0.005, 0.05);
    Checkpoints::Report(ok,
                        std::string("[") + Checkpoints::Verdict(ok) + "] " + label + " → Actual: " +
                            NumberText::Format(actual, "0.###") + "%  Expected: " + NumberText::Format(expected, "0.###") + "%",
                        label + " MISMATCH");
    return ok;
}

bool Phase3ManagersTest::LogValue(const std::string& label, double actual, double expected) {
    // Same relative margin as LogPercent with a larger floor, because these are plain amounts. The
    // floor decides below an expected 100; for 166 the margin is 0.83.
    const bool ok = Checkpoints::Within(actual, expected, 0.005, 0.5);
    Checkpoints::Report(ok,
                        std::string("[") + Checkpoints::Verdict(ok) + "] " + label + " → Actual: " + BigNumber::Format(actual) +
                            " (" + Checkpoints::Raw(actual) + ")  Expected: " + BigNumber::Format(expected) + " (" +
                            Checkpoints::Raw(expected) + ")",
                        label + " MISMATCH");
    return ok;
}

void Phase3ManagersTest::Start() {
    GameManager* root = GameManager::EnsureInstance();
    const auto config = root && root->Config() ? root->Config() : Quillfen::Data::GameConfig::CreateRuntimeDefaults();
    auto* wallet = Quillfen::Managers::CurrencyManager::Instance();
    auto* stats = Quillfen::Managers::StatManager::Instance();
    // Nothing is funded or tested unless both the wallet and the stats exist, since the manager
    // setup below is given both.
    if (!wallet || !stats) return;
    // The managers are given the same config, wallet and stats before any test runs, so their
    // costs and bonuses refer to the objects the tests inspect. A missing manager is skipped here,
    // and the test that needs it returns early in its own guard.
    if (auto* m = Quillfen::Managers::RebirthManager::Instance()) m->Initialize(config, wallet, stats);
    if (auto* m = Quillfen::Managers::SkinManager::Instance()) m->Initialize(config, wallet, stats);
    if (auto* m = Quillfen::Managers::GunManager::Instance()) m->Initialize(config, wallet, stats);
    if (auto* m = Quillfen::Managers::FishManager::Instance()) m->Initialize(config, wallet, stats);
    if (auto* m = Quillfen::Managers::PetManager::Instance()) m->Initialize(config, wallet, stats);
    // Funds come before the tests because the rebirth upgrades and the draws are paid for from
    // this wallet.
    wallet->Add(CurrencyType::RebirthGem, 1e9);
    wallet->Add(CurrencyType::Diamond, 1e9);
    wallet->Add(CurrencyType::Money, 1e9);
    TestRebirth(*config);
    TestSkin();
    TestGunsAndMerge();
    TestFishMergeChain(*config);
    TestPet(*config);
    TestGunEffectivePowerInteraction(*stats);
    Engine::Debug::Log("=== Phase 3 manager tests complete ===");
}

void Phase3ManagersTest::TestRebirth(const Quillfen::Data::GameConfig& config) {
    Engine::Debug::Log("--- Rebirth ---");
    auto* rebirth = Quillfen::Managers::RebirthManager::Instance();
    if (!rebirth) return;
    // The targets rise, so each round continues from the levels the previous one reached. Levels
    // are only raised here; the expected figures for the first target hold only if the three
    // levels start at 1 or lower.
    for (int target : {1, 5, 10, 20, 30, 42}) {
        while (rebirth->PowerLevel() < target || rebirth->SpeedLevel() < target || rebirth->MoneyLevel() < target) {
            for (RebirthUpgradeType type : {RebirthUpgradeType::Power, RebirthUpgradeType::Speed, RebirthUpgradeType::Money}) {
                // One pass of the outer loop raises each lagging type by at most one level, so
                // types that start at different levels still meet at the target.
                if (rebirth->GetUpgradeLevel(type) >= target) continue;
                // Giving up on a failed upgrade is what ends the loop in that case: the level
                // would stay below the target and the while condition would remain true.
                if (!rebirth->TryUpgrade(type)) {
                    Engine::Debug::LogError("Rebirth upgrade failed at level " + std::to_string(rebirth->GetUpgradeLevel(type)) +
                                            " — check RebirthGem balance or cost curve.");
                    return;
                }
            }
        }
        const std::string l = std::to_string(target);
        // The power boost compounds while the speed boost is linear in the level. With a growth of
        // 1.1, for example, level 5 gives (1.61051 - 1) x 100 = 61.051 percent. Money is checked
        // against the same figure, so both boosts are expected to follow this one growth value.
        const double powerExpected = (std::pow(config.RB_PM_GROWTH, target) - 1) * 100;
        LogPercent("Lv" + l + " SpeedBoost", rebirth->GetSpeedBoost() * 100, config.RB_SPEED_PER_LVL * target * 100);
        LogPercent("Lv" + l + " PowerBoost", rebirth->GetPowerBoost() * 100, powerExpected);
        LogPercent("Lv" + l + " MoneyBoost", rebirth->GetMoneyBoost() * 100, powerExpected);
    }
    // The stage is set explicitly so that the rebirth does not depend on how far the current game
    // has come.
    rebirth->SetStageProgress(3, 1);
    if (!rebirth->DoRebirth(false)) {
        Engine::Debug::LogError("DoRebirth failed at Stage 3-1 — check payout/unlock logic.");
        return;
    }
    auto* stats = Quillfen::Managers::StatManager::Instance();
    // No verdict is computed here; the reader compares the figures. The upgrades bought above
    // should survive the rebirth at 42 each, while the stage number and the Power stat level
    // should go back to their start. A missing stat manager prints as level 0.
    Engine::Debug::Log("[INFO] Rebirth upgrade levels P/S/M=" + std::to_string(rebirth->PowerLevel()) + "/" +
                       std::to_string(rebirth->SpeedLevel()) + "/" + std::to_string(rebirth->MoneyLevel()) +
                       " (expect 42/42/42), " + "StageNumber=" + std::to_string(rebirth->StageNumber()) +
                       " (expect 1, reset), " + "StatManager Power level=" +
                       std::to_string(stats ? stats->GetLevel(StatType::Power) : 0) + " (expect 0, reset)");
}

void Phase3ManagersTest::TestSkin() {
    Engine::Debug::Log("--- Skin ---");
    auto* skins = Quillfen::Managers::SkinManager::Instance();
    if (!skins) return;
    // The expected bonuses rise evenly by 16, 10 and 5 points per tier above the first. Tier 2 is
    // one step up, and tier 10 is nine steps: 9 x 16 = 144, 9 x 10 = 90 and 9 x 5 = 45. The skin
    // stays at tier 10 when the test ends.
    skins->SetTier(2);
    LogPercent("Tier2 PowerBonus", skins->GetPowerBonus() * 100, 16);
    LogPercent("Tier2 SpeedBonus", skins->GetSpeedBonus() * 100, 10);
    LogPercent("Tier2 MoneyBonus", skins->GetMoneyBonus() * 100, 5);
    skins->SetTier(10);
    LogPercent("Tier10 PowerBonus", skins->GetPowerBonus() * 100, 144);
    LogPercent("Tier10 SpeedBonus", skins->GetSpeedBonus() * 100, 90);
    LogPercent("Tier10 MoneyBonus", skins->GetMoneyBonus() * 100, 45);
}

void Phase3ManagersTest::TestGunsAndMerge() {
    Engine::Debug::Log("--- Guns: tier coefficients ---");
    const std::pair<GunTier, double> coefficients[] = {
        {GunTier::D, 166},      {GunTier::C, 333},      {GunTier::B, 666},    {GunTier::A, 1333},
        {GunTier::S, 2666},     {GunTier::SS, 10000},   {GunTier::SSS, 25000}, {GunTier::X, 75000},
        {GunTier::XX, 375000},  {GunTier::XXX, 1500000},
    };
    // The coefficients come from a static call, so this part runs even when there is no gun
    // manager.
    for (const auto& [tier, expected] : coefficients)
        LogValue(Quillfen::Data::GunTierName(tier) + " coefficient", Quillfen::Managers::GunManager::GetCoefficient(tier), expected);

    Engine::Debug::Log("--- Guns: merge mechanics ---");
    auto* guns = Quillfen::Managers::GunManager::Instance();
    if (!guns) return;
    // Counts are taken relative to the inventory as found, so guns already owned do not disturb
    // them. Starting from 3 guns, two draws should give 5 and the merge should leave 4.
    const int n = static_cast<int>(guns->Inventory().size());
    guns->TryGacha();
    guns->TryGacha();
    const int afterDraws = static_cast<int>(guns->Inventory().size());
    Engine::Debug::Log("[INFO] Inventory after 2x gacha: " + std::to_string(afterDraws) + " (expect " + std::to_string(n + 2) + ")");
    // The merge needs two D guns, from the draws or owned before. It uses up two and adds one C,
    // which is why the count should fall by exactly one.
    const bool merged = guns->TryMerge(GunTier::D);
    const int afterMerge = static_cast<int>(guns->Inventory().size());
    bool containsC = false;
    // Empty entries are skipped. A C gun owned earlier also sets this flag, so the verdict asks
    // for the merge result and the count as well.
    for (const auto& gun : guns->Inventory()) containsC = containsC || (gun && gun->Tier == GunTier::C);
    const bool ok = merged && containsC && afterMerge == afterDraws - 1;
    Engine::Debug::Log(std::string("[") + Checkpoints::Verdict(ok) + "] Merge D+D→C: merged=" + Checkpoints::Bool(merged) +
                       ", inventoryCount=" + std::to_string(afterMerge) + " (expect " + std::to_string(afterDraws - 1) +
                       "), containsC=" + Checkpoints::Bool(containsC));
}

void Phase3ManagersTest::TestFishMergeChain(const Quillfen::Data::GameConfig& config) {
    Engine::Debug::Log("--- Fish ---");
    auto* fish = Quillfen::Managers::FishManager::Instance();
    if (!fish) return;
    // A failed draw ends the test, because the merges below need four fish to work with.
    for (int i = 0; i < 4; ++i) {
        if (!fish->TryGacha()) {
            Engine::Debug::LogError("Fish gacha failed — check Diamond balance or tank capacity.");
            return;
        }
    }
    // The chain halves the tank twice: four D become two C after the first two merges, and the
    // third turns those into one B. The expected count of 1 and the bonuses below assume that the
    // tank was empty and that the four draws gave D.
    fish->TryMerge(FishGrade::D);
    fish->TryMerge(FishGrade::D);
    fish->TryMerge(FishGrade::C);
    Engine::Debug::Log("[INFO] Tank count after merge chain: " + std::to_string(fish->Tank().size()) +
                       " (expect 1, single B-grade fish)");
    // B is two merges above D, so the grade multiplier applies twice. With a multiplier of 3, for
    // example, the Power bonus would be 0.04 x 9 x 100 = 36 percent.
    const double m2 = config.FISH_GRADE_MULT * config.FISH_GRADE_MULT;
    LogPercent("B-grade Power bonus", fish->GetPowerBonus() * 100, 0.04 * m2 * 100);
    LogPercent("B-grade CritRate bonus", fish->GetCritRate() * 100, 0.01 * m2 * 100);
    LogPercent("B-grade CritDmg bonus", fish->GetCritDamageBonus() * 100, 0.08 * m2 * 100);
}

void Phase3ManagersTest::TestPet(const Quillfen::Data::GameConfig& config) {
    Engine::Debug::Log("--- Pet ---");
    auto* pets = Quillfen::Managers::PetManager::Instance();
    if (!pets) return;
    for (PetGrade grade : {PetGrade::D, PetGrade::C, PetGrade::B, PetGrade::A, PetGrade::S}) {
        // Clearing the three slots first leaves a single pet equipped, so the bonus read back
        // belongs to the grade under test and is not a sum with earlier pets.
        for (int slot = 0; slot < 3; ++slot) pets->Unequip(slot);
        pets->EquipPet(0, grade);
        const int g = static_cast<int>(grade);
        const std::string name = Quillfen::Data::PetGradeName(grade);
        // The exponent is the numeric value of the grade minus one, so the formula depends on how
        // the enum is numbered. A grade numbered 1 gives the plain 2 percent; with a multiplier of
        // 2, one numbered 3 would give 0.02 x 4 x 100 = 8 percent. Renumbering the enum would
        // shift the expected figures.
        LogPercent(name + "-grade MoneyBonus", pets->GetMoneyBonus() * 100, 0.02 * std::pow(config.PET_MONEY_MULT, g - 1) * 100);
        LogPercent(name + "-grade MoveSpeedBonus", pets->GetMoveSpeedBonus() * 100,
                   0.02 * std::pow(config.PET_SPD_MULT, g - 1) * 100);
    }
}

void Phase3ManagersTest::TestGunEffectivePowerInteraction(Quillfen::Managers::StatManager& stats) {
    Engine::Debug::Log("--- Gun / EffectivePower interaction check ---");
    auto* guns = Quillfen::Managers::GunManager::Instance();
    if (!guns) return;
    // The baseline has to be read with no gun equipped, otherwise replacing a gun could hide or
    // distort the difference. The three slots end up empty, whatever they held before.
    for (int slot = 0; slot < 3; ++slot) guns->Unequip(slot);
    const double p0 = stats.GetEffectivePower();
    // XXX has the largest coefficient in the table checked earlier, 1500000, so a gun share in the
    // effective power would show clearly above the 0.001 threshold.
    guns->EquipGun(0, GunTier::XXX, GunFiringType::Single);
    const double p1 = stats.GetEffectivePower();
    if (std::fabs(p1 - p0) > 0.001)
        Engine::Debug::LogWarning(
            "[WARNING] Equipping a gun changed StatManager.GetEffectivePower() from " + Checkpoints::Raw(p0) + " to " +
            Checkpoints::Raw(p1) + ". " +
            "This means gun coefficient is being folded into effectivePower via the MultiplierRequested event. If "
            "CombatEngine.CharacterDPS ALSO multiplies by (gunPower/100) per character separately, gun damage is being "
            "double-counted. Verify CombatEngine's effectivePower input excludes gun contribution, or remove "
            "GunManager's subscription to StatType.Power.");
    else
        Engine::Debug::Log("[OK] Equipping a gun did not change GetEffectivePower() — gun coefficient is applied separately "
                           "in CombatEngine, no double-counting risk detected.");
    guns->Unequip(0);
}

// ---- Phase5Test ----

bool Phase5Test::LogCheck(const std::string& label, double actual, double expected, double tolerance) {
    // LogNear adds its own floor of 0.5, so a small tolerance on a small expected figure still
    // accepts a difference of up to 0.5.
    return Checkpoints::LogNear(label, actual, expected, tolerance);
}

bool Phase5Test::LogBool(const std::string& label, bool actual, bool expected) {
    return Checkpoints::LogEqual(label, Checkpoints::Bool(actual), Checkpoints::Bool(expected));
}

bool Phase5Test::LogValue(const std::string& label, int actual, int expected) {
    return Checkpoints::LogEqual(label, std::to_string(actual), std::to_string(expected));
}

void Phase5Test::Start() {
    GameManager* root = GameManager::EnsureInstance();
    if (!root || !root->CurrencyManager()) return;
    // These funds pay for the upgrades in the boss test. The save test empties the wallet, so it
    // has to come after the tests that spend from it.
    root->CurrencyManager()->Add(CurrencyType::Money, 1e9);
    root->CurrencyManager()->Add(CurrencyType::Diamond, 1e9);
    root->CurrencyManager()->Add(CurrencyType::RebirthGem, 1e9);
    TestMine(*root);
    TestBossExclusions(*root);
    TestSaveRoundTrip(*root);
    Engine::Debug::Log("=== Phase 5 test complete ===");
}

// The ship defence has no instant run: it refuses one and returns the last record of a real run,
// if any. Its reward checks therefore cannot pass; this section says so and the others go on.
void Phase5Test::TestMine(GameManager& gameManager) {
    Engine::Debug::Log("--- Mine ---");
    auto* mine = gameManager.MineMinigameController();
    auto* stats = gameManager.StatManager();
    if (!mine || !stats) return;
    // The baseline is meant for a player without stat upgrades, so the levels are cleared before a
    // run is requested.
    stats->ResetLevels();
    const auto result = mine->RunInstant(false);
    // A missing record and a record of another mode both end here. The mode test keeps the reward
    // of a different minigame from being judged against 38, for which the check below accepts
    // 37.24 to 38.76.
    if (!result || result->Mode != Quillfen::Minigames::MinigameMode::Mine) {
        Engine::Debug::Log("[MISMATCH] Baseline (Speed100) reward → no run record: the ship defence refuses instant runs, "
                           "so its instant-reward checks cannot pass.");
        Engine::Debug::LogError("Baseline (Speed100) reward MISMATCH");
        return;
    }
    // A record of an earlier real run: its reward is what that run paid, not an instant one.
    LogCheck("Baseline (Speed100) reward", result->RewardAmount, 38, 0.02);
    Engine::Debug::Log("[INFO] Mine instant run refused; the record checked is the last real run's.");
}

void Phase5Test::TestBossExclusions(GameManager& gameManager) {
    Engine::Debug::Log("--- Boss exclusions ---");
    auto* boss = gameManager.BossMinigameController();
    auto* stats = gameManager.StatManager();
    auto* rebirth = gameManager.RebirthManager();
    if (!boss || !stats || !rebirth) return;
    // This state is loaded again before each instant run, so progress from the previous run cannot
    // affect the next and only the upgrades differ between them.
    const Quillfen::Data::BossMinigameState fresh{1, 0};
    stats->ResetLevels();
    // A default-made state replaces the rebirth levels, so the base figures are taken without
    // upgrades of either kind.
    const Quillfen::Data::RebirthManagerState noRebirth;
    rebirth->LoadState(&noRebirth);
    boss->LoadState(&fresh);
    auto run = boss->RunInstant(false);
    // A run without a record reads as 0 in both figures. If no run gives a record, the "does NOT
    // change" checks pass and the "DO change" checks fail.
    const double p0 = run ? run->EffectivePower : 0;
    const double s0 = run ? run->EffectiveSpeed : 0;

    boss->LoadState(&fresh);
    // The results of the upgrades are not examined, as the expectation is the same for however
    // many succeed: the boss figures stay where they were.
    for (int i = 0; i < 50; ++i) {
        stats->TryUpgrade(StatType::Power);
        stats->TryUpgrade(StatType::Speed);
    }
    run = boss->RunInstant(false);
    const double pStats = run ? run->EffectivePower : 0;
    // The same 0.01 threshold separates both kinds of check: a smaller difference counts as
    // unchanged here, a larger one as changed in the rebirth checks below.
    LogBool("Power/Speed stat upgrade does NOT change Boss EffectivePower", std::fabs(pStats - p0) < 0.01, true);
    LogBool("Power/Speed stat upgrade does NOT change Boss EffectiveSpeed", std::fabs((run ? run->EffectiveSpeed : 0) - s0) < 0.01, true);

    // The stat levels are cleared again so that the rebirth upgrades are the one difference left
    // from the base run.
    stats->ResetLevels();
    boss->LoadState(&fresh);
    // One level of each is bought, Power first; if that fails, Speed is not attempted and the test
    // stops before its comparisons.
    if (!rebirth->TryUpgrade(RebirthUpgradeType::Power) || !rebirth->TryUpgrade(RebirthUpgradeType::Speed)) {
        Engine::Debug::LogError("Rebirth upgrades failed — check RebirthGem balance.");
        return;
    }
    boss->LoadState(&fresh);
    run = boss->RunInstant(false);
    const double pRebirth = run ? run->EffectivePower : 0;
    LogBool("Rebirth upgrades DO change Boss EffectivePower", std::fabs(pRebirth - p0) > 0.01, true);
    LogBool("Rebirth upgrades DO change Boss EffectiveSpeed", std::fabs((run ? run->EffectiveSpeed : 0) - s0) > 0.01, true);
    Engine::Debug::Log("[INFO] Boss EffectivePower: base=" + NumberText::Format(p0, "0.##") +
                       ", after stat upgrade=" + NumberText::Format(pStats, "0.##") +
                       " (should match base), after rebirth upgrades=" + NumberText::Format(pRebirth, "0.##") +
                       " (should differ)");
}

void Phase5Test::TestSaveRoundTrip(GameManager& gameManager) {
    Engine::Debug::Log("--- SaveSystem round-trip ---");
    auto* stats = gameManager.StatManager();
    auto* wallet = gameManager.CurrencyManager();
    auto* saves = gameManager.SaveSystem();
    auto* rebirth = gameManager.RebirthManager();
    // The rebirth manager may be missing: its level then reads as 0 both before and after, and the
    // rest of the test still runs.
    if (!stats || !wallet || !saves) return;
    stats->ResetLevels();
    const Quillfen::Data::CurrencyState empty;
    // Starting from an empty wallet makes the balances depend only on the two amounts added here,
    // not on the funds from Start.
    wallet->LoadState(&empty);
    wallet->Add(CurrencyType::Money, 5000);
    wallet->Add(CurrencyType::Diamond, 12345);
    // The stats are tied to this wallet again before the upgrades, which are paid from the 5000
    // Money added above.
    stats->Initialize(gameManager.Config(), wallet);
    for (int i = 0; i < 3; ++i) stats->TryUpgrade(StatType::Power);
    // The expected values are read after the upgrades, so the test needs no knowledge of their
    // cost or of how many succeeded.
    const double money = wallet->GetBalance(CurrencyType::Money);
    const double diamonds = wallet->GetBalance(CurrencyType::Diamond);
    const int power = stats->GetLevel(StatType::Power);
    const int rebirthLevel = rebirth ? rebirth->Level() : 0;
    // This goes through the game's own save system, so what gets stored is the test's balances and
    // levels.
    const bool saved = saves->Save();
    Engine::Debug::Log("[INFO] Save() returned " + Checkpoints::Bool(saved) + ", path: " + saves->SavePath());
    // The wipe has to sit between saving and loading. Without it the figures would still match
    // after a load that restored nothing.
    wallet->LoadState(&empty);
    stats->ResetLevels();
    Engine::Debug::Log("[INFO] After wipe: Money=" + Checkpoints::Raw(wallet->GetBalance(CurrencyType::Money)) +
                       " (should be 0), PowerLevel=" + std::to_string(stats->GetLevel(StatType::Power)) + " (should be 0)");
    const bool loaded = saves->Load();
    Engine::Debug::Log("[INFO] Load() returned " + Checkpoints::Bool(loaded));
    // The balances may differ by a thousandth or by 0.5, whichever is larger: for 12345 Diamond
    // that is 12.345. The levels below must match exactly.
    LogCheck("Money restored", wallet->GetBalance(CurrencyType::Money), money, 0.001);
    LogCheck("Diamond restored", wallet->GetBalance(CurrencyType::Diamond), diamonds, 0.001);
    LogValue("Power level restored", stats->GetLevel(StatType::Power), power);
    // The rebirth level was not wiped above, so this shows that loading leaves it at the saved
    // value.
    LogValue("Rebirth level restored", rebirth ? rebirth->Level() : 0, rebirthLevel);
}

// ---- SeasonPassTest ----

bool SeasonPassTest::RunCheckpoints() {
    GameManager* root = GameManager::EnsureInstance();
    auto* pass = root ? root->SeasonPassManager() : nullptr;
    auto* guns = root ? root->GunManager() : nullptr;
    auto* wallet = root ? root->CurrencyManager() : nullptr;
    // A missing manager returns false without a log line, so silence means the checkpoint did not
    // run.
    if (!pass || !guns || !wallet) return false;
    const Quillfen::Data::SeasonPassManagerState empty;
    // An empty pass state comes first, so that the level, XP and claims do not depend on the
    // current season's progress. The 200 XP below should then land exactly on level 3 with 0 XP
    // left.
    pass->LoadState(&empty);
    const size_t n = guns->Inventory().size();
    const double diamonds = wallet->GetBalance(CurrencyType::Diamond);
    pass->AwardXP(200);
    const auto definition = pass->GetRewardDefinition(3, Quillfen::Data::SeasonPassTrack::Free);
    const bool claim = pass->ClaimReward(3, Quillfen::Data::SeasonPassTrack::Free, false);
    const size_t after = guns->Inventory().size();
    // The new gun is taken to be the last in the inventory, and only if the inventory grew. D
    // stands in when there is none, which fails the verdict because B is required.
    const GunTier added = after > n && guns->Inventory().back() ? guns->Inventory().back()->Tier : GunTier::D;
    // The reward is a gun, so the Diamond balance should not move; a difference here would mean
    // that gems were paid out too.
    const double delta = wallet->GetBalance(CurrencyType::Diamond) - diamonds;
    const bool isGun = definition && definition->RewardType == Quillfen::Data::SeasonPassRewardType::Gun;
    const GunTier definitionTier = definition ? definition->Tier : GunTier::D;
    // The definition and the gun received are both checked for tier B, so a wrong reward table and
    // a wrong payout each fail. The float cast applies to the gem difference, which must come to
    // zero with no tolerance.
    const bool ok = claim && after == n + 1 && added == GunTier::B && pass->CurrentLevel() == 3 && pass->CurrentXp() == 0 &&
                    isGun && definitionTier == GunTier::B && static_cast<float>(delta) == 0.0f;
    Checkpoints::Report(ok,
                        std::string("[") + Checkpoints::Verdict(ok) + "] SeasonPass Lv3 Free weapon checkpoint -> " +
                            "level=" + std::to_string(pass->CurrentLevel()) + ", xp=" + std::to_string(pass->CurrentXp()) + ", " +
                            "rewardType=" + (isGun ? "Gun" : "Gems") + ", rewardTier=" + Quillfen::Data::GunTierName(definitionTier) +
                            ", " + "claim=" + Checkpoints::Bool(claim) + ", inventory=" + std::to_string(n) + "->" +
                            std::to_string(after) + ", " + "addedTier=" + Quillfen::Data::GunTierName(added) +
                            ", diamondDelta=" + NumberText::Format(delta, "0.###") + " " +
                            "(expect Lv3/0, Gun, B, claim true, +1 inventory, added B-tier, +0 gems)",
                        "SeasonPass Lv3 Free weapon checkpoint failed.");
    return ok;
}
