#pragma once
#include "engine/Math/Rect.h"

namespace Engine {

// The display the canvases fill: pixels, y up from the bottom-left corner.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    static Rect safeArea() { return safeArea_; }

    // Sizes below one pixel become one, so nothing downstream divides by zero.
    // The safe area resets to the whole screen. Root canvases are resized.
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
    // Clipped to the screen.
    static void SetSafeArea(const Rect& area);

private:
    static inline int width_ = 1080;
    static inline int height_ = 1920;
    static inline float dpi_ = 160.f;
    static inline Rect safeArea_{0.f, 0.f, 1080.f, 1920.f};
};

}  // namespace Engine
