#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "engine/Core/Component.h"

namespace Engine {

// dynamic_cast<T*>(component), with the answer kept per dynamic type: component lookups ask the
// same few pairs of types every frame, and the cast's hierarchy walk compares type names. A
// complete object's T part always sits at the same offset, so the kept offset is the cast.
template <typename T>
T* ComponentCast(Component* component) {
    if (!component) return nullptr;
    constexpr std::ptrdiff_t NotA = PTRDIFF_MIN;
    struct Answer {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = NotA;
    };
    static thread_local std::array<Answer, 32> answers;
    const std::type_info* type = &typeid(*component);
    const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type));
    Answer& answer = answers[(key * 0x9E3779B97F4A7C15ull) >> 59];
    if (answer.type != type) {
        T* cast = dynamic_cast<T*>(component);
        answer.type = type;
        answer.offset =
            cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component) : NotA;
        return cast;
    }
    if (answer.offset == NotA) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + answer.offset);
}

}  // namespace Engine
