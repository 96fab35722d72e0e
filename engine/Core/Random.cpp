/*
 * Produces random numbers from small 128-bit generators whose state advances by one Step per
 * 32-bit draw. The static Random methods share one mutex-guarded game generator, seeded from
 * entropy on first use unless InitState or SetState came first. GUIDs draw from a second
 * generator, so replaying a game seed does not repeat them, and making one does not shift the
 * game's sequence. RandomStream carries its own state and takes no lock.
 */
#include "engine/Core/Random.h"

#include <chrono>
#include <cmath>
#include <mutex>
#include <random>

namespace Engine {
namespace {

// Advances x as well as returning a mixed value, which is why SeededState can call it twice on one
// seed and get two different halves.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

Random::State SeededState(uint64_t seed) {
    const uint64_t a = SplitMix64(seed), b = SplitMix64(seed);
    return {uint32_t(a), uint32_t(a >> 32), uint32_t(b), uint32_t(b >> 32)};
}

// The result and t both need the old s[1], so they are taken before the state is mixed. From {1,
// 2, 3, 4} the result is 11520 and the state becomes {7, 0, 1026, 12288}.
uint32_t Step(Random::State& s) {
    const uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

// 24 random bits over 2^24 - 1, so both 0 and 1 can come out.
float UnitInclusive(uint32_t bits) { return static_cast<float>(bits >> 8) / 16777215.f; }

// The ends may come in either order: min 10, max -10 and t 0.25 give 5, clamped between -10 and
// 10.
float FitToRange(float min, float max, float t) {
    const float lo = std::fmin(min, max), hi = std::fmax(min, max);
    const float v = min + (max - min) * t;
    // Float rounding may step just past an end.
    return v < lo ? lo : v > hi ? hi : v;
}

struct Xoshiro128 {
    Random::State s{};

    void Seed(uint64_t seed) { s = SeededState(seed); }
    uint32_t Next() { return Step(s); }
};

// A full 128-bit state from the system's entropy source, so identifiers drawn on different
// installs do not share a seed space smaller than their own size.
void SeedFromEntropy(Xoshiro128& generator) {
    try {
        std::random_device device;
        for (uint32_t& word : generator.s) word = device();
    } catch (...) {
        // No entropy source: the steady clock and an address still differ between runs.
        static int marker;
        generator.Seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                       reinterpret_cast<uintptr_t>(&marker));
    }
    // An all-zero state maps to itself and would yield zeros for ever.
    if (generator.s == Random::State{}) generator.Seed(0);
}

// Next and NextGuidWord do no locking themselves; callers hold the mutex.
struct Shared {
    std::mutex mutex;
    Xoshiro128 game;
    bool seeded = false;
    Xoshiro128 guids;
    bool guidsSeeded = false;

    uint32_t Next() {
        if (!seeded) {
            SeedFromEntropy(game);
            seeded = true;
        }
        return game.Next();
    }
    uint32_t NextGuidWord() {
        if (!guidsSeeded) {
            SeedFromEntropy(guids);
            guidsSeeded = true;
        }
        return guids.Next();
    }
};

Shared& TheGenerator() {
    static Shared shared;
    return shared;
}

// Uniform in [0, range) without modulo bias (Lemire's method with rejection).
uint32_t Bounded(Shared& g, uint32_t range) {
    // The high half of the product is the result: a draw of 3000000000 with range 10 gives
    // 30000000000, whose high half is 6. The range must not be zero.
    uint64_t m = uint64_t{g.Next()} * range;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < range) {
        // Unsigned negation makes this 2^32 mod range, which is 6 for range 10. Redrawing when low
        // is below it leaves each result equally many draws; the outer test skips the division in
        // most cases.
        const uint32_t threshold = static_cast<uint32_t>(-range) % range;
        while (low < threshold) {
            m = uint64_t{g.Next()} * range;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

float UnitInclusive(Shared& g) { return UnitInclusive(g.Next()); }

}  // namespace

void Random::InitState(uint32_t seed) {
    Shared& g = TheGenerator();
    std::lock_guard<std::mutex> lock(g.mutex);
    g.game.Seed(seed);
    g.seeded = true;
}

Random::State Random::GetState() {
    Shared& g = TheGenerator();
    std::lock_guard<std::mutex> lock(g.mutex);
    // Seeding first makes the returned state the one that the next draw really uses, so restoring
    // it replays the sequence.
    if (!g.seeded) {
        SeedFromEntropy(g.game);
        g.seeded = true;
    }
    return g.game.s;
}

void Random::SetState(const State& state) {
    Shared& g = TheGenerator();
    std::lock_guard<std::mutex> lock(g.mutex);
    if (state == State{}) g.game.Seed(0);
    else g.game.s = state;
    g.seeded = true;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range returns the minimum without consuming a draw.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened because the full int span, 4294967295, overflows int but fits in uint32_t.
    const uint32_t range = static_cast<uint32_t>(int64_t{maxExclusive} - minInclusive);
    Shared& g = TheGenerator();
    std::lock_guard<std::mutex> lock(g.mutex);
    return static_cast<int>(int64_t{minInclusive} + Bounded(g, range));
}

float Random::Range(float min, float max) {
    Shared& g = TheGenerator();
    float t;
    {
        std::lock_guard<std::mutex> lock(g.mutex);
        t = UnitInclusive(g);
    }
    return FitToRange(min, max, t);
}

float Random::value() {
    Shared& g = TheGenerator();
    std::lock_guard<std::mutex> lock(g.mutex);
    return UnitInclusive(g);
}

uint32_t Random::NextUInt() {
    Shared& g = TheGenerator();
    std::lock_guard<std::mutex> lock(g.mutex);
    return g.Next();
}

// Draws points in the square until one lands in the circle, about 79% of tries, so the number of
// draws varies. Range locks for itself; holding the mutex here would deadlock.
Vector2 Random::insideUnitCircle() {
    for (;;) {
        const Vector2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (p.sqrMagnitude() <= 1.f) return p;
    }
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        const Vector3 p{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (p.sqrMagnitude() <= 1.f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        const Vector3 p = insideUnitSphere();
        // Points within 0.01 of the centre are redrawn, as normalizing a near-zero vector gives no
        // dependable direction.
        if (p.sqrMagnitude() > 1e-4f) return p.normalized();
    }
}

std::string Random::NewGuid() {
    uint32_t words[4];
    {
        Shared& g = TheGenerator();
        std::lock_guard<std::mutex> lock(g.mutex);
        for (uint32_t& w : words) w = g.NextGuidWord();
    }
    uint8_t bytes[16];
    // Shifting fixes the byte order, lowest byte first, on any host.
    for (int i = 0; i < 16; ++i) bytes[i] = static_cast<uint8_t>(words[i / 4] >> (8 * (i % 4)));
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(kHex[bytes[i] >> 4]);
        out.push_back(kHex[bytes[i] & 0x0F]);
    }
    return out;
}

// Uses the same seeding as InitState, so equal seeds give equal sequences. A stream shared between
// threads needs outside locking.
RandomStream::RandomStream(uint64_t seed) : s_(SeededState(seed)) {
    if (s_ == Random::State{}) s_ = SeededState(0);
}

uint32_t RandomStream::NextUInt() { return Step(s_); }

float RandomStream::Range(float min, float max) { return FitToRange(min, max, UnitInclusive(Step(s_))); }

}  // namespace Engine
