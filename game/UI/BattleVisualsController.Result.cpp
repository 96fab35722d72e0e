// The battle's result: a result character taking the hero's place in its victory or fail state,
// the result sound and, after a pass, confetti; the battle's gun-fire sound; and the level-complete
// transition, which nothing in the game schedules.
#include <algorithm>

#include "engine/Animation/UIParticleEmitter.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "game/UI/BattleVisualsController.h"
#include "game/UI/UIButtonSoundController.h"

namespace Quillfen::UI {

namespace {
// Restarts every main emitter under the root (inactive ones included) with its sub-emitters.
void RestartMainEmitters(Engine::RectTransform* root) {
    // Stopping first clears the way for Play, so an emitter that is still running starts over
    // instead of carrying on.
    for (auto* emitter : Engine::UIParticleEmitter::MainEmittersUnder(root->gameObject())) {
        emitter->Stop(true);
        emitter->Play(true);
    }
}
}  // namespace

void BattleVisualsController::PlayGunFireSound() { UIButtonSoundController::PlayGunFireSound(); }

void BattleVisualsController::StopGunFireSound() { UIButtonSoundController::StopGunFireSound(); }

// Needs the hero, the result image and its animator; if one is missing it returns before any
// change, so neither sound nor confetti is started and the hero stays visible.
void BattleVisualsController::ShowResultCharacter(bool passed) {
    auto* hero = playerImage.get();
    auto* result = resultCharacterImage.get();
    auto* animator = resultCharacterAnimator.get();
    if (!hero || !result || !animator) return;
    auto* from = hero->rectTransform();
    auto* to = result->rectTransform();
    // Anchors and pivot are copied along with size and position because an anchored position is
    // measured from them; the same numbers on other anchors would land elsewhere.
    to->SetAnchors(from->anchorMin(), from->anchorMax());
    to->SetPivot(from->pivot());
    to->SetSizeDelta(from->sizeDelta());
    to->SetAnchoredPosition3D(from->anchoredPosition3D());
    to->SetLocalRotation(from->localRotation());
    to->SetLocalScale(from->localScale());
    // Just in front of the hero.
    if (auto* parent = to->parent()) to->SetSiblingIndex(std::min(from->GetSiblingIndex() + 1, parent->childCount() - 1));
    result->SetColor({1, 1, 1, 1});
    result->preserveAspect = true;
    result->gameObject()->SetActive(true);
    animator->Play(passed ? resultVictoryState : resultFailState, 0, 0);
    // A zero-length update applies the first pose of the chosen state at once, so the image does
    // not show an earlier pose for a frame.
    animator->Update(0);
    UIButtonSoundController::PlayBattleResultSound(passed);
    if (passed)
        PlayVictoryConfetti();
    else
        StopVictoryConfetti();
    StopLevelCompleteTransition();
    // Hidden last, once its layout and sibling index have been read and the result image is active
    // in its place.
    hero->gameObject()->SetActive(false);
}

void BattleVisualsController::PlayVictoryConfetti() {
    auto* root = victoryConfettiRoot.get();
    if (!root) return;
    root->gameObject()->SetActive(true);
    RestartMainEmitters(root);
}

void BattleVisualsController::StopVictoryConfetti() {
    auto* root = victoryConfettiRoot.get();
    // An inactive root means there is nothing to stop, so repeated calls are harmless.
    if (!root || !root->gameObject()->activeSelf()) return;
    for (auto* emitter : Engine::UIParticleEmitter::MainEmittersUnder(root->gameObject())) emitter->Stop(true);
    root->gameObject()->SetActive(false);
}

void BattleVisualsController::ScheduleLevelCompleteTransition() {
    StopLevelCompleteTransition();
    // Each call restarts the wait from zero. Without a root nothing is left pending, and
    // UpdateLevelCompleteTransition returns at its first check.
    levelCompleteTransitionElapsed = 0;
    if (levelCompleteTransitionRoot && !levelCompleteTransitionPlaying) levelCompleteTransitionPending = true;
}

void BattleVisualsController::UpdateLevelCompleteTransition() {
    if (!levelCompleteTransitionPending || levelCompleteTransitionPlaying) return;
    levelCompleteTransitionElapsed += static_cast<float>(Engine::Time::deltaTime);
    // With a delay of 0.5 and frames of 0.2 s the sum goes 0.2, 0.4, 0.6, so the third update
    // starts the transition. A negative delay counts as zero.
    if (levelCompleteTransitionElapsed < std::max(0.f, levelCompleteTransitionStartDelay)) return;
    // Cleared before the root is checked, so a root that has gone ends the wait instead of being
    // tried again every frame.
    levelCompleteTransitionPending = false;
    auto* root = levelCompleteTransitionRoot.get();
    if (!root) return;
    levelCompleteTransitionPlaying = true;
    // Shrunk to nothing before activation, so the root is not seen at full size before the tween
    // grows it.
    root->SetLocalScale({0, 0, 0});
    root->gameObject()->SetActive(true);
    root->SetAsLastSibling();
    RestartMainEmitters(root);
    levelCompleteTransitionScaleTween.Kill(false);
    // The tween's callbacks hold this reference and test it on each call, so they do nothing once
    // the rect is gone.
    Engine::Ref<Engine::RectTransform> rect = root;
    const float target = std::max(0.f, levelCompleteTransitionTargetScale);
    levelCompleteTransitionScaleTween =
        Engine::Tweens::To<float>([rect] { return rect ? rect->localScale().x : 0.f; },
                                  [rect](float s) {
                                      if (rect) rect->SetLocalScale({s, s, s});
                                  },
                                  target, std::max(0.f, levelCompleteTransitionScaleDuration))
            .SetEase(Engine::Ease::InCubic)
            .SetTarget(root);
}

}  // namespace Quillfen::UI
