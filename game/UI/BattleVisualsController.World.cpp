// World size and scroll: the world rectangle sized per orientation, its scroll limits, the
// critically damped scroll toward the framing of the current target, and the scrolling
// backgrounds moved by the change that was actually applied.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/RectMask2D.h"
#include "game/Animations/MovingBg.h"
#include "game/UI/BattleVisualsController.h"

namespace Quillfen::UI {

using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

namespace {
// One critically damped step toward target (velocity carried between frames).
Vector2 SmoothStep(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed, float dt) {
    // smoothTime must be above zero, and UpdateWorldScroll floors it at 0.01 for that reason. With
    // 0.14 seconds and a 1/60 second frame, omega is 14.29, x is 0.238 and k, an approximation of
    // exp(-x), is 0.788. A frame of length 0 leaves position and velocity as they were.
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float k = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector2 offset = current - target;
    // A far target must not pull harder than the speed cap allows. At 360 pixels per second and
    // 0.14 seconds, a gap of 200 pixels is shortened to 50.4, and the step aims at a nearer point
    // in the same direction.
    const float maxLength = maxSpeed * smoothTime;
    const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    if (length > maxLength && length > 0) offset = offset * (maxLength / length);
    const Vector2 limitedTarget = current - offset;
    const Vector2 temp = (velocity + offset * omega) * dt;
    velocity = (velocity - temp * omega) * k;
    Vector2 result = limitedTarget + (offset + temp) * k;
    // Passing the target ends the step on it.
    const Vector2 toTarget = target - current;
    const Vector2 past = result - target;
    // A positive dot product means the result lies beyond the target as seen from the start.
    // Dropping the velocity as well keeps the next frame from swinging further out.
    if (toTarget.x * past.x + toTarget.y * past.y > 0) {
        result = target;
        velocity = {0, 0};
    }
    return result;
}

Vector2 Clamp2(Vector2 v, float minX, float maxX, float minY, float maxY) {
    return {std::clamp(v.x, minX, maxX), std::clamp(v.y, minY, maxY)};
}
}  // namespace

// A height of 1 or less is taken as a root without a usable layout, and 900 is the same height
// ConfigureWorldLayout falls back to.
float BattleVisualsController::GetVisualViewportHeight() const {
    if (auto* root = visualRoot.get()) {
        const float h = root->rect().height;
        if (h > 1) return h;
    }
    return 900;
}

// A null stage gives 0 and a negative count adds nothing, so counts of 3, -2 and 4 give 7 rather
// than 5.
int BattleVisualsController::GetTotalTreeCount(const Data::StageLevelData* stageData) {
    int n = 0;
    if (stageData)
        for (const auto& s : stageData->Spawns) n += std::max(0, s.Count);
    return n;
}

// Finds the height at which the last row can still be scrolled into attack range. With no enemies
// the larger of view and background is enough, and the seed is then left alone.
float BattleVisualsController::GetRequiredWorldHeightForRows(int totalTrees, float viewHeight, float backgroundHeight) {
    if (totalTrees < 1) return std::max(viewHeight, backgroundHeight);
    EnsureCurrentVisualSeed(nullptr);
    const int rows = static_cast<int>(BuildGridRowCounts(totalTrees, GetGridColumnCount(totalTrees)).size());
    const float r = std::max(0.f, playerAttackRangePixels);
    const float span = r + std::max(1.f, rowPitchPixels) * static_cast<float>(rows < 2 ? 0 : rows - 1);
    const float homeY = hasPlayerHomePosition ? playerHomePosition.y : GetPlayerPosition().y;
    const float below = std::max(0.f, 0.5f * viewHeight + span - (r + homeY + worldScrollTargetYOffset));
    const float above = std::max(0.f, span + std::clamp(treeTopViewportPaddingRatio, 0.f, 0.9f) * viewHeight);
    // below and above are one-sided extents, so each is doubled before it competes with full
    // heights. With 5 rows, a 900 pixel view, home height 0 and the default tuning, span is 440 +
    // 4 * 150 = 1040, below is 1050 and above is 1355, so the rows ask for 2710.
    return std::max({viewHeight, backgroundHeight, 2 * below, 2 * above});
}

Engine::Rect BattleVisualsController::ComputeHorizontalEnvironmentBounds(float w, float h) const {
    auto* world = worldContainer.get();
    auto* background = biomeBackground.get();
    if (!world || !background) return {-w / 2, -h / 2, w, h};
    // Starting from inverted infinities lets the first corner set all four limits, and leaves minX
    // above maxX when no graphic was added.
    float minX = std::numeric_limits<float>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
    const auto add = [&](RectTransform* rect) {
        for (const Vector3& corner : rect->GetWorldCorners()) {
            const Vector3 local = world->InverseTransformPoint(corner);
            minX = std::min(minX, local.x);
            maxX = std::max(maxX, local.x);
            minY = std::min(minY, local.y);
            maxY = std::max(maxY, local.y);
        }
    };
    // The strip's continuation follows the limits, so it must not widen them.
    const Engine::Transform* extension = biomeBackgroundExtension.get();
    for (auto* graphic : background->gameObject()->GetComponentsInChildren<Engine::Graphic>(false))
        if (graphic->enabled())
            if (auto* rect = graphic->rectTransform(); rect && !(extension && rect->IsChildOf(extension))) add(rect);
    // No graphic counted, so the background's own rectangle stands for the art. The sizes returned
    // are at least 1, which keeps later divisions and limits usable.
    if (minX > maxX) add(background);
    return {minX, minY, std::max(1.f, maxX - minX), std::max(1.f, maxY - minY)};
}

void BattleVisualsController::ConfigureWorldLayout(const Data::StageLevelData* stageData) {
    // Resolving runs before the two pointers are read, so references it fills in are seen by the
    // null check below.
    if (visualRoot) ResolveSceneReferences();
    auto* root = visualRoot.get();
    auto* world = worldContainer.get();
    if (!root || !world) return;
    if (!root->gameObject()->GetComponent<Engine::RectMask2D>()) root->gameObject()->AddComponent<Engine::RectMask2D>();

    const Engine::Rect view = root->rect();
    const float w = view.width > 1 ? view.width : 1080.f;
    const float h = view.height > 1 ? view.height : 900.f;

    Vector2 source{724, 2172};
    if (auto* background = biomeBackground.get())
        if (auto* image = background->gameObject()->GetComponent<Engine::Image>(); image && image->sprite)
            source = {std::max(1.f, image->sprite->rect().width), std::max(1.f, image->sprite->rect().height)};
    // The larger ratio makes the art cover the view on both axes. A 1080 by 900 view with the 724
    // by 2172 fallback gives 1.49 from the width and 0.41 from the height, so the background
    // becomes 1080 by 3240.
    const float cover = std::max(std::max(w, 1.f) / source.x, std::max(h, 1.f) / source.y);
    const float bw = source.x * cover, bh = source.y * cover;

    const int totalTrees = GetTotalTreeCount(stageData);
    float H = 0, V = 0;
    if (worldScrollOrientation == WorldScrollOrientation::Horizontal) {
        const Engine::Rect e = ComputeHorizontalEnvironmentBounds(w, h);
        horizontalEnvironmentBounds = e;
        hasHorizontalEnvironmentBounds = true;
        float right = e.x + e.width;
        if (totalTrees > 0) right = std::max(right, GetHorizontalLastEnemyX(totalTrees));
        configuredWorldWidth = std::max(w, right - e.x);
        configuredWorldHeight = std::max(h, e.height);
        const float F = GetPlayerWorldReferencePosition().x + GetHorizontalTargetFocusOffset();
        // The limit is the distance from the focus point to the farther edge, used in both
        // directions. Edges at -540 and 3000 with the focus at -100 give 440 and 3100, so the
        // limit is 3100.
        H = std::max(std::fabs(e.x - F), std::fabs(right - F));
    } else {
        hasHorizontalEnvironmentBounds = false;
        // The world grows to the height the rows need, so every enemy can be scrolled into reach.
        const float rowsHeight = GetRequiredWorldHeightForRows(totalTrees, h, bh);
        // Heights are rounded up to whole backgrounds, with one as the minimum. With a background
        // of 3240, rows needing 2710 take one tile and rows needing 4000 take two, which is 6480.
        const int tiles = std::max({static_cast<int>(std::ceil(rowsHeight / std::max(1.f, bh))), 1});
        configuredWorldHeight = bh * static_cast<float>(tiles);
        configuredWorldWidth = bw + 2 * std::max(0.f, worldHorizontalScrollPadding);
        // What exceeds the view is scroll room: sideways it is shared by both directions, upright
        // it lies on one side of home. A world of 1920 by 3240 in a 1080 by 900 view gives 420 and
        // 2340.
        H = std::max(0.f, (configuredWorldWidth - w) * 0.5f);
        V = std::max(0.f, configuredWorldHeight - h);
    }
    worldScrollMaxHorizontalDistance = H;
    worldScrollMaxDistance = V;
    backgroundTileCountThisBattle = 0;
    // These calls come after the sizes and limits are stored, because the tree field is sized from
    // them and the background extension follows them.
    CaptureWorldHomePosition();
    ConfigureTreeField();
    ExtendBiomeBackgroundToScrollRange();

    Engine::Debug::Log("[ENV DEBUG] maxWorldHorizontalScrollDistance=" + std::to_string(H) +
                       ", horizontalEnvironmentBounds=(x:" + std::to_string(horizontalEnvironmentBounds.x) +
                       ", y:" + std::to_string(horizontalEnvironmentBounds.y) +
                       ", width:" + std::to_string(horizontalEnvironmentBounds.width) +
                       ", height:" + std::to_string(horizontalEnvironmentBounds.height) + "), worldHomePosition=(" +
                       std::to_string(worldHomePosition.x) + ", " + std::to_string(worldHomePosition.y) +
                       "), maxWorldScrollDistance=" + std::to_string(V));
}

// Puts the container's parent, the field, under the world so that enemies scroll with it. The
// vertical field stands on the world's bottom centre, while the horizontal one is centred on the
// environment bounds.
void BattleVisualsController::ConfigureTreeField() {
    auto* world = worldContainer.get();
    auto* trees = treeContainer.get();
    if (!world || !trees) return;
    auto* field = AsRectTransform(trees->parent());
    if (!field) return;
    const bool horizontal = worldScrollOrientation == WorldScrollOrientation::Horizontal;
    if (auto* mask = field->gameObject()->GetComponent<Engine::RectMask2D>()) mask->SetEnabled(!horizontal);
    // A container hanging directly under the world has no field of its own, and the world cannot
    // be parented to itself.
    if (field != world) {
        field->SetParent(world, false);
        field->SetAnchors(horizontal ? Vector2{0.5f, 0.5f} : Vector2{0.5f, 0.f},
                          horizontal ? Vector2{0.5f, 0.5f} : Vector2{0.5f, 0.f});
        field->SetPivot(horizontal ? Vector2{0.5f, 0.5f} : Vector2{0.5f, 0.f});
        field->SetAnchoredPosition(horizontal && hasHorizontalEnvironmentBounds ? horizontalEnvironmentBounds.center()
                                                                                : Vector2{0, 0});
        field->SetSizeDelta({std::clamp(worldTreeFieldWidthRatio, 0.25f, 1.f) * configuredWorldWidth,
                             configuredWorldHeight});
        field->SetAsLastSibling();
        // Full anchors with a zero size delta make the container follow the field's size.
        trees->SetAnchors({0, 0}, {1, 1});
        trees->SetPivot({0.5f, 0.5f});
        trees->SetAnchoredPosition({0, 0});
        trees->SetSizeDelta({0, 0});
    }
    // The effects layer copies the field's frame, so a local position means the same place in
    // both, and it is moved behind the field in sibling order.
    if (auto* fx = worldFxLayer.get(); fx && field != world) {
        fx->SetParent(world, false);
        fx->SetAnchors(field->anchorMin(), field->anchorMax());
        fx->SetPivot(field->pivot());
        fx->SetAnchoredPosition(field->anchoredPosition());
        fx->SetSizeDelta(field->sizeDelta());
        fx->SetAsLastSibling();
    }
}

// Reads the world's real position rather than the stored worldScrollOffset, so a move made
// elsewhere is noticed.
Vector2 BattleVisualsController::GetWorldScrollOffsetVector() {
    auto* world = worldContainer.get();
    if (!world) return {0, 0};
    CaptureWorldHomePosition();
    return world->anchoredPosition() - worldHomePosition;
}

void BattleVisualsController::SetWorldScrollOffset(float x, float y) {
    auto* world = worldContainer.get();
    if (!world) return;
    CaptureWorldHomePosition();
    const float H = worldScrollMaxHorizontalDistance, V = worldScrollMaxDistance;
    // The vertical world moves down from home and back, so its y stays between -V and 0. V is 0
    // after a horizontal layout, so H bounds both axes there. With limits 420 and 2340, a vertical
    // request of (500, -3000) becomes (420, -2340).
    const Vector2 clamped = worldScrollOrientation == WorldScrollOrientation::Horizontal
                                ? Clamp2({x, y}, -H, H, -H, H)
                                : Clamp2({x, y}, -H, H, -V, 0);
    world->SetAnchoredPosition(worldHomePosition + clamped);
    worldScrollOffset = clamped;
}

void BattleVisualsController::SetWorldScrollOffsetAndSyncEnvironment(float x, float y) {
    const Vector2 before = GetWorldScrollOffsetVector();
    SetWorldScrollOffset(x, y);
    const Vector2 delta = GetWorldScrollOffsetVector() - before;
    const Vector2 d = GetPlayerPathDirection();
    // Splits the move into a part along the path and a part across it. For direction (1, 0) and a
    // move of (-10, 4), forward is -10 and the sideways vector is (0, 4).
    const float forward = Vector2::Dot(d, delta);
    const float across = d.x * delta.y - d.y * delta.x;
    Animations::MovingBg::ApplyWorldScrollDelta(forward, Vector2{-d.y, d.x} * across);
}

// The backgrounds are reset on their own, so the plain setter is used; the syncing one would feed
// them the jump home as a scroll. Clearing the velocity stops an old glide from carrying on.
void BattleVisualsController::ResetWorldScroll() {
    worldTargetOffset = {0, 0};
    worldScrollVelocity = {0, 0};
    Animations::MovingBg::ResetScroll();
    SetWorldScrollOffset(0, 0);
}

void BattleVisualsController::UpdateWorldScrollTarget(const TreePtr& target) {
    auto* hero = playerImage.get();
    if (!worldContainer || !hero || !visualRoot || !target || !target->Rect) return;
    const float H = worldScrollMaxHorizontalDistance, V = worldScrollMaxDistance;
    if (H == 0 && V == 0) return;
    // During an automatic walk the framing is aimed at where the hero will stop, so world and hero
    // arrive together instead of the target shifting each frame.
    const Vector2 p = playerIsWalking && !playerUnderManualControl ? playerWalkDestination : GetPlayerPosition();
    const Vector2 d = GetPlayerPathDirection();
    const Vector2 t = GetTargetPositionInPlayerSpace(target);
    const Vector2 c = GetWorldScrollOffsetVector();
    // Adds to the current offset the move that puts the target at attack range ahead of the hero,
    // less the view offset. With offset 0, hero y -200, range 440, an upward path and a target at
    // 700, the result is -460, which brings the target to 240.
    const Vector2 delta =
        c + p + d * std::max(0.f, playerAttackRangePixels) - t - d * std::max(0.f, forwardViewOffsetPixels);
    if (worldScrollOrientation == WorldScrollOrientation::Horizontal) {
        // Along and across are taken apart, the across part is limited, and both are put back
        // together. This returns the same direction just when d has length 1.
        const float along = Vector2::Dot(d, delta);
        const float cross = std::max(0.f, playerCrossPathTravelPixels);
        const float across = std::clamp(d.x * delta.y - d.y * delta.x, -cross, cross);
        worldTargetOffset = Clamp2({d.x * along - d.y * across, d.y * along + d.x * across}, -H, H, -H, H);
    } else {
        worldTargetOffset = Clamp2(delta, -H, H, -V, 0);
    }
}

// A missing world counts as arrived, so nothing waits for a scroll that cannot happen. With the
// default 1.25, a gap of (1, 0.7) passes, since 1.49 is below 1.5625.
bool BattleVisualsController::IsWorldScrollAtTarget() {
    if (!worldContainer) return true;
    const Vector2 gap = GetWorldScrollOffsetVector() - worldTargetOffset;
    const float a = std::max(0.01f, worldScrollArrivalDistance);
    return gap.x * gap.x + gap.y * gap.y <= a * a;
}

void BattleVisualsController::UpdateWorldScroll() {
    if (!heroHasStartedMoving) return;
    if (worldContainer) {
        const float a = std::max(0.01f, worldScrollArrivalDistance);
        const Vector2 current = GetWorldScrollOffsetVector();
        const auto near = [&](Vector2 v) {
            const Vector2 g = v - worldTargetOffset;
            return g.x * g.x + g.y * g.y <= a * a;
        };
        Vector2 next = current;
        // Within the arrival distance the offset snaps to the target, which ends the endless small
        // steps of a damped approach.
        if (near(current)) {
            next = worldTargetOffset;
            worldScrollVelocity = {0, 0};
        } else {
            next = SmoothStep(current, worldTargetOffset, worldScrollVelocity, std::max(0.01f, worldScrollSmoothTime),
                              std::max(1.f, worldScrollMaxSpeed), static_cast<float>(Engine::Time::deltaTime));
            if (near(next)) {
                next = worldTargetOffset;
                worldScrollVelocity = {0, 0};
            }
        }
        // Skipping an unchanged offset avoids sending the backgrounds empty moves.
        if (next.x != current.x || next.y != current.y) SetWorldScrollOffsetAndSyncEnvironment(next.x, next.y);
    }
    // Runs after the scroll step so the walk check sees this frame's offset, and runs without a
    // world too.
    TryCompletePlayerWalk();
}

}  // namespace Quillfen::UI
