/*
 * Tracks which owners are stopping the clock, and writes Time::timeScale as the first one arrives
 * and the last one leaves.
 */
#include "engine/Core/TimeHold.h"

#include <algorithm>

#include "engine/Core/Time.h"

namespace Engine {

bool TimeHold::IsHeldBy(const void* owner) {
    return std::find(holders_.begin(), holders_.end(), owner) != holders_.end();
}

void TimeHold::Hold(const void* owner) {
    if (!owner || IsHeldBy(owner)) return;
    // Only the first hold may save the scale; a second would save the 0 written by the first.
    if (holders_.empty()) scaleBeforeHold_ = Time::timeScale;
    holders_.push_back(owner);
    Time::timeScale = 0;
}

void TimeHold::Release(const void* owner) {
    auto it = std::find(holders_.begin(), holders_.end(), owner);
    if (it == holders_.end()) return;
    holders_.erase(it);
    if (!holders_.empty()) {
        Time::timeScale = 0;
        return;
    }
    if (Time::timeScale == 0) Time::timeScale = scaleBeforeHold_;
}

// Leaves Time::timeScale alone; Time::Reset sets it before calling this.
void TimeHold::Clear() {
    holders_.clear();
    scaleBeforeHold_ = 1.0;
}

}  // namespace Engine
