#pragma once
#include <algorithm>
#include <vector>

namespace Engine::Detail {

// The components a per-frame step walks. Adding or removing during the walk is safe: removed
// entries are cleared in place and the list is compacted once the walk ends.
template <typename T>
class FrameList {
public:
    void Add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    void Remove(T* item) {
        if (walking_ > 0)
            std::replace(items_.begin(), items_.end(), item, static_cast<T*>(nullptr));
        else
            std::erase(items_, item);
    }
    // Calls fn for every live, active and enabled entry, including ones added during the walk.
    template <typename Fn>
    void ForEach(Fn&& fn) {
        ++walking_;
        for (size_t i = 0; i < items_.size(); ++i) {
            T* item = items_[i];
            if (item && !item->IsDestroyed() && item->isActiveAndEnabled()) fn(item);
        }
        if (--walking_ == 0) std::erase(items_, nullptr);
    }

private:
    std::vector<T*> items_;
    int walking_ = 0;
};

}  // namespace Engine::Detail
