#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

namespace Engine {

// The wall clock: UTC ticks (100 ns since 0001-01-01) and the local zone's offset. Everything that
// needs the date asks Clock::Current(); tests and the fast headless mode install a VirtualClock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t UtcNowTicks() const = 0;
    virtual int32_t LocalUtcOffsetMinutes() const = 0;

    // The installed clock (the system clock unless one was set). Main thread: the reference stays
    // valid until the next SetCurrent. Other threads should hold CurrentShared() instead.
    static Clock& Current();
    static std::shared_ptr<Clock> CurrentShared();
    // nullptr restores the system clock.
    static void SetCurrent(std::shared_ptr<Clock> clock);

    static int64_t UtcNow();
    // UTC ticks plus the local offset: the ticks of the local wall-clock time.
    static int64_t LocalNow();
};

// Reads std::chrono::system_clock and the local zone; the only code that reads the system clock.
class SystemClock final : public Clock {
public:
    int64_t UtcNowTicks() const override;
    int32_t LocalUtcOffsetMinutes() const override;
};

// A clock that moves only when told to. Reads and writes are atomic, so a worker may read it.
class VirtualClock final : public Clock {
public:
    // 2025-01-01T00:00:00Z: a fixed, ordinary present-day start.
    static constexpr int64_t DefaultStartTicks = 638712864000000000;

    explicit VirtualClock(int64_t utcTicks = DefaultStartTicks, int32_t localUtcOffsetMinutes = 0);

    int64_t UtcNowTicks() const override { return ticks_.load(std::memory_order_acquire); }
    int32_t LocalUtcOffsetMinutes() const override { return offset_.load(std::memory_order_acquire); }

    void SetUtcTicks(int64_t ticks) { ticks_.store(ticks, std::memory_order_release); }
    void SetLocalUtcOffsetMinutes(int32_t minutes) { offset_.store(minutes, std::memory_order_release); }
    // Negative steps move the clock back (a user changing the device time). Saturates; non-finite seconds are ignored.
    void AdvanceSeconds(double seconds);
    void AdvanceTicks(int64_t ticks);

private:
    std::atomic<int64_t> ticks_;
    std::atomic<int32_t> offset_;
};

}  // namespace Engine
