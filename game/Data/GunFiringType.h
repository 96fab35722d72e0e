#pragma once
#include <cstdint>

namespace Quillfen::Data {

// How a gun fires; decides how many targets one shot reaches.
enum class GunFiringType : int32_t {
    Single = 0,
    Pierce = 1,
    Shotgun = 2,
    Missile = 3,
    Blast = 4,
    BlastPierce = 5,
};

}  // namespace Quillfen::Data
