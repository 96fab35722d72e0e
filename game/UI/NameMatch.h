#pragma once
#include <string>
#include <string_view>

namespace Quillfen::UI {

// Object-name comparisons the screens share (ordinal, ASCII case folding).
std::string LowerAscii(std::string_view text);
// Lower-cased with spaces, underscores and dashes removed.
std::string SquashName(std::string_view name);
// SquashName(name) contains part (given lower-case, without separators), without building it.
bool SquashedNameContains(std::string_view name, std::string_view part);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);
bool ContainsIgnoringCase(std::string_view text, std::string_view part);

}  // namespace Quillfen::UI
