#pragma once
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace Quillfen::UI {

// The whole seconds a countdown shows: rounded up, so a fresh 900 s reads 15:00 and 61.2 s 01:02.
inline long long CountdownShownSeconds(double remainingSeconds) {
    const double clamped = std::isfinite(remainingSeconds) ? std::clamp(remainingSeconds, 0.0, 1e9) : 0.0;
    return static_cast<long long>(std::ceil(clamped));
}

// "mm:ss" of that many shown seconds.
inline std::string MinutesSecondsTextOfShown(long long s) {
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", s / 60, s % 60);
    return text;
}

// "mm:ss" of a countdown.
inline std::string MinutesSecondsText(double remainingSeconds) {
    return MinutesSecondsTextOfShown(CountdownShownSeconds(remainingSeconds));
}

}  // namespace Quillfen::UI
