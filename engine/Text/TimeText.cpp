/*
 * Converts between tick counts, calendar fields, ISO 8601 text and Unix seconds with integer
 * arithmetic alone. For output, ticks are clamped, split into whole days and the rest of the day,
 * and the days become a civil date. For input, fixed-position digit readers feed TicksFromDate,
 * which checks the ranges; time and fraction are added after it, and ParseTicks applies the zone.
 * The civil-date helpers count days from 1970-01-01 and ticks from 0001-01-01, so kDaysTo1970 is
 * applied at each crossing.
 */
#include "engine/Text/TimeText.h"

#include <algorithm>
#include <cstdio>

namespace Engine {
namespace {
// Days between 0001-01-01 and 1970-01-01.
constexpr int64_t kDaysTo1970 = 719162;

// Howard Hinnant's days-from-civil, counted from 1970-01-01.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years run from March here, so January and February belong to the year before and a leap day
    // falls last.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // March 1 gives 0, and February 29 gives (153 * 11 + 2) / 5 + 28 = 365.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing. The last term matters on an era's final day: 146096
    // - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

int64_t ClampTicks(int64_t t) { return std::clamp<int64_t>(t, 0, TimeText::MaxTicks); }

// Reads exactly n decimal digits at text[pos].
bool Digits(std::string_view text, size_t pos, size_t n, int& out) {
    // Text that is too short fails before out is written, so callers may read out only after true.
    if (pos + n > text.size()) return false;
    out = 0;
    for (size_t i = 0; i < n; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

bool Expect(std::string_view text, size_t pos, char c) { return pos < text.size() && text[pos] == c; }

std::optional<int64_t> DateTicksAt(std::string_view text) {
    // yyyy-MM-dd
    int y, mo, d;
    // Whatever follows the tenth character is ignored here, so callers must check the length or
    // parse on.
    if (!Digits(text, 0, 4, y) || !Expect(text, 4, '-') || !Digits(text, 5, 2, mo) || !Expect(text, 7, '-') ||
        !Digits(text, 8, 2, d))
        return std::nullopt;
    return TimeText::TicksFromDate(y, mo, d);
}
}  // namespace

bool TimeText::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int TimeText::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<int64_t> TimeText::TicksFromDate(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    // 0001-01-01 gives -719162 + 719162 = 0, the first tick.
    const int64_t days = DaysFromCivil(year, month, day) + kDaysTo1970;
    return days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute + second * TicksPerSecond;
}

DateParts TimeText::DateFromTicks(int64_t ticks) {
    ticks = ClampTicks(ticks);
    DateParts p;
    const int64_t days = ticks / TicksPerDay;
    int64_t rest = ticks % TicksPerDay;
    CivilFromDays(days - kDaysTo1970, p.year, p.month, p.day);
    p.hour = static_cast<int>(rest / TicksPerHour);
    rest %= TicksPerHour;
    p.minute = static_cast<int>(rest / TicksPerMinute);
    rest %= TicksPerMinute;
    p.second = static_cast<int>(rest / TicksPerSecond);
    p.fractionTicks = rest % TicksPerSecond;
    // Day 0 is a Monday, hence the + 1: for 1970-01-01, 719163 % 7 = 4, a Thursday.
    p.dayOfWeek = static_cast<int>((days + 1) % 7);
    return p;
}

std::string TimeText::FormatTicks(int64_t ticks) {
    const DateParts p = DateFromTicks(ticks);
    char buf[40];
    // The fraction counts ticks, so it needs its leading zeros: 5 ticks must print as .0000005,
    // not .5.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07lldZ", p.year, p.month, p.day, p.hour, p.minute,
                  p.second, static_cast<long long>(p.fractionTicks));
    return buf;
}

std::string TimeText::FormatDate(int64_t ticks) {
    const DateParts p = DateFromTicks(ticks);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", p.year, p.month, p.day);
    return buf;
}

std::string TimeText::FormatYearMonth(int64_t ticks) {
    const DateParts p = DateFromTicks(ticks);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d", p.year, p.month);
    return buf;
}

std::optional<int64_t> TimeText::ParseDate(std::string_view text) {
    if (text.size() != 10) return std::nullopt;
    return DateTicksAt(text);
}

std::optional<ParsedDateTime> TimeText::ParseDateTime(std::string_view text) {
    // yyyy-MM-ddTHH:mm:ss
    const std::optional<int64_t> date = DateTicksAt(text);
    int hh, mm, ss;
    if (!date || !Expect(text, 10, 'T') || !Digits(text, 11, 2, hh) || !Expect(text, 13, ':') ||
        !Digits(text, 14, 2, mm) || !Expect(text, 16, ':') || !Digits(text, 17, 2, ss))
        return std::nullopt;
    // A leap second written as :60 is refused.
    if (hh > 23 || mm > 59 || ss > 59) return std::nullopt;
    int64_t ticks = *date + hh * TicksPerHour + mm * TicksPerMinute + ss * TicksPerSecond;
    size_t pos = 19;
    if (Expect(text, pos, '.')) {
        ++pos;
        int64_t fraction = 0;
        int count = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            if (++count > 7) return std::nullopt;
            fraction = fraction * 10 + (text[pos++] - '0');
        }
        if (count == 0) return std::nullopt;
        // Scales a short fraction up to ticks: ".5" reads as 5, then six more zeros make 5000000.
        for (int i = count; i < 7; ++i) fraction *= 10;
        ticks += fraction;
    }
    ParsedDateTime out;
    out.ticks = ticks;
    if (pos == text.size()) return out;
    if (text[pos] == 'Z' && pos + 1 == text.size()) {
        out.utcOffsetMinutes = 0;
        return out;
    }
    int oh, om;
    if ((text[pos] != '+' && text[pos] != '-') || pos + 6 != text.size() || !Digits(text, pos + 1, 2, oh) ||
        !Expect(text, pos + 3, ':') || !Digits(text, pos + 4, 2, om) || oh > 14 || om > 59)
        return std::nullopt;
    out.utcOffsetMinutes = (text[pos] == '-' ? -1 : 1) * (oh * 60 + om);
    return out;
}

std::optional<int64_t> TimeText::ParseTicks(std::string_view text) {
    const std::optional<ParsedDateTime> parsed = ParseDateTime(text);
    // Text without a zone can't be placed in UTC, so it gives none although ParseDateTime accepts
    // it.
    if (!parsed || !parsed->utcOffsetMinutes) return std::nullopt;
    // The offset is how far local time is ahead of UTC: 12:00+02:00 becomes 10:00.
    const int64_t utc = parsed->ticks - int64_t{*parsed->utcOffsetMinutes} * TicksPerMinute;
    // The offset can push a valid date out of range: 0001-01-01T00:00:00+01:00 lands one hour
    // below 0.
    if (utc < 0 || utc > MaxTicks) return std::nullopt;
    return utc;
}

int64_t TimeText::TicksFromUnixSeconds(int64_t unixSeconds) {
    constexpr int64_t minSeconds = -UnixEpochTicks / TicksPerSecond;
    constexpr int64_t maxSeconds = (MaxTicks - UnixEpochTicks) / TicksPerSecond;
    // Both bounds are tested before the multiplication, which could overflow on large input.
    if (unixSeconds <= minSeconds) return 0;
    if (unixSeconds > maxSeconds) return MaxTicks;
    return UnixEpochTicks + unixSeconds * TicksPerSecond;
}

int64_t TimeText::UnixSecondsFromTicks(int64_t ticks) {
    // Clamped first, so no input can overflow the subtraction.
    const int64_t d = ClampTicks(ticks) - UnixEpochTicks;
    // Division truncates toward zero, so negatives round up in magnitude first: d = -1 and d =
    // -10000000 both give -1.
    return d >= 0 ? d / TicksPerSecond : -((-d + TicksPerSecond - 1) / TicksPerSecond);
}

}  // namespace Engine
