/*
 * Keeps one installed clock behind a mutex and answers the static time queries through it. UtcNow
 * and LocalNow take shared ownership first, so the clock they read outlives a SetCurrent on
 * another thread.
 */
#include "engine/Core/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

#include "engine/Math/Mathf.h"
#include "engine/Text/TimeText.h"

namespace Engine {
namespace {
struct Installed {
    std::mutex mutex;
    std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
};
Installed& TheInstalled() {
    static Installed installed;
    return installed;
}
}  // namespace

Clock& Clock::Current() {
    Installed& i = TheInstalled();
    std::lock_guard<std::mutex> lock(i.mutex);
    return *i.clock;
}

std::shared_ptr<Clock> Clock::CurrentShared() {
    Installed& i = TheInstalled();
    std::lock_guard<std::mutex> lock(i.mutex);
    return i.clock;
}

void Clock::SetCurrent(std::shared_ptr<Clock> clock) {
    if (!clock) clock = std::make_shared<SystemClock>();
    // The old clock is moved out here so its destructor runs after unlocking; one that called back
    // into Clock would otherwise lock a non-recursive mutex twice.
    std::shared_ptr<Clock> previous;
    {
        Installed& i = TheInstalled();
        std::lock_guard<std::mutex> lock(i.mutex);
        previous = std::move(i.clock);
        i.clock = std::move(clock);
    }
    // previous is released here, outside the lock.
}

int64_t Clock::UtcNow() { return CurrentShared()->UtcNowTicks(); }

int64_t Clock::LocalNow() {
    // One snapshot supplies both ticks and offset, so a swap in between cannot mix two clocks.
    const std::shared_ptr<Clock> clock = CurrentShared();
    return Mathf::SaturatingAdd(clock->UtcNowTicks(), int64_t{clock->LocalUtcOffsetMinutes()} * TimeText::TicksPerMinute);
}

int64_t SystemClock::UtcNowTicks() const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // Counts whole 100 ns units, dropping any remainder: 1.5 s after the Unix epoch gives
    // 15,000,000.
    const int64_t hundredNs = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(
                                  sinceEpoch).count();
    return TimeText::UnixEpochTicks + hundredNs;
}

int32_t SystemClock::LocalUtcOffsetMinutes() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return 0;
    // tm_gmtoff is in seconds east of UTC, so 19800 becomes 330 minutes; a failed conversion above
    // falls back to UTC.
    return static_cast<int32_t>(local.tm_gmtoff / 60);
}

VirtualClock::VirtualClock(int64_t utcTicks, int32_t localUtcOffsetMinutes)
    : ticks_(utcTicks), offset_(localUtcOffsetMinutes) {}

void VirtualClock::AdvanceSeconds(double seconds) {
    if (!std::isfinite(seconds)) return;
    AdvanceTicks(Mathf::ClampToInt64(std::round(seconds * static_cast<double>(TimeText::TicksPerSecond))));
}

void VirtualClock::AdvanceTicks(int64_t ticks) {
    int64_t current = ticks_.load(std::memory_order_acquire);
    // A failed exchange reloads current, so the sum is redone from the latest value and concurrent
    // advances are not lost.
    while (!ticks_.compare_exchange_weak(current, Mathf::SaturatingAdd(current, ticks), std::memory_order_acq_rel)) {
    }
}

}  // namespace Engine
