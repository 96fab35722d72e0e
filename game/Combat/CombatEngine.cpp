/*
 * Turns a level's tree groups and the equipped characters into hits, damage, money, clear time and
 * a pass verdict. SimulateLevel drives the flow: it totals trees and hits per group, derives the
 * fire interval and crit factor, sums the active characters' throughput, then compares the clear
 * time with a limit. Power, speed and money stats are percentages, so 100 means a factor of one.
 * No state is kept between calls, and the results depend on the arguments, the config and
 * GunManager's targets per shot.
 */
#include "game/Combat/CombatEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "game/Combat/CombatErrors.h"
#include "game/Managers/GunManager.h"

namespace Quillfen::Combat {

using Data::EquippedCharacter;
using Data::GameConfig;
using Data::GunFiringType;

namespace {
// Held as a double so that range checks happen before the cast, since converting an out-of-range
// double to int is undefined. A double represents this value exactly.
constexpr double IntMax = 2147483647.0;

void RequireConfig(const GameConfig* config) {
    if (!config) throw ArgumentNullError("config");
}

// Sums that can outgrow 32 bits saturate instead of wrapping.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t out = 0;
    // Two addends overflow only when they share a sign, so the sign of b alone tells which limit
    // to return.
    if (__builtin_add_overflow(a, b, &out)) return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return out;
}

// With the flag off, every gun counts as hitting one target, whatever its firing type.
double ShooterTargets(const EquippedCharacter& c, bool useFiringTypeTargets) {
    return useFiringTypeTargets ? CombatEngine::TargetsPerShot(c.FiringType) : 1.0;
}

size_t ActiveCount(size_t available, int maxCharacters) {
    // A negative limit is raised to 0 before the cast; otherwise it would become a huge size_t and
    // let everyone in. Characters count in list order, so those past the limit are ignored.
    return std::min(available, static_cast<size_t>(std::max(0, maxCharacters)));
}
}  // namespace

double CombatEngine::TargetsPerShot(GunFiringType firingType) {
    return std::max(1.0, Managers::GunManager::GetTargetsPerShot(firingType));
}

// Rounds up so that a fractional average still gets a whole lane: 2.5 targets per shot gives 3
// lanes.
int CombatEngine::FiringTypeLaneCount(GunFiringType firingType) {
    return std::clamp(static_cast<int>(std::ceil(TargetsPerShot(firingType))), 1, 5);
}

// A partial hit costs a full one: 100 HP at power 30 is 3.33, so 4 hits. A tree with no HP needs 0
// hits and returns before the power is checked.
int CombatEngine::HitsToKill(double treeHP, double effectivePower) {
    if (treeHP <= 0) return 0;
    // Written as a negated comparison so that NaN is rejected along with zero and negative values.
    if (!(effectivePower > 0))
        throw ArgumentOutOfRangeError("effectivePower", "Effective power must be greater than zero.");
    const double hits = std::ceil(treeHP / effectivePower);
    if (std::isnan(hits)) return 0;
    if (hits >= IntMax) return static_cast<int>(IntMax);
    return static_cast<int>(hits);
}

// Speed 100 gives BASE_GUN_SPEED itself, and speed 200 halves it.
double CombatEngine::FireInterval(const GameConfig* config, double effectiveSpeed) {
    RequireConfig(config);
    if (!(effectiveSpeed > 0))
        throw ArgumentOutOfRangeError("effectiveSpeed", "Effective speed must be greater than zero.");
    return 100.0 / effectiveSpeed * config->BASE_GUN_SPEED;
}

double CombatEngine::CharacterDPS(double gunPower, double effectivePower, double interval) {
    if (!(interval > 0)) throw ArgumentOutOfRangeError("interval", "Fire interval must be greater than zero.");
    return gunPower / 100.0 * effectivePower / interval;
}

double CombatEngine::VisualSecondsPerHit(const GameConfig* config, double effectiveSpeed,
                                         const EquippedCharacter& character) {
    const double interval = FireInterval(config, effectiveSpeed);
    // The floor keeps a gun power of zero or less from dividing by zero or giving a negative time.
    const double powerFactor = std::max(0.0001, character.GunPower / 100.0);
    const double t = TargetsPerShot(character.FiringType);
    const int lanes = FiringTypeLaneCount(character.FiringType);
    return interval / powerFactor * (lanes / t);
}

// Crit scales the finished sum, as it is the same for all shooters. With no active characters the
// result is 0 and the interval is never checked, because that check sits in CharacterDPS.
double CombatEngine::TotalDPS(std::span<const EquippedCharacter> equippedCharacters, double effectivePower,
                              double interval, double critMultiplier, int maxCharacters, bool useFiringTypeTargets) {
    double sum = 0;
    const size_t n = ActiveCount(equippedCharacters.size(), maxCharacters);
    for (size_t i = 0; i < n; ++i) {
        const auto& c = equippedCharacters[i];
        sum += CharacterDPS(c.GunPower, effectivePower, interval) * ShooterTargets(c, useFiringTypeTargets);
    }
    return sum * critMultiplier;
}

// Leaves out power and interval, which clear time accounts for through hit counts and its own
// interval factor. Gun powers 100 and 150 with one target each and a crit factor of 1.2 give 2.5 *
// 1.2 = 3.
double CombatEngine::AttackThroughput(std::span<const EquippedCharacter> equippedCharacters, double critMultiplier,
                                      int maxCharacters, bool useFiringTypeTargets) {
    double sum = 0;
    const size_t n = ActiveCount(equippedCharacters.size(), maxCharacters);
    for (size_t i = 0; i < n; ++i) {
        const auto& c = equippedCharacters[i];
        sum += c.GunPower / 100.0 * ShooterTargets(c, useFiringTypeTargets);
    }
    return sum * critMultiplier;
}

// Averages crits over many hits, with critRate as a fraction: rate 0.25 and damage 2 give 1.25.
double CombatEngine::CritMultiplier(double critRate, double critDmg) { return 1.0 + (critDmg - 1.0) * critRate; }

double CombatEngine::MoneyPerTree(double basePayout, double effectiveMoney) { return effectiveMoney / 100.0 * basePayout; }

std::vector<EquippedCharacter> CombatEngine::GetActiveCharacters(std::span<const EquippedCharacter> equippedCharacters,
                                                                 int maxCharacters) {
    const size_t n = ActiveCount(equippedCharacters.size(), maxCharacters);
    return std::vector<EquippedCharacter>(equippedCharacters.begin(), equippedCharacters.begin() + n);
}

double CombatEngine::ClearTime(const std::vector<int>* treeHitCounts, double interval, int characterCount,
                               int treeCount, double walkSec) {
    if (!treeHitCounts) return treeCount * walkSec;
    if (interval < 0) throw ArgumentOutOfRangeError("interval", "Fire interval cannot be negative.");
    if (characterCount <= 0)
        throw ArgumentOutOfRangeError("characterCount", "Character count must be greater than zero.");
    int64_t sum = 0;
    // Negative entries count as 0, so they cannot cancel the hits of other trees.
    for (int hits : *treeHitCounts) sum = SaturatingAdd(sum, std::max(0, hits));
    return treeCount * walkSec + static_cast<double>(sum) * interval / characterCount;
}

double CombatEngine::ClearTime(double totalHits, double interval, int characterCount, int treeCount, double walkSec) {
    if (interval < 0) throw ArgumentOutOfRangeError("interval", "Fire interval cannot be negative.");
    if (characterCount <= 0)
        throw ArgumentOutOfRangeError("characterCount", "Character count must be greater than zero.");
    return treeCount * walkSec + std::max(0.0, totalHits) * interval / characterCount;
}

// The type of the third argument picks the overload: an int divides by heads, a double by
// throughput.
double CombatEngine::ClearTime(double totalHits, double interval, double attackThroughput, int treeCount,
                               double walkSec) {
    if (interval < 0) throw ArgumentOutOfRangeError("interval", "Fire interval cannot be negative.");
    if (!(attackThroughput > 0))
        throw ArgumentOutOfRangeError("attackThroughput", "Attack throughput must be greater than zero.");
    return treeCount * walkSec + std::max(0.0, totalHits) * interval / attackThroughput;
}

int CombatEngine::ClampToInt(double value) {
    if (std::isnan(value) || value <= 0) return 0;
    if (value >= IntMax) return static_cast<int>(IntMax);
    const double floor = std::floor(value);
    const double diff = value - floor;
    double rounded = floor;
    // An exact half moves up only from an odd floor: 2.5 stays 2, while 3.5 becomes 4.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(floor, 2.0) != 0.0)) rounded = floor + 1.0;
    return static_cast<int>(std::min(rounded, IntMax));
}

// Throws on a null config or a speed that is not above zero, even with no characters. Bad power
// throws only once a group has trees with HP, and a Count of 0 does not skip that check.
Data::CombatSimulationResult CombatEngine::SimulateLevel(const GameConfig* config,
                                                         std::span<const Data::TreeGroup> treeGroups,
                                                         std::span<const EquippedCharacter> equippedCharacters,
                                                         double effectivePower, double effectiveSpeed,
                                                         double effectiveMoney, double critRate, double critDmg,
                                                         bool useMiniTimeLimit, bool useFiringTypeTargets) {
    RequireConfig(config);

    int64_t trees = 0;
    int64_t hits = 0;
    double money = 0;
    for (const auto& group : treeGroups) {
        const int n = std::max(0, group.Count);
        const int h = HitsToKill(group.TreeHP, effectivePower);
        trees = SaturatingAdd(trees, n);
        // 64-bit product: n x h can pass 2^31 long before either does.
        hits = SaturatingAdd(hits, static_cast<int64_t>(n) * h);
        money += effectiveMoney / 100.0 * group.BasePayout * n;
    }

    // The list is already cut to the limit here, so passing the same limit on below changes
    // nothing.
    const auto active = GetActiveCharacters(equippedCharacters, config->MAX_CHARACTERS);
    const int k = static_cast<int>(active.size());
    const double interval = FireInterval(config, effectiveSpeed);
    const double crit = CritMultiplier(critRate, critDmg);
    const double dps = TotalDPS(active, effectivePower, interval, crit, config->MAX_CHARACTERS, useFiringTypeTargets);
    const double throughput = AttackThroughput(active, crit, config->MAX_CHARACTERS, useFiringTypeTargets);
    const int treeCount = static_cast<int>(std::min<int64_t>(trees, static_cast<int64_t>(IntMax)));

    Data::CombatSimulationResult result;
    // Catches an empty team as well as one whose throughput is zero, negative or NaN. Both report
    // 0 characters and an infinite clear time, and the division below is never reached.
    if (k < 1 || !(throughput > 0)) {
        result.Passed = false;
        result.ClearTime = std::numeric_limits<double>::infinity();
        result.CharacterCount = 0;
    } else {
        // Ten trees at 0.5 seconds of walking and 40 hits at interval 0.25 with throughput 2 take
        // 5 + 5 = 10 seconds.
        result.ClearTime = treeCount * config->WALK_SEC + static_cast<double>(std::max<int64_t>(0, hits)) * interval / throughput;
        const double limit = useMiniTimeLimit ? config->TIME_LIMIT_MINI : config->TIME_LIMIT;
        // Finishing exactly on the limit passes.
        result.Passed = result.ClearTime <= limit;
        result.CharacterCount = k;
    }
    // These totals are filled in for a failed level too, so MoneyEarned above zero does not mean a
    // pass.
    result.TotalDPS = dps;
    result.CritMultiplier = crit;
    result.MoneyEarned = money;
    result.TreeCount = treeCount;
    result.TotalHits = ClampToInt(static_cast<double>(hits));
    return result;
}

}  // namespace Quillfen::Combat
