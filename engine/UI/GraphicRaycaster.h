#pragma once
#include "engine/Core/Component.h"

namespace Engine {

// Lets the event system hit the graphics of the canvas on its object; disable it to make the
// canvas ignore input. A nested canvas without its own raycaster neither receives nor blocks touches.
class GraphicRaycaster : public Component {
public:
    bool ignoreReversedGraphics = true;
};

}  // namespace Engine
