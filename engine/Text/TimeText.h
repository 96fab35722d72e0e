#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The calendar fields of a tick count (proleptic Gregorian).
struct DateParts {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int64_t fractionTicks = 0;  // below one second, 0..9999999
    int dayOfWeek = 1;          // 0 Sunday .. 6 Saturday; 0001-01-01 was a Monday
};

// A date-time text as written: its ticks in the text's own zone, and that zone when it named one.
struct ParsedDateTime {
    int64_t ticks = 0;
    std::optional<int32_t> utcOffsetMinutes;  // "Z" is 0; none when the text carried no zone
};

// Ticks: signed 64-bit counts of 100 ns since 0001-01-01T00:00:00 UTC. Pure integer arithmetic
// (no time_t, no locale), so values above 2^53 stay exact and every machine agrees.
class TimeText {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;
    static constexpr int64_t UnixEpochTicks = 621355968000000000;
    // 9999-12-31T23:59:59.9999999
    static constexpr int64_t MaxTicks = 3155378975999999999;

    // "yyyy-MM-ddTHH:mm:ss.fffffffZ"; ticks outside 0..MaxTicks are clamped into it.
    static std::string FormatTicks(int64_t ticks);
    // Strict ISO 8601 with a zone: "yyyy-MM-ddTHH:mm:ss", optionally "." and 1 to 7 fraction digits,
    // then "Z" or an offset "+hh:mm"/"-hh:mm" (converted to UTC). Anything else, or a date outside
    // 0001-01-01..9999-12-31 before or after the offset, gives none.
    static std::optional<int64_t> ParseTicks(std::string_view text);
    // The same grammar with the zone optional; the ticks are those of the text's own clock.
    static std::optional<ParsedDateTime> ParseDateTime(std::string_view text);

    // Saturate at the ends of the tick range.
    static int64_t TicksFromUnixSeconds(int64_t unixSeconds);
    // Whole seconds, rounded toward negative infinity.
    static int64_t UnixSecondsFromTicks(int64_t ticks);

    static DateParts DateFromTicks(int64_t ticks);
    // None for a field out of range (month 13, February 30, year 0 or 10000, hour 24 ...).
    static std::optional<int64_t> TicksFromDate(int year, int month, int day, int hour = 0, int minute = 0,
                                                int second = 0);

    // "yyyy-MM-dd" and "yyyy-MM" of a tick count (clamped like FormatTicks).
    static std::string FormatDate(int64_t ticks);
    static std::string FormatYearMonth(int64_t ticks);
    // Strict "yyyy-MM-dd" to the ticks of that midnight.
    static std::optional<int64_t> ParseDate(std::string_view text);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
};

}  // namespace Engine
