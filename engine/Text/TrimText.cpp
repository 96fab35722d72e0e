/*
 * Strips white space from both ends of a text.
 */
#include "engine/Text/TrimText.h"

#include <algorithm>
#include <cctype>

namespace Engine {

std::string TrimWhitespace(std::string_view text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    auto first = std::find_if_not(text.begin(), text.end(), blank);
    auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    // In all-blank text first reaches the end and last the beginning, hence the test.
    return first < last ? std::string(first, last) : std::string();
}

}  // namespace Engine
