/*
 * Defines a float colour whose arithmetic covers all four channels, alpha included, and never
 * clamps. It converts implicitly to and from Color32, so passing a Color where bytes are expected
 * clamps and rounds it without a cast. Going from bytes to floats and back returns the same bytes.
 */
#pragma once
#include <optional>
#include <string_view>

#include "engine/Math/Color32.h"
#include "engine/Math/Vector4.h"

namespace Engine {

// A colour with float channels, normally in [0,1].
struct Color {
    float r = 0.f;
    float g = 0.f;
    float b = 0.f;
    // Opaque by default, unlike Color32, whose default alpha is 0.
    float a = 1.f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    // Byte channels map to n / 255.
    constexpr Color(Color32 c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
    constexpr explicit operator Vector4() const { return {r, g, b, a}; }
    // Channels are clamped to [0,1] and rounded to the nearest byte.
    Color32 ToColor32() const;
    operator Color32() const { return ToColor32(); }

    // Only declared here because Color is still incomplete inside its own body; the constexpr
    // definitions follow the class.
    static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, grey, clear;
    // Lets a constant be written as a call too, so Color::white() equals Color::white.
    constexpr Color operator()() const { return *this; }

    static Color Lerp(const Color& a, const Color& b, float t);
    static Color LerpUnclamped(const Color& a, const Color& b, float t);
    // h, s, v in [0,1].
    static Color HSVToRGB(float h, float s, float v);
    static void RGBToHSV(const Color& c, float& h, float& s, float& v);
    // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (the '#' is optional).
    static std::optional<Color> ParseHex(std::string_view text);

    // The weights add up to 1, so white gives 1 and pure blue 0.114. Alpha is ignored.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    float maxColorComponent() const;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    Color& operator+=(const Color& o) { r += o.r; g += o.g; b += o.b; a += o.a; return *this; }
    Color& operator*=(float s) { r *= s; g *= s; b *= s; a *= s; return *this; }
    // Exact channel comparison; use Approximately where rounding matters.
    constexpr bool operator==(const Color&) const = default;
    // The default tolerance is far below one byte step, which is about 0.0039.
    static bool Approximately(const Color& a, const Color& b, float tolerance = 1e-5f);
};

// Alpha is added as well: two opaque colours sum to alpha 2 until clamped.
constexpr Color operator+(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
constexpr Color operator-(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
constexpr Color operator*(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// Scaling fades alpha too; use WithAlpha afterwards to keep it.
constexpr Color operator*(const Color& a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
constexpr Color operator*(float s, const Color& a) { return a * s; }
constexpr Color operator/(const Color& a, float s) { return {a.r / s, a.g / s, a.b / s, a.a / s}; }

inline constexpr Color Color::white{1.f, 1.f, 1.f, 1.f};
inline constexpr Color Color::black{0.f, 0.f, 0.f, 1.f};
inline constexpr Color Color::red{1.f, 0.f, 0.f, 1.f};
inline constexpr Color Color::green{0.f, 1.f, 0.f, 1.f};
inline constexpr Color Color::blue{0.f, 0.f, 1.f, 1.f};
// Not full yellow: green is 235/255 and blue 4/255, so it differs from ParseHex of "#FFFF00".
inline constexpr Color Color::yellow{1.f, 0.92156863f, 0.015686275f, 1.f};
inline constexpr Color Color::cyan{0.f, 1.f, 1.f, 1.f};
inline constexpr Color Color::magenta{1.f, 0.f, 1.f, 1.f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.f};
// Its colour channels are black, so halfway from clear to white is grey at half alpha.
inline constexpr Color Color::clear{0.f, 0.f, 0.f, 0.f};

}  // namespace Engine
