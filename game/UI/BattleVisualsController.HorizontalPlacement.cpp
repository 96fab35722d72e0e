// Horizontal path placement: enemies in three lanes along the path corridor, in groups of one to
// three at one depth, kept apart by collision rectangles, clear of the hero's opening stretch, the
// boss last and alone on the centre line; and the scroll range widened to reach every one.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Core/GameObject.h"
#include "game/UI/BattleVisualsController.h"

namespace Quillfen::UI {

using Data::StageTreeType;
using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

namespace {
// Adds the amount on all four sides, so width and height grow by twice as much. A negative amount
// leaves the rectangle unchanged instead of shrinking it.
Rect Inflate(const Rect& r, float amount) {
    const float a = std::max(0.f, amount);
    return Rect::MinMaxRect(r.xMin() - a, r.yMin() - a, r.xMax() + a, r.yMax() + a);
}

Rect CentredRect(Vector2 centre, Vector2 size) { return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y}; }

std::array<Vector2, 4> Corners(const Rect& r) {
    return {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMin(), r.yMax()}, Vector2{r.xMax(), r.yMax()},
            Vector2{r.xMax(), r.yMin()}};
}

// Keeps the debug list bounded, since a crowded path can reject many positions for a single enemy.
constexpr size_t kMaxRejectedPositions = 512;
}  // namespace

Rect BattleVisualsController::UnionRect(const Rect& a, const Rect& b) {
    return Rect::MinMaxRect(std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin()), std::max(a.xMax(), b.xMax()),
                            std::max(a.yMax(), b.yMax()));
}

// A missing root, or one whose width is not above 1, falls back to 500, so callers never work with
// an empty viewport.
float BattleVisualsController::GetVisualViewportWidth() const {
    if (auto* root = visualRoot.get()) {
        const float w = root->rect().width;
        if (w > 1) return w;
    }
    return 500;
}

// Horizontally the hero's fixed anchor is taken off the home position: home x 120 with anchor x
// -200 gives 320. In other orientations home is used directly, and an unset home counts as the
// origin.
Vector2 BattleVisualsController::GetPlayerWorldReferencePosition() const {
    const Vector2 home = hasPlayerHomePosition ? playerHomePosition : Vector2{0, 0};
    return worldScrollOrientation == WorldScrollOrientation::Horizontal ? home - fixedPlayerAnchoredPosition : home;
}

float BattleVisualsController::GetHorizontalTargetFocusOffset() const {
    return horizontalTargetFocusOffsetPixels > 0 ? horizontalTargetFocusOffsetPixels
                                                 : std::max(0.f, playerAttackRangePixels);
}

// Returns the largest x that the usable corridor reaches at either end of the path. On a sloped
// path its sides also spread along x: from (0, 0) to (300, 400), dy is 0.8, and a half width of
// 100 less 20 padding adds 64, giving 364. A level path adds nothing.
float BattleVisualsController::GetHorizontalLastEnemyX(int) const {
    if (!pathStart || !pathEnd) {
        if (hasHorizontalEnvironmentBounds) return horizontalEnvironmentBounds.xMax();
        return GetVisualViewportWidth() / 2;
    }
    const Vector2 s = pathStart->anchoredPosition(), e = pathEnd->anchoredPosition();
    const Vector2 se = e - s;
    const float length = std::sqrt(se.x * se.x + se.y * se.y);
    const float dy = length > 0.001f ? se.y / length : 0.f;
    return std::max(s.x, e.x) +
           std::max(0.f, std::fabs(pathHalfWidth) - std::max(0.f, randomEnemyEdgePaddingPixels)) * std::fabs(dy);
}

// Placement works in the world container's space, so a marker under another parent must be
// converted through world space. Its anchored position is used only when there is no container.
Vector2 BattleVisualsController::GetPlacementMarkerPosition(RectTransform* marker, Vector2 fallback) const {
    if (!marker) return fallback;
    auto* world = worldContainer.get();
    if (!world) return marker->anchoredPosition();
    const Vector3 local = world->InverseTransformPoint(marker->TransformPoint({0, 0, 0}));
    return {local.x, local.y};
}

// The start marker comes before the hero image, so the layout does not depend on where the hero
// stands at the moment. Both need the container for the conversion; otherwise the fallback is
// returned.
Vector2 BattleVisualsController::GetEnemyPlacementPlayerPosition(Vector2 fallback) const {
    auto* world = worldContainer.get();
    if (playerStart && world) return GetPlacementMarkerPosition(playerStart.get(), fallback);
    if (auto* hero = playerImage.get(); hero && world) {
        const Vector3 local = world->InverseTransformPoint(hero->rectTransform()->TransformPoint({0, 0, 0}));
        return {local.x, local.y};
    }
    return fallback;
}

float BattleVisualsController::GetPlacementForwardDistanceToViewportEdge(Vector2 d, Vector2 player,
                                                                         const Rect& fallbackBounds) const {
    // Starting at minus infinity lets a corner behind the player count correctly in the search.
    // The final floor of 1 keeps a distance of zero or less out of the spacing formula. With
    // direction (1, 0), player x -200 and a right edge at 250, the result is 450.
    float best = -std::numeric_limits<float>::infinity();
    auto* root = visualRoot.get();
    auto* world = worldContainer.get();
    if (root && world) {
        for (const Vector3& corner : root->GetWorldCorners()) {
            const Vector3 local = world->InverseTransformPoint(corner);
            best = std::max(best, Vector2::Dot(d, Vector2{local.x, local.y} - player));
        }
    } else {
        for (const Vector2& corner : Corners(fallbackBounds)) best = std::max(best, Vector2::Dot(d, corner - player));
    }
    return std::max(1.f, best);
}

float BattleVisualsController::GetEnemyPlacementBodyWidth(const TreePtr& entry) const {
    if (!entry) return 1;
    return std::max(1.f, std::max(0.001f, entry->BaseScale) * entry->RenderedSize.x * entry->VisibleBounds.width);
}

// Position is the centre of the whole image, while VisibleBounds gives the visible part as
// fractions of its size. An image 100 wide with bounds starting at 0.25 and 0.5 wide has a body
// from -25 to 25 around the position. The health bar's offset follows the entry's scale, but its
// size does not. A null entry gets a 1 by 1 body, so it can still be placed.
BattleVisualsController::EnemyPlacementRecord BattleVisualsController::BuildEnemyPlacementRecord(
    const TreePtr& entry, Vector2 position, float forwardDistance, int lane) const {
    EnemyPlacementRecord r;
    r.Position = position;
    r.ForwardDistance = forwardDistance;
    r.Lane = lane;
    const float scale = entry ? std::max(0.001f, entry->BaseScale) : 1.f;
    const Vector2 size = entry ? entry->RenderedSize * scale : Vector2{1, 1};
    const Rect vb = entry ? entry->VisibleBounds : Rect{0, 0, 1, 1};
    const Vector2 barSize = entry ? entry->HealthBarSize
                                  : Vector2{std::max(enemyHealthBarSize.x, 12.f), std::max(enemyHealthBarSize.y, 3.f)};
    const Vector2 barOffset = entry ? entry->HealthBarOffset * scale : Vector2{0, 0};
    const Vector2 bodyMin = position - size / 2 + Vector2{size.x * vb.xMin(), size.y * vb.yMin()};
    r.BodyRect = {bodyMin.x, bodyMin.y, size.x * vb.width, size.y * vb.height};
    r.HealthBarRect = CentredRect(position + barOffset, barSize);
    // Each rectangle takes half of the gap, so two neighbours together keep the full distance.
    const float g = std::max(0.f, randomEnemyEdgeGapPixels) * 0.5f;
    // With a body 80 wide, an expansion ratio of 0.25 and a gap of 10, each side grows by 10 + 5 =
    // 15. The same amount is applied vertically, although it comes from the width.
    r.BodyCollisionRect =
        Inflate(r.BodyRect, std::max(0.f, std::max(0.f, randomEnemyBoundsExpansionRatio) * r.BodyRect.width * 0.5f + g));
    r.HealthBarCollisionRect = Inflate(r.HealthBarRect, g);
    r.CombinedCollisionRect = UnionRect(r.BodyCollisionRect, r.HealthBarCollisionRect);
    return r;
}

// Builds the record at the origin, so projecting the corners on the sideways axis gives distances
// from the position itself. Body, bar and margins are included, and the longer side counts when
// they are not symmetrical.
float BattleVisualsController::GetEnemyPlacementSidewaysHalfExtent(const TreePtr& entry, Vector2 n) const {
    const EnemyPlacementRecord r = BuildEnemyPlacementRecord(entry, {0, 0}, 0, 1);
    float extent = 0;
    for (const Vector2& q : Corners(r.CombinedCollisionRect)) extent = std::max(extent, std::fabs(Vector2::Dot(n, q)));
    return extent;
}

// Testing the corners is enough, because no point of a rectangle lies farther sideways than its
// outermost corner. Depth along the path is not limited here.
bool BattleVisualsController::IsRectInsidePathWidth(const Rect& rect, Vector2 origin, Vector2 n, float allowed) {
    for (const Vector2& q : Corners(rect))
        if (std::fabs(Vector2::Dot(n, q - origin)) > allowed) return false;
    return true;
}

bool BattleVisualsController::IsEnemyPlacementValid(const EnemyPlacementRecord& candidate,
                                                    const std::vector<EnemyPlacementRecord>& placements, Vector2 origin,
                                                    Vector2 n, float halfWidth, float edgePadding, Vector2 player,
                                                    float safeRadius) const {
    // A half width of 150 with padding 20, body width 60 and clearance ratio 0.25 leaves 115 on
    // each side of the path line. Wider bodies therefore keep farther from the edge.
    const float allowed = std::max(0.f, halfWidth - edgePadding -
                                            candidate.BodyRect.width * std::max(0.f, randomEnemyCliffClearanceWidthRatio));
    if (!IsRectInsidePathWidth(candidate.CombinedCollisionRect, origin, n, allowed)) return false;
    // Measured from the visible body's centre, which can differ from the image position when the
    // visible bounds are off centre.
    const Vector2 toPlayer = candidate.BodyRect.center() - player;
    if (toPlayer.x * toPlayer.x + toPlayer.y * toPlayer.y < safeRadius * safeRadius) return false;
    const float sameDepth = std::max(0.f, randomEnemySameDepthTolerancePixels);
    const int maxAtDepth = std::clamp(randomEnemyMaxAtSameDepth, 2, 3);
    int atDepth = 0;
    for (const EnemyPlacementRecord& other : placements) {
        // Counts enemies already placed at about this depth. With a maximum of 3, two others are
        // accepted and a third one rejects the candidate, so the limit includes the candidate
        // itself.
        if (std::fabs(candidate.ForwardDistance - other.ForwardDistance) <= sameDepth && ++atDepth >= maxAtDepth)
            return false;
        // Body and bar are compared separately. The combined rectangle would also cover the empty
        // space between them and reject positions that do not really collide.
        if (candidate.BodyCollisionRect.Overlaps(other.BodyCollisionRect) ||
            candidate.BodyCollisionRect.Overlaps(other.HealthBarCollisionRect) ||
            candidate.HealthBarCollisionRect.Overlaps(other.BodyCollisionRect) ||
            candidate.HealthBarCollisionRect.Overlaps(other.HealthBarCollisionRect))
            return false;
    }
    return true;
}

// Picks at random among the lanes used least in the recent history. A history of 0, 2, 0 gives
// counts 2, 0, 1, so lane 1 is chosen. An excluded value of -1 rules out no lane. The random state
// belongs to the caller and advances even when only one lane qualifies.
int BattleVisualsController::ChooseBalancedEnemyPlacementLane(uint32_t& state, const std::vector<int>& history,
                                                              int excluded) const {
    std::array<int, 3> counts{};
    for (int lane : history)
        if (lane >= 0 && lane <= 2) ++counts[static_cast<size_t>(lane)];
    int smallest = std::numeric_limits<int>::max();
    for (int lane = 0; lane < 3; ++lane)
        if (lane != excluded) smallest = std::min(smallest, counts[static_cast<size_t>(lane)]);
    std::array<int, 3> candidates{};
    int n = 0;
    for (int lane = 0; lane < 3; ++lane)
        if (lane != excluded && counts[static_cast<size_t>(lane)] == smallest) candidates[static_cast<size_t>(n++)] = lane;
    state = XorShiftStep(state);
    if (n == 0) return 1;
    // The clamp keeps the index inside the candidates even if the roll reaches 1.
    const int k = std::clamp(static_cast<int>(std::floor(Roll(state) * static_cast<float>(n))), 0, n - 1);
    return candidates[static_cast<size_t>(k)];
}

void BattleVisualsController::RecordRejectedEnemyPlacement(Vector2 position) {
    if (showEnemyPlacementDebugGizmos && enemyPlacementDebugRejectedPositions.size() < kMaxRejectedPositions)
        enemyPlacementDebugRejectedPositions.push_back(position);
}

// Places the entries in list order and returns one record per entry at the same index, null
// entries included; PlaceTreeVisualsRandomHorizontal relies on that match. A cursor moves along
// the path group by group, and each member is checked against all records accepted before it.
std::vector<BattleVisualsController::EnemyPlacementRecord> BattleVisualsController::BuildRandomPathEnemyPositions(
    const std::vector<TreePtr>& entries, const Rect& bounds) {
    enemyPlacementDebugAcceptedBounds.clear();
    enemyPlacementDebugRejectedPositions.clear();
    std::vector<EnemyPlacementRecord> records;
    const int r = static_cast<int>(entries.size());
    if (r == 0) return records;
    records.reserve(entries.size());

    // The path, its direction and the corridor.
    Vector2 O, E;
    float w;
    if (pathStart && pathEnd) {
        O = GetPlacementMarkerPosition(pathStart.get(), {0, 0});
        E = GetPlacementMarkerPosition(pathEnd.get(), {0, 0});
        w = std::fabs(pathHalfWidth);
    } else {
        // Without both markers the path runs left to right through the middle of the bounds, with
        // half their height as the corridor's half width.
        w = bounds.height / 2;
        O = {bounds.xMin(), bounds.yMin() + bounds.height / 2};
        E = {bounds.xMin() + bounds.width, bounds.yMin() + bounds.height / 2};
    }
    float L = Vector2::Distance(O, E);
    Vector2 d = L > 0.001f ? (E - O) / L : Vector2{1, 0};
    if (L <= 0.001f) L = std::max(1.f, bounds.width);
    // The direction turned by a quarter. For a path along (1, 0) this is (0, 1), so lane 0 lies on
    // the negative side and lane 2 on the positive side.
    const Vector2 n{-d.y, d.x};

    // The layout can be repeated: a fixed seed, or the same visual seed with the same number of
    // entries, starts the same random sequence.
    uint32_t v = useFixedEnemyPlacementSeed
                     ? static_cast<uint32_t>(fixedEnemyPlacementSeed)
                     : currentVisualSeed ^ (static_cast<uint32_t>(r) * 1103515245u) ^ 0x51ED270Bu;
    // Zero must be replaced, because an xorshift generator that starts at zero stays there.
    if (v == 0) v = 1831565813u;
    const auto step = [&v] {
        v = XorShiftStep(v);
        return v;
    };

    const float pad = std::max(0.f, randomEnemyEdgePaddingPixels);
    const int attempts = std::max(1, randomEnemyPlacementAttempts);
    const Vector2 P = GetEnemyPlacementPlayerPosition(O);
    const float F = GetPlacementForwardDistanceToViewportEdge(d, P, bounds);
    // First allowed depth, measured from the path start. A hero 100 along the path, with 400 to
    // the viewport edge and a ratio of 0.25, gives 100 + 100 = 200.
    const float opening =
        std::max(0.f, Vector2::Dot(d, P - O)) + F * std::clamp(randomEnemyOpeningClearViewportRatio, 0.f, 0.25f);
    const float pairChance = std::clamp(randomEnemyPairChance, 0.f, 1.f);
    const float tripleChance = std::clamp(randomEnemyTripleChance, 0.f, 1.f);
    // Spreads groups so that roughly the target number of enemies fits in view; 1 + pair + 2 *
    // triple is the average group size. With F 800, multiplier 1, chances 0.3 and 0.1 and a target
    // of 7, spacing is 800 * 1.5 / 7, about 171. The typical spacing setting is a lower limit.
    const float spacing =
        std::max(std::max(1.f, randomEnemyTypicalDepthSpacingPixels),
                 std::clamp(randomEnemyCalculatedSpacingMultiplier, 0.1f, 2.f) * F * (1 + pairChance + 2 * tripleChance) /
                     static_cast<float>(std::max(6, std::min(8, randomEnemyTargetVisibleCount))));
    float cursor = opening + spacing / 2;
    // Only the first Boss entry gets the boss treatment; the search stops there.
    int bossIndex = -1;
    for (int i = 0; i < r; ++i)
        if (entries[static_cast<size_t>(i)] && entries[static_cast<size_t>(i)]->TreeType == StageTreeType::Boss) {
            bossIndex = i;
            break;
        }
    const float passStep = std::max(40.f, 0.35f * spacing);
    const float extraStep = std::max(1.f, spacing);
    const size_t historyLimit = static_cast<size_t>(std::max(3, randomEnemyRecentLaneHistory));
    std::vector<int> history;

    enemyPlacementDebugPathStart = O;
    enemyPlacementDebugPlayerPosition = P;
    enemyPlacementDebugCorridorHalfWidth = w;

    int idx = 0;
    for (int g = 0; idx < r; ++g) {
        // The state is advanced before each roll. Adding, removing or reordering a step changes
        // the later rolls, and with them the layout that a given seed produces.
        step();
        const int remaining = r - idx;
        int size = 1;
        // The first groups skip the size roll and take up to three members, so they fill the width
        // of the path.
        if (remaining > 1 && g < std::max(0, randomEnemyOpeningFullWidthGroups)) {
            size = std::min(remaining, 3);
        } else {
            // One roll decides between all sizes. With a triple chance of 0.1 and a pair chance of
            // 0.3, a roll below 0.1 gives three, below 0.4 two, otherwise one. If only two entries
            // remain, a triple roll becomes a pair.
            const float t = Roll(v);
            if (remaining > 2 && t < tripleChance)
                size = 3;
            else if (t < std::clamp(pairChance + tripleChance, 0.f, 1.f) && remaining > 1)
                size = 2;
        }
        // The boss stands alone, and a group before it is cut to end just ahead of it: with the
        // boss at index 7, a group of three starting at 5 shrinks to two.
        if (idx == bossIndex) size = 1;
        else if (bossIndex > idx) size = std::min(size, bossIndex - idx);

        float groupEnd = cursor;
        int firstOuterLane = 0;
        for (int j = 0; j < size; ++j, ++idx) {
            const TreePtr& e = entries[static_cast<size_t>(idx)];
            const bool isBoss = idx == bossIndex;
            int lane;
            if (isBoss) {
                lane = 1;
            } else if (size > 1 && j == 0) {
                // Groups fill from the outside in: the first member takes a random outer lane, the
                // second the opposite one and the third the centre.
                step();
                lane = firstOuterLane = Roll(v) < 0.5f ? 0 : 2;
            } else if (size > 1 && j == 1) {
                lane = firstOuterLane == 0 ? 2 : 0;
            } else if (size > 1) {
                lane = 1;
            } else {
                lane = ChooseBalancedEnemyPlacementLane(v, history, -1);
            }

            const float bw = GetEnemyPlacementBodyWidth(e);
            const float he = GetEnemyPlacementSidewaysHalfExtent(e, n);
            // Sideways room left for this enemy's position after edge padding, cliff clearance and
            // its own half extent. When nothing is left it becomes zero, and every sideways offset
            // collapses onto the centre line.
            const float u = std::max(0.f, w - pad - bw * std::max(0.f, randomEnemyCliffClearanceWidthRatio) - he);
            // Splits the range from -u to u into three equal bands. With u 90 they start at -90,
            // -30 and 30 and are 60 wide; a single enemy stays within the inner 12 to 88 percent
            // of its band.
            const float bandStart = u * (2.f * static_cast<float>(lane) / 3.f - 1.f);
            const float bandWidth = u * (2.f / 3.f);
            // Outer members of a group stand at 88 percent of the room, and the jitter below moves
            // them by at most 2 percent of u, so they stay inside the range.
            const float pairOffset = lane == 0 ? -0.88f * u : 0.88f * u;
            const float safeRadius = bw * std::max(0.f, randomEnemyPlayerSafeRadiusWidths);

            float memberCursor = cursor;
            std::optional<EnemyPlacementRecord> placed;
            // Each round tries several random positions around the same depth, and only when all
            // of them fail does the member move farther along the path.
            for (int k = 0; !placed;) {
                for (int attempt = 0; attempt < attempts && !placed; ++attempt) {
                    float s = 0, f = 0;
                    if (!isBoss) {
                        step();
                        const float t = Roll(v);
                        if (size > 1 && j < 2)
                            s = pairOffset + u * (t - 0.5f) * 0.04f;
                        else if (size > 1)
                            s = u * (t - 0.5f) * 0.2f;
                        else
                            s = bandStart + bandWidth * std::min(1.f, 0.12f + 0.76f * std::min(1.f, t));
                        step();
                        f = spacing * (Roll(v) - 0.5f) * 0.16f;
                    }
                    // The backward jitter, up to 8 percent of the spacing, must not bring an enemy
                    // into the opening stretch.
                    const float forward = std::max(opening, memberCursor + f);
                    const Vector2 point = O + d * forward + n * s;
                    EnemyPlacementRecord record = BuildEnemyPlacementRecord(e, point, forward, lane);
                    if (IsEnemyPlacementValid(record, records, O, n, w, pad, P, safeRadius))
                        placed = record;
                    else
                        RecordRejectedEnemyPlacement(point);
                }
                if (placed) break;
                ++k;
                // Small steps come first, larger ones once many rounds have failed. For 10 entries
                // the larger step starts at round 19, and at round 73 the enemy is put on the
                // centre line without the validity check. This guarantees that the loop ends and
                // every entry gets a record.
                memberCursor += k > r + 8 ? passStep + extraStep : passStep;
                if (k > 4 * r + 32) placed = BuildEnemyPlacementRecord(e, O + d * memberCursor, memberCursor, 1);
            }
            records.push_back(*placed);
            enemyPlacementDebugAcceptedBounds.push_back(placed->CombinedCollisionRect);
            history.push_back(lane);
            while (history.size() > historyLimit) history.erase(history.begin());
            // Remembers the deepest member, since one that was pushed forward may stand well past
            // the cursor. The next group is spaced from there.
            groupEnd = std::max(groupEnd, placed->ForwardDistance);
        }

        // Both rolls are drawn before the choice, so either kind of gap uses up the same number of
        // random steps.
        step();
        const float t1 = Roll(v);
        step();
        const float t2 = std::min(1.f, Roll(v));
        float gap;
        if (randomEnemyBreathingGapChance >= 0 && t1 < std::min(randomEnemyBreathingGapChance, 1.f)) {
            // A breathing gap lies between the configured limits: 120 and 200 with a roll of 0.5
            // give 160. If the maximum is below the minimum, the minimum is used for both.
            const float lo = std::max(1.f, randomEnemyGroupGapMinPixels);
            gap = lo + t2 * (std::max(randomEnemyGroupGapMinPixels, randomEnemyGroupGapMaxPixels) - lo);
        } else {
            // A normal gap varies between about 90 and 110 percent of the spacing.
            gap = spacing * (0.9f + 0.20000005f * t2);
        }
        cursor = groupEnd + gap;
    }
    enemyPlacementDebugPathEnd = O + d * std::max(records.back().ForwardDistance, L);
    return records;
}

// Only ever widens the scroll range and the world width, so limits set earlier are kept. Without
// records both stay unchanged.
void BattleVisualsController::ExpandHorizontalScrollBoundsForPlacements(const std::vector<EnemyPlacementRecord>& records) {
    if (records.empty()) return;
    float xMin = std::numeric_limits<float>::infinity(), xMax = -xMin;
    for (const auto& record : records) {
        xMin = std::min(xMin, record.CombinedCollisionRect.xMin());
        xMax = std::max(xMax, record.CombinedCollisionRect.xMax());
    }
    // Scroll distance is measured from the point where a target is in focus. With focus at 100 and
    // enemies from 300 to 2600, the farther edge needs 2500.
    const float focus = GetPlayerWorldReferencePosition().x + GetHorizontalTargetFocusOffset();
    worldScrollMaxHorizontalDistance =
        std::max({worldScrollMaxHorizontalDistance, std::fabs(xMin - focus), std::fabs(xMax - focus)});
    configuredWorldWidth = std::max(configuredWorldWidth, xMax - xMin);
}

void BattleVisualsController::PlaceTreeVisualsRandomHorizontal() {
    Rect bounds;
    if (hasHorizontalEnvironmentBounds) {
        bounds = horizontalEnvironmentBounds;
    } else {
        // Without environment bounds, the container's own size is used as an area centred on the
        // origin.
        const Vector2 size = GetTreeContainerSize();
        bounds = {-size.x / 2, -size.y / 2, size.x, size.y};
    }
    const Vector2 c = bounds.center();
    // Scales must be set before the placement is built, because body widths, health bar offsets
    // and collision rectangles are all derived from BaseScale.
    for (const auto& entry : trees)
        if (entry) entry->BaseScale = std::max(0.001f, GetTreeScale(entry->TreeType));
    const std::vector<EnemyPlacementRecord> records = BuildRandomPathEnemyPositions(trees, bounds);
    for (size_t i = 0; i < trees.size() && i < records.size(); ++i) {
        const TreePtr& entry = trees[i];
        if (!entry || !entry->Image) continue;
        const EnemyPlacementRecord& record = records[i];
        // Records are in the space of the bounds, while the visuals are positioned relative to the
        // centre of those bounds, so the centre is subtracted from the position and from the
        // baseline alike.
        SetTreePosition(entry, record.Position.x - c.x, record.Position.y - c.y);
        // The baseline is the lower edge of the visible body, not of the whole image, so
        // transparent space below the figure does not count.
        entry->PlacementBaselineY = record.BodyRect.yMin() - c.y;
        ApplyEnemyIdlePose(entry, 0, 1);
    }
    // Uses the full list of records, so entries skipped above for lack of an image still count
    // towards the scroll range.
    ExpandHorizontalScrollBoundsForPlacements(records);
}

}  // namespace Quillfen::UI
