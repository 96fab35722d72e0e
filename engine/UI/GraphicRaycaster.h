#pragma once
#include "engine/Core/Component.h"

namespace Engine {

// Lets the event system hit the graphics of its canvas; disable it to make the canvas ignore input.
// Graphics of a nested canvas without its own raycaster use the nearest one above.
class GraphicRaycaster : public Component {
public:
    bool ignoreReversedGraphics = true;
};

}  // namespace Engine
