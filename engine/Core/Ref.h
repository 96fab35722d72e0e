#pragma once
#include <memory>
#include <type_traits>

#include "engine/Core/Object.h"

namespace Engine {

// A weak handle to an object or component: reads empty once the target is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) life_ = static_cast<const Object*>(target)->life();
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return life_ && life_->object ? ptr_ : nullptr; }
    // The address it was made from, live or not: for telling handles apart without reading the
    // target's life.
    const T* address() const { return ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        life_.reset();
        ptr_ = nullptr;
    }

    // Handles compare by target; two empty handles are equal, as are two handles to destroyed targets.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    template <typename U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

private:
    std::shared_ptr<Detail::Life> life_;
    T* ptr_ = nullptr;
};

template <typename T>
Ref<T> MakeRef(T* target) {
    return Ref<T>(target);
}

}  // namespace Engine
