#pragma once
#include <cstdint>

namespace Quillfen::Data {

enum class StatType : int32_t {
    Power = 0,
    Speed = 1,
    Money = 2,
};

constexpr bool IsValidStat(StatType type) {
    return static_cast<int32_t>(type) >= 0 && static_cast<int32_t>(type) <= 2;
}

// "Power", "Speed", "Money"; analytics receives these texts. Other values give their number.
const char* StatTypeName(StatType type);

}  // namespace Quillfen::Data
