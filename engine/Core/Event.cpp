#include "engine/Core/Event.h"

#include <atomic>

namespace Engine::Detail {
uint64_t NextConnectionId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1);
}
}  // namespace Engine::Detail
