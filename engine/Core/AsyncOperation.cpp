/*
 * Spreads a scene load over frames: an Input-phase hook calls Step, Step requests the real load
 * once progress is at 0.9 and activation is allowed, and a sceneLoaded listener then marks the
 * operation done.
 */
#include "engine/Core/AsyncOperation.h"

#include <algorithm>
#include <memory>

#include "engine/Core/Application.h"
#include "engine/Core/SceneManager.h"

namespace Engine {

namespace {
// Reading a scene document takes a few frames of "background" work here.
constexpr float kReadPerFrame = 0.3f;
}  // namespace

void AsyncOperation::Step() {
    if (done_ || activated_) return;
    // Three steps reach the cap (0.3, 0.6, 0.9); later ones stay there until activation is
    // allowed.
    progress_ = std::min(0.9f, progress_ + kReadPerFrame);
    if (progress_ < 0.9f || !allowSceneActivation) return;
    activated_ = true;
    SceneManager::LoadScene(sceneName_);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) {
        LoadScene(name);  // logs why
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>(name);
    // The hook's id exists only after AddFrameHook returns, so the lambda shares a box filled in
    // afterwards.
    auto hook = std::make_shared<int>(0);
    auto loaded = std::make_shared<Connection>();
    *loaded = sceneLoaded().Add([op, loaded](const std::string& scene) {
        if (scene != op->sceneName() || op->progress() < 0.9f) return;
        op->MarkDone();
        sceneLoaded().Remove(*loaded);
    });
    *hook = Application::AddFrameHook(FramePhase::Input, [op, hook] {
        if (op->isDone()) {
            Application::RemoveFrameHook(*hook);
            return;
        }
        op->Step();
    });
    return op;
}

}  // namespace Engine
