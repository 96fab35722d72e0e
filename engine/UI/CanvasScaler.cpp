/*
 * Derives a UI scale factor from the screen size and pushes it to the Canvas on the same object,
 * going back to 1 on disable.
 */
#include "engine/UI/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Render/Screen.h"
#include "engine/UI/Canvas.h"

namespace Engine {

float CanvasScaler::ComputeScaleFactor(int screenWidth, int screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize)
        return std::isfinite(constantScaleFactor) && constantScaleFactor > 0 ? constantScaleFactor : 1.f;
    if (screenWidth <= 0 || screenHeight <= 0 || !(referenceResolution.x > 0) || !(referenceResolution.y > 0)) return 1.f;
    float m = std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.f, 1.f) : 0.f;
    // Blending in log space makes doubling and halving cancel out. With a 1080x1920 reference, a
    // 2160x960 screen gives logW 1 and logH -1, so a match of 0.5 yields exactly 1.
    float logW = std::log2(float(screenWidth) / referenceResolution.x);
    float logH = std::log2(float(screenHeight) / referenceResolution.y);
    return std::exp2(logW + (logH - logW) * m);
}

void CanvasScaler::Apply() {
    if (!isActiveAndEnabled()) return;
    if (auto* canvas = GetComponent<Canvas>()) {
        canvas->referencePixelsPerUnit = referencePixelsPerUnit;
        canvas->SetScaleFactor(ComputeScaleFactor(Screen::width(), Screen::height()));
    }
}

void CanvasScaler::OnDisable() {
    if (auto* canvas = GetComponent<Canvas>()) canvas->SetScaleFactor(1.f);
}

}  // namespace Engine
