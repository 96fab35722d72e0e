/*
 * Turns doubles into text by pattern and parses numbers back from text, with rules that don't
 * depend on the locale. Format tries the short standard patterns first and treats the rest as
 * custom ones; F, N and P are rewritten as custom patterns, so they share one path. That path
 * splits the pattern into sections, scans the chosen one for its layout, rounds the value to fit
 * and then walks the section again to print. Decimal digits travel as a digit string with a point
 * position: "12345" with position 4 is 1234.5. Parsing accepts a text only when all of it is a
 * number.
 */
#include "engine/Text/NumberText.h"

#include <charconv>
#include <cmath>

#include "engine/Math/DecimalDigits.h"

namespace Engine {
namespace {

// Caps the significant digits that patterns work with, and is the exponent from which Invariant
// switches to scientific: 1e14 is written out in full, 1e15 becomes "1E+15".
constexpr int kPrecision = 15;

// NaN has to be tested first: it compares false with 0 and would come out as "-Infinity".
// ParseDouble reads these same three spellings back.
std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

// A custom pattern's sections: positive, negative, zero (at most three, in place, so
// formatting a number allocates nothing for them).
struct PatternSections {
    // Views into the pattern, so the pattern's text must outlive this object.
    std::string_view part[3];
    size_t count = 0;
    // Unchecked: Sections stays within the three slots by ending its loop after two pushes and
    // adding one last.
    void push_back(std::string_view s) { part[count++] = s; }
    size_t size() const { return count; }
    std::string_view operator[](size_t i) const { return part[i]; }
};

// Splits a custom pattern into its ';' sections, honouring quotes and escapes.
PatternSections Sections(std::string_view pattern) {
    PatternSections out;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\\') {
            // Skips the escaped character, so "\;" doesn't end a section.
            ++i;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            out.push_back(pattern.substr(start, i - start));
            start = i + 1;
            // The third section takes all the remaining text, further semicolons included.
            if (out.size() == 2) break;
        }
    }
    // Runs for every pattern, even an empty one, so sections[0] always exists.
    out.push_back(pattern.substr(start));
    return out;
}

// Layout of one section. "#,##0.0#" gives 4 integer placeholders, 1 minimum integer digit, 2
// decimal placeholders, 1 minimum decimal and grouping.
struct SectionInfo {
    int integerPlaceholders = 0;
    int minIntegerDigits = 0;
    int decimalPlaceholders = 0;
    int minDecimals = 0;
    bool grouping = false;
    int scale = 0;  // powers of ten applied to the value: +2 per '%', -3 per scaling comma
};

// Must skip escapes and quoted text just as Emit does: Emit aligns the digits by the placeholder
// count found here, so a difference would shift them.
SectionInfo Scan(std::string_view s) {
    SectionInfo info;
    bool afterPoint = false;
    int firstZero = -1;
    int placeholdersSeen = 0;
    bool pendingComma = false;  // commas right after an integer placeholder, not yet known to group or scale
    int pendingCommaCount = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\\') {
            ++i;
            continue;
        }
        if (c == '\'' || c == '"') {
            while (++i < s.size() && s[i] != c) {
            }
            continue;
        }
        if (c == '0' || c == '#') {
            if (afterPoint) {
                ++info.decimalPlaceholders;
                // The last '0' decides, and a '#' before it becomes mandatory too: "0.#0" needs
                // two decimals.
                if (c == '0') info.minDecimals = info.decimalPlaceholders;
            } else {
                // A comma with an integer placeholder on both sides means grouping; the pending
                // count is dropped so that it doesn't scale as well.
                if (pendingComma) info.grouping = true;
                pendingComma = false;
                pendingCommaCount = 0;
                if (c == '0' && firstZero < 0) firstZero = placeholdersSeen;
                ++placeholdersSeen;
            }
        } else if (c == '.') {
            if (!afterPoint) {
                // Commas directly before the point scale by a thousand each: "0,,.0" gives -6, and
                // 1500000 prints as "1.5".
                if (pendingComma) info.scale -= 3 * pendingCommaCount;
                pendingComma = false;
                afterPoint = true;
            }
        } else if (c == ',') {
            if (!afterPoint && placeholdersSeen > 0) {
                pendingComma = true;
                ++pendingCommaCount;
            }
        } else if (c == '%') {
            info.scale += 2;
        }
    }
    // The same scaling for a section without a point, such as "0,". The flag was cleared if a
    // point was met, so nothing is counted twice.
    if (pendingComma) info.scale -= 3 * pendingCommaCount;
    info.integerPlaceholders = placeholdersSeen;
    // Each integer placeholder from the first '0' on demands a digit: "#0##" needs three.
    info.minIntegerDigits = firstZero < 0 ? 0 : placeholdersSeen - firstZero;
    return info;
}

DecimalDigits Rounded(double value, const SectionInfo& info) {
    DecimalDigits d = DecimalDigits::FromDouble(value, kPrecision);
    // Scaling moves the point before rounding, so decimals count in the printed number: 0.1234
    // under "0.0%" becomes 12.34 and then 12.3.
    if (!d.IsZero()) d.pointPosition += info.scale;
    d.RoundToDecimals(info.decimalPlaceholders, DecimalDigits::Tie::AwayFromZero);
    return d;
}

std::string Emit(std::string_view s, const SectionInfo& info, const DecimalDigits& d, bool withMinus) {
    // Integer digits, padded to the minimum the pattern asks for.
    std::string intDigits;
    std::string fracDigits;
    if (!d.IsZero()) {
        const int n = static_cast<int>(d.digits.size());
        if (d.pointPosition > 0) {
            // Zeros fill the places between the last stored digit and the point: "1" with position
            // 4 gives "1000".
            for (int i = 0; i < d.pointPosition; ++i) intDigits.push_back(i < n ? d.digits[i] : '0');
            if (d.pointPosition < n) fracDigits = d.digits.substr(d.pointPosition);
        } else {
            // A value below one has no integer digits here, so 0.5 under "#.##" prints as ".5".
            // Position -2 with "5" gives the fraction "005".
            fracDigits = std::string(-d.pointPosition, '0') + d.digits;
        }
    }
    if (static_cast<int>(intDigits.size()) < info.minIntegerDigits)
        intDigits.insert(0, info.minIntegerDigits - intDigits.size(), '0');

    const int len = static_cast<int>(intDigits.size());
    std::string out;
    // The sign goes before any literal text: -5 under "$0" prints as "-$5".
    if (withMinus) out.push_back('-');
    auto emitDigit = [&](int i) {
        out.push_back(intDigits[i]);
        const int right = len - 1 - i;
        // Counts the digits still to come, padding included, so groups are formed from the right
        // wherever the placeholders stand.
        if (info.grouping && right > 0 && right % 3 == 0) out.push_back(',');
    };
    const bool anyDecimals = !fracDigits.empty() || info.minDecimals > 0;
    bool afterPoint = false;
    int intIndex = 0;
    int decIndex = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\\') {
            // A backslash at the very end prints nothing.
            if (i + 1 < s.size()) out.push_back(s[++i]);
            continue;
        }
        if (c == '\'' || c == '"') {
            while (++i < s.size() && s[i] != c) out.push_back(s[i]);
            continue;
        }
        if (c == '0' || c == '#') {
            if (!afterPoint) {
                // Placeholders are right-aligned; the first one also takes every digit they leave over.
                const int digit = len - info.integerPlaceholders + intIndex;
                if (intIndex == 0) {
                    // With 1234567 under "#,##0", digit is 7 - 4 = 3, so the first placeholder
                    // prints "1,234," and the other three print 5, 6 and 7. For a number shorter
                    // than the placeholders, digit is negative and nothing is printed yet.
                    for (int k = 0; k <= digit && k < len; ++k) emitDigit(k);
                } else if (digit >= 0) {
                    emitDigit(digit);
                }
                ++intIndex;
            } else {
                if (decIndex < static_cast<int>(fracDigits.size())) out.push_back(fracDigits[decIndex]);
                else if (decIndex < info.minDecimals) out.push_back('0');
                ++decIndex;
            }
        } else if (c == '.') {
            if (!afterPoint) {
                afterPoint = true;
                // The point is left out when no decimals follow it: 3 under "0.##" prints as "3".
                if (anyDecimals) out.push_back('.');
            }
        } else if (c == ',') {
            // Grouping and scaling marks are never printed.
        } else {
            // '%' is printed here as plain text; its scaling was already applied in Rounded.
            out.push_back(c);
        }
    }
    return out;
}

// The first section's rounding decides which section applies, so a small value that rounds to zero
// there takes the zero section. With two sections, zero uses the first.
std::string FormatCustom(double value, std::string_view pattern) {
    const PatternSections sections = Sections(pattern);
    std::string_view section = sections[0];
    SectionInfo info = Scan(section);
    DecimalDigits d = Rounded(value, info);
    bool explicitNegative = false;
    if (d.IsZero() && sections.size() == 3) {
        section = sections[2];
        info = Scan(section);
        // Formats a true zero rather than the value, whose small digits could reappear if this
        // section has more decimals.
        d = Rounded(0.0, info);
    } else if (d.negative && !d.IsZero() && sections.size() >= 2 && !sections[1].empty()) {
        // An empty second section is passed over, and the first one is used with an automatic
        // minus.
        section = sections[1];
        info = Scan(section);
        // Rounded afresh, since this section may have its own scale and decimals.
        d = Rounded(value, info);
        // The negative section supplies its own sign: -5 under "0;(0)" prints as "(5)".
        explicitNegative = true;
    }
    const bool minus = d.negative && !d.IsZero() && !explicitNegative;
    return Emit(section, info, d, minus);
}

std::string ExponentText(int exponent, int minDigits) {
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
    return std::string("E") + (exponent < 0 ? "-" : "+") + digits;
}

// Digits d1 d2 ... with the point after the first, trailing zeros kept only up to minDecimals.
std::string Scientific(const DecimalDigits& d, int decimals, bool keepZeros, int minExponentDigits) {
    std::string out = d.negative && !d.IsZero() ? "-" : "";
    const std::string digits = d.IsZero() ? "0" : d.digits;
    out.push_back(digits[0]);
    std::string frac = digits.substr(1);
    // Only pads. The digits are never cut to decimals here, so the caller must pass them already
    // rounded.
    if (keepZeros && static_cast<int>(frac.size()) < decimals) frac.append(decimals - frac.size(), '0');
    if (!frac.empty()) out += "." + frac;
    out += ExponentText(d.IsZero() ? 0 : d.pointPosition - 1, minExponentDigits);
    return out;
}

// General form: fixed notation for exponents in [-4, precision), otherwise scientific.
std::string General(DecimalDigits d, int precision) {
    // The point position counts from before the first digit, the exponent from after it: 1234.5
    // has position 4 and exponent 3.
    const int exponent = d.IsZero() ? 0 : d.pointPosition - 1;
    if (exponent >= precision || exponent < -4) return Scientific(d, 0, false, 2);
    std::string out = d.negative && !d.IsZero() ? "-" : "";
    if (d.IsZero()) return out + "0";
    const int n = static_cast<int>(d.digits.size());
    if (d.pointPosition <= 0) {
        // 0.0001 is "1" with position -3: three zeros go in after the point.
        out += "0." + std::string(-d.pointPosition, '0') + d.digits;
    } else if (d.pointPosition >= n) {
        out += d.digits + std::string(d.pointPosition - n, '0');
    } else {
        out += d.digits.substr(0, d.pointPosition) + "." + d.digits.substr(d.pointPosition);
    }
    return out;
}

// "F2", "N0" and friends; none when the pattern is a custom one.
std::optional<std::string> FormatStandard(double value, std::string_view pattern) {
    // A letter with at most two precision digits; longer patterns are custom.
    if (pattern.empty() || pattern.size() > 3) return std::nullopt;
    // Clearing this bit turns a lower-case ASCII letter into upper case; '0' and '#' end up
    // outside A to Z and so stay custom.
    const char kind = static_cast<char>(pattern[0] & ~0x20);
    if (kind < 'A' || kind > 'Z') return std::nullopt;
    int precision = -1;
    if (pattern.size() > 1) {
        precision = 0;
        for (char c : pattern.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
            precision = precision * 10 + (c - '0');
        }
    }
    // Two decimals by default for F, N and P: "F" becomes "0.00", "N0" becomes "#,0". E has its
    // own default of six.
    const std::string zeros(precision < 0 ? 2 : precision, '0');
    const std::string point = zeros.empty() ? "" : ".";
    switch (kind) {
        case 'F': return FormatCustom(value, "0" + point + zeros);
        case 'N': return FormatCustom(value, "#,0" + point + zeros);
        case 'P': return FormatCustom(value, "#,0" + point + zeros + " %");
        case 'R': return NumberText::Invariant(value);
        case 'G': {
            if (precision <= 0) return NumberText::Invariant(value);
            const int p = precision > kPrecision ? kPrecision : precision;
            std::string out = General(DecimalDigits::FromDouble(value, p), p);
            return out == "-0" ? "0" : out;
        }
        case 'E': {
            const int p = precision < 0 ? 6 : precision;
            // One digit stands before the point, hence p + 1. Past the cap, Scientific fills the
            // remaining decimals with zeros.
            DecimalDigits d = DecimalDigits::FromDouble(value, p + 1 > kPrecision ? kPrecision : p + 1);
            std::string out = Scientific(d, p, true, 3);
            return out;
        }
        default: return NumberText::Invariant(value);  // unknown standard letter: plain text rather than failure
    }
}

template <typename Int>
std::optional<Int> ParseInteger(std::string_view text) {
    // from_chars doesn't accept a leading '+', so it is removed here; the check after it keeps
    // "+-5" from passing as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    Int out{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Rejects out-of-range values as well as leftovers, as in "12a".
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return out;
}

}  // namespace

std::string NumberText::Format(double value, std::string_view pattern) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (pattern.empty()) return Invariant(value);
    if (auto standard = FormatStandard(value, pattern)) return *standard;
    return FormatCustom(value, pattern);
}

std::string NumberText::Invariant(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (value == 0.0) return std::signbit(value) ? "-0" : "0";
    char buf[64];
    // Without a precision, to_chars writes the shortest digits that read back as the same double,
    // and the buffer is ample for that.
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string_view text(buf, result.ptr - buf);
    // text = "[-]d[.ddd]e[+-]xx"
    const size_t e = text.find('e');
    DecimalDigits d;
    d.negative = text.front() == '-';
    for (char c : text.substr(0, e))
        if (c >= '0' && c <= '9') d.digits.push_back(c);
    int exponent = 0;
    // Steps over a '+', which from_chars would refuse, but leaves a '-' for it to read.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    d.pointPosition = exponent + 1;
    // The precision only selects the notation here and drops no digits: 0.1 + 0.2 gives
    // "0.30000000000000004".
    return General(d, kPrecision);
}

std::optional<int32_t> NumberText::ToInt(std::string_view text) { return ParseInteger<int32_t>(text); }
std::optional<int64_t> NumberText::ToInt64(std::string_view text) { return ParseInteger<int64_t>(text); }

std::optional<double> NumberText::ParseDouble(std::string_view text) {
    if (text == "NaN") return std::nan("");
    if (text == "Infinity" || text == "+Infinity") return HUGE_VAL;
    if (text == "-Infinity") return -HUGE_VAL;
    std::string_view body = text;
    if (!body.empty() && body.front() == '+') {
        body.remove_prefix(1);
        // The '+' must go from text too, since text is what from_chars reads. A '-' stays there
        // and is skipped only in body, for the check of the first character.
        text = body;
    } else if (!body.empty() && body.front() == '-') {
        body.remove_prefix(1);
    }
    // from_chars would also take "inf", "nan" and friends; only digits or a point may start a number here.
    if (body.empty() || !((body.front() >= '0' && body.front() <= '9') || body.front() == '.')) return std::nullopt;
    double out = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, std::chars_format::general);
    // A number too large for a double, such as "1e400", gives no value rather than infinity.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return out;
}

}  // namespace Engine
