#pragma once

namespace Quillfen::Managers {

// The one published instance of a manager type. The first to claim it publishes itself; a later
// one is disabled and does nothing further; the published one clears it when it is destroyed.
template <typename T>
class SingleInstance {
public:
    static T* Get() { return instance_; }
    // True when `self` is (now) the published instance.
    static bool Claim(T& self) {
        if (instance_ && instance_ != &self) {
            self.SetEnabled(false);
            return false;
        }
        instance_ = &self;
        return true;
    }
    static void Release(const T& self) {
        if (instance_ == &self) instance_ = nullptr;
    }

private:
    static inline T* instance_ = nullptr;
};

}  // namespace Quillfen::Managers
