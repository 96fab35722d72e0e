/*
 * Keeps a list of the enabled cameras and maps points between world space and screen pixels. Both
 * conversions go through worldToScreenMatrix, which is rebuilt on each call from the transform and
 * the screen size, so no cached matrix can go stale.
 */
#include "engine/Render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Render/Screen.h"

namespace Engine {

namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> list;
    return list;
}
}  // namespace

// Gives the camera enabled longest ago; disabling and enabling it again sends it to the back of
// the list.
Camera* Camera::main() {
    auto& list = Cameras();
    return list.empty() ? nullptr : list.front();
}

void Camera::OnEnable() { Cameras().push_back(this); }
void Camera::OnDisable() { std::erase(Cameras(), this); }

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return float(pixelWidth()) / float(pixelHeight()); }

Matrix4x4 Camera::worldToScreenMatrix() const {
    Transform* t = transform();
    Matrix4x4 view = Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one).inverse();
    // A size of zero would blow the picture up to infinity; keep it just above.
    float k = float(pixelHeight()) / (2.f * std::max(orthographicSize, 1e-5f));
    // Applied right to left. With a height of 1080 and an orthographicSize of 5, k is 108 pixels
    // per unit; z keeps world units.
    return Matrix4x4::Translate({pixelWidth() * 0.5f, pixelHeight() * 0.5f, 0.f}) * Matrix4x4::Scale({k, k, 1.f}) * view;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return worldToScreenMatrix().MultiplyPoint3x4(world); }

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return worldToScreenMatrix().inverse().MultiplyPoint3x4(screen);
}

}  // namespace Engine
