/*
 * Runs the auto-merge switches for guns, drones and cores. A setter stores the new state, zeroes
 * the countdown, repaints the switch and calls its update once; the updates then depend on being
 * called every frame, since each call takes one frame's time off the countdown. The shared Tick
 * tries a merge when the countdown runs out and picks the next wait from the result.
 */
#include "engine/Core/Time.h"
#include "engine/UI/LayoutRebuilder.h"
#include "game/Managers/FishManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/PetManager.h"
#include "game/UI/UIButtonSoundController.h"
#include "game/UI/UIManager.h"

namespace Quillfen::UI {

namespace {
const Engine::Color kTrackOn{0.55f, 1.f, 0.72f, 1.f};
const Engine::Color kTrackOff{1.f, 1.f, 1.f, 1.f};

void PaintSwitch(bool on, Engine::RectTransform* knob, Engine::Vector2 offPosition, Engine::Vector2 onPosition,
                 Engine::Image* track) {
    if (knob) knob->SetAnchoredPosition(on ? onPosition : offPosition);
    if (track) track->SetColor(on ? kTrackOn : kTrackOff);
}

// One tick of a collection's switch; the countdown stands still while the tick is skipped.
template <typename Merge, typename Repaint>
void Tick(float& timer, float successInterval, float idleInterval, Merge merge, Repaint repaint) {
    // Unscaled time keeps merging going at its normal pace when the game's time scale is changed
    // or zero.
    timer -= static_cast<float>(Engine::Time::unscaledDeltaTime);
    if (timer > 0.f) return;
    const bool merged = merge();
    // The wait restarts from the full interval, so time overshot in a long frame is not carried
    // over and one call makes at most one merge attempt.
    timer = merged ? successInterval : idleInterval;
    // A failed attempt changes nothing on screen, so sound and repaint are left out.
    if (!merged) return;
    UIButtonSoundController::PlayMergeSuccessSound();
    repaint();
}
}  // namespace

void UIManager::SetGunAutoMergeEnabled(bool enabled) {
    gunAutoMergeEnabled = enabled;
    // With the countdown at zero the update below tries a merge in this same call, unless one of
    // its guards holds it back.
    gunAutoMergeTimer = 0.f;
    RefreshGunAutoMergeVisuals();
    UpdateGunAutoMerge();
}

void UIManager::SetDroneAutoMergeEnabled(bool enabled) {
    droneAutoMergeEnabled = enabled;
    droneAutoMergeTimer = 0.f;
    RefreshDroneAutoMergeVisuals();
    UpdateDroneAutoMerge();
}

void UIManager::SetCoreAutoMergeEnabled(bool enabled) {
    // Ends a running drag before merging can start, because UpdateCoreAutoMerge, unlike the gun
    // and drone updates, has no drag check of its own.
    CancelCoreDrag();
    coreAutoMergeEnabled = enabled;
    coreAutoMergeTimer = 0.f;
    RefreshCoreAutoMergeVisuals();
    if (gameManager_ && gameManager_->FishManager()) RefreshFish();
    UpdateCoreAutoMerge();
}

void UIManager::RefreshGunAutoMergeVisuals() {
    PaintSwitch(gunAutoMergeEnabled, gunAutoMergeKnob.get(), gunAutoMergeKnobOffPosition, gunAutoMergeKnobOnPosition,
                gunAutoMergeTrackImage.get());
}

void UIManager::RefreshDroneAutoMergeVisuals() {
    PaintSwitch(droneAutoMergeEnabled, droneAutoMergeKnob.get(), droneAutoMergeKnobOffPosition,
                droneAutoMergeKnobOnPosition, droneAutoMergeTrackImage.get());
    // The drone track also gets its layout rebuilt at once, so the change does not wait for the
    // next layout pass.
    if (droneAutoMergeTrackImage)
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(droneAutoMergeTrackImage->transform()))
            Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void UIManager::RefreshCoreAutoMergeVisuals() {
    PaintSwitch(coreAutoMergeEnabled, coreAutoMergeToggleKnob.get(), coreAutoMergeKnobOffPosition,
                coreAutoMergeKnobOnPosition, coreAutoMergeToggleTrackImage.get());
}

void UIManager::UpdateGunAutoMerge() {
    Managers::GunManager* guns = gameManager_ ? gameManager_->GunManager() : nullptr;
    // An index of zero or more means a drag is under way; merging then could change the collection
    // under the dragged item. Returning before Tick keeps the remaining wait as it was.
    if (!gunAutoMergeEnabled || !guns || draggingGunIndex >= 0 || draggingGunSlotIndex >= 0 ||
        IsTutorialGunRevealPlaying())
        return;
    Tick(gunAutoMergeTimer, GunAutoMergeSuccessInterval, GunAutoMergeIdleInterval, [guns] { return guns->TryMergeAny(); },
         [this] { RefreshGuns(); });
}

void UIManager::UpdateDroneAutoMerge() {
    Managers::PetManager* pets = gameManager_ ? gameManager_->PetManager() : nullptr;
    if (!droneAutoMergeEnabled || !pets || IsDroneDragActive()) return;
    Tick(droneAutoMergeTimer, DroneAutoMergeSuccessInterval, DroneAutoMergeIdleInterval,
         [pets] { return pets->TryMergeAny(); }, [this] { RefreshPet(); });
}

void UIManager::UpdateCoreAutoMerge() {
    Managers::FishManager* cores = gameManager_ ? gameManager_->FishManager() : nullptr;
    if (!coreAutoMergeEnabled || !cores) return;
    Tick(coreAutoMergeTimer, CoreAutoMergeSuccessInterval, CoreAutoMergeIdleInterval,
         [cores] { return cores->TryMergeAny(); }, [this] { RefreshFish(); });
}

}  // namespace Quillfen::UI
