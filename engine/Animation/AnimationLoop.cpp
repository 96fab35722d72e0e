/*
 * Drives the frame's animation work from a single hook that calls Tick, and empties the tween pool
 * whenever that hook had to be installed again.
 */
#include "engine/Animation/AnimationLoop.h"

#include "engine/Animation/Animator.h"
#include "engine/Animation/FrameHook.h"
#include "engine/Animation/Tween.h"
#include "engine/Animation/UIParticleEmitter.h"
#include "engine/Core/Time.h"

namespace Engine {

namespace {
Detail::PersistentFrameHook& Hook() {
    static Detail::PersistentFrameHook hook(FramePhase::AfterLateUpdate, &AnimationLoop::Tick);
    return hook;
}
bool ensuring = false;
}  // namespace

void AnimationLoop::Ensure() {
    // A nested call returns at once, so code reached through DropAll cannot begin a second
    // install.
    if (ensuring) return;
    ensuring = true;
    if (Hook().Ensure()) Tweens::DropAll();
    ensuring = false;
}

void AnimationLoop::Tick() {
    Tweens::Update(Time::deltaTime, Time::unscaledDeltaTime);
    Animator::UpdateAll(Time::deltaTime, Time::unscaledDeltaTime);
    UIParticleEmitter::UpdateAll(Time::deltaTime, Time::unscaledDeltaTime);


}

}  // namespace Engine
