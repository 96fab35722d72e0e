/*
 * Compares names character by character through one ASCII fold, so results do not depend on the
 * locale and bytes outside A-Z pass unchanged. The prefix and substring tests both reduce to
 * EqualsIgnoringCase on a view, while the squashed search walks the name in place.
 */
#include "game/UI/NameMatch.h"


namespace Quillfen::UI {

namespace {
char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsSeparator(char c) { return c == ' ' || c == '_' || c == '-'; }
}  // namespace

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = Fold(c);
    return out;
}

std::string SquashName(std::string_view name) {
    std::string out;
    for (char c : name)
        if (!IsSeparator(c)) out += Fold(c);
    return out;
}

bool SquashedNameContains(std::string_view name, std::string_view part) {
    if (part.empty()) return true;
    // Each start is a kept character of the name; separators are stepped over while matching.
    for (size_t start = 0; start < name.size(); ++start) {
        // A start on a separator would only repeat the match that begins at the next kept
        // character.
        if (IsSeparator(name[start])) continue;
        size_t i = start, k = 0;
        while (k < part.size() && i < name.size()) {
            if (IsSeparator(name[i])) {
                ++i;
                continue;
            }
            // Only the name is folded, so an upper-case letter or a separator in part can never
            // match. For "Play_Btn" and "ybt", y matches, the underscore is stepped over, then B
            // folds to b.
            if (Fold(name[i]) != part[k]) break;
            ++i;
            ++k;
        }
        if (k == part.size()) return true;
    }
    return false;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i])) return false;
    return true;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return prefix.size() <= text.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    // Buttons' names are matched many times a second: no copies.
    if (part.size() > text.size()) return false;
    // An empty part matches at once, even in an empty text.
    for (size_t i = 0; i + part.size() <= text.size(); ++i)
        if (EqualsIgnoringCase(text.substr(i, part.size()), part)) return true;
    return false;
}

}  // namespace Quillfen::UI
