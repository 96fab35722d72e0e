#pragma once
#include <vector>

namespace Engine {

// Holds that stop the game clock (a blocking panel, the offline freeze). Several may be held at
// once: the clock runs only when none is, and each owner releases only its own hold. The first
// hold remembers the time scale in force; the last release restores it, unless something set a
// running scale meanwhile.
class TimeHold {
public:
    static void Hold(const void* owner);
    static void Release(const void* owner);
    static bool IsHeld() { return !holders_.empty(); }
    static bool IsHeldBy(const void* owner);
    // Forgets every hold (a new run of the world).
    static void Clear();

private:
    static inline std::vector<const void*> holders_;
    static inline double scaleBeforeHold_ = 1.0;
};

}  // namespace Engine
