#pragma once
#include <cstdint>

namespace Engine {

// Frame time, written by the frame loop and read everywhere. Seconds.
struct Time {
    static inline double deltaTime = 0.0;
    static inline double unscaledDeltaTime = 0.0;
    static inline double time = 0.0;
    static inline double unscaledTime = 0.0;
    static inline double realtimeSinceStartup = 0.0;
    static inline double timeScale = 1.0;
    static inline int64_t frameCount = 0;

    // Advances by one frame of the given real duration; negative or non-finite steps count as 0.
    static void Advance(double unscaledSeconds);
    static void Reset();
};

}  // namespace Engine
