// Manual movement: the joystick takes the hero over from the automatic walk, moves it at a fixed
// speed inside the path corridor, slides it around enemies, keeps it from running back too far and
// scrolls the world once it leaves the camera's dead zone. Releasing the stick hands the hero back.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "game/UI/BattleVisualsController.h"
#include "game/UI/VirtualJoystick.h"

namespace Quillfen::UI {

using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

namespace {
// Spares a square root. Limits compared with the result are squared distances: 1e-4 stands for a
// length of 0.01, and 1e-6 for 0.001.
float SqrLength(Vector2 v) { return v.x * v.x + v.y * v.y; }
}  // namespace

void BattleVisualsController::ResetJoystickInputs() {
    if (auto* stick = movementJoystick.get()) stick->ResetInput();
    if (auto* stick = playMinigameMovementJoystick.get()) stick->ResetInput();
}

bool BattleVisualsController::HasAllowedManualJoystickInput() const {
    auto* stick = movementJoystick.get();
    // An engaged stick is required in every layout. Outside the horizontal one that is enough,
    // even with the stick centred, and the hero then stands under manual control.
    if (!stick || !stick->IsEngaged()) return false;
    if (worldScrollOrientation != WorldScrollOrientation::Horizontal) return true;
    // Forward progress stays automatic in the horizontal layout: only backward and sideways
    // pushes take the hero over.
    const float dz = std::clamp(manualJoystickDeadZone, 0.f, 1.f);
    const Vector2 d = stick->Direction();
    // With a dead zone of 0.2, a push of (0.8, 0.5) is refused because 0.5 is within 0.75 * 0.8 =
    // 0.6. A push of (0.8, 0.7) is steep enough to pass on to the sideways test.
    if (d.x > dz && std::fabs(d.y) <= 0.75f * d.x) return false;
    return d.x < -dz || std::fabs(d.y) > dz;
}

// Chooses between manual and automatic movement. The frame in which the stick is let go does
// nothing but hand over, and normal tracking resumes with the next one.
void BattleVisualsController::UpdatePlayerMovement() {
    auto* hero = playerImage.get();
    if (!hero) return;
    if (HasAllowedManualJoystickInput()) {
        if (!playerUnderManualControl) BeginManualPlayerControl();
        UpdateManualPlayerMovement();
        return;
    }
    if (playerUnderManualControl) {
        EndManualPlayerControl();
        return;
    }
    const Vector2 p = hero->rectTransform()->anchoredPosition();
    // The furthest point is also tracked during the automatic walk, so the backward limit already
    // counts the distance covered before the stick was touched.
    TrackManualRouteProgress(p.x, p.y);
    UpdateWorldScrollTarget(walkTarget ? walkTarget : currentTarget);
}

void BattleVisualsController::BeginManualPlayerControl() {
    playerUnderManualControl = true;
    // A tween left running would keep moving the hero against the stick.
    heroMoveTween.Kill(false);
    heroMoveTween = {};
    playerMoveTweenComplete = false;
    walkTarget = currentTarget;
    auto* hero = playerImage.get();
    const Vector2 p = hero ? hero->rectTransform()->anchoredPosition() : Vector2{0, 0};
    if (hero) TrackManualRouteProgress(p.x, p.y);
    // ApplyManualCameraFollow measures its dead zone from this point, which stays fixed until the
    // next takeover.
    manualCameraAnchorPosition = p;
    // Making the present offset the target and clearing the velocity stops an automatic scroll
    // where it is.
    worldTargetOffset = GetWorldScrollOffsetVector();
    worldScrollVelocity = {0, 0};
}

// Used for a centred stick and for a blocked hero. A hero that stands still goes on firing if the
// current target can be shot.
void BattleVisualsController::PlayManualStandingState(std::string_view reason) {
    playerIsWalking = false;
    PlayPlayerState(CanPlayerShootTarget(currentTarget) ? playerAutoFireState : playerIdleState, reason);
}

void BattleVisualsController::UpdateManualPlayerMovement() {
    auto* hero = playerImage.get();
    if (!hero) return;
    auto* stick = movementJoystick.get();
    const Vector2 s = stick ? stick->Direction() : Vector2{0, 0};
    const float m = std::sqrt(SqrLength(s));
    const float dz = manualJoystickDeadZone;
    // A negative setting turns the dead zone off, and then just an exactly centred stick is
    // neutral.
    const bool noDeadZone = dz < 0;
    const float dzc = noDeadZone ? 0.f : std::min(dz, 1.f);
    const bool neutral = noDeadZone ? m == 0 : m <= dzc;
    if (neutral) {
        PlayManualStandingState("Manual joystick neutral");
        return;
    }
    // Rescales the push so that speed grows from zero at the edge of the dead zone: with 0.2, a
    // push of 0.6 gives 0.4 / 0.8 = 0.5. A dead zone of 1 is caught first, as it would divide by
    // zero.
    const float strength = dzc >= 1 ? 0.f : std::clamp((std::min(m, 1.f) - dzc) / (1 - dzc), 0.f, 1.f);
    const Vector2 unit = m <= 1e-5f ? Vector2{0, 0} : s / m;
    const float speed = std::max(1.f, manualPlayerSpeedPixelsPerSecond);
    // Scaled by frame time to be independent of the frame rate: half strength at 300 pixels per
    // second over 0.02 seconds is 3 pixels.
    Vector2 step = unit * (strength * speed * static_cast<float>(Engine::Time::deltaTime));
    // A steep diagonal may take control in the horizontal layout, but its forward part is dropped:
    // (0.8, 0.7) moves the hero sideways alone.
    if (worldScrollOrientation == WorldScrollOrientation::Horizontal && step.x > 0) step.x = 0;

    const Vector2 current = hero->rectTransform()->anchoredPosition();
    // The step is limited to the corridor and the backward allowance first, so the barrier test
    // works with a movement the hero may really make.
    const Vector2 result = ResolveManualEnemyBarriers(current, ClampManualPlayerPosition(current + step, current));
    // Less than about 0.01 of movement counts as blocked, so the hero stands instead of walking on
    // the spot.
    if (SqrLength(result - current) <= 1e-4f) {
        PlayManualStandingState("Manual joystick boundary");
        return;
    }
    // Following the camera shifts the hero along with the world, so the position has to be limited
    // once more before it is applied.
    const Vector2 moved = ClampManualPlayerPosition(ApplyManualCameraFollow(result), current);
    SetPlayerPosition(moved.x, moved.y);
    TrackManualRouteProgress(moved.x, moved.y);
    playerIsWalking = true;
    heroHasStartedMoving = true;
    PlayPlayerState(playerWalkState, "Manual joystick movement");
}

// Control is given up before the next walk begins, so that walk starts in automatic mode. A living
// target with an image is kept, otherwise a new one is selected.
void BattleVisualsController::EndManualPlayerControl() {
    playerIsWalking = false;
    playerUnderManualControl = false;
    if (currentTarget && currentTarget->IsAlive && currentTarget->Image)
        BeginWalkToTarget(currentTarget);
    else
        SelectNextTarget();
}

// ---- route coordinates -----------------------------------------------------------------------

bool BattleVisualsController::TryGetWorldContainerPathFrame(Vector2& origin, Vector2& direction, Vector2& sideways,
                                                             float& length) const {
    // The outputs get defaults first, so they are defined even on failure. For a path that is too
    // short, the origin and length found are still handed out with false.
    origin = {0, 0};
    direction = {1, 0};
    sideways = {0, 1};
    length = 0;
    auto* world = worldContainer.get();
    if (!world || !pathStart || !pathEnd) return false;
    // The frame is worked out again only when a stamp of the container or of either path end
    // differs. A failed result is remembered in the same way.
    PathFrameMemo& memo = pathFrameMemo;
    const uint64_t worldStamp = world->ChainStamp(), startStamp = pathStart->ChainStamp(),
                   endStamp = pathEnd->ChainStamp();
    if (memo.worldStamp != worldStamp || memo.startStamp != startStamp || memo.endStamp != endStamp) {
        memo.worldStamp = worldStamp;
        memo.startStamp = startStamp;
        memo.endStamp = endStamp;
        const Vector3 o = world->InverseTransformPoint(pathStart->TransformPoint({0, 0, 0}));
        const Vector3 e = world->InverseTransformPoint(pathEnd->TransformPoint({0, 0, 0}));
        memo.origin = {o.x, o.y};
        memo.direction = {1, 0};
        memo.sideways = {0, 1};
        const Vector2 oe{e.x - o.x, e.y - o.y};
        memo.length = std::sqrt(SqrLength(oe));
        // Too short a path has no usable direction, and dividing by its length would blow up.
        memo.found = !(memo.length <= 0.001f);
        if (memo.found) {
            memo.direction = oe / memo.length;
            // The direction turned a quarter to the left. A path from (0, 0) to (300, 400) has
            // length 500, direction (0.6, 0.8) and sideways (-0.8, 0.6).
            memo.sideways = {-memo.direction.y, memo.direction.x};
        }
    }
    origin = memo.origin;
    length = memo.length;
    if (!memo.found) return false;
    direction = memo.direction;
    sideways = memo.sideways;
    return true;
}

bool BattleVisualsController::TryGetPlayerRouteCoordinates(float x, float y, float& forward, float& sideways) const {
    // Both outputs are zero on failure, which is also a valid place on the route, so callers have
    // to look at the return value.
    forward = sideways = 0;
    auto* hero = playerImage.get();
    auto* world = worldContainer.get();
    if (!hero || !world) return false;
    auto* heroRect = hero->rectTransform();
    auto* parent = heroRect->parent();
    if (!parent) return false;
    Vector2 o, d, n;
    float length;
    if (!TryGetWorldContainerPathFrame(o, d, n, length)) return false;
    const Vector3 lp = heroRect->localPosition();
    const Vector2 ap = heroRect->anchoredPosition();
    // The input is an anchored position, and the difference between local and anchored turns it
    // into a local one. With local x 150 and anchored x 50, an input of 60 becomes 160.
    const Vector3 local{x + lp.x - ap.x, y + lp.y - ap.y, lp.z};
    const Vector3 w = world->InverseTransformPoint(parent->TransformPoint(local));
    const Vector2 p = Vector2{w.x, w.y} - o;
    // Projects the offset from the path start onto both axes. With direction (0.6, 0.8), the
    // offset (220, 460) gives 500 forward and 100 sideways.
    forward = Vector2::Dot(p, d);
    sideways = Vector2::Dot(p, n);
    return true;
}

// The inverse of TryGetPlayerRouteCoordinates: it goes from the path frame through world space to
// the hero's parent, then takes off the offset that was added there.
Vector2 BattleVisualsController::GetPlayerPositionFromRouteCoordinates(float forward, float sideways) const {
    auto* hero = playerImage.get();
    if (!hero) return {0, 0};
    auto* heroRect = hero->rectTransform();
    auto* parent = heroRect->parent();
    auto* world = worldContainer.get();
    Vector2 o, d, n;
    float length;
    const Vector3 lp = heroRect->localPosition();
    if (!parent || !world || !TryGetWorldContainerPathFrame(o, d, n, length)) return {lp.x, lp.y};
    const Vector2 p = o + d * forward + n * sideways;
    const Vector3 local = parent->InverseTransformPoint(world->TransformPoint({p.x, p.y, 0}));
    const Vector2 ap = heroRect->anchoredPosition();
    return {local.x - (lp.x - ap.x), local.y - (lp.y - ap.y)};
}

bool BattleVisualsController::TryGetTargetRouteCoordinates(const TreePtr& target, float& forward, float& sideways) const {
    forward = sideways = 0;
    auto* world = worldContainer.get();
    if (!target || !target->Image || !target->Rect || !world) return false;
    auto* parent = AsRectTransform(target->Rect->parent());
    if (!parent) return false;
    Vector2 o, d, n;
    float length;
    if (!TryGetWorldContainerPathFrame(o, d, n, length)) return false;
    // The anchored position is measured from the anchor point in the parent's rectangle.
    const Engine::Rect pr = parent->rect();
    const Vector2 amin = target->Rect->anchorMin(), amax = target->Rect->anchorMax();
    // The anchor point is the middle of the two anchors. In a parent starting at x -200 with width
    // 400, anchors 0.25 and 0.75 give -200 + 400 * 0.5 * 1 = 0.
    const Vector2 anchor{pr.x + pr.width * 0.5f * (amin.x + amax.x), pr.y + pr.height * 0.5f * (amin.y + amax.y)};
    // Uses the stored base position, so an offset currently applied to the drawn enemy does not
    // change its place on the route.
    const Vector2 local = anchor + target->BaseAnchoredPosition;
    const Vector3 w = world->InverseTransformPoint(parent->TransformPoint({local.x, local.y, 0}));
    const Vector2 p = Vector2{w.x, w.y} - o;
    forward = Vector2::Dot(p, d);
    sideways = Vector2::Dot(p, n);
    return true;
}

bool BattleVisualsController::TryGetTargetRouteProgress(const TreePtr& target, float& forward) const {
    float sideways;
    return TryGetTargetRouteCoordinates(target, forward, sideways);
}

// Keeps the highest forward value seen. Walking back leaves it unchanged, and without a path frame
// nothing is recorded.
void BattleVisualsController::TrackManualRouteProgress(float x, float y) {
    float forward, sideways;
    if (!TryGetPlayerRouteCoordinates(x, y, forward, sideways)) return;
    if (!hasManualFurthestRouteProgress || forward > manualFurthestRouteProgress) {
        manualFurthestRouteProgress = forward;
        hasManualFurthestRouteProgress = true;
    }
}

Vector2 BattleVisualsController::ClampManualPlayerPosition(Vector2 candidate, Vector2 current) {
    const Vector2 c = ClampPlayerPositionToPathCorridor(candidate.x, candidate.y);
    float cf, cs, nf, ns;
    // Without route coordinates the backward limit cannot be worked out, and just the corridor
    // limit applies.
    if (!TryGetPlayerRouteCoordinates(c.x, c.y, cf, cs) || !TryGetPlayerRouteCoordinates(current.x, current.y, nf, ns))
        return c;
    if (!hasManualFurthestRouteProgress) {
        manualFurthestRouteProgress = nf;
        hasManualFurthestRouteProgress = true;
    }
    // A hero already further back than the allowance is never pushed forward.
    const float floor = std::min(manualFurthestRouteProgress - std::max(0.f, manualBackwardAllowancePixels), nf);
    // With a furthest point of 500 and an allowance of 120, the floor is 380 and a candidate at
    // 350 is moved to 380. For a hero already at 340 the floor is 340.
    const Vector2 p = GetPlayerPositionFromRouteCoordinates(std::max(cf, floor), cs);
    // Raising the forward value may carry the point out of the corridor, so that limit is applied
    // again.
    return ClampPlayerPositionToPathCorridor(p.x, p.y);
}

// Tests a point moving in a straight line against a circle around the enemy. On a hit, contact is
// the share of the movement, from 0 to 1, completed before touching.
bool BattleVisualsController::TryGetManualBarrierContact(Vector2 start, Vector2 movement, Vector2 enemy, float radius,
                                                         float distanceEpsilon, float& contact) {
    contact = 0;
    const float mm = SqrLength(movement);
    if (mm <= 1e-6f) return false;
    const Vector2 s = start - enemy;
    const float ss = SqrLength(s);
    const float ms = Vector2::Dot(movement, s);
    // A hero already at the edge or inside is stopped at once, with contact 0, if it moves inward.
    // Moving outward stays possible, so it cannot get stuck.
    if (ss <= radius * radius + distanceEpsilon) return ms < 0;
    if (ms >= 0) return false;
    // Solves for the moment the distance equals the radius. Start (-100, 0) from the enemy,
    // movement (80, 0) and radius 40 give a root of 3200 and t = (8000 - 3200) / 6400 = 0.75,
    // which is 40 from the centre.
    const float disc = ms * ms - mm * (ss - radius * radius);
    if (disc < 0) return false;
    // The smaller solution is the entry into the circle; the larger would be the exit on the far
    // side.
    const float t = (-ms - std::sqrt(disc)) / mm;
    if (t < 0 || t > 1) return false;
    contact = t;
    return true;
}

// Keeps the hero at attack range from living, visible enemies and lets it slide around them. A
// zero range or an empty list leaves the candidate as it is.
Vector2 BattleVisualsController::ResolveManualEnemyBarriers(Vector2 current, Vector2 candidate) {
    const float radius = std::max(0.f, playerAttackRangePixels);
    Vector2 m = candidate - current;
    if (radius <= 0 || trees.empty() || SqrLength(m) <= 1e-6f) return candidate;
    const auto barrier = [](const TreePtr& t) {
        return t && t->IsAlive && !t->IsDying && t->Image && t->Image->gameObject()->activeInHierarchy();
    };
    Vector2 p = current;
    // The first pass can stop at one enemy and slide, the second catches another in the way of
    // that slide. Movement still left after two passes is dropped.
    for (int pass = 0; pass < 2 && SqrLength(m) > 1e-6f; ++pass) {
        float best = 1;
        const TreeVisualEntry* hit = nullptr;
        Vector2 hitCentre;
        for (const auto& t : trees) {
            if (!barrier(t)) continue;
            const Vector2 centre = GetTargetPositionInPlayerSpace(t);
            float contact;
            if (TryGetManualBarrierContact(p, m, centre, radius, 0.01f, contact) && contact < best) {
                best = contact;
                hit = t.get();
                hitCentre = centre;
            }
        }
        if (!hit) {
            p = p + m;
            m = {0, 0};
            break;
        }
        const float length = std::sqrt(SqrLength(m));
        // Stops half a unit short of the contact. For a step of 80 and a contact at 0.75, the
        // share is 0.74375, so the hero moves 59.5 instead of 60.
        const float c = std::clamp(best - 0.5f / std::max(0.5f, length), 0.f, 1.f);
        p = p + m * c;
        Vector2 normal = p - hitCentre;
        // Exactly on the enemy's centre there is no outward direction, so the way back along the
        // path is used.
        if (SqrLength(normal) <= 1e-6f) normal = GetPlayerPathDirection() * -1.f;
        const float nl = std::sqrt(SqrLength(normal));
        normal = nl <= 1e-5f ? Vector2{0, 0} : normal / nl;
        m = m * (1 - c);
        const float into = Vector2::Dot(m, normal);
        // Takes out the part that points into the enemy: a rest of (10, 5) against the normal (-1,
        // 0) becomes (0, 5), and the hero slides past.
        if (into < 0) m = m - normal * into;
    }
    return ClampPlayerPositionToPathCorridor(p.x, p.y);
}

// Scrolls the world when the hero leaves the dead zone and returns the hero's position shifted by
// that same scroll.
Vector2 BattleVisualsController::ApplyManualCameraFollow(Vector2 desired) {
    const float H = worldScrollMaxHorizontalDistance, V = worldScrollMaxDistance;
    if (!worldContainer || (H <= 0 && V <= 0)) return desired;
    const float dz = std::max(0.f, manualCameraDeadZonePixels);
    // Returns how far a value lies beyond the dead zone, with its sign: for 60, an input of 75
    // gives 15, -75 gives -15 and 40 gives 0.
    const auto excessOf = [dz](float v) { return std::fabs(v) <= dz ? 0.f : v - std::copysign(dz, v); };
    const Vector2 offset = desired - manualCameraAnchorPosition;
    const Vector2 excess{excessOf(offset.x), excessOf(offset.y)};
    if (SqrLength(excess) <= 1e-6f) return desired;
    const Vector2 off = GetWorldScrollOffsetVector();
    // The world moves against the hero, so a hero too far to the right pushes the world to the
    // left.
    const Vector2 wanted = off - excess;
    Vector2 target;
    if (worldScrollOrientation == WorldScrollOrientation::Horizontal) {
        const Vector2 d = GetPlayerPathDirection();
        const float along = Vector2::Dot(wanted, d);
        const float crossLimit = std::max(0.f, playerCrossPathTravelPixels);
        // Splits the wanted offset into parts along and across the path, so the sideways part can
        // have its own, tighter limit even on a slanted path.
        const float cross = std::clamp(wanted.y * d.x - wanted.x * d.y, -crossLimit, crossLimit);
        target = {std::clamp(d.x * along - d.y * cross, -H, H), std::clamp(d.y * along + d.x * cross, -H, H)};
    } else {
        // In the other layout the vertical offset stays between -V and 0, so the world does not
        // scroll above its zero offset.
        target = {std::clamp(wanted.x, -H, H), std::clamp(wanted.y, -V, 0.f)};
    }
    // The target equals the offset applied next, so no automatic scroll is left to catch up
    // afterwards.
    worldTargetOffset = target;
    SetWorldScrollOffsetAndSyncEnvironment(target.x, target.y);
    worldScrollVelocity = {0, 0};
    // The offset is read back to use the scroll that really happened. If the world moves by -15, a
    // hero at 75 returns to 60; if a limit holds the world, the hero keeps 75.
    return desired + (GetWorldScrollOffsetVector() - off);
}

}  // namespace Quillfen::UI
