#pragma once

namespace Engine {

// The after-LateUpdate step of the frame: tweens, then animators, then particle emitters.
class AnimationLoop {
public:
    // Installs the frame hook when it is missing (first use, or after Application::Shutdown
    // cleared the hooks, in which case tweens left from the old world are dropped).
    static void Ensure();
    static void Tick();
};

}  // namespace Engine
