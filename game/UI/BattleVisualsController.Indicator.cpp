// The target indicator: a chevron floating above the enemy the hero engages (or a ring on it),
// bobbing gently, made on demand inside the enemy container so it scrolls with the world.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/UI/Shadow.h"
#include "game/UI/BattleVisualsController.h"

namespace Quillfen::UI {

using Engine::Vector2;

namespace {
// Keeps either side from collapsing: a size of (0, 40) becomes (1, 40).
Vector2 AtLeastOne(Vector2 v) { return {std::max(1.f, v.x), std::max(1.f, v.y)}; }
}  // namespace

// The diagnostic mode overrides the ring setting, so size, sprite and placement then follow the
// chevron branch.
bool BattleVisualsController::UsesRingTargetIndicator() const {
    return targetIndicatorMarker == TargetIndicatorMarker::Ring && !targetIndicatorBluntDiagnostic;
}

Vector2 BattleVisualsController::GetTargetIndicatorSize() const {
    return AtLeastOne(UsesRingTargetIndicator() ? targetIndicatorRingSize : targetIndicatorChevronSize);
}

// The fallback sprite stands in when the chosen marker has no sprite of its own, and also in
// diagnostic mode even if it has one. The result can be null, which callers check.
std::shared_ptr<Engine::Sprite> BattleVisualsController::GetTargetIndicatorSprite() const {
    const auto& own = UsesRingTargetIndicator() ? targetIndicatorRingSprite : targetIndicatorChevronSprite;
    return own && !targetIndicatorBluntDiagnostic ? own : runtimeFallbackSprite;
}

// The outline is wanted only when the fallback shape stands in for a missing sprite; with its own
// sprite, or in diagnostic mode, the marker goes without.
bool BattleVisualsController::ShouldUseTargetIndicatorOutline() const {
    const auto& own = UsesRingTargetIndicator() ? targetIndicatorRingSprite : targetIndicatorChevronSprite;
    return !targetIndicatorBluntDiagnostic && !own;
}

float BattleVisualsController::GetEnemyHealthBarHeadGap(Data::StageTreeType type) const {
    return std::max(0.f, type == Data::StageTreeType::Boss ? bossHealthBarHeadGap : enemyHealthBarHeadGap);
}

// Runs on each indicator update, so each property is compared first and written only when it
// differs, which avoids needless redraws.
void BattleVisualsController::ApplyTargetIndicatorLook() {
    auto* image = targetIndicatorImage.get();
    if (!image) return;
    auto sprite = GetTargetIndicatorSprite();
    // Computed before the sprite is moved into the image below, since the move leaves the local
    // pointer empty. In diagnostic mode the shape fills its whole rectangle instead of keeping its
    // proportions.
    const bool preserve = !targetIndicatorBluntDiagnostic && sprite != nullptr;
    if (image->sprite != sprite || image->preserveAspect != preserve) {
        image->sprite = std::move(sprite);
        image->preserveAspect = preserve;
        // Sprite and aspect are assigned as plain fields, so the image has to be told to rebuild.
        image->SetAllDirty();
    }
    if (image->color() != targetIndicatorColor) image->SetColor(targetIndicatorColor);
    if (auto* outline = image->gameObject()->GetComponent<Engine::Outline>()) {
        if (outline->effectColor() != targetIndicatorOutlineColor) outline->SetEffectColor(targetIndicatorOutlineColor);
        if (outline->effectDistance() != targetIndicatorOutlineDistance)
            outline->SetEffectDistance(targetIndicatorOutlineDistance);
        if (outline->enabled() != ShouldUseTargetIndicatorOutline()) outline->SetEnabled(ShouldUseTargetIndicatorOutline());
    }
}

void BattleVisualsController::EnsureTargetIndicator() {
    if (targetIndicatorImage || !treeContainer) return;
    auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>("Current Target Indicator", treeContainer.get());
    auto* rect = static_cast<Engine::RectTransform*>(go->transform());
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(GetTargetIndicatorSize());
    auto* image = go->AddComponent<Engine::Image>();
    image->raycastTarget = false;
    auto* outline = go->AddComponent<Engine::Outline>();
    outline->useGraphicAlpha = true;
    // The handles must be stored before ApplyTargetIndicatorLook, which finds the image through
    // them.
    targetIndicatorImage = image;
    targetIndicatorRect = rect;
    ApplyTargetIndicatorLook();
    // Stays hidden until UpdateTargetIndicator has placed it.
    go->SetActive(false);
}

void BattleVisualsController::HideTargetIndicator() {
    if (auto* image = targetIndicatorImage.get(); image && image->gameObject()->activeSelf())
        image->gameObject()->SetActive(false);
}

// Height of the marker's lowest visible pixel relative to its centre, ignoring transparent margin.
// Drawn 40 high with visible pixels starting at 0.1, it is 4 - 20 = -16.
float BattleVisualsController::GetTargetIndicatorVisibleBottomY() {
    if (targetIndicatorBluntDiagnostic) return -AtLeastOne(targetIndicatorChevronSize).y / 2;
    const Vector2 size = GetTargetIndicatorSize();
    const auto sprite = GetTargetIndicatorSprite();
    if (!sprite) return -size.y / 2;
    const float h = GetPreservedSpriteDrawSize(sprite, size).y;
    return h * GetSpriteAlphaNormalizedBounds(sprite).yMin() - h / 2;
}

Vector2 BattleVisualsController::GetTargetIndicatorOffset(const TreePtr& target, float targetScale) {
    if (!target || !target->Image || targetIndicatorBluntDiagnostic) return {0, 0};
    const auto& sprite = target->Image->sprite;
    // Without a sprite or rectangle the drawn size is zero, so the offset comes from the gaps
    // alone.
    const Vector2 D = sprite && target->Rect ? GetPreservedSpriteDrawSize(sprite, target->Rect->rect().size()) : Vector2{0, 0};
    const Engine::Rect B = sprite ? GetSpriteAlphaNormalizedBounds(sprite) : Engine::Rect{0, 0, 1, 1};
    const float s = std::max(0.001f, targetScale);
    // Centres the marker on the visible pixels, not the sprite's frame: drawn 100 wide, visible
    // from 0.2 with width 0.4, the middle is 40 - 50 = -10, times the target's scale.
    const float x = s * (D.x * (B.xMin() + B.width / 2) - D.x / 2);
    if (UsesRingTargetIndicator()) return {x, s * (D.y * (B.yMin() + B.height / 2) - D.y / 2) + targetIndicatorRingHeadGap};
    const float top = s * (D.y * (B.yMin() + B.height) - D.y / 2);
    float c = top + targetIndicatorChevronHeadGap;
    // With a health bar the chevron clears that too: a top of 40, head gap 10, bar height 6 and
    // chevron gap 4 put its lower edge at 60. The gaps are not multiplied by the target's scale.
    if (showEnemyHealthBars && target->HealthBarRect)
        c = top + GetEnemyHealthBarHeadGap(target->TreeType) + std::max(3.f, target->HealthBarSize.y) +
            std::max(0.f, targetIndicatorChevronHealthBarGap);
    // c is where the visible bottom should sit, so subtracting a bottom of -16 lifts the centre
    // from 60 to 76.
    return {x, c - GetTargetIndicatorVisibleBottomY()};
}

void BattleVisualsController::UpdateTargetIndicator(bool) {
    if (SkipsPixelOnlyWork()) return;  // the marker is only ever drawn
    const TreePtr& target = currentTarget;
    if (!showTargetIndicator || !target || !target->IsAlive || !target->Image || !treeContainer) {
        HideTargetIndicator();
        return;
    }
    EnsureTargetIndicator();
    auto* rect = targetIndicatorRect.get();
    auto* image = targetIndicatorImage.get();
    if (!rect || !image) return;
    rect->SetSizeDelta(GetTargetIndicatorSize());
    const Engine::Vector3 scale = target->Rect ? target->Rect->localScale() : Engine::Vector3{1, 1, 1};
    // The larger axis is used, so a target mirrored with x = -1 and y = 1 still counts as scale 1.
    const Vector2 offset = GetTargetIndicatorOffset(target, std::max(scale.x, scale.y));
    // The bob runs on unscaled time, so it keeps moving while the game clock is paused.
    const double t = Engine::Time::unscaledTime;
    // One full sine per duration: at 2 seconds, t = 0.5 gives the highest point. The 0.01 floor
    // prevents division by zero, and a negative distance means no bob. Time stays double until
    // after the sine, so long sessions keep the motion smooth.
    const float bob = std::max(0.f, targetIndicatorBobDistance) *
                      static_cast<float>(std::sin(2 * std::numbers::pi * t / std::max(0.01f, targetIndicatorBobDuration)));
    const Vector2 at = (target->Rect ? target->Rect->anchoredPosition() : target->BaseAnchoredPosition) + offset;
    rect->SetAnchoredPosition({at.x, at.y + bob});
    rect->SetLocalScale({1, 1, 1});
    rect->SetLocalEulerAngles({0, 0, targetIndicatorBluntDiagnostic ? 0.f : targetIndicatorRotationDegrees});
    // Enemies share this container, so moving the marker to the end draws it over them.
    rect->SetAsLastSibling();
    ApplyTargetIndicatorLook();
    // Shown last, once position and look are set, so it does not flash at the previous target.
    if (!image->gameObject()->activeSelf()) image->gameObject()->SetActive(true);
}

}  // namespace Quillfen::UI
