/*
 * Pins down how BigNumber turns doubles into short display text: at most two decimals, trailing
 * zeros dropped, and a letter suffix for each power of 1000.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/Utils/BigNumber.h"

using Quillfen::Utils::BigNumber;

namespace {

struct FormatCase {
    double value;
    const char* text;
};

TEST(BigNumberTest, FormatsTheDisplayTable) {
    // Ties round away from zero as written in decimal, so 2.675 gives 2.68 though its binary value
    // lies slightly below. Under 1000 nothing carries: 999.995 shows as 1000, not 1a.
    const double inf = std::numeric_limits<double>::infinity();
    const FormatCase cases[] = {
        {0, "0"},
        {0.004, "0"},
        {0.005, "0.01"},
        {0.125, "0.13"},
        {2.675, "2.68"},
        {1.005, "1.01"},
        {12.5, "12.5"},
        {999.994, "999.99"},
        {999.995, "1000"},
        {1000, "1a"},
        {1234, "1.23a"},
        {12345.678, "12.35a"},
        {999994.9, "999.99a"},
        {999995, "1b"},
        {1e6, "1b"},
        {1e9, "1c"},
        {4.86e15, "4.86e"},
        {1e78, "1z"},
        {1e81, "1aa"},
        {1e308, "100cx"},
        {-1234, "-1.23a"},
        {-999999.9999999999, "-1b"},
        {999999999999999.88, "1e"},
        {-0.5, "-0.5"},
        {-0.001, "0"},
        {std::nan(""), "NaN"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(BigNumber::Format(c.value), c.text) << c.value;
}

// The carry follows the digits shown: a mantissa that prints as 1000 moves to the next suffix.
TEST(BigNumberTest, MantissaThatWouldPrintAsOneThousandCarries) {
    // The mantissa is 999.9949999999999, which strict rounding would show as 999.99, yet it has to
    // carry.
    EXPECT_EQ(BigNumber::Format(999994.9999999999), "1b");
    EXPECT_EQ(BigNumber::Format(-999994.9999999999), "-1b");
    EXPECT_EQ(BigNumber::Format(999994999.9999999), "1c");
    // Exact powers of 1000 whose logarithm ratio lands just below the integer.
    for (int k = 1; k <= 100; ++k) {
        // The largest power, 1e300, still fits a double.
        const std::string text = BigNumber::Format(std::pow(1000.0, k));
        EXPECT_EQ(text, "1" + BigNumber::GetSuffix(k)) << k;
    }
}

// There is no zero digit, so z is followed by aa: 702 is 26*26 + 26, zz, and 703 is 676 + 26 + 1,
// aaa.
TEST(BigNumberTest, SuffixesCountInBijectiveBase26) {
    const std::pair<int, const char*> cases[] = {{0, ""}, {-3, ""}, {1, "a"}, {26, "z"}, {27, "aa"}, {28, "ab"},
                                                 {52, "az"}, {53, "ba"}, {702, "zz"}, {703, "aaa"}};
    for (const auto& [index, text] : cases) EXPECT_EQ(BigNumber::GetSuffix(index), text) << index;
}

}  // namespace
