#include "engine/Animation/FrameHook.h"

#include <algorithm>

#include "engine/Core/World.h"

namespace Engine::Detail {

bool PersistentFrameHook::Ensure() {
    const auto& hooks = World::Get().frameHooks;
    if (id_ != 0 && std::any_of(hooks.begin(), hooks.end(), [this](const auto& h) { return h.first == id_; }))
        return false;
    Fn fn = fn_;
    id_ = Application::AddFrameHook(phase_, [fn] { fn(); });
    return true;
}

}  // namespace Engine::Detail
