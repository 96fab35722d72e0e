#pragma once
#include <cstdint>

namespace Engine {

// A colour with 8-bit channels, as pixels are stored.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}

    // Channel-wise linear interpolation, t clamped to [0,1].
    static Color32 Lerp(Color32 a, Color32 b, float t);
    // 0xRRGGBBAA.
    constexpr uint32_t ToRgba() const {
        return (uint32_t{r} << 24) | (uint32_t{g} << 16) | (uint32_t{b} << 8) | uint32_t{a};
    }
    static constexpr Color32 FromRgba(uint32_t v) {
        return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    }

    constexpr bool operator==(const Color32&) const = default;
};

}  // namespace Engine
