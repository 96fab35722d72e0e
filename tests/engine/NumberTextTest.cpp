/*
 * Feeds NumberText tables of doubles, patterns and the exact text expected, then checks the strict
 * parsers with good and bad strings. Formatting and parsing meet in the round-trip test, where the
 * text from Invariant goes back through ParseDouble and must return the same double. Rows carry no
 * state from one to the next, so they can be added or reordered freely.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/Text/NumberText.h"

using Engine::NumberText;

namespace {
struct FormatCase {
    double value;
    const char* pattern;
    const char* expected;
};
const double kInf = std::numeric_limits<double>::infinity();
}  // namespace

// Custom patterns round the 15-digit decimal form, not the binary value. 2.675 is stored slightly
// below the tie, so rounding the stored value would give 2.67; its 15-digit form is 2.675, and the
// tie then goes away from zero to 2.68.
TEST(NumberText, CustomPatterns) {
    const FormatCase cases[] = {
        // exact ties and values stored just below a tie: the 15-digit form decides
        {2.675, "0.##", "2.68"},
        {1.005, "0.##", "1.01"},
        {0.125, "0.##", "0.13"},
        {0.005, "0.##", "0.01"},
        {0.004, "0.##", "0"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.5, "0", "1"},
        {999.995, "0.##", "1000"},
        {999.994, "0.##", "999.99"},
        {12.5, "0.##", "12.5"},
        {1.10, "0.##", "1.1"},
        {3.0, "0.##", "3"},
        {1.0005, "0.###", "1.001"},
        {0.1 + 0.2, "0.###", "0.3"},
        {7.25, "0.0", "7.3"},
        {7.0, "0.0", "7.0"},
        {7.0, "0.00", "7.00"},
        {0.05, "0.#", "0.1"},
        // signs: a value that rounds to zero never shows a minus
        {-0.5, "0.##", "-0.5"},
        {-0.001, "0.##", "0"},
        {-0.0, "0", "0"},
        {-0.4, "0", "0"},
        {-1234.5678, "0.##", "-1234.57"},
        // the cut to 15 digits carries through nines and rounds its ties away from zero
        {0.99999999999999989, "0.##", "1"},
        {999999999999999.88, "#,0", "1,000,000,000,000,000"},
        {-9999999999999999.0, "0", "-10000000000000000"},
        {123456789012344.5, "0", "123456789012345"},
        // large and tiny values
        {1e21, "0", "1000000000000000000000"},
        {1e21, "0.##", "1000000000000000000000"},
        {123456789012345678.0, "0", "123456789012346000"},
        {1e-20, "0.##", "0"},
        {4.9e-324, "0.###", "0"},
        {1e-5, "0.#####", "0.00001"},
        // integer digits and grouping
        {5.0, "00", "05"},
        {0.5, "#.##", ".5"},
        {1234567.891, "#,0", "1,234,568"},
        {-1234567.0, "#,0.00", "-1,234,567.00"},
        {999.0, "#,0", "999"},
        {1000.0, "#,##0", "1,000"},
        {1234567.0, "0,,", "1"},
        // literals, percent and sections
        {0.256, "0.#%", "25.6%"},
        {12.0, "0 'pts'", "12 pts"},
        {12.0, "\\#0", "#12"},
        {-5.0, "0;(0)", "(5)"},
        {5.0, "0;(0)", "5"},
        {0.0, "0;(0);zero", "zero"},
        {0.0001, "0.0;-0.0;nil", "nil"},
    };
    // EXPECT lets the loop go on after a mismatch, and the streamed value and pattern tell which
    // row failed.
    for (const auto& c : cases) EXPECT_EQ(NumberText::Format(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
}

// A letter picks the notation and the digits after it the precision; N without digits gives two
// decimals. E pads the exponent to three digits and G to two, as 1.235E+004 and 1.23E+04 show.
TEST(NumberText, StandardPatterns) {
    const FormatCase cases[] = {
        {2.675, "F2", "2.68"},      {3.0, "F2", "3.00"},         {3.14159, "F0", "3"},
        {1234.5, "N0", "1,235"},    {1234.5, "N", "1,234.50"},   {-0.001, "N2", "0.00"},
        {0.1234, "P1", "12.3 %"},   {12345.678, "E3", "1.235E+004"}, {0.0, "E2", "0.00E+000"},
        {12345.678, "G3", "1.23E+04"}, {0.000123, "G2", "0.00012"}, {1e21, "R", "1E+21"},
        {0.1, "G", "0.1"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText::Format(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
}

TEST(NumberText, NonFiniteValuesIgnoreThePattern) {
    for (const char* pattern : {"0.##", "0", "N2", "#,0"}) {
        EXPECT_EQ(NumberText::Format(std::nan(""), pattern), "NaN");
        EXPECT_EQ(NumberText::Format(kInf, pattern), "Infinity");
        EXPECT_EQ(NumberText::Format(-kInf, pattern), "-Infinity");
    }
}

TEST(NumberText, InvariantIsShortestRoundTrip) {
    const FormatCase cases[] = {
        {0.1, "", "0.1"},       {1.0 / 3.0, "", "0.3333333333333333"}, {1e21, "", "1E+21"},
        {1e15, "", "1E+15"},    {123456789012345.0, "", "123456789012345"}, {0.0001, "", "0.0001"},
        {1e-5, "", "1E-05"},    {-2.5, "", "-2.5"},      {0.0, "", "0"},  {-0.0, "", "-0"},
        {1.7976931348623157e308, "", "1.7976931348623157E+308"}, {5e-324, "", "5E-324"},
        {123456789012345678.0, "", "1.2345678901234568E+17"}, {kInf, "", "Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText::Invariant(c.value), c.expected);
        const auto back = NumberText::ParseDouble(NumberText::Invariant(c.value));
        // ASSERT rather than EXPECT, because the next lines dereference the optional.
        ASSERT_TRUE(back.has_value()) << c.expected;
        EXPECT_EQ(*back, c.value);
        // 0.0 == -0.0 holds, so the comparison above cannot notice a lost minus sign; the sign bit
        // can.
        EXPECT_EQ(std::signbit(*back), std::signbit(c.value));
    }
    // NaN is unequal to itself, so it cannot be a row of the table and is checked with isnan.
    EXPECT_TRUE(std::isnan(*NumberText::ParseDouble(NumberText::Invariant(std::nan("")))));
}

TEST(NumberText, StrictParsers) {
    EXPECT_EQ(NumberText::ToInt("42"), 42);
    EXPECT_EQ(NumberText::ToInt("-2147483648"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(NumberText::ToInt("+7"), 7);
    EXPECT_EQ(NumberText::ToInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
    // Spaces, fractions, hex, separators and doubled signs are refused, and a sign needs a digit
    // after it. 2147483648 is one above the largest 32-bit int, so it gives no value rather than a
    // wrapped one.
    for (const char* bad : {"", " 1", "1 ", "1.0", "0x10", "2147483648", "+-1", "1,000", "abc", "+"})
        EXPECT_FALSE(NumberText::ToInt(bad).has_value()) << '"' << bad << '"';
    EXPECT_FALSE(NumberText::ToInt64("9223372036854775808").has_value());

    EXPECT_EQ(NumberText::ParseDouble("2.5"), 2.5);
    EXPECT_EQ(NumberText::ParseDouble("-1e3"), -1000.0);
    EXPECT_EQ(NumberText::ParseDouble(".5"), 0.5);
    EXPECT_EQ(NumberText::ParseDouble("1E+21"), 1e21);
    // The spelling that Format and Invariant write for infinity must be readable again, while the
    // short form inf below is refused.
    EXPECT_EQ(NumberText::ParseDouble("Infinity"), kInf);
    // 1e999 is well formed but beyond the largest double, and it yields no value instead of
    // infinity.
    for (const char* bad : {"", "inf", "nan", "1e999", "1.5x", " 2", "1,5", "0x1p3", "-", "+-1", "e5"})
        EXPECT_FALSE(NumberText::ParseDouble(bad).has_value()) << '"' << bad << '"';
}
