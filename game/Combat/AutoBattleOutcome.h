/*
 * Gives an auto battle result one of three fixed 32-bit values.
 */
#pragma once
#include <cstdint>

namespace Quillfen::Combat {

enum class AutoBattleOutcome : int32_t {
    None = 0,
    Pass = 1,
    Fail = 2,
};

}  // namespace Quillfen::Combat
