#pragma once
#include <string>

namespace Engine {

// A finite double as decimal digits, the form in which the game's rounding and number text work:
// value = (negative ? -1 : 1) * 0.d1d2d3... * 10^pointPosition, with no leading or trailing zero digit.
struct DecimalDigits {
    enum class Tie { AwayFromZero, ToEven };

    bool negative = false;
    std::string digits;      // empty means zero
    int pointPosition = 0;   // digits before the decimal point

    // The exact stored value rounded to significantDigits (1..17) digits, ties away from zero.
    static DecimalDigits FromDouble(double value, int significantDigits = 15);

    bool IsZero() const { return digits.empty(); }
    // Keeps at most `decimals` digits after the point (decimals may be negative to round to tens and up).
    void RoundToDecimals(int decimals, Tie tie);
    double ToDouble() const;
};

}  // namespace Engine
