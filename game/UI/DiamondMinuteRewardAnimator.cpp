/*
 * Plays a rise-and-fade pop when the shop manager announces a payout. TrySubscribe connects to its
 * event from OnEnable or, while no manager exists yet, from Update on later frames. The event
 * calls Play, which starts Sequence, and that awaits Pop once or twice. OnDisable stops the
 * routine, restores the hidden pose and drops the connection, so enabling again starts afresh.
 */
#include "game/UI/DiamondMinuteRewardAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "game/Managers/ShopManager.h"

namespace Quillfen::UI {

void DiamondMinuteRewardAnimator::Awake() {
    rectTransform_ = dynamic_cast<Engine::RectTransform*>(transform());
    canvasGroup_ = GetComponent<Engine::CanvasGroup>();
    if (!canvasGroup_) canvasGroup_ = AddComponent<Engine::CanvasGroup>();
    // Read before any pop moves the rect: offsets are added to this position, so repeated pops do
    // not drift.
    if (rectTransform_) restingPosition_ = rectTransform_->anchoredPosition();
    ResetPose();
}

void DiamondMinuteRewardAnimator::ResetPose() {
    if (canvasGroup_) {
        canvasGroup_->alpha = 0.f;
        canvasGroup_->blocksRaycasts = false;
        canvasGroup_->interactable = false;
    }
    if (rectTransform_) {
        rectTransform_->SetAnchoredPosition(restingPosition_);
        rectTransform_->SetLocalScale({1.f, 1.f, 1.f});
    }
}

void DiamondMinuteRewardAnimator::TrySubscribe() {
    // Keeps a single connection, however often OnEnable and Update call this.
    if (subscribedManager_) return;
    Managers::ShopManager* shop = Managers::ShopManager::Instance();
    if (!shop) return;
    subscribedManager_ = shop;
    grantedConnection_ = shop->DiamondMinuteRewardGranted.Add([this](double amount) { Play(amount); });
}

void DiamondMinuteRewardAnimator::Unsubscribe() {
    if (subscribedManager_) subscribedManager_->DiamondMinuteRewardGranted.Remove(grantedConnection_);
    grantedConnection_ = {};
    subscribedManager_.reset();
}

void DiamondMinuteRewardAnimator::OnEnable() { TrySubscribe(); }
void DiamondMinuteRewardAnimator::Update() {
    if (!subscribedManager_) TrySubscribe();
}

void DiamondMinuteRewardAnimator::OnDisable() {
    if (animationRoutine_) StopRoutine(animationRoutine_);
    animationRoutine_ = {};
    ResetPose();
    Unsubscribe();
}

void DiamondMinuteRewardAnimator::Play(double reward) {
    // Written as a negation so that NaN is turned away along with zero and negative amounts.
    if (!(reward > 0)) return;
    // A payout during a running animation replaces it instead of queueing; 1.5 then gives one pop,
    // 2 or 5 gives two.
    if (animationRoutine_) StopRoutine(animationRoutine_);
    animationRoutine_ = StartRoutine(Sequence(reward >= 2 ? 2 : 1));
}

Engine::Routine DiamondMinuteRewardAnimator::Sequence(int pops) {
    for (int i = 0; i < pops; ++i) {
        if (i > 0) co_await Engine::WaitForSecondsRealtime{0.12};
        co_await Pop();
    }
    animationRoutine_ = {};
}

Engine::Routine DiamondMinuteRewardAnimator::Pop() {
    const float R = riseDistance;
    auto place = [this](float offset, float scale, float alpha) {
        if (rectTransform_) {
            rectTransform_->SetAnchoredPosition({restingPosition_.x, restingPosition_.y + offset});
            rectTransform_->SetLocalScale({scale, scale, 1.f});
        }
        if (canvasGroup_) canvasGroup_->alpha = alpha;
    };
    // The 0.01 floor avoids a division by zero, and the clamp stops a long last frame from
    // overshooting the phase.
    auto phase = [](float elapsed, float duration) { return std::clamp(elapsed / std::max(duration, 0.01f), 0.f, 1.f); };
    place(0.f, 0.65f, 0.f);
    for (float elapsed = 0.f; elapsed < popDuration;) {
        // Unscaled time, like the realtime wait in Sequence, keeps the pop moving while game time
        // is slowed or stopped.
        elapsed += static_cast<float>(Engine::Time::unscaledDeltaTime);
        const float t = phase(elapsed, popDuration);
        // Cubic ease-out, fast at first: at t = 0.5, e is 0.875, so a rise distance of 250 gives
        // an offset of about 77 and a scale of about 1.04.
        const float e = 1.f - std::pow(1.f - t, 3.f);
        place(0.35f * R * e, 0.65f + 0.45f * e, t);
        co_await Engine::NextFrame{};
    }
    // Each phase starts at the height where the last one ended: with 250, the pop reaches 87.5,
    // the hold 175 and the fade 250.
    for (float elapsed = 0.f; elapsed < holdDuration;) {
        elapsed += static_cast<float>(Engine::Time::unscaledDeltaTime);
        place(0.35f * R + phase(elapsed, holdDuration) * 0.35f * R, 1.f, 1.f);
        co_await Engine::NextFrame{};
    }
    for (float elapsed = 0.f; elapsed < fadeDuration;) {
        elapsed += static_cast<float>(Engine::Time::unscaledDeltaTime);
        const float t = phase(elapsed, fadeDuration);
        place(0.7f * R + t * 0.3f * R, 1.f, 1.f - t);
        co_await Engine::NextFrame{};
    }
    place(0.f, 1.f, 0.f);
}

}  // namespace Quillfen::UI
