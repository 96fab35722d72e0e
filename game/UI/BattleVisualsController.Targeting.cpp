// Target selection: the row sweeps, retargeting with the simulation's consent, the three queries
// the simulation asks, and the hero-space geometry every movement rule shares.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Core/Time.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/UI/BattleVisualsController.h"

namespace Quillfen::UI {

using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

namespace {
// Start value for the minimum searches below. A row that still equals it after the loop means no
// tree was eligible.
constexpr float kInf = std::numeric_limits<float>::infinity();

// A candidate replaces the best when its first key is strictly smaller; or the first keys are
// approximately equal and its second is strictly smaller; or both are and its third is.
bool Better(const float (&candidate)[3], const float (&best)[3]) {
    // The strict test comes before the approximate one, so a key that is smaller by a hair wins at
    // once. The tolerance only helps a candidate whose key is slightly larger: 10.000001 against
    // 10 counts as a tie and moves on to the next key.
    if (candidate[0] < best[0]) return true;
    if (!BattleVisualsController::ApproximatelyEqual(candidate[0], best[0])) return false;
    if (candidate[1] < best[1]) return true;
    if (!BattleVisualsController::ApproximatelyEqual(candidate[1], best[1])) return false;
    return candidate[2] < best[2];
}
}  // namespace

bool BattleVisualsController::ApproximatelyEqual(float a, float b) {
    // Needed before the subtraction, because infinity minus infinity is NaN and would compare as
    // unequal.
    if (a == b) return true;  // also two infinities
    // The relative tolerance shrinks to nothing near zero, so this tiny floor takes over there.
    // For ordinary sizes the relative part rules: near 1000 the limit is 0.001.
    const float floor = 8.f * std::numeric_limits<float>::denorm_min();
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), floor);
}

// ---- geometry --------------------------------------------------------------------------------

Vector2 BattleVisualsController::GetPlayerPosition() const {
    auto* hero = playerImage.get();
    // The origin is also a valid position, so callers that must tell the two apart test
    // playerImage first, as both sweeps do.
    if (!hero) return {0, 0};
    const Vector3 p = hero->transform()->localPosition();
    return {p.x, p.y};
}

// Builds a new map for this one point, so nothing is cached between calls. Loops should create one
// PlayerSpaceMap and reuse it, as SweepPositions does.
Vector2 BattleVisualsController::ToPlayerSpace(RectTransform* from, Vector2 local) const {
    PlayerSpaceMap map = MakePlayerSpaceMap();
    return map.Map(from, local);
}

BattleVisualsController::PlayerSpaceMap BattleVisualsController::MakePlayerSpaceMap() const {
    PlayerSpaceMap map;
    auto* hero = playerImage.get();
    // Hero space is the local space of the hero's parent, the same space GetPlayerPosition reads.
    // Without a hero the parent is null and Map returns its input unchanged.
    map.heroParent = hero ? AsRectTransform(hero->transform()->parent()) : nullptr;
    return map;
}

// Converts through world space, keeping the matrix of the last source and the hero parent's
// inverse. Both are snapshots, so a map should live for a single pass; kept longer, it would miss
// transforms that moved.
Vector2 BattleVisualsController::PlayerSpaceMap::Map(RectTransform* from, Vector2 local) {
    if (!from || !heroParent) return local;
    if (from == heroParent) return local;
    // Consecutive trees under the same parent share one matrix; alternating parents recompute it
    // each time.
    if (from != lastFrom) {
        lastFrom = from;
        lastFromToWorld = from->localToWorldMatrix();
    }
    if (!worldToHeroReady) {
        worldToHeroReady = true;
        worldToHero = heroParent->worldToLocalMatrix();
    }
    const Vector3 world = lastFromToWorld.MultiplyPoint3x4({local.x, local.y, 0});
    const Vector3 p = worldToHero.MultiplyPoint3x4(world);
    return {p.x, p.y};
}

Vector2 BattleVisualsController::GetTargetPositionInPlayerSpace(const TreePtr& target) const {
    PlayerSpaceMap map = MakePlayerSpaceMap();
    return GetTargetPositionInPlayerSpace(target, map);
}

Vector2 BattleVisualsController::GetTargetPositionInPlayerSpace(const TreePtr& target, PlayerSpaceMap& map) const {
    if (!target || !target->Image || !target->Rect) return {0, 0};
    auto* parent = AsRectTransform(target->Rect->parent());
    // With no rectangle to resolve anchors against, the stored position is returned as it stands.
    if (!parent) return target->BaseAnchoredPosition;
    // The anchored position is relative to the anchor point; centred anchors put it at the parent's
    // rectangle centre.
    const Engine::Rect pr = parent->rect();
    const Vector2 anchorMin = target->Rect->anchorMin(), anchorMax = target->Rect->anchorMax();
    // Adding both anchors and halving gives their midpoint as a fraction of the parent. With x =
    // -100 and width 200, anchors 0.5 and 0.5 give 0, while 0 and 0 give -100. The stored
    // BaseAnchoredPosition is then added rather than the rect's live one, so moving only the rect
    // does not shift the target.
    const Vector2 anchor{pr.x + pr.width * 0.5f * (anchorMin.x + anchorMax.x),
                         pr.y + pr.height * 0.5f * (anchorMin.y + anchorMax.y)};
    return map.Map(parent, anchor + target->BaseAnchoredPosition);
}

Vector2 BattleVisualsController::GetPlayerPathDirection() const {
    auto* hero = playerImage.get();
    // The result must be of unit length, since the horizontal sweep uses its products with it as
    // distances. Every fallback is therefore a unit vector too.
    if (!hero || !AsRectTransform(hero->transform()->parent()) || !pathStart || !pathEnd) return {1, 0};
    // A marker's local position is expressed in its parent's space, so the parent, not the marker,
    // is the source to map from.
    const auto origin = [&](RectTransform* marker) {
        auto* parent = AsRectTransform(marker->parent());
        const Vector3 p = marker->localPosition();
        return parent ? ToPlayerSpace(parent, {p.x, p.y}) : Vector2{p.x, p.y};
    };
    const Vector2 d = origin(pathEnd.get()) - origin(pathStart.get());
    const float sq = d.x * d.x + d.y * d.y;
    // Compares the squared length, so markers closer than about 0.03 units count as coincident,
    // which also keeps the division away from zero. An offset of (30, 40) has length 50 and yields
    // (0.6, 0.8).
    if (sq <= 0.001f) return {1, 0};
    return d / std::sqrt(sq);
}

// ---- lookups ---------------------------------------------------------------------------------

BattleVisualsController::TreePtr BattleVisualsController::FindTreeById(int targetId) const {
    // Fast path for lists where id n sits at index n - 1. The stored id is checked again, so a
    // stale or reordered index falls through to the scan instead of returning the wrong tree.
    if (targetId >= 1 && static_cast<size_t>(targetId) <= treesById.size()) {
        const TreePtr& indexed = treesById[static_cast<size_t>(targetId - 1)];
        if (indexed && indexed->TargetId == targetId) return indexed;
    }
    for (const auto& t : trees)
        if (t && t->TargetId == targetId) return t;
    return nullptr;
}

bool BattleVisualsController::ContainsTargetId(std::span<const int> ids, int targetId) {
    return !ids.empty() && std::find(ids.begin(), ids.end(), targetId) != ids.end();
}

Data::AutoBattleTargetSnapshot BattleVisualsController::CreateTargetSnapshot(const TreePtr& entry) const {
    // No tree becomes a default snapshot, which lets callers pass a failed search straight in.
    if (!entry) return {};
    return Data::AutoBattleTargetSnapshot(entry->TargetId, entry->TreeType, entry->TreeHP, entry->BasePayout,
                                          entry->RepresentedCount, entry->RemainingHits,
                                          GetTargetPositionInPlayerSpace(entry));
}

// ---- sweeps ----------------------------------------------------------------------------------

// Which trees a sweep may pick and their hero-space positions, by index into trees (positions of
// the others stay unread): worked out once for both passes.
const std::vector<Vector2>& BattleVisualsController::SweepPositions(std::span<const int> excluded) {
    // Both scratch vectors keep their capacity between sweeps. The returned reference and the
    // eligibility flags hold only until the next call, and their indices match only while trees is
    // unchanged.
    sweepPositionsScratch.assign(trees.size(), Vector2{0, 0});
    sweepEligibleScratch.assign(trees.size(), 0);
    PlayerSpaceMap map = MakePlayerSpaceMap();
    for (size_t i = 0; i < trees.size(); ++i) {
        const TreePtr& t = trees[i];
        // IsDying is not tested here, unlike in FindNearestRetargetCandidate, so a dying tree
        // still flagged alive stays eligible.
        if (!t || !t->IsAlive || !t->Image || ContainsTargetId(excluded, t->TargetId)) continue;
        sweepEligibleScratch[i] = 1;
        sweepPositionsScratch[i] = GetTargetPositionInPlayerSpace(t, map);
    }
    return sweepPositionsScratch;
}

BattleVisualsController::TreePtr BattleVisualsController::FindNextSweepTarget(std::span<const int> excluded) {
    if (worldScrollOrientation == WorldScrollOrientation::Horizontal) return FindNextHorizontalSweepTarget(excluded);
    if (!playerImage) return nullptr;
    const Vector2 hero = GetPlayerPosition();
    const std::vector<Vector2>& positions = SweepPositions(excluded);
    const std::vector<char>& eligible = sweepEligibleScratch;
    // The first pass finds the lowest y, the second picks within that row. With trees at (80,
    // 100), (45, 104) and (50, 160), a tolerance of 10 and the hero at x = 50, the third is out of
    // the row and the second wins, 5 across against 30.
    float row = kInf;
    for (size_t i = 0; i < trees.size(); ++i)
        if (eligible[i]) row = std::min(row, positions[i].y);
    if (row == kInf) return nullptr;
    // At least one unit, so a zero or negative setting still groups trees that are level but for
    // rounding.
    const float tol = std::max(targetSweepRowTolerancePixels, 1.f);
    TreePtr best;
    float bestKeys[3] = {kInf, kInf, kInf};
    for (size_t i = 0; i < trees.size(); ++i) {
        const TreePtr& t = trees[i];
        if (!eligible[i]) continue;
        const Vector2 p = positions[i];
        const float band = p.y - row;
        if (band < -0.001f || band > tol) continue;
        const float dx = p.x - hero.x, dy = p.y - hero.y;
        const float keys[3] = {std::fabs(dx), std::fabs(dy), dx * dx + dy * dy};
        // The first tree in the row is taken unconditionally; on a full tie the one earlier in
        // trees stays.
        if (!best || Better(keys, bestKeys)) {
            best = t;
            std::copy(std::begin(keys), std::end(keys), bestKeys);
        }
    }
    return best;
}

BattleVisualsController::TreePtr BattleVisualsController::FindNextHorizontalSweepTarget(std::span<const int> excluded) {
    if (!playerImage) return nullptr;
    const Vector2 hero = GetPlayerPosition();
    const Vector2 d = GetPlayerPathDirection();
    const std::vector<Vector2>& positions = SweepPositions(excluded);
    const std::vector<char>& eligible = sweepEligibleScratch;
    float row = kInf;
    // The dot product measures progress along the path, so the row is the group of trees least far
    // along it.
    for (size_t i = 0; i < trees.size(); ++i)
        if (eligible[i]) row = std::min(row, Vector2::Dot(d, positions[i]));
    if (row == kInf) return nullptr;
    const float tol = std::max(targetSweepRowTolerancePixels, 1.f);
    TreePtr best;
    float bestKeys[3] = {kInf, kInf, kInf};
    for (size_t i = 0; i < trees.size(); ++i) {
        const TreePtr& t = trees[i];
        if (!eligible[i]) continue;
        const Vector2 p = positions[i];
        const float band = Vector2::Dot(d, p) - row;
        if (band < -0.001f || band > tol) continue;
        const float dx = p.x - hero.x, dy = p.y - hero.y;
        // Sideways offset from the path first, then distance along it, then squared distance. With
        // d = (1, 0), dx = 30 and dy = -4 the keys are 4, 30 and 916.
        const float keys[3] = {std::fabs(d.x * dy - d.y * dx), std::fabs(d.x * dx + d.y * dy), dx * dx + dy * dy};
        if (!best || Better(keys, bestKeys)) {
            best = t;
            std::copy(std::begin(keys), std::end(keys), bestKeys);
        }
    }
    return best;
}

// Ignores rows and takes the plain nearest tree. Squared distances order the same as real ones,
// and the strict comparison keeps the earlier tree on a tie.
BattleVisualsController::TreePtr BattleVisualsController::FindNearestRetargetCandidate(float x, float y,
                                                                                       std::span<const int> excluded) {
    TreePtr best;
    float bestSq = kInf;
    PlayerSpaceMap map = MakePlayerSpaceMap();
    for (const auto& t : trees) {
        if (!t || !t->IsAlive || t->IsDying || !t->Image || ContainsTargetId(excluded, t->TargetId)) continue;
        const Vector2 p = GetTargetPositionInPlayerSpace(t, map);
        const float sq = (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y);
        if (sq < bestSq) {
            bestSq = sq;
            best = t;
        }
    }
    return best;
}

// ---- engaging --------------------------------------------------------------------------------

void BattleVisualsController::SelectNextTarget() {
    currentTarget = FindNextSweepTarget({});
    if (!currentTarget) {
        playerIsWalking = false;
        playerMoveTweenComplete = false;
        PlayPlayerState(playerIdleState, "SelectNextTarget none alive");
        HideTargetIndicator();
        return;
    }
    UpdateTargetIndicator(false);
    // Under manual control the target is recorded and marked, but neither the scroll nor the
    // automatic walk starts.
    if (playerUnderManualControl) {
        walkTarget = currentTarget;
        return;
    }
    UpdateWorldScrollTarget(currentTarget);
    BeginWalkToTarget(currentTarget);
}

void BattleVisualsController::UpdateDynamicTargetSelection() {
    auto* battle = battleManager.get();
    if (!playbackActive || !battle || !playerImage || !currentTarget || !currentTarget->IsAlive ||
        currentTarget->IsDying) {
        // A cleared timer makes the next walk check on its first frame, and the cleared flag drops
        // any pending final check.
        targetRetargetTimer = 0;
        targetRetargetNeedsFinalCheck = false;
        return;
    }
    // Walking frames check at intervals and keep re-arming the flag, so exactly one more check
    // follows once walking stops. With an interval of 0.25 and frames of 0.1, the timer runs 0.15,
    // 0.05, -0.05 and the third frame checks.
    if (playerIsWalking) {
        targetRetargetNeedsFinalCheck = true;
        targetRetargetTimer -= static_cast<float>(Engine::Time::deltaTime);
        if (targetRetargetTimer > 0) return;
        targetRetargetTimer = std::max(0.02f, targetRetargetCheckIntervalSeconds);
    } else {
        if (!targetRetargetNeedsFinalCheck) {
            targetRetargetTimer = 0;
            return;
        }
        targetRetargetNeedsFinalCheck = false;
        targetRetargetTimer = 0;
    }

    dynamicRetargetExcludedTargetIds.clear();
    battle->CopyActiveVisualTargetIds(&dynamicRetargetExcludedTargetIds);
    // The current target must be excluded as well, or the search could return it as its own
    // replacement.
    if (!ContainsTargetId(dynamicRetargetExcludedTargetIds, currentTarget->TargetId))
        dynamicRetargetExcludedTargetIds.push_back(currentTarget->TargetId);

    const Vector2 hero = GetPlayerPosition();
    TreePtr candidate = FindNearestRetargetCandidate(hero.x, hero.y, dynamicRetargetExcludedTargetIds);
    if (!candidate || candidate == currentTarget || !candidate->IsAlive || candidate->IsDying) return;
    const float toCandidate = Vector2::Distance(hero, GetTargetPositionInPlayerSpace(candidate));
    const float toCurrent = Vector2::Distance(hero, GetTargetPositionInPlayerSpace(currentTarget));
    // The margin stops the hero flipping between trees at similar distances. With an advantage of
    // 40 and the current tree at 200, a candidate at 150 passes and one at 165 does not. The
    // negated form also rejects NaN distances.
    if (!(toCandidate + std::max(0.f, targetRetargetMinimumDistanceAdvantagePixels) < toCurrent)) return;
    // The simulation must accept the swap before any local state changes; otherwise the hero would
    // walk to one tree while the simulation kept another.
    if (!battle->TryRetargetActiveVisualTarget(currentTarget->TargetId, CreateTargetSnapshot(candidate))) return;
    currentTarget = candidate;
    walkTarget = candidate;
    UpdateTargetIndicator(false);
    if (!playerUnderManualControl) BeginWalkToTarget(candidate);
}

// ---- the simulation's queries ----------------------------------------------------------------

Data::AutoBattleTargetSnapshot BattleVisualsController::OnVisualTargetRequested() {
    if (!playbackActive) return {};
    // Answering can have side effects: with no living target, SelectNextTarget picks one and may
    // start the walk.
    if (!currentTarget || !currentTarget->IsAlive) SelectNextTarget();
    return currentTarget && currentTarget->IsAlive ? CreateTargetSnapshot(currentTarget) : Data::AutoBattleTargetSnapshot{};
}

Data::AutoBattleTargetSnapshot BattleVisualsController::OnVisualTargetExcludingRequested(std::span<const int> excluded) {
    if (!playbackActive) return {};
    // Ensures a current target exists before the second sweep. The tree that sweep returns is only
    // reported, never made current.
    if (!currentTarget || !currentTarget->IsAlive) SelectNextTarget();
    return CreateTargetSnapshot(FindNextSweepTarget(excluded));
}

bool BattleVisualsController::HasAliveTargets() const {
    // Relies on IsAlive alone, so trees without an Image count here although the sweeps skip them.
    return std::any_of(trees.begin(), trees.end(), [](const TreePtr& t) { return t && t->IsAlive; });
}

}  // namespace Quillfen::UI
