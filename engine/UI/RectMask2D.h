#pragma once
#include "engine/Core/Component.h"
#include "engine/Math/Vector4.h"

namespace Engine {

// Clips the drawing and the hit testing of its descendants to its rectangle.
class RectMask2D : public Component {
public:
    Vector4 padding{};  // left, bottom, right, top, shrinking the clip rectangle
};

}  // namespace Engine
