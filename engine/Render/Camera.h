#pragma once
#include "engine/Core/Component.h"
#include "engine/Math/Color.h"
#include "engine/Math/Matrix4x4.h"
#include "engine/Math/Vector3.h"

namespace Engine {

// An orthographic camera looking down its forward (+z) axis at the screen.
class Camera : public Component {
public:
    float orthographicSize = 5.f;  // half the visible height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    Color backgroundColor{0.f, 0.f, 0.f, 1.f};

    static Camera* main();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // Screen pixels (y up) with z the distance along the view direction.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Matrix4x4 worldToScreenMatrix() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
