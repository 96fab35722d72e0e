/*
 * Reinstalls the hook only when its id is unset or Application no longer knows it.
 */
#include "engine/Animation/FrameHook.h"

#include <algorithm>

#include "engine/Core/World.h"

namespace Engine::Detail {

bool PersistentFrameHook::Ensure() {
    if (id_ != 0 && Application::HasFrameHook(id_)) return false;
    Fn fn = fn_;
    id_ = Application::AddFrameHook(phase_, [fn] { fn(); });
    return true;
}

}  // namespace Engine::Detail
