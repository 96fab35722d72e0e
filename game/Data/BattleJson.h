/*
 * Each reader looks its key up through Find, checks the JSON type and writes to the output only on
 * success. Callers therefore set the default first and read over it.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include <nlohmann/json.hpp>

// Readers shared by the battle and stage records: a missing or mistyped key keeps the default,
// and numbers are clamped before they become integers.
namespace Quillfen::Data::BattleJson {

// The pointer refers into j, so it must not outlive j or be used after j changes.
inline const nlohmann::ordered_json* Find(const nlohmann::ordered_json& j, std::string_view key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

inline void Read(const nlohmann::ordered_json& j, std::string_view key, double& out) {
    const auto* v = Find(j, key);
    if (v && v->is_number()) out = v->get<double>();
}

inline void Read(const nlohmann::ordered_json& j, std::string_view key, bool& out) {
    const auto* v = Find(j, key);
    if (v && v->is_boolean()) out = v->get<bool>();
}

inline void Read(const nlohmann::ordered_json& j, std::string_view key, int32_t& out) {
    const auto* v = Find(j, key);
    if (!v || !v->is_number()) return;
    if (v->is_number_integer()) {
        // Caps unsigned values first, because one above the int64 range would turn negative in the
        // cast.
        const int64_t x = v->is_number_unsigned() ? static_cast<int64_t>(std::min<uint64_t>(v->get<uint64_t>(), INT32_MAX))
                                                  : v->get<int64_t>();
        out = static_cast<int32_t>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX));
        return;
    }
    const double d = v->get<double>();
    // NaN would pass through the clamp and make the cast undefined.
    if (std::isnan(d)) return;
    out = static_cast<int32_t>(std::clamp(std::trunc(d), static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
}

// Any 32-bit number is accepted, even one that no enumerator has.
template <typename Enum>
void ReadEnum(const nlohmann::ordered_json& j, std::string_view key, Enum& out) {
    int32_t raw = static_cast<int32_t>(out);
    Read(j, key, raw);
    out = static_cast<Enum>(raw);
}

}  // namespace Quillfen::Data::BattleJson
