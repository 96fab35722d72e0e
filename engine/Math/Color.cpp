/*
 * Converts colours between float channels, bytes, HSV and hex text, and blends and compares them.
 * Values outside [0,1] pass through the float operations and are only clamped on the way to bytes.
 */
#include "engine/Math/Color.h"

#include <algorithm>
#include <cmath>

#include "engine/Math/Mathf.h"

namespace Engine {
namespace {
// Clamping first keeps the cast within a byte. Ties go to even: 0.5 gives 127.5, which becomes
// 128.
uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(Mathf::RoundHalfEven(std::clamp(channel, 0.f, 1.f) * 255.0));
}
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

Color32 Color::ToColor32() const {
    // NaN channels clamp to 0 rather than to an arbitrary byte.
    auto safe = [](float v) { return std::isnan(v) ? uint8_t{0} : ToByte(v); };
    return {safe(r), safe(g), safe(b), safe(a)};
}

Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Color::Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, std::clamp(t, 0.f, 1.f)); }

Color Color::HSVToRGB(float h, float s, float v) {
    // Hue wraps, so 1.25 acts as 0.25; times 6 that is 1.5, meaning sector 1 and f = 0.5.
    h = Mathf::Repeat(h, 1.f) * 6.f;
    s = std::clamp(s, 0.f, 1.f);
    // Repeat can return exactly 1, making h 6. The cap keeps sector 5 with f = 1, where q equals p
    // and the result is red as at hue 0.
    const int sector = std::min(5, static_cast<int>(h));
    const float f = h - static_cast<float>(sector);
    const float p = v * (1.f - s), q = v * (1.f - s * f), t = v * (1.f - s * (1.f - f));
    switch (sector) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

void Color::RGBToHSV(const Color& c, float& h, float& s, float& v) {
    const float maxC = std::max({c.r, c.g, c.b});
    const float minC = std::min({c.r, c.g, c.b});
    const float delta = maxC - minC;
    v = maxC;
    // Black has no saturation, and the test avoids dividing by zero.
    s = maxC > 0.f ? delta / maxC : 0.f;
    // Greys have no hue; 0 is reported and the divisions by delta are skipped.
    if (delta <= 0.f) {
        h = 0.f;
        return;
    }
    if (maxC == c.r) h = (c.g - c.b) / delta;
    else if (maxC == c.g) h = 2.f + (c.b - c.r) / delta;
    else h = 4.f + (c.r - c.g) / delta;
    h /= 6.f;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 / 6, which wraps to about
    // 0.917.
    if (h < 0.f) h += 1.f;
}

std::optional<Color> Color::ParseHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    const size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    // Alpha stays 255 when the text has none.
    int values[4] = {255, 255, 255, 255};
    const bool shortForm = n <= 4;
    const size_t channels = shortForm ? n : n / 2;
    for (size_t i = 0; i < channels; ++i) {
        if (shortForm) {
            const int v = HexValue(text[i]);
            if (v < 0) return std::nullopt;
            // Times 17 repeats the digit: 8 becomes 136, which is 0x88.
            values[i] = v * 17;
        } else {
            const int hi = HexValue(text[2 * i]), lo = HexValue(text[2 * i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            values[i] = hi * 16 + lo;
        }
    }
    return Color(Color32(uint8_t(values[0]), uint8_t(values[1]), uint8_t(values[2]), uint8_t(values[3])));
}

float Color::maxColorComponent() const { return std::max({r, g, b}); }

bool Color::Approximately(const Color& a, const Color& b, float tolerance) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance && std::fabs(a.a - b.a) <= tolerance;
}

}  // namespace Engine
