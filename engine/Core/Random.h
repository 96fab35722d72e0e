#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"

namespace Engine {

// The one shared uniform generator (xoshiro128**, seeded through splitmix64), so a seed gives
// the same sequence on every machine. Unseeded it starts from std::random_device at first use.
// Calls are serialised, so a worker thread may draw too.
class Random {
public:
    using State = std::array<uint32_t, 4>;

    static void InitState(uint32_t seed);
    static State GetState();
    // A state of all zeros would stick at zero; it is replaced by the state of seed 0.
    static void SetState(const State& state);

    // [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    // [min, max], both ends included; the arguments may come in either order.
    static float Range(float min, float max);
    // [0, 1], both ends included.
    static float value();
    static uint32_t NextUInt();
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();

    // A random version-4 GUID "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" (lower-case hex) from a separate
    // generator that InitState does not touch, so seeded runs still get fresh identifiers.
    static std::string NewGuid();
};

// A generator of one's own with the shared generator's algorithm, for draws that must leave the
// shared sequence alone. Not serialised: one owner draws from it.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0);
    uint32_t NextUInt();
    // [min, max], both ends included; the arguments may come in either order.
    float Range(float min, float max);

private:
    Random::State s_;
};

}  // namespace Engine
