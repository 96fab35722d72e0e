/*
 * Pins down the conversions between 64-bit tick counts, ISO 8601 text, calendar fields and Unix
 * seconds. Tick 0 is the start of 0001-01-01, a second has ten million ticks, and the range ends
 * with the last tick of year 9999. Reference dates go through formatting, parsing and field
 * splitting together, and a walk over every day covers the calendar. The other tests cover
 * accepted and refused spellings, and what happens beyond the limits.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/Text/TimeText.h"

using Engine::TimeText;

namespace {
// One instant in three forms that must agree. dayOfWeek counts from Sunday as 0, so 0001-01-01, a
// Monday, has 1.
struct DateCase {
    int64_t ticks;
    const char* text;
    int year, month, day, hour, minute, second, dayOfWeek;
};
// Reference ticks computed independently from a calendar library.
const DateCase kDates[] = {
    {0, "0001-01-01T00:00:00.0000000Z", 1, 1, 1, 0, 0, 0, 1},
    {TimeText::MaxTicks, "9999-12-31T23:59:59.9999999Z", 9999, 12, 31, 23, 59, 59, 5},
    {TimeText::UnixEpochTicks, "1970-01-01T00:00:00.0000000Z", 1970, 1, 1, 0, 0, 0, 4},
    {630873792000000000, "2000-02-29T00:00:00.0000000Z", 2000, 2, 29, 0, 0, 0, 2},
    {638448111300000000, "2024-02-29T13:45:30.0000000Z", 2024, 2, 29, 13, 45, 30, 4},
    {757101600000000000, "2400-02-29T00:00:00.0000000Z", 2400, 2, 29, 0, 0, 0, 2},
    {630822815990000000, "1999-12-31T23:59:59.0000000Z", 1999, 12, 31, 23, 59, 59, 5},
    // Above 2^53: the last digit must survive.
    {638843328000000001, "2025-06-01T00:00:00.0000001Z", 2025, 6, 1, 0, 0, 0, 0},
};
}  // namespace

TEST(TimeText, FormatParseAndFieldsAgree) {
    for (const DateCase& c : kDates) {
        EXPECT_EQ(TimeText::FormatTicks(c.ticks), c.text);
        EXPECT_EQ(TimeText::ParseTicks(c.text), c.ticks) << c.text;
        const Engine::DateParts p = TimeText::DateFromTicks(c.ticks);
        EXPECT_EQ(p.year, c.year);
        EXPECT_EQ(p.month, c.month);
        EXPECT_EQ(p.day, c.day);
        EXPECT_EQ(p.hour, c.hour);
        EXPECT_EQ(p.minute, c.minute);
        EXPECT_EQ(p.second, c.second);
        EXPECT_EQ(p.dayOfWeek, c.dayOfWeek) << c.text;
        // TicksFromDate is given whole seconds, so the fraction is taken off first:
        // 638843328000000001 has a fraction of 1 and must come back as 638843328000000000.
        const int64_t whole = c.ticks - p.fractionTicks;
        EXPECT_EQ(TimeText::TicksFromDate(c.year, c.month, c.day, c.hour, c.minute, c.second), whole);
    }
}

TEST(TimeText, EveryDayOfTheRangeRoundTrips) {
    // Walks all 3.65 million days once; cheap and catches any off-by-one in the calendar arithmetic.
    int previousDayOfWeek = 0;  // the Sunday before 0001-01-01
    // Every step lands on a midnight, so year, month and day alone must give the same count back.
    for (int64_t ticks = 0; ticks <= TimeText::MaxTicks; ticks += TimeText::TicksPerDay) {
        const Engine::DateParts p = TimeText::DateFromTicks(ticks);
        ASSERT_EQ(TimeText::TicksFromDate(p.year, p.month, p.day), ticks);
        // Weekdays follow each other without a gap: after Saturday, (6 + 1) % 7 gives 0 for
        // Sunday. A fatal assertion stops at the first wrong day instead of reporting millions.
        ASSERT_EQ(p.dayOfWeek, (previousDayOfWeek + 1) % 7);
        previousDayOfWeek = p.dayOfWeek;
    }
}

TEST(TimeText, ParseAcceptsShortFractionsAndOffsets) {
    const int64_t base = 638448111300000000;  // 2024-02-29T13:45:30Z
    EXPECT_EQ(TimeText::ParseTicks("2024-02-29T13:45:30Z"), base);
    // A short fraction is read as if padded to seven digits: .5 becomes 5000000 ticks and .123
    // becomes 1230000.
    EXPECT_EQ(TimeText::ParseTicks("2024-02-29T13:45:30.5Z"), base + 5000000);
    EXPECT_EQ(TimeText::ParseTicks("2024-02-29T13:45:30.123Z"), base + 1230000);
    EXPECT_EQ(TimeText::ParseTicks("2024-02-29T13:45:30+00:00"), base);
    // The offset is subtracted to reach UTC: 15:45:30 less two hours is 13:45:30. A negative
    // offset adds, so 08:15:30 plus 5:30 gives the same instant.
    EXPECT_EQ(TimeText::ParseTicks("2024-02-29T15:45:30+02:00"), base);
    EXPECT_EQ(TimeText::ParseTicks("2024-02-29T08:15:30-05:30"), base);
    EXPECT_EQ(TimeText::ParseTicks("0001-01-01T00:00:00Z"), 0);

    const auto local = TimeText::ParseDateTime("2024-02-29T13:45:30");
    ASSERT_TRUE(local.has_value());
    EXPECT_EQ(local->ticks, base);
    // Text without a zone is accepted here and the missing offset is reported; ParseTicks refuses
    // the same text.
    EXPECT_FALSE(local->utcOffsetMinutes.has_value());
    EXPECT_EQ(TimeText::ParseDateTime("2024-02-29T13:45:30-01:00")->utcOffsetMinutes, -60);
}

TEST(TimeText, ParseRejectsMalformedAndOutOfRange) {
    // Fields have fixed widths, the zone is required with a capital Z or a colon in the offset,
    // and nothing may follow. The range is checked after the offset is applied: 00:30 on the first
    // day less one hour falls before tick 0.
    const char* bad[] = {
        "",
        "2024-02-29T13:45:30",            // no zone
        "2024-02-29 13:45:30Z",           // space separator
        "2024-2-29T13:45:30Z",            // short month
        "2023-02-29T00:00:00Z",           // not a leap year
        "1900-02-29T00:00:00Z",           // century, not a leap year
        "2024-13-01T00:00:00Z",
        "2024-04-31T00:00:00Z",
        "2024-01-01T24:00:00Z",
        "2024-01-01T23:60:00Z",
        "2024-01-01T23:59:60Z",
        "0000-12-31T00:00:00Z",
        "2024-01-01T00:00:00.Z",          // point without digits
        "2024-01-01T00:00:00.12345678Z",  // eight fraction digits
        "2024-01-01T00:00:00z",
        "2024-01-01T00:00:00Z ",
        "2024-01-01T00:00:00+0100",
        "2024-01-01T00:00:00+15:00",
        "0001-01-01T00:30:00+01:00",      // before year 1 in UTC
        "9999-12-31T23:30:00-01:00",      // after 9999 in UTC
        "+2024-01-01T00:00:00Z",
    };
    for (const char* text : bad) EXPECT_FALSE(TimeText::ParseTicks(text).has_value()) << '"' << text << '"';
}

TEST(TimeText, UnixSecondsConversions) {
    EXPECT_EQ(TimeText::TicksFromUnixSeconds(0), TimeText::UnixEpochTicks);
    EXPECT_EQ(TimeText::TicksFromUnixSeconds(1709214330), 638448111300000000);
    EXPECT_EQ(TimeText::UnixSecondsFromTicks(638448111300000000), 1709214330);
    // The extra 9999999 ticks are just short of a full second and are dropped.
    EXPECT_EQ(TimeText::UnixSecondsFromTicks(638448111309999999), 1709214330);
    EXPECT_EQ(TimeText::UnixSecondsFromTicks(TimeText::UnixEpochTicks - 1), -1);  // floors before the epoch
    // Multiplying this by ten million would overflow 64 bits, so the limit has to be applied
    // before the conversion.
    EXPECT_EQ(TimeText::TicksFromUnixSeconds(std::numeric_limits<int64_t>::max()), TimeText::MaxTicks);
    EXPECT_EQ(TimeText::TicksFromUnixSeconds(std::numeric_limits<int64_t>::min()), 0);
    // The input is clamped to tick 0 first; the result is the distance from there to the Unix
    // epoch in seconds.
    EXPECT_EQ(TimeText::UnixSecondsFromTicks(std::numeric_limits<int64_t>::min()), -62135596800);
}

TEST(TimeText, DateTextAndClamping) {
    EXPECT_EQ(TimeText::FormatDate(638448111300000000), "2024-02-29");
    EXPECT_EQ(TimeText::FormatYearMonth(638448111300000000), "2024-02");
    // A date alone means midnight, so the time of day, 49530 seconds, is taken off the reference.
    EXPECT_EQ(TimeText::ParseDate("2024-02-29"), 638448111300000000 - (13 * 3600 + 45 * 60 + 30) * TimeText::TicksPerSecond);
    EXPECT_FALSE(TimeText::ParseDate("2024-02-30").has_value());
    EXPECT_FALSE(TimeText::ParseDate("2024-02-29T00:00:00Z").has_value());
    // Formatting clamps ticks outside the range, while TicksFromDate below returns no value for
    // year 10000.
    EXPECT_EQ(TimeText::FormatTicks(-5), "0001-01-01T00:00:00.0000000Z");
    EXPECT_EQ(TimeText::FormatTicks(std::numeric_limits<int64_t>::max()), "9999-12-31T23:59:59.9999999Z");
    EXPECT_FALSE(TimeText::TicksFromDate(10000, 1, 1).has_value());
    // A century year is a leap year only if 400 divides it: 2000 is one, 2100 is not.
    EXPECT_EQ(TimeText::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(TimeText::DaysInMonth(2000, 2), 29);
}
