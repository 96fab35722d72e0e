#include "engine/Math/DecimalDigits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Engine {
namespace {
void Trim(DecimalDigits& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
    d.digits.erase(0, lead);
    d.pointPosition -= static_cast<int>(lead);
    if (d.digits.empty()) d.pointPosition = 0;
}

// Rounds the digit string to its first `keep` digits; a carry through nines adds a leading digit.
void RoundDigits(DecimalDigits& d, int keep, DecimalDigits::Tie tie) {
    const int n = static_cast<int>(d.digits.size());
    if (keep >= n) return;
    if (keep < 0) {
        d.digits.clear();
        Trim(d);
        return;
    }
    const char first = d.digits[keep];
    bool up;
    if (tie == DecimalDigits::Tie::AwayFromZero) {
        up = first >= '5';
    } else {
        // Trailing zeros were trimmed, so the dropped part is exactly one half only when it is the single digit 5.
        const bool exactHalf = first == '5' && keep + 1 == n;
        if (exactHalf) {
            const int last = keep > 0 ? d.digits[keep - 1] - '0' : 0;
            up = (last % 2) == 1;
        } else {
            up = first >= '5';
        }
    }
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.pointPosition;
        }
    }
    Trim(d);
}
}  // namespace

DecimalDigits DecimalDigits::FromDouble(double value, int significantDigits) {
    DecimalDigits d;
    d.negative = std::signbit(value);
    if (value == 0.0 || !std::isfinite(value)) return d;
    significantDigits = std::clamp(significantDigits, 1, 17);
    // 40 digits is more than enough to decide a half at digit 17 for every double but the rarest ties,
    // and printf rounds those few exactly on the stored value.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.40e", std::fabs(value));
    // buf = "d.ddddd...e[+-]xx", its first digit never zero. The digits are cut to their
    // significant ones here, in the buffer, so the digit string never holds the long form
    // (15 digits fit in the string's short-string storage: no allocation).
    const char* e = buf;
    while (*e && *e != 'e') ++e;
    int exponent = std::atoi(e + 1);
    char digits[48];
    int n = 0;
    digits[n++] = buf[0];
    for (const char* p = buf + 2; p < e; ++p) digits[n++] = *p;
    d.pointPosition = exponent + 1;
    if (n > significantDigits) {
        const bool up = digits[significantDigits] >= '5';
        n = significantDigits;
        if (up) {
            int i = n - 1;
            while (i >= 0 && digits[i] == '9') digits[i--] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                // Every kept digit was a nine: the value rounds to the next power of ten.
                digits[0] = '1';
                n = 1;
                ++d.pointPosition;
            }
        }
    }
    while (n > 0 && digits[n - 1] == '0') --n;
    d.digits.assign(digits, static_cast<size_t>(n));
    return d;
}

void DecimalDigits::RoundToDecimals(int decimals, Tie tie) {
    if (digits.empty()) return;
    RoundDigits(*this, pointPosition + decimals, tie);
}

double DecimalDigits::ToDouble() const {
    if (digits.empty()) return negative ? -0.0 : 0.0;
    std::string text = (negative ? "-0." : "0.") + digits + "e" + std::to_string(pointPosition);
    double out = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), out);
    return out;
}

}  // namespace Engine
