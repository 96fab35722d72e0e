/*
 * Checks the battle arithmetic on its own, without a scene or frames: hits per enemy, seconds per
 * hit, damage per second, money, and whether a level is passed. SimulateLevel combines the parts
 * that other tests check singly: walking time per enemy, plus total hits times the fire interval
 * divided by the attack throughput. The remaining tests pin the edges, such as empty levels,
 * missing shooters, totals beyond 32 bits and rejected arguments. Many expected numbers rest on a
 * default-built GameConfig, so a change to its defaults shows up here.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "game/Combat/CombatEngine.h"
#include "game/Combat/CombatErrors.h"

namespace Quillfen::Combat {

// Stands outside the unnamed namespace below, so that its name denotes one type which code
// elsewhere can refer to.
class CombatEngineTestAccess {
public:
    static int ClampToInt(double v) { return CombatEngine::ClampToInt(v); }
};

namespace {

using Data::EquippedCharacter;
using Data::GameConfig;
using Data::GunFiringType;
using Data::TreeGroup;

// The arguments of each group are HP, payout and enemy count. At power 100 the three kinds take 3,
// 5 and 8 hits.
std::vector<TreeGroup> Level(int n300, int n500, int n800) {
    return {TreeGroup(300, 20, n300), TreeGroup(500, 36, n500), TreeGroup(800, 60, n800)};
}

// A gun power of 100 counts as exactly one shooter in the throughput, so n of them divide the
// shooting time by n.
std::vector<EquippedCharacter> Shooters(int n) { return std::vector<EquippedCharacter>(n, EquippedCharacter(100)); }

struct LevelCase {
    const char* name;
    std::vector<TreeGroup> groups;
    int shooters;
    double power;
    double speed;
    int hits;
    double clearTime;
    bool passed;
};

TEST(CombatEngineTest, SimulateLevelWorkedExamples) {
    const GameConfig config;
    // For level1 the hits are 18 x 3 + 6 x 8 = 102, and the time is 24 x 0.18 + 102 x 0.6 = 65.52
    // s. In the upgraded case power is about 144.9, so the groups take 3, 4 and 6 hits: 48 + 200 +
    // 156 = 404. Speed 140 shortens the interval to 0.6 x 100 / 140, and two shooters halve the
    // rest.
    const std::vector<LevelCase> cases = {
        {"level1", Level(18, 0, 6), 1, 100, 100, 102, 65.52, true},
        {"level2", Level(30, 23, 5), 1, 100, 100, 245, 157.44, true},
        {"level3", Level(16, 50, 26), 1, 100, 100, 506, 320.16, false},
        {"level3Upgraded", Level(16, 50, 26), 2, 100 * std::pow(1.077, 5), 140, 404, 92 * 0.18 + 404 * 0.6 * 100 / 140 / 2,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shooters = Shooters(c.shooters);
        const auto r = CombatEngine::SimulateLevel(&config, c.groups, shooters, c.power, c.speed, 100, 0, 1, false, false);
        EXPECT_EQ(r.TotalHits, c.hits);
        EXPECT_NEAR(r.ClearTime, c.clearTime, 1e-9);
        EXPECT_EQ(r.Passed, c.passed);
        EXPECT_EQ(r.CharacterCount, c.shooters);
    }
    // The upgraded example rounds to the documented 103.13 s.
    const auto shooters = Shooters(2);
    const auto r = CombatEngine::SimulateLevel(&config, Level(16, 50, 26), shooters, 100 * std::pow(1.077, 5), 140, 100, 0,
                                               1, false, false);
    EXPECT_NEAR(r.ClearTime, 103.13, 0.005);
}

TEST(CombatEngineTest, SimulateLevelWithoutShootersStillCountsTheLevel) {
    const GameConfig config;
    const auto r = CombatEngine::SimulateLevel(&config, Level(18, 0, 6), {}, 100, 100, 150, 0, 1, false, true);
    EXPECT_FALSE(r.Passed);
    // With no throughput the time becomes infinite instead of a division error, while trees, hits
    // and money are still filled in from the groups.
    EXPECT_TRUE(std::isinf(r.ClearTime));
    EXPECT_EQ(r.CharacterCount, 0);
    EXPECT_EQ(r.TotalDPS, 0);
    EXPECT_EQ(r.TreeCount, 24);
    EXPECT_EQ(r.TotalHits, 102);
    // A money stat of 150 means 150 percent, hence the factor 1.5: 1.5 x 720 = 1080.
    EXPECT_DOUBLE_EQ(r.MoneyEarned, 1.5 * (18 * 20 + 6 * 60));
}

TEST(CombatEngineTest, OnlyMaxCharactersShootersCount) {
    const GameConfig config;
    const auto five = Shooters(5);
    const auto r = CombatEngine::SimulateLevel(&config, Level(30, 0, 0), five, 100, 100, 100, 0, 1, false, true);
    EXPECT_EQ(r.CharacterCount, 3);
    // Three of the five shooters count: 5.4 s of walking + 54 / 3 s of shooting = 23.4 s. Counting
    // all five would give 16.2 s.
    EXPECT_NEAR(r.ClearTime, 30 * 0.18 + 90 * 0.6 / 3, 1e-9);
    EXPECT_NEAR(r.TotalDPS, 3 * 100 / 0.6, 1e-9);
}

TEST(CombatEngineTest, EmptyLevelPassesAtOnceAndTheLimitItselfPasses) {
    GameConfig config;
    const auto one = Shooters(1);
    const auto empty = CombatEngine::SimulateLevel(&config, {}, one, 100, 100, 100, 0, 1, false, true);
    EXPECT_TRUE(empty.Passed);
    EXPECT_EQ(empty.ClearTime, 0);

    // 10 enemies of one hit each: 10 x 0.5 walking + 10 x 0.6 shooting = 11 s exactly.
    config.WALK_SEC = 0.5;
    config.TIME_LIMIT = 11;
    config.TIME_LIMIT_MINI = 10.999;
    const std::vector<TreeGroup> ten = {TreeGroup(100, 1, 10)};
    EXPECT_TRUE(CombatEngine::SimulateLevel(&config, ten, one, 100, 100, 100, 0, 1, false, true).Passed);
    // The last but one argument selects TIME_LIMIT_MINI. The same 11 s that just meets the normal
    // limit is over 10.999 and fails.
    EXPECT_FALSE(CombatEngine::SimulateLevel(&config, ten, one, 100, 100, 100, 0, 1, true, true).Passed);
}

TEST(CombatEngineTest, FiringTypeTargetsAndCritsRaiseThroughput) {
    const std::vector<EquippedCharacter> loadout = {EquippedCharacter(166, GunFiringType::Shotgun, 0),
                                                    EquippedCharacter(100, GunFiringType::BlastPierce, 2)};
    // The Shotgun's target factor is 2.7 and the BlastPierce's is 5, giving (4.482 + 5) x 1.5 =
    // 14.223. Passing false as the last argument drops these factors and leaves the gun powers,
    // 1.66 + 1.0.
    EXPECT_NEAR(CombatEngine::AttackThroughput(loadout, 1.5, 3, true), (1.66 * 2.7 + 5.0) * 1.5, 1e-12);
    EXPECT_NEAR(CombatEngine::AttackThroughput(loadout, 1.5, 3, false), (1.66 + 1.0) * 1.5, 1e-12);
    // A maximum of 1 keeps the first character of the list, and a negative maximum keeps none.
    EXPECT_NEAR(CombatEngine::AttackThroughput(loadout, 1, 1, true), 1.66 * 2.7, 1e-12);
    EXPECT_EQ(CombatEngine::AttackThroughput(loadout, 1, -2, true), 0);
    EXPECT_NEAR(CombatEngine::TotalDPS(loadout, 200, 0.5, 2, 3, true), (1.66 * 200 / 0.5 * 2.7 + 200 / 0.5 * 5) * 2, 1e-9);
    // The average over crits and normal hits: 1 + 0.25 x (3 - 1) = 1.5.
    EXPECT_DOUBLE_EQ(CombatEngine::CritMultiplier(0.25, 3), 1.5);
    EXPECT_DOUBLE_EQ(CombatEngine::MoneyPerTree(20, 150), 30);
}

TEST(CombatEngineTest, VisualSecondsPerHitUsesLanesOverTargets) {
    const GameConfig config;
    struct Case {
        GunFiringType type;
        int lanes;
        double seconds;
    };
    // Each lane hits more slowly as lanes increase, but all lanes together must reach the type's
    // throughput. Shotgun has 3 lanes for a factor of 2.7, so a lane needs 0.6 x 3 / 2.7 s. Where
    // lanes equal the factor, as with Blast, the interval stays 0.6.
    const Case cases[] = {{GunFiringType::Single, 1, 0.6},          {GunFiringType::Pierce, 2, 0.6},
                          {GunFiringType::Shotgun, 3, 0.6 * 3 / 2.7}, {GunFiringType::Missile, 4, 0.6 * 4 / 3.3},
                          {GunFiringType::Blast, 4, 0.6},           {GunFiringType::BlastPierce, 5, 0.6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(CombatEngine::FiringTypeLaneCount(c.type), c.lanes);
        EXPECT_NEAR(CombatEngine::VisualSecondsPerHit(&config, 100, EquippedCharacter(100, c.type, 0)), c.seconds, 1e-12);
    }
    EXPECT_NEAR(CombatEngine::VisualSecondsPerHit(&config, 100, EquippedCharacter(100, GunFiringType::Shotgun, 0)),
                0.6667, 1e-4);
    // A powerless gun is floored, not divided by zero.
    EXPECT_NEAR(CombatEngine::VisualSecondsPerHit(&config, 100, EquippedCharacter(0)), 0.6 / 0.0001, 1e-6);
}

TEST(CombatEngineTest, HitsToKill) {
    EXPECT_EQ(CombatEngine::HitsToKill(0, 0), 0);
    // Zero or negative HP returns 0 before the power is examined, so a power that would otherwise
    // throw is accepted here.
    EXPECT_EQ(CombatEngine::HitsToKill(-5, -1), 0);
    EXPECT_EQ(CombatEngine::HitsToKill(300, 100), 3);
    // A partial hit counts as a whole one: 301 / 100 rounds up to 4.
    EXPECT_EQ(CombatEngine::HitsToKill(301, 100), 4);
    EXPECT_EQ(CombatEngine::HitsToKill(1e30, 1), 2147483647);
    EXPECT_EQ(CombatEngine::HitsToKill(std::numeric_limits<double>::infinity(), 1), 2147483647);
}

TEST(CombatEngineTest, HugeLevelsSaturateInsteadOfWrapping) {
    const GameConfig config;
    const auto one = Shooters(1);
    // 100000 enemies needing 100000 hits each is 1e10 hits: a 32-bit product would wrap.
    const std::vector<TreeGroup> huge = {TreeGroup(1e7, 1, 100000)};
    const auto r = CombatEngine::SimulateLevel(&config, huge, one, 100, 100, 100, 0, 1, false, true);
    EXPECT_EQ(r.TotalHits, 2147483647);
    EXPECT_FALSE(r.Passed);
    // The time comes from the unsaturated 1e10 hits, about 6e9 s. Using the capped TotalHits would
    // give only about 1.3e9 s.
    EXPECT_NEAR(r.ClearTime, 100000 * 0.18 + 1e10 * 0.6, 1);

    const std::vector<int> perEnemy = {2147483647, 2147483647, -4};
    // The sum must be wider than int, and the negative entry must count as zero: subtracting 4
    // would exceed the tolerance of 1.
    EXPECT_NEAR(CombatEngine::ClearTime(&perEnemy, 1.0, 1, 0, 0), 2.0 * 2147483647, 1);
}

TEST(CombatEngineTest, ClearTimeForms) {
    const std::vector<int> hits = {3, -2, 5};
    // The -2 counts as no hits, so the total is 8 and not 6: 0.54 + 2.4 = 2.94 s.
    EXPECT_DOUBLE_EQ(CombatEngine::ClearTime(&hits, 0.6, 2, 3, 0.18), 3 * 0.18 + 8 * 0.6 / 2);
    // Without a hit list only the walking is left, and neither the negative interval nor the zero
    // character count throws.
    EXPECT_DOUBLE_EQ(CombatEngine::ClearTime(nullptr, -1.0, 0, 4, 0.18), 4 * 0.18);
    EXPECT_DOUBLE_EQ(CombatEngine::ClearTime(10.0, 0.6, 2, 3, 0.18), 3 * 0.18 + 3.0);
    EXPECT_DOUBLE_EQ(CombatEngine::ClearTime(-10.0, 0.6, 2, 3, 0.18), 3 * 0.18);
    // The type of the third argument picks the overload: the int 2 above is a character count, the
    // double 1.5 here a throughput, giving 10 x 0.6 / 1.5 = 4 s.
    EXPECT_DOUBLE_EQ(CombatEngine::ClearTime(10.0, 0.6, 1.5, 3, 0.18), 3 * 0.18 + 4.0);
}

TEST(CombatEngineTest, ClampToIntRoundsHalfToEven) {
    // Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Negative values and NaN
    // become 0, and values too large for an int become its maximum.
    const std::pair<double, int> cases[] = {{2.5, 2},  {3.5, 4},          {-1, 0},          {1e12, 2147483647},
                                            {0.5, 0},  {1.5, 2},          {2.4999, 2},      {std::nan(""), 0},
                                            {2147483646.5, 2147483646}, {std::numeric_limits<double>::infinity(), 2147483647}};
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(CombatEngineTestAccess::ClampToInt(value), expected);
    }
}

// Error comes first so that callers name it while F is deduced. An exception of another type is
// not caught here and fails the test through GoogleTest. The message is compared for
// ArgumentOutOfRangeError only, so the empty text passed with ArgumentNullError is ignored.
template <typename Error, typename F>
void ExpectError(F&& call, const char* param, const char* message) {
    try {
        call();
        ADD_FAILURE() << "no error for " << param;
    } catch (const Error& e) {
        EXPECT_EQ(e.ParamName(), param);
        if constexpr (std::is_same_v<Error, ArgumentOutOfRangeError>) {
            EXPECT_EQ(e.Message(), message);
        }
    }
}

TEST(CombatEngineTest, ArgumentErrorsNameTheParameter) {
    const GameConfig config;
    const std::vector<int> hits = {1};
    using R = ArgumentOutOfRangeError;
    ExpectError<R>([] { CombatEngine::HitsToKill(1, 0); }, "effectivePower", "Effective power must be greater than zero.");
    ExpectError<ArgumentNullError>([] { CombatEngine::FireInterval(nullptr, 100); }, "config", "");
    ExpectError<R>([&] { CombatEngine::FireInterval(&config, 0); }, "effectiveSpeed",
                   "Effective speed must be greater than zero.");
    ExpectError<R>([] { CombatEngine::CharacterDPS(100, 100, 0); }, "interval", "Fire interval must be greater than zero.");
    ExpectError<R>([&] { CombatEngine::ClearTime(&hits, -0.1, 1, 1, 0); }, "interval", "Fire interval cannot be negative.");
    ExpectError<R>([&] { CombatEngine::ClearTime(&hits, 0.1, 0, 1, 0); }, "characterCount",
                   "Character count must be greater than zero.");
    ExpectError<R>([] { CombatEngine::ClearTime(1.0, -0.1, 1, 1, 0.0); }, "interval", "Fire interval cannot be negative.");
    ExpectError<R>([] { CombatEngine::ClearTime(1.0, 0.1, 0, 1, 0.0); }, "characterCount",
                   "Character count must be greater than zero.");
    // The literals 1.0 and 0.0 as third argument reach the throughput overload. With int literals
    // the two checks above would run again, and the zero would be reported as "characterCount".
    ExpectError<R>([] { CombatEngine::ClearTime(1.0, -0.1, 1.0, 1, 0.0); }, "interval", "Fire interval cannot be negative.");
    ExpectError<R>([] { CombatEngine::ClearTime(1.0, 0.1, 0.0, 1, 0.0); }, "attackThroughput",
                   "Attack throughput must be greater than zero.");
    ExpectError<ArgumentNullError>([] { CombatEngine::SimulateLevel(nullptr, {}, {}, 1, 1, 1, 0, 1, false, true); },
                                   "config", "");
    // A group with HP throws on zero power even when it holds no enemy; speed is checked without shooters.
    const std::vector<TreeGroup> emptyGroup = {TreeGroup(10, 1, 0)};
    ExpectError<R>([&] { CombatEngine::SimulateLevel(&config, emptyGroup, {}, 0, 100, 100, 0, 1, false, true); },
                   "effectivePower", "Effective power must be greater than zero.");
    ExpectError<R>([&] { CombatEngine::SimulateLevel(&config, {}, {}, 100, 0, 100, 0, 1, false, true); },
                   "effectiveSpeed", "Effective speed must be greater than zero.");
}

}  // namespace
}  // namespace Quillfen::Combat
