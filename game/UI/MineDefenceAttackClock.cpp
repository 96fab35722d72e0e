/*
 * Tracks when each slot may next fire. UpdateSlot sets the interval that Fired and DiscardBacklog
 * add, so it must run before them.
 */
#include "game/UI/MineDefenceAttackClock.h"

#include <algorithm>
#include <cmath>

namespace Quillfen::UI {

namespace {
constexpr double kFirstShotDelay = 0.12;
}

void MineDefenceAttackClock::Reset(double now) {
    due_.fill(now + kFirstShotDelay);
    intervals_.fill(0);
}

void MineDefenceAttackClock::UpdateSlot(int slot, double now, double interval, bool canFire) {
    if (!Valid(slot)) return;
    const auto i = static_cast<std::size_t>(slot);
    interval = !std::isfinite(interval) || interval <= 0 ? 1.0 : std::max(0.02, interval);
    // Rescales the remaining wait: 0.6 seconds left of a 1.0 interval becomes 0.3 when the
    // interval drops to 0.5.
    if (intervals_[i] > 0 && intervals_[i] != interval)
        due_[i] = now + std::max(0.0, due_[i] - now) * interval / intervals_[i];
    intervals_[i] = interval;
    if (!canFire) due_[i] = now + std::min(kFirstShotDelay, interval);
}

bool MineDefenceAttackClock::IsDue(int slot, double now) const {
    return Valid(slot) && due_[static_cast<std::size_t>(slot)] <= now + 0.000001;
}

void MineDefenceAttackClock::Fired(int slot) {
    // Counts from the due time, not from now, so late shots are caught up; DiscardBacklog drops
    // them.
    if (Valid(slot)) due_[static_cast<std::size_t>(slot)] += intervals_[static_cast<std::size_t>(slot)];
}

void MineDefenceAttackClock::DiscardBacklog(int slot, double now) {
    if (Valid(slot)) due_[static_cast<std::size_t>(slot)] = now + intervals_[static_cast<std::size_t>(slot)];
}

}  // namespace Quillfen::UI
