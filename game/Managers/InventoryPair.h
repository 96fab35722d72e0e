#pragma once
#include <cstddef>
#include <utility>

namespace Quillfen::Managers {

// The indexes of the first two items that match, in list order; (-1, -1) when there are fewer.
template <typename List, typename Matches>
std::pair<int, int> FindFirstPair(const List& items, Matches&& matches) {
    int first = -1;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!matches(*items[i])) continue;
        if (first >= 0) return {first, static_cast<int>(i)};
        first = static_cast<int>(i);
    }
    return {-1, -1};
}

}  // namespace Quillfen::Managers
