#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Number text in the invariant culture ('.' decimal point, ',' group separator), the same on every machine.
class NumberText {
public:
    // Formats like the .NET custom numeric patterns the game uses ("0", "0.0", "0.##", "#,0", "0%", "0;(0)" ...)
    // and the standard ones "F2", "N0", "P1", "E3", "G5", "R". The value is first reduced to 15 significant
    // digits, then rounded half away from zero at the pattern's decimals; '#' decimals drop trailing zeros;
    // a value that rounds to zero prints without a minus sign. NaN and infinities print "NaN", "Infinity"
    // and "-Infinity" whatever the pattern.
    static std::string Format(double value, std::string_view pattern);

    // Shortest text that reads back as the same double ("R"): "0.1", "1E+21", "1E-05", "-0".
    static std::string Invariant(double value);

    // Strict parsers: the whole text must be the number (optional sign, no spaces, no grouping).
    static std::optional<int32_t> ToInt(std::string_view text);
    static std::optional<int64_t> ToInt64(std::string_view text);
    // Accepts decimal and exponent forms plus "NaN", "Infinity" and "-Infinity"; out of range gives none.
    static std::optional<double> ParseDouble(std::string_view text);
};

}  // namespace Engine
