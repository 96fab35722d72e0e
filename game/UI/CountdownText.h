#pragma once
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace Quillfen::UI {

// "mm:ss" of a countdown, the seconds rounded up (so a fresh 900 s reads 15:00, 61.2 s reads 01:02).
inline std::string MinutesSecondsText(double remainingSeconds) {
    const double clamped = std::isfinite(remainingSeconds) ? std::clamp(remainingSeconds, 0.0, 1e9) : 0.0;
    const long long s = static_cast<long long>(std::ceil(clamped));
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", s / 60, s % 60);
    return text;
}

}  // namespace Quillfen::UI
