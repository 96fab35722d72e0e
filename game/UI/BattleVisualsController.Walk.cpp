// The hero's walk toward each target inside the path corridor, and the range lock that holds the
// simulation's combat clock while the current target is out of reach.
#include <algorithm>
#include <cmath>

#include "engine/Animation/Tween.h"
#include "engine/Animation/TweenShortcuts.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/Screen.h"
#include "engine/Text/NumberText.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/RectTransformUtility.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/UI/BattleVisualsController.h"

namespace Quillfen::UI {

using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;

namespace {
// Goes through world space because a marker may hang elsewhere in the hierarchy than the hero. The
// result is in the hero's parent space, where the corridor test measures the hero, and depth is
// dropped.
Vector2 MarkerInHeroSpace(const BattleVisualsController& view, RectTransform* marker, RectTransform* heroParent) {
    const Engine::Vector3 world = marker->TransformPoint({0, 0, 0});
    const Engine::Vector3 local = heroParent->InverseTransformPoint(world);
    (void)view;
    return {local.x, local.y};
}
}  // namespace

// Splits the point into a distance along the start-to-end line and a signed distance across it,
// then limits the second. The distance along is kept, so a point before the start or past the end
// stays there. Without a hero, a parent or both markers, or with markers practically on top of one
// another, the point comes back unchanged.
Vector2 BattleVisualsController::ClampPlayerPositionToPathCorridor(float x, float y) const {
    const Vector2 q{x, y};
    auto* hero = playerImage.get();
    auto* heroParent = hero ? AsRectTransform(hero->transform()->parent()) : nullptr;
    if (!heroParent || !pathStart || !pathEnd) return q;
    const Vector2 s = MarkerInHeroSpace(*this, pathStart.get(), heroParent);
    const Vector2 e = MarkerInHeroSpace(*this, pathEnd.get(), heroParent);
    const Vector2 se = e - s;
    const float length = std::sqrt(se.x * se.x + se.y * se.y);
    if (length <= 0.001f) return q;
    const Vector2 d = se / length;
    const Vector2 n{-d.y, d.x};
    const float along = Vector2::Dot(q - s, d);
    const Vector2 foot = s + d * along;
    // Cross product of the path direction and the offset from the line: positive on the side that
    // n points to. With d = (1, 0), foot = (5, 0) and q = (5, 30) it is 30.
    const float lateral = d.x * (q.y - foot.y) - d.y * (q.x - foot.x);
    const float hw = std::fabs(pathHalfWidth);
    // A half width of 100 with 10 of edge padding and 30 of body clearance leaves 60. Negative
    // paddings count as 0, so they can't widen the corridor, and paddings larger than the half
    // width give 0, which pins the hero to the centre line on that side.
    const float upper = std::max(0.f, hw - std::max(0.f, playerUpperPathEdgePaddingPixels) -
                                          std::max(0.f, playerUpperBodyClearancePixels));
    const float lower = std::max(0.f, hw - std::max(0.f, playerLowerPathEdgePaddingPixels) -
                                          std::max(0.f, playerLowerBodyClearancePixels));
    // The y part of n equals d.x, so n points up while the path runs right and down while it runs
    // left. The two limits swap with it, which keeps the upper padding on the upper side of the
    // screen in both directions.
    const bool positiveIsUpper = d.x >= 0;
    const float positiveLimit = positiveIsUpper ? upper : lower;
    const float negativeLimit = positiveIsUpper ? lower : upper;
    // Both limits are at least 0, so the lower bound can't exceed the upper one, as std::clamp
    // requires.
    return foot + n * std::clamp(lateral, -negativeLimit, positiveLimit);
}

// Measures from the home position when there is one, so the same target gives the same stop
// wherever the hero stands now. The hero takes over the target's sideways offset and stops the
// attack range short of it along the path, before the corridor limits the result.
Vector2 BattleVisualsController::GetConstrainedPlayerDestination(float targetX, float targetY) const {
    const Vector2 h = hasPlayerHomePosition ? playerHomePosition : GetPlayerPosition();
    const Vector2 d = GetPlayerPathDirection();
    const Vector2 n{-d.y, d.x};
    const Vector2 t{targetX, targetY};
    // With home at (0, 0), direction (1, 0), target (500, 40), range 200 and travel 250, the wish
    // is 300 forward, cut to 250, and the point becomes (250, 40). A target nearer than the range
    // gives 0, so the hero doesn't back away from home.
    const float forward = std::clamp(Vector2::Dot(t - h, d) - std::max(0.f, playerAttackRangePixels), 0.f,
                                     std::max(0.f, playerDiagonalTravelPixels));
    const float side = (t.y - h.y) * d.x - (t.x - h.x) * d.y;
    const Vector2 q = h + d * forward + n * side;
    return ClampPlayerPositionToPathCorridor(q.x, q.y);
}

void BattleVisualsController::SetPlayerPosition(float x, float y) {
    if (auto* hero = playerImage.get()) hero->rectTransform()->SetAnchoredPosition({x, y});
}

// The walk ends when two things are true: the hero's tween is done and the world scroll has
// arrived. TryCompletePlayerWalk checks both. Under manual control the target is just remembered,
// and neither the tween nor the animation state is touched.
void BattleVisualsController::BeginWalkToTarget(const TreePtr& target) {
    if (playerUnderManualControl) {
        walkTarget = target;
        return;
    }
    // Dropped ahead of the validity test, so an earlier walk can't go on moving the hero when the
    // new target turns out to be unusable. Clearing the handle also makes the old tween's
    // completion callback fail its identity test.
    heroMoveTween.Kill(false);
    heroMoveTween = {};
    playerMoveTweenComplete = false;
    auto* hero = playerImage.get();
    if (!hero || !target || !target->Image) {
        playerIsWalking = false;
        walkTarget.reset();
        PlayPlayerState(playerIdleState, "BeginWalkToTarget invalid target");
        return;
    }
    walkTarget = target;
    const Vector2 t = GetTargetPositionInPlayerSpace(target);
    const Vector2 destination = GetConstrainedPlayerDestination(t.x, t.y);
    playerWalkDestination = destination;
    playerIsWalking = true;
    const Vector2 from = hero->rectTransform()->anchoredPosition();
    const float distance = Vector2::Distance(from, destination);
    // A distance of one unit or less counts as arrived and starts no tween. The flag has to be set
    // here because no callback will set it for such a short walk.
    playerMoveTweenComplete = distance <= 1;
    PlayPlayerState(playerWalkState, TargetReason("BeginWalkToTarget target=", target->TargetId));
    heroHasStartedMoving = true;
    // Set before the early completion below, which asks whether the scroll is at its target.
    UpdateWorldScrollTarget(target);
    if (distance <= 1) {
        TryCompletePlayerWalk();
        return;
    }
    // 300 pixels at 150 per second take 2 seconds; 15 pixels would take 0.1, so a minimum of 0.25
    // would win. The speed floor of 1 prevents a division by zero.
    const float duration = std::max(distance / std::max(1.f, playerWalkSpeedPixelsPerSecond),
                                    std::max(0.f, playerWalkMinimumDuration));
    // Targets the hero's rectangle, so it ends quietly with it; a kill starts one, so it allocates nothing.
    Engine::Tween tween = Engine::DOAnchorPos(hero->rectTransform(), destination, duration);
    tween.SetEase(Engine::Ease::Linear);
    heroMoveTween = tween;
    tween.OnComplete([this, tween] {
        // A completion from a tween that a later walk has replaced must not mark the new walk as
        // finished, so the captured handle is compared with the current one.
        if (!(heroMoveTween == tween)) return;
        heroMoveTween = {};
        playerMoveTweenComplete = true;
        TryCompletePlayerWalk();
    });
}

// If the tween ends while the scroll is still under way, this returns with both flags intact, and
// a later call can finish the walk.
void BattleVisualsController::TryCompletePlayerWalk() {
    if (playerIsWalking && playerMoveTweenComplete && IsWorldScrollAtTarget()) CompletePlayerWalk();
}

void BattleVisualsController::CompletePlayerWalk() {
    // Holds its own reference, since walkTarget is reset below while the target is still needed to
    // choose the next state.
    const TreePtr target = walkTarget;
    LogAttackRangeDiagnostics(target, "CompleteWalk");
    playerIsWalking = false;
    playerMoveTweenComplete = false;
    walkTarget.reset();
    // The test returns false for a null target, so TargetId is read just for an existing one. It
    // also refuses while a range lock is on, in which case the hero arrives into idle.
    if (CanPlayerShootTarget(target))
        PlayPlayerState(playerAutoFireState, TargetReason("CompletePlayerWalk engaged target=", target->TargetId));
    else
        PlayPlayerState(playerIdleState, "CompletePlayerWalk no active target");
}

namespace {
std::string Number3(double v) { return Engine::NumberText::Format(v, "0.###"); }

// The bounding box of a rectangle's four corners on the screen.
Rect ScreenRectOf(const RectTransform* rect, const Engine::Camera* camera) {
    const auto corners = rect->GetWorldCorners();
    // Starting beyond any screen coordinate lets the first corner replace both extremes.
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const auto& c : corners) {
        const Vector2 p = Engine::RectTransformUtility::WorldToScreenPoint(camera, c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

// On each axis at most one of the two differences is positive, and overlap gives 0. Gaps of 3
// across and 4 down yield 5; rectangles that touch or overlap yield 0.
float RectGap(const Rect& a, const Rect& b) {
    const float gx = std::max(0.f, std::max(a.xMin() - b.xMax(), b.xMin() - a.xMax()));
    const float gy = std::max(0.f, std::max(a.yMin() - b.yMax(), b.yMin() - a.yMax()));
    return std::sqrt(gx * gx + gy * gy);
}

void AppendSizeText(std::string& out, const Rect& r) {
    out += '(';
    out += Engine::NumberText::Format(r.width, "0.#");
    out += ',';
    out += Engine::NumberText::Format(r.height, "0.#");
    out += ')';
}
}  // namespace

// Writes at most the configured number of lines per battle, with one still allowed when the
// setting is 0 or less. The count rises after the hero and target checks, so a call without them
// uses up nothing.
void BattleVisualsController::LogAttackRangeDiagnostics(const TreePtr& target, std::string_view context) {
    if (!logAttackRangeDiagnostics || attackRangeDiagnosticsLoggedThisBattle >= std::max(1, attackRangeDiagnosticsMaxLogs))
        return;
    auto* hero = playerImage.get();
    if (!hero || !target || !target->Image) return;
    ++attackRangeDiagnosticsLoggedThisBattle;
    // Runs before the rectangles are read, so the measurements include whatever it changes on the
    // target.
    SyncEnemyIdlePose(target);
    RectTransform* heroRect = hero->rectTransform();
    RectTransform* targetRect = target->Image->rectTransform();
    auto* canvas = hero->GetComponentInParent<Engine::Canvas>();
    auto* scaler = canvas ? canvas->GetComponent<Engine::CanvasScaler>() : nullptr;
    const Engine::Camera* camera = canvas ? canvas->eventCamera() : nullptr;
    const float scale = canvas ? canvas->scaleFactor() : 1.f;
    const Vector2 heroScreen = Engine::RectTransformUtility::WorldToScreenPoint(camera, heroRect->position());
    const Vector2 targetScreen = Engine::RectTransformUtility::WorldToScreenPoint(camera, targetRect->position());
    const Rect heroBox = ScreenRectOf(heroRect, camera), targetBox = ScreenRectOf(targetRect, camera);
    const float range = std::max(0.f, playerAttackRangePixels);
    // Built in place, in the buffer the shot diagnostics reuse: the first walks of a battle write it.
    std::string& line = diagnosticsLineScratch;
    line.clear();
    line += "[BattleVisuals AttackRange] context=";
    line += context;
    line += " configured=";
    line += Number3(playerAttackRangePixels);
    line += " localCenterDistance=";
    line += Number3(Vector2::Distance(heroRect->anchoredPosition(), GetTargetPositionInPlayerSpace(target)));
    line += " canvasScaleFactor=";
    line += Number3(scale);
    // Made to be compared with actualScreenCenterPx: a range of 200 at a canvas scale of 1.5
    // should appear as 300 screen pixels.
    line += " expectedScreenPx=";
    line += Number3(scale * range);
    line += " actualScreenCenterPx=";
    line += Number3(Vector2::Distance(heroScreen, targetScreen));
    line += " rectEdgeGapPx=";
    line += Number3(RectGap(heroBox, targetBox));
    line += " canvasScaler=";
    if (scaler) {
        line += scaler->uiScaleMode == Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize ? "ScaleWithScreenSize"
                                                                                            : "ConstantPixelSize";
        line += " ref=";
        line += Engine::NumberText::Format(scaler->referenceResolution.x, "0");
        line += "x";
        line += Engine::NumberText::Format(scaler->referenceResolution.y, "0");
        line += " match=";
        line += Number3(scaler->matchWidthOrHeight);
        line += " ";
    } else {
        line += "<none> ref=0x0 match=0 ";
    }
    line += "screen=";
    line += std::to_string(Engine::Screen::width());
    line += "x";
    line += std::to_string(Engine::Screen::height());
    line += " playerRectPx=";
    AppendSizeText(line, heroBox);
    line += " targetRectPx=";
    AppendSizeText(line, targetBox);
    Engine::Debug::Log(line);
}

// The extra unit absorbs rounding and matches the arrival tolerance of BeginWalkToTarget: a
// maximum of 200 accepts 201. A negative maximum counts as 0.
bool BattleVisualsController::IsTargetWithinShootingRange(const TreePtr& target, float maximumDistancePixels) const {
    auto* hero = playerImage.get();
    if (!target || !hero || !target->Image) return false;
    const float distance = Vector2::Distance(hero->rectTransform()->anchoredPosition(), GetTargetPositionInPlayerSpace(target));
    return distance <= std::max(0.f, maximumDistancePixels) + 1;
}

// Coming back into range isn't enough by itself: the lock flags refuse until UpdateCombatRangeLock
// has run again and cleared them.
bool BattleVisualsController::CanPlayerShootTarget(const TreePtr& target) const {
    if (!target || !playbackActive || !target->IsAlive || target->IsDying) return false;
    if (manualCombatRangeLockActive || autoCombatRangeLockActive) return false;
    return IsTargetWithinShootingRange(target, playerUnderManualControl ? manualMaximumShootingDistancePixels
                                                                        : autoMaximumShootingDistancePixels);
}

// A live target alone doesn't count as combat while a range lock is on, but a visual hit already
// in progress still does, so it can play out.
bool BattleVisualsController::IsPlayerCombatActive() const {
    if (manualCombatRangeLockActive || autoCombatRangeLockActive) return isProcessingVisualHit;
    const bool targetActive = currentTarget && playbackActive && currentTarget->IsAlive && !currentTarget->IsDying;
    return targetActive || isProcessingVisualHit;
}

// Works out both locks afresh from the current target, then passes the combined pause to the
// battle manager. With no live target or no playback both come out false, which releases the
// pause.
void BattleVisualsController::UpdateCombatRangeLock() {
    bool manual = false, automatic = false;
    const TreePtr& target = currentTarget;
    if (target && playbackActive && target->IsAlive && !target->IsDying) {
        // A manual lock outlasts manual control until the hero is within the manual range. With a
        // manual limit of 300, an automatic limit of 400 and a distance of 350 after control is
        // handed back, the manual lock alone keeps combat paused.
        if (playerUnderManualControl || manualCombatRangeLockActive) {
            manual = !IsTargetWithinShootingRange(target, manualMaximumShootingDistancePixels);
            automatic = playerUnderManualControl ? false
                                                 : !IsTargetWithinShootingRange(target, autoMaximumShootingDistancePixels);
        } else {
            automatic = !IsTargetWithinShootingRange(target, autoMaximumShootingDistancePixels);
        }
    }
    const bool paused = manual || automatic;
    auto* battle = battleManager.get();
    if (manual != manualCombatRangeLockActive || automatic != autoCombatRangeLockActive) {
        // Must be read before the flags are overwritten. Changing from one kind of lock to the
        // other is no new pause, so the gun isn't reset a second time.
        const bool wasUnlocked = !manualCombatRangeLockActive && !autoCombatRangeLockActive;
        manualCombatRangeLockActive = manual;
        autoCombatRangeLockActive = automatic;
        if (battle) battle->SetExternalCombatPaused(paused);
        if (wasUnlocked && paused) {
            // Ends a recoil in progress, so a paused hero doesn't stand with a kicked gun or a lit
            // flash. A walking hero keeps the walk state, since walking is how the range is
            // closed.
            characters.playerWeaponAttackTimer = 0;
            RestorePlayerWeaponTransform();
            HidePlayerWeaponMuzzleFlash();
            if (!playerIsWalking) PlayPlayerState(playerIdleState, "Target out of attack range");
        }
        return;
    }
    // The flags can be unchanged while the manager disagrees, for instance when it was absent at
    // the moment they changed. This brings it back in step and writes just on a difference.
    if (battle && battle->ExternalCombatPaused() != paused) battle->SetExternalCombatPaused(paused);
}

void BattleVisualsController::ConstrainPlayerToPathCorridor() {
    if (!playbackActive || playMinigamePlaybackActive) return;
    auto* hero = playerImage.get();
    if (!hero) return;
    const Vector2 p = hero->rectTransform()->anchoredPosition();
    const Vector2 c = ClampPlayerPositionToPathCorridor(p.x, p.y);
    const Vector2 g = c - p;
    // The limit is on the squared distance, so corrections up to 0.01 units are ignored and
    // rounding noise doesn't rewrite the position.
    if (g.x * g.x + g.y * g.y > 1e-4f) hero->rectTransform()->SetAnchoredPosition(c);
}

}  // namespace Quillfen::UI
