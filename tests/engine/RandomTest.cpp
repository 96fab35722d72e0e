/*
 * Pins down the random generator: exact sequences for a seed, the bounds of the draws, and what
 * does or does not move the shared state. The shared generator is static, so tests seed it with
 * InitState before they rely on its sequence. GUIDs and a separate RandomStream must leave that
 * sequence untouched.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/Core/Random.h"

using Engine::Random;

TEST(Random, SeedGivesTheSameSequenceEverywhere) {
    // Reference values from an independent implementation of xoshiro128** seeded by splitmix64.
    Random::InitState(42);
    const std::vector<uint32_t> expected = {1776835114u, 4165204688u, 17111135u, 2317295270u, 2792088233u};
    for (uint32_t e : expected) EXPECT_EQ(Random::NextUInt(), e);
    Random::InitState(42);
    // The values agree with scaling each 32-bit draw to the range: 1776835114 * 100 / 2^32 is
    // 41.37, giving 41, and 4165204688 gives 96.98, so 96. A change to that mapping alters seeded
    // sequences even if NextUInt stays right.
    for (int e : {41, 96, 0, 53, 65, 59, 68, 52}) EXPECT_EQ(Random::Range(0, 100), e);

    Random::InitState(7);
    const Random::State state = Random::GetState();
    const int a = Random::Range(0, 1000000);
    Random::SetState(state);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    Random::InitState(8);
    EXPECT_NE(Random::GetState(), state);
}

TEST(Random, IntegerRangeExcludesTheUpperBound) {
    Random::InitState(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // The range holds seven integers, -3 to 3, and 2000 draws must hit each.
    EXPECT_EQ(seen.size(), 7u);
    // An empty or reversed integer range returns its first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    for (int i = 0; i < 100; ++i) {
        const int v = Random::Range(INT_MIN, INT_MAX);  // a range wider than int must not overflow
        EXPECT_LT(v, INT_MAX);
    }
    EXPECT_EQ(Random::Range(INT_MAX - 1, INT_MAX), INT_MAX - 1);
}

TEST(Random, FloatDrawsStayInsideTheirBounds) {
    Random::InitState(2);
    float lowest = 1.f, highest = 0.f;
    for (int i = 0; i < 5000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        const float r = Random::Range(2.5f, 3.5f);
        ASSERT_GE(r, 2.5f);
        ASSERT_LE(r, 3.5f);
        // Reversed float bounds are taken as the same interval, unlike the integer case.
        const float swapped = Random::Range(1.f, -1.f);
        ASSERT_GE(swapped, -1.f);
        ASSERT_LE(swapped, 1.f);
        ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.f);
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.f, 1e-5f);
    }
    // Bounds alone would also pass for a constant; these two show that the draws spread over the
    // interval.
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(Random::Range(4.f, 4.f), 4.f);
}

namespace {
// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", lower-case hex, y one of 8 9 a b.
bool IsVersion4Guid(const std::string& g) {
    if (g.size() != 36) return false;
    for (size_t i = 0; i < g.size(); ++i) {
        const char c = g[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    // Position 14 holds the version digit and 19 the variant, whose top two bits are 10 in binary:
    // 8, 9, a or b.
    return g[14] == '4' && (g[19] == '8' || g[19] == '9' || g[19] == 'a' || g[19] == 'b');
}
}  // namespace

TEST(Random, GuidsAreVersion4AndIgnoreTheSeed) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string g = Random::NewGuid();
        ASSERT_TRUE(IsVersion4Guid(g)) << g;
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 200u);

    Random::InitState(3);
    const std::string first = Random::NewGuid();
    // This draw follows a GUID; after reseeding, the same order of calls must give it again
    // although the GUID differs.
    const int draw = Random::Range(0, 1 << 30);
    Random::InitState(3);
    EXPECT_NE(Random::NewGuid(), first);
    EXPECT_EQ(Random::Range(0, 1 << 30), draw);  // drawing a GUID leaves the game sequence alone
}

TEST(Random, AStreamOfItsOwnRunsTheSameAlgorithmAndLeavesTheSharedSequenceAlone) {
    Random::InitState(42);
    const Random::State before = Random::GetState();
    Engine::RandomStream stream(42);
    // The same reference values as the shared generator seeded with 42.
    for (uint32_t e : {1776835114u, 4165204688u, 17111135u, 2317295270u, 2792088233u}) EXPECT_EQ(stream.NextUInt(), e);
    for (int i = 0; i < 1000; ++i) {
        const float v = stream.Range(2.5f, -1.5f);
        EXPECT_GE(v, -1.5f);
        EXPECT_LE(v, 2.5f);
    }
    // The local stream has served over a thousand calls by now, yet the shared state is the same
    // as before.
    EXPECT_EQ(Random::GetState(), before);
}
