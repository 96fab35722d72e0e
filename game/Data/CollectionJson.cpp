/*
 * Reads integers, flags and arrays out of JSON without throwing on a missing key or a wrong type.
 * ReadInt finds the value and leaves the conversion to ToInt, which can also be used on array
 * elements directly.
 */
#include "game/Data/CollectionJson.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Quillfen::Data::CollectionJson {

namespace {
constexpr int64_t IntMin = std::numeric_limits<int>::min();
constexpr int64_t IntMax = std::numeric_limits<int>::max();
}  // namespace

int ToInt(const nlohmann::ordered_json& value, int fallback) {
    // Must come before the integer test, which is true for unsigned values too; reading a huge one
    // as int64 would make it negative.
    if (value.is_number_unsigned()) {
        const uint64_t v = value.get<uint64_t>();
        return v > static_cast<uint64_t>(IntMax) ? static_cast<int>(IntMax) : static_cast<int>(v);
    }
    if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        return static_cast<int>(v < IntMin ? IntMin : (v > IntMax ? IntMax : v));
    }
    if (value.is_number_float()) {
        const double v = value.get<double>();
        if (std::isnan(v)) return fallback;
        if (v <= static_cast<double>(IntMin)) return static_cast<int>(IntMin);
        if (v >= static_cast<double>(IntMax)) return static_cast<int>(IntMax);
        // Drops the fraction toward zero, so -2.7 becomes -2.
        return static_cast<int>(v);
    }
    return fallback;
}

int ReadInt(const nlohmann::ordered_json& object, const char* key, int fallback) {
    if (!object.is_object()) return fallback;
    const auto it = object.find(key);
    return it == object.end() ? fallback : ToInt(*it, fallback);
}

bool ReadBool(const nlohmann::ordered_json& object, const char* key, bool fallback) {
    if (!object.is_object()) return fallback;
    const auto it = object.find(key);
    // Numbers such as 0 and 1 are not taken as booleans.
    return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

const nlohmann::ordered_json* FindArray(const nlohmann::ordered_json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    // Points into the caller's object, so it is valid only while that object lives unchanged.
    return it != object.end() && it->is_array() ? &*it : nullptr;
}

}  // namespace Quillfen::Data::CollectionJson
