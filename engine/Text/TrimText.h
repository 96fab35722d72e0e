#pragma once
#include <string>
#include <string_view>

namespace Engine {

// The text without the white space (as the C locale counts it) at either end.
std::string TrimWhitespace(std::string_view text);

}  // namespace Engine
