#pragma once
#include <string>

namespace Engine {

// A scene load in the background: progress climbs to 0.9 while the scene is read, waits there
// until allowSceneActivation, then the scene replaces the current one at the end of that frame
// and progress reaches 1 (isDone).
class AsyncOperation {
public:
    explicit AsyncOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}

    bool allowSceneActivation = true;
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    const std::string& sceneName() const { return sceneName_; }

    // Called once per frame by the loader.
    void Step();
    void MarkDone() {
        progress_ = 1.f;
        done_ = true;
    }

private:
    std::string sceneName_;
    float progress_ = 0.f;
    bool activated_ = false;
    bool done_ = false;
};

}  // namespace Engine
