#pragma once
#include <cstdint>
#include <string>

namespace Quillfen::Data {

enum class RebirthUpgradeType : int32_t {
    Power = 0,
    Speed = 1,
    Money = 2,
};

constexpr bool IsValidRebirthUpgrade(RebirthUpgradeType type) {
    return static_cast<int32_t>(type) >= 0 && static_cast<int32_t>(type) <= 2;
}

// The member name, or the number for any other value.
std::string RebirthUpgradeTypeName(RebirthUpgradeType type);

}  // namespace Quillfen::Data
