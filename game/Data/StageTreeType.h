#pragma once
#include <cstdint>

namespace Quillfen::Data {

// Enemy kinds of a level; the code calls enemies trees.
enum class StageTreeType : int32_t {
    T1 = 0,
    T2 = 1,
    T3 = 2,
    Boss = 3,
};

// "T1", "T2", "T3", "Boss"; other values give their number.
const char* StageTreeTypeName(StageTreeType type);

}  // namespace Quillfen::Data
