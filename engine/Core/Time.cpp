/*
 * Moves the shared clocks on by one frame, with game time scaled and real time not, and puts them
 * back to zero for a new run.
 */
#include "engine/Core/Time.h"

#include <cmath>

#include "engine/Core/TimeHold.h"

namespace Engine {

void Time::Advance(double unscaledSeconds) {
    if (!std::isfinite(unscaledSeconds) || unscaledSeconds < 0) unscaledSeconds = 0;
    // The hold is tested apart from timeScale, so a scale set during a hold doesn't start the
    // clock. At scale 0.5 a 0.02 s step adds 0.01 to time.
    double scale = !TimeHold::IsHeld() && std::isfinite(timeScale) && timeScale > 0 ? timeScale : 0.0;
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
    TimeHold::Clear();
}

}  // namespace Engine
