#pragma once
#include <cstdint>
#include <limits>

#include "engine/Core/Ref.h"
#include "engine/Math/Rect.h"
#include "engine/Math/Vector2.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "game/Data/StageTreeType.h"

namespace Quillfen::UI {

// One enemy image of the battle view with its shadow, health bar, hit counts, money and popup
// state. The view owns it; shots and popups that still point at it share it.
struct TreeVisualEntry {
    int TargetId = 0;
    Engine::Ref<Engine::Image> Image;
    Engine::Ref<Engine::RectTransform> Rect;
    Engine::Ref<Engine::Image> ShadowImage;
    Engine::Ref<Engine::RectTransform> ShadowRect;
    Engine::Vector2 ShadowOffset;
    Engine::Ref<Engine::Image> HealthBarBackgroundImage;
    Engine::Ref<Engine::RectTransform> HealthBarRect;
    Engine::Ref<Engine::Image> HealthBarFillImage;
    Engine::Ref<Engine::RectTransform> HealthBarFillRect;
    Engine::Vector2 HealthBarSize;
    Engine::Vector2 HealthBarOffset;
    Engine::Vector2 RenderedSize;
    Engine::Rect VisibleBounds{0, 0, 1, 1};
    Engine::Vector2 BaseAnchoredPosition;
    float PlacementBaselineY = 0;
    float BaseScale = 1;
    float IdlePhase = 0;
    // The idle pose of the last frame, when a run that draws nothing left it unapplied until read.
    bool IdlePosePending = false;
    bool PendingIdleWaveOn = false;
    float PendingIdleTime = 0;
    float PendingIdleHitScale = 1;
    // Whether the body's image was live and active, as last looked at; good while no object
    // anywhere was destroyed or switched on or off.
    struct ShownCheck {
        uint64_t activeRevision = 0;
        uint64_t destroyedRevision = 0;
        const Engine::Image* image = nullptr;
        bool shown = false;
    } ImageShownCheck;
    float HitReactionTimeRemaining = 0;
    int PendingHitReactionPulses = 0;
    float LastHitImpactVisualTime = -std::numeric_limits<float>::infinity();
    int BossCashHitCounter = 0;
    int BossCashParticleSide = 0;
    Data::StageTreeType TreeType = Data::StageTreeType::T1;
    double TreeHP = 0;
    double BasePayout = 0;
    int RepresentedCount = 1;
    int HitsPerTree = 0;
    int RemainingHits = 0;
    int MaxHealthBarHits = 0;
    double MoneyAmount = 0;
    int DamagePopupSequence = 0;
    double PendingDamagePopupAmount = 0;
    bool PendingDamagePopupCritical = false;
    float DamagePopupReadyTime = -1;
    double PendingMoneyPopupAmount = 0;  // a kill's money still waiting for a clear place
    float MoneyPopupReadyTime = -1;
    bool IsAlive = false;
    bool IsDying = false;
};

}  // namespace Quillfen::UI
