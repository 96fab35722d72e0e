#pragma once

namespace Engine {

// Hooks the canvas work into the frame loop: input, then canvas update and pointer dispatch
// before the behaviours run, and canvas update and drawing at the render phase.
class UISystem {
public:
    static void EnsureFrameHooks();
};

}  // namespace Engine
