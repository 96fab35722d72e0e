#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class Object;

namespace Detail {
// Shared by an object and every handle to it; cleared when the object is destroyed.
struct Life {
    Object* object = nullptr;
};
}  // namespace Detail

// Base of everything in a scene: a name, an identity and a lifetime that handles can watch.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    int64_t GetInstanceID() const { return instanceId_; }

    // True once the object is gone: at once after DestroyImmediate, at the end of the frame after
    // Destroy. Handles read empty from the same moment.
    bool IsDestroyed() const { return life_->object == nullptr; }
    // True from Destroy until the end of the frame, while the object still exists; the canvas
    // neither draws, hits nor lays out such objects.
    bool IsDestroyPending() const { return destroyPending_; }

    // Destroys at the end of the frame (or after delaySeconds of game time).
    static void Destroy(Object* object, double delaySeconds = 0.0);
    // Destroys now: callbacks run and handles read empty at once; memory is freed at the end of the frame.
    static void DestroyImmediate(Object* object);

    const std::shared_ptr<Detail::Life>& life() const { return life_; }
    // Bumped whenever any object is destroyed, so what was worked out from handles being set
    // can be kept until then.
    static uint64_t destroyedRevision() { return destroyedRevision_; }
    // How many objects and components were ever made: unchanged means nothing new was made.
    static int64_t instancesMade();

protected:
    virtual void DestroyNow() = 0;
    void MarkDestroyed() {
        life_->object = nullptr;
        ++destroyedRevision_;
    }

private:
    friend class World;
    std::string name_;
    int64_t instanceId_;
    std::shared_ptr<Detail::Life> life_;
    bool destroyPending_ = false;
    static inline uint64_t destroyedRevision_ = 0;
};

}  // namespace Engine
