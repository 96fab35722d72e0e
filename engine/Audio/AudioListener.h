#pragma once

namespace Engine {

// Global sound controls: every source is heard through these.
struct AudioListener {
    // While true, sources hold their place and are silent (unless they ignore the listener pause).
    static inline bool pause = false;
    // Master gain, 0..1.
    static inline float volume = 1.f;
};

}  // namespace Engine
