#pragma once
#include "engine/Core/Component.h"
#include "engine/Math/Vector2.h"

namespace Engine {

// Sets its canvas's scale factor from the screen size.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float constantScaleFactor = 1.f;
    Vector2 referenceResolution{1080.f, 1920.f};
    // 0 matches the width, 1 the height, in between blends them logarithmically.
    float matchWidthOrHeight = 0.f;
    float referencePixelsPerUnit = 100.f;

    float ComputeScaleFactor(int screenWidth, int screenHeight) const;
    // Applies the current settings to the canvas (call after changing a field).
    void Apply();

    void OnEnable() override { Apply(); }
    void OnDisable() override;
};

}  // namespace Engine
