/*
 * Keeps the screen's size, dpi and safe area within usable values and passes a new size on to the
 * root canvases.
 */
#include "engine/Render/Screen.h"

#include <algorithm>
#include <cmath>

#include "engine/UI/Canvas.h"

namespace Engine {

void Screen::SetResolution(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    safeArea_ = Rect{0.f, 0.f, static_cast<float>(width_), static_cast<float>(height_)};
    // Runs last, when the new size and safe area are already in place.
    Canvas::UpdateRootCanvases();
}

void Screen::SetDpi(float dpi) {
    if (std::isfinite(dpi) && dpi > 0) dpi_ = dpi;
}

void Screen::SetSafeArea(const Rect& area) {
    if (!std::isfinite(area.x) || !std::isfinite(area.y) || !std::isfinite(area.width) || !std::isfinite(area.height))
        return;
    // Edges are clamped, not the size: on a 1080 wide screen, -20 to 1200 becomes 0 to 1080.
    float x0 = std::clamp(area.xMin(), 0.f, float(width_)), x1 = std::clamp(area.xMax(), 0.f, float(width_));
    float y0 = std::clamp(area.yMin(), 0.f, float(height_)), y1 = std::clamp(area.yMax(), 0.f, float(height_));
    safeArea_ = Rect::MinMaxRect(x0, y0, x1, y1);
}

}  // namespace Engine
