#pragma once
#include <cstdint>

namespace Quillfen::Data {

enum class CurrencyType : int32_t {
    Money = 0,
    Diamond = 1,
    Orange = 2,  // shown as "Plasma"
    RebirthGem = 3,
};

constexpr bool IsValidCurrency(CurrencyType type) {
    return static_cast<int32_t>(type) >= 0 && static_cast<int32_t>(type) <= 3;
}

// The enum member's name ("Money", ...), or the number for any other value.
const char* CurrencyTypeName(CurrencyType type);

}  // namespace Quillfen::Data
