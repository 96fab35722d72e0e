#pragma once
#include <memory>

#include "engine/Core/Object.h"

namespace Quillfen::Managers {

// A weak handle to a service interface. When the implementation is a scene object the handle
// reads empty once that object is destroyed; other implementations (test doubles) are held as given.
template <typename I>
class ServiceRef {
public:
    ServiceRef() = default;
    ServiceRef(std::nullptr_t) {}
    ServiceRef(I* service) : ptr_(service) {
        if (auto* object = dynamic_cast<Engine::Object*>(service)) life_ = object->life();
    }

    I* get() const {
        if (!ptr_) return nullptr;
        if (life_ && !life_->object) return nullptr;
        return ptr_;
    }
    I* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }
    friend bool operator==(const ServiceRef& a, const ServiceRef& b) { return a.get() == b.get(); }
    friend bool operator==(const ServiceRef& a, const I* b) { return a.get() == b; }

private:
    I* ptr_ = nullptr;
    std::shared_ptr<Engine::Detail::Life> life_;
};

}  // namespace Quillfen::Managers
