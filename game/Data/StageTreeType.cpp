/*
 * Turns an enemy kind into text, without allocating for the known kinds.
 */
#include "game/Data/StageTreeType.h"

#include <string>

namespace Quillfen::Data {

const char* StageTreeTypeName(StageTreeType type) {
    switch (type) {
        case StageTreeType::T1: return "T1";
        case StageTreeType::T2: return "T2";
        case StageTreeType::T3: return "T3";
        case StageTreeType::Boss: return "Boss";
    }
    // Keeps the text alive after the return; the pointer holds until the next unknown kind is
    // named on the same thread.
    thread_local std::string number;
    number = std::to_string(static_cast<int32_t>(type));
    return number.c_str();
}

}  // namespace Quillfen::Data
