/*
 * Issues subscription ids and implements how a ScopedConnection removes or gives up its
 * subscription.
 */
#include "engine/Core/Event.h"

#include <atomic>

namespace Engine {

namespace Detail {
// Starts at 1 because id 0 means no subscription; the atomic keeps ids distinct across threads.
uint64_t NextConnectionId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1);
}
}  // namespace Detail

void ScopedConnection::Reset() {
    if (connection_)
        if (const std::shared_ptr<Detail::ListAnchor> anchor = anchor_.lock(); anchor && anchor->list)
            anchor->list->Remove(connection_);
    anchor_.reset();
    connection_ = {};
}

Connection ScopedConnection::Release() {
    anchor_.reset();
    return std::exchange(connection_, {});
}

}  // namespace Engine
