#pragma once
#include <string>

namespace Engine {

// A data file loaded by resource name.
struct TextAsset {
    std::string name;
    std::string text;
};

}  // namespace Engine
