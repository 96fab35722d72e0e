#pragma once
#include <cstdint>
#include <string>

namespace Quillfen::Data {

// Core grades. S is the top grade and cannot be merged.
enum class FishGrade : int32_t {
    D = 1,
    C = 2,
    B = 3,
    A = 4,
    S = 5,
};

// The member name, or the number for any other value.
std::string FishGradeName(FishGrade grade);

}  // namespace Quillfen::Data
