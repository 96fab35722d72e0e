#pragma once
#include <array>
#include <cstddef>

namespace Quillfen::UI {

// The squad's three fire slots in ship defence, timed on the ship-defence run clock (seconds since
// the run started). Slot i is the i-th squad entry.
class MineDefenceAttackClock {
public:
    static constexpr int SlotCount = 3;

    // Every slot due shortly after now, with no interval yet.
    void Reset(double now);
    // Stores the slot's (sanitised) interval, rescaling the remaining wait when it changed; a blocked
    // slot is pushed to fire soon after it is unblocked instead of building a backlog.
    void UpdateSlot(int slot, double now, double interval, bool canFire);
    bool IsDue(int slot, double now) const;
    void Fired(int slot);
    void DiscardBacklog(int slot, double now);

    double Due(int slot) const { return Valid(slot) ? due_[static_cast<std::size_t>(slot)] : 0; }
    double Interval(int slot) const { return Valid(slot) ? intervals_[static_cast<std::size_t>(slot)] : 0; }

private:
    static bool Valid(int slot) { return slot >= 0 && slot < SlotCount; }
    std::array<double, SlotCount> due_{};
    std::array<double, SlotCount> intervals_{};
};

}  // namespace Quillfen::UI
