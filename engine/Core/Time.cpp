#include "engine/Core/Time.h"

#include <cmath>

namespace Engine {

void Time::Advance(double unscaledSeconds) {
    if (!std::isfinite(unscaledSeconds) || unscaledSeconds < 0) unscaledSeconds = 0;
    double scale = std::isfinite(timeScale) && timeScale > 0 ? timeScale : 0.0;
    unscaledDeltaTime = unscaledSeconds;
    deltaTime = unscaledSeconds * scale;
    unscaledTime += unscaledSeconds;
    time += deltaTime;
    realtimeSinceStartup += unscaledSeconds;
    ++frameCount;
}

void Time::Reset() {
    deltaTime = unscaledDeltaTime = time = unscaledTime = realtimeSinceStartup = 0.0;
    timeScale = 1.0;
    frameCount = 0;
}

}  // namespace Engine
