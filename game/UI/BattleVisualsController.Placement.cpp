// Enemy placement: the battle's seed, the view's xorshift and hash, building and shuffling the
// images, the vertical grid and the draw order.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Core/Random.h"
#include "game/UI/BattleVisualsController.h"

namespace Quillfen::UI {

using Data::StageTreeType;
using Engine::Vector2;

namespace {
// The fresh random part of a battle's seed: a new random 64-bit id each time, folded to 32 bits.
// It comes from the shared generator, so a seeded headless run lays out the same battles again.
uint32_t FreshRandomValue() {
    // Folding makes the result the XOR of the two draws: hi = 1 and lo = 2 give 3. Each call takes
    // two numbers from the shared generator, so drawing more or fewer here would shift what later
    // users of a seeded run receive.
    const uint64_t hi = Engine::Random::NextUInt(), lo = Engine::Random::NextUInt();
    const uint64_t guid = (hi << 32) ^ lo;
    return static_cast<uint32_t>(guid ^ (guid >> 32));
}
}  // namespace

// ---- generators ------------------------------------------------------------------------------

uint32_t BattleVisualsController::XorShiftStep(uint32_t x) {
    // Each of the three steps can be undone, so two different states never merge and a nonzero
    // state never turns into zero; zero maps to itself. From 1 the steps give 8193, 8193 and
    // 270369.
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
}

// Keeps the low 24 bits, which a float holds exactly, and divides by the largest 24-bit value.
// Both ends can occur: 0 gives 0 and 0xFFFFFF gives exactly 1.
float BattleVisualsController::Roll(uint32_t x) {
    return static_cast<float>(x & 0xFFFFFFu) / 16777215.f;
}

// A range below 2 has only one answer, so it returns 0 and leaves the state alone. Otherwise the
// state advances once: state 1 with a range of 5 becomes 270369 and yields 4.
int BattleVisualsController::NextShuffleIndex(uint32_t& state, int exclusiveMax) {
    if (exclusiveMax < 2) return 0;
    state = XorShiftStep(state);
    return static_cast<int>(state % static_cast<uint32_t>(exclusiveMax));
}

float BattleVisualsController::NextRowOccupancyRoll(uint32_t& state) {
    state = XorShiftStep(state);
    return Roll(state);
}

// Carries no state, so the same seed, index and salt give the same value in whatever order they
// are asked for. The sums wrap as unsigned numbers, and the final XOR stays within 24 bits, which
// keeps the result between 0 and 1.
float BattleVisualsController::Hash01(uint32_t seed, int index, int salt) {
    uint32_t h = seed + static_cast<uint32_t>(index) * 374761393u + static_cast<uint32_t>(salt) * 668265263u;
    h ^= h >> 13;
    h *= 1274126177u;
    return static_cast<float>((h >> 16) ^ (h & 0xFFFFFFu)) / 16777215.f;
}

// Without a level it mixes in stage 1, level 1 and no enemies. The sequence number goes up on each
// call, so two calls for the same level differ in that term as well as in the random part.
uint32_t BattleVisualsController::CreateVisualSeed(const Data::StageLevelData* level) {
    const uint32_t a = (level ? static_cast<uint32_t>(level->StageNumber) : 1u) * 73856093u;
    const uint32_t b = (level ? static_cast<uint32_t>(level->Level) : 1u) * 19349663u;
    uint32_t n = 0;
    if (level)
        for (const auto& spawn : level->Spawns) n += static_cast<uint32_t>(std::max(0, spawn.Count));
    const uint32_t s = ++visualShuffleSequence;
    return a ^ b ^ (n * 83492791u) ^ (s * 265443576u) ^ FreshRandomValue();
}

// The first caller after the ready flag is cleared decides which level goes into the seed; later
// callers get the stored value and their argument is ignored. This is how BuildGridRowCounts can
// pass nullptr.
uint32_t BattleVisualsController::EnsureCurrentVisualSeed(const Data::StageLevelData* level) {
    if (!currentVisualSeedReady) {
        currentVisualSeed = CreateVisualSeed(level);
        currentVisualSeedReady = true;
    }
    return currentVisualSeed;
}

// ---- building and shuffling ------------------------------------------------------------------

void BattleVisualsController::BuildTreeVisuals(const Data::StageLevelData& stageData) {
    // The counter and the id map are reset together, because ids that start again at 1 would
    // otherwise clash with entries kept from the battle before.
    nextTreeVisualId = 1;
    treesById.clear();
    for (const auto& spawn : GetActiveSpawns(&stageData))
        for (int i = 0; i < spawn.Count; ++i) CreateTreeVisual(spawn);
}

void BattleVisualsController::ShuffleTreeVisualOrder(const Data::StageLevelData& stageData) {
    // Taken before the size check, so a battle with a single enemy also fixes its seed from the
    // real level and not from the nullptr passed later by the row builder.
    const uint32_t seed = EnsureCurrentVisualSeed(&stageData);
    if (trees.size() < 2) return;
    const auto boss = std::find_if(trees.begin(), trees.end(),
                                   [](const TreePtr& t) { return t && t->TreeType == StageTreeType::Boss; });
    // Moves the first boss found to the end of the list. The grid fills its rows from the top
    // down, so the last entry lands in the lowest row; in the circle it gets the outermost place.
    // The pointer is copied first because erase removes the element it came from.
    if (boss != trees.end() && boss != trees.end() - 1) {
        TreePtr moved = *boss;
        trees.erase(boss);
        trees.push_back(std::move(moved));
    }
    const bool bossLast = trees.back() && trees.back()->TreeType == StageTreeType::Boss;
    uint32_t state = seed;
    // Last index that takes part in the shuffle. With five entries it is 3 when a boss sits at
    // index 4, so the boss keeps its place, and 4 when there is none.
    const int last = static_cast<int>(trees.size()) - (bossLast ? 2 : 1);
    // Fisher-Yates from the back: slot i swaps with a random slot from 0 to i. The range is at
    // least 2 here, so each step advances the state once and the same seed repeats the same order.
    for (int i = last; i >= 1; --i) {
        const int j = NextShuffleIndex(state, i + 1);
        std::swap(trees[static_cast<size_t>(i)], trees[static_cast<size_t>(j)]);
    }
    // Sibling order follows the list until placement sorts by depth.
    const int n = static_cast<int>(trees.size());
    // Three consecutive blocks keep the layers apart: with three enemies the shadows take 0 to 2,
    // the bodies 3 to 5 and the health bars 6 to 8. A body therefore never sorts below another
    // enemy's shadow.
    for (int i = 0; i < n; ++i)
        if (trees[static_cast<size_t>(i)] && trees[static_cast<size_t>(i)]->ShadowRect)
            trees[static_cast<size_t>(i)]->ShadowRect->SetSiblingIndex(i);
    for (int i = 0; i < n; ++i)
        if (trees[static_cast<size_t>(i)] && trees[static_cast<size_t>(i)]->Rect)
            trees[static_cast<size_t>(i)]->Rect->SetSiblingIndex(n + i);
    for (int i = 0; i < n; ++i)
        if (trees[static_cast<size_t>(i)] && trees[static_cast<size_t>(i)]->HealthBarRect)
            trees[static_cast<size_t>(i)]->HealthBarRect->SetSiblingIndex(2 * n + i);
}

// ---- placing ---------------------------------------------------------------------------------

void BattleVisualsController::PlaceTreeVisuals() {
    if (!treeContainer || trees.empty()) return;
    // The grid runs first because the depth order sorts by the positions stored while placing.
    GridTreeVisuals();
    ApplyTreeDepthOrder();
}

Vector2 BattleVisualsController::GetTreeContainerSize() const {
    Vector2 size{820, 980};
    if (auto* container = treeContainer.get()) {
        const Engine::Rect r = container->rect();
        // Each axis falls back by itself, so a rect of 600 by 0 gives 600 by 980. Later divisions
        // and scales thus never start from an empty container.
        size = {r.width > 1 ? r.width : 820.f, r.height > 1 ? r.height : 980.f};
    }
    return size;
}

float BattleVisualsController::GetTreeScale(StageTreeType type) const {
    switch (type) {
        case StageTreeType::T1: return treeT1Scale;
        case StageTreeType::T2: return treeT2Scale;
        case StageTreeType::T3: return treeT3Scale;
        default: return 1.f;
    }
}

// Returns bottom in x and top in y, measured from the container's centre. With a height of 980, a
// viewport of 1000 and ratios of 0.1 and 0.2, top is 490 - 100 = 390 and bottom is 200 - 490 =
// -290. Each padding is capped at 45% of the height, so the full range comes back only for a
// container about 10 units high or less.
Vector2 BattleVisualsController::GetTreePlayableVerticalRange(Vector2 containerSize) const {
    const float v = GetVisualViewportHeight();
    const float H = containerSize.y, half = H / 2;
    const float top = half - std::min(v * std::clamp(treeTopViewportPaddingRatio, 0.f, 0.9f), 0.45f * H);
    const float bottom = std::min(v * std::clamp(treeBottomViewportPaddingRatio, 0.f, 0.9f), 0.45f * H) - half;
    if (top <= bottom + 1) return {-half, half};
    return {bottom, top};
}

// A positive treeGridMaxColumns wins; otherwise the count grows with the root of the enemy number:
// aspect 1 and ten enemies give ceil(3.16) = 4. The result stays between 1 and the number of
// enemies, so no column is left without a possible occupant.
int BattleVisualsController::GetGridColumnCount(int treeCount) const {
    const int n = std::max(1, treeCount);
    int columns = treeGridMaxColumns;
    if (columns <= 0) {
        const double c = std::ceil(std::sqrt(std::max(1e-4, static_cast<double>(treeGridMinAspect)) * n));
        columns = c <= 0 ? 1 : static_cast<int>(std::min<double>(c, n));
    }
    return std::clamp(columns, 1, n);
}

int BattleVisualsController::AvoidLongUniformRowRun(const std::vector<int>& rows, int k, int maxColumns,
                                                    uint32_t& state) {
    const size_t n = rows.size();
    // Only a third equal row in a row is changed. After {3, 3} another 3 becomes 2; after {2, 2}
    // another 2 becomes 1 for a roll of 0.3 or 3 for a roll of 0.7. The extra roll is drawn only
    // in the second case.
    if (n < 2 || rows[n - 1] != k || rows[n - 2] != k || maxColumns <= 1) return k;
    int result = 2;
    if (k == 2) result = NextRowOccupancyRoll(state) < 0.5f ? 1 : std::min(maxColumns, 3);
    return std::min(result, maxColumns);
}

std::vector<int> BattleVisualsController::BuildGridRowCounts(int totalCount, int maxColumns) {
    maxColumns = std::max(1, maxColumns);
    // The state is rebuilt on each call, so the same count, columns and battle seed give the same
    // rows again.
    uint32_t state = static_cast<uint32_t>(totalCount) * 1103515245u ^ static_cast<uint32_t>(maxColumns) * 12345u ^
                     EnsureCurrentVisualSeed(nullptr);
    const float single = std::clamp(treeGridSingleEnemyRowChance, 0.f, 1.f);
    const float twin = std::clamp(treeGridDoubleEnemyRowChance, 0.f, 1.f);
    std::vector<int> rows;
    int remaining = totalCount;
    while (remaining > 0) {
        const int avail = std::min(maxColumns, remaining);
        int k = avail;
        // With one or two places available the row takes them all and draws no roll. Otherwise a
        // row holds one to three enemies, even if there are more columns. Seven enemies in four
        // columns with wishes of 3 and 2 leave two, which gives {3, 2, 2}; the rows always add up
        // to totalCount.
        if (avail > 2) {
            const float t = NextRowOccupancyRoll(state);
            const int desired = t < single ? 1 : t < single + twin ? 2 : 3;
            k = AvoidLongUniformRowRun(rows, desired, avail, state);
        }
        k = std::clamp(k, 1, avail);
        rows.push_back(k);
        remaining -= k;
    }
    return rows;
}

void BattleVisualsController::GridTreeVisuals() {
    if (worldScrollOrientation == WorldScrollOrientation::Horizontal) {
        PlaceTreeVisualsRandomHorizontal();
        return;
    }
    const Vector2 size = GetTreeContainerSize();
    const Vector2 range = GetTreePlayableVerticalRange(size);
    const int n = std::max(1, static_cast<int>(trees.size()));
    const int columns = GetGridColumnCount(n);
    const std::vector<int> rows = BuildGridRowCounts(n, columns);
    const int R = std::max(1, static_cast<int>(rows.size()));
    const float pitch = std::max(1.f, rowPitchPixels);
    // The lowest row stays half a pitch above the bottom of the range and no lower than the attack
    // range. With -490, a pitch of 160 and an attack range of 300 it lies at 300, and three rows
    // stand at 620, 460 and 300. More rows extend upwards.
    const float baseY = std::max(range.x + pitch / 2, std::max(0.f, playerAttackRangePixels));
    const float cell = size.x / static_cast<float>(columns) * std::clamp(treeGridCellFill, 0.1f, 0.95f);

    size_t next = 0;
    for (int r = 0; r < static_cast<int>(rows.size()) && next < trees.size(); ++r) {
        const int left = static_cast<int>(trees.size() - next);
        const int k = std::clamp(rows[static_cast<size_t>(r)], 1, std::min(columns, left));
        const float y = baseY + pitch * static_cast<float>(R - 1 - r);
        // Centres a short row; the division is a float one so an odd gap centres exactly.
        const float m = static_cast<float>(columns - k) / 2.f;
        for (int i = 0; i < k; ++i, ++next) {
            const TreePtr& entry = trees[next];
            if (!entry) continue;
            // Places the middle of each slot around the container's centre. Three enemies in four
            // columns have m = 0.5, so at a width of 820 they stand at -205, 0 and 205.
            const float x = size.x * ((m + static_cast<float>(i) + 0.5f) / static_cast<float>(columns) - 0.5f);
            const Vector2 body = GetTreeBaseSize(entry->TreeType);
            // The tightest limit wins. A cell of 164 and a body of 200 by 256 allow 0.82 and 0.64,
            // so a type scale of 0.8 is cut to 0.64. The scale must be set before SetTreePosition,
            // which reads it back for the shadow and health bar.
            const float s = std::max(0.001f, std::min({cell / std::max(1.f, body.x), cell / std::max(1.f, body.y),
                                                       GetTreeScale(entry->TreeType)}));
            entry->BaseScale = s;
            if (entry->Rect) entry->Rect->SetLocalScale({s, s, 1});
            SetTreePosition(entry, x, y);
            ApplyEnemyIdlePose(entry, 0, 1);
        }
    }
}

void BattleVisualsController::ApplyTreeDepthOrder() {
    // Sorts a copy, so trees keeps its shuffled order and only the sibling order changes.
    depthOrderScratch.assign(trees.begin(), trees.end());
    constexpr float inf = std::numeric_limits<float>::infinity();
    std::stable_sort(depthOrderScratch.begin(), depthOrderScratch.end(), [](const TreePtr& a, const TreePtr& b) {
        // Higher baselines come first, as they are further back: 460 sorts before 300. Ties go
        // from left to right and then by id, so the order is the same each time. Empty entries
        // count as infinitely high and take the first places.
        const float ay = a ? a->PlacementBaselineY : inf, by = b ? b->PlacementBaselineY : inf;
        if (ay != by) return ay > by;
        const float ax = a ? a->BaseAnchoredPosition.x : -inf, bx = b ? b->BaseAnchoredPosition.x : -inf;
        if (ax != bx) return ax < bx;
        const int aid = a ? a->TargetId : std::numeric_limits<int>::min();
        const int bid = b ? b->TargetId : std::numeric_limits<int>::min();
        return aid < bid;
    });
    const int n = static_cast<int>(depthOrderScratch.size());
    for (int i = 0; i < n; ++i)
        if (const auto& t = depthOrderScratch[static_cast<size_t>(i)]; t && t->ShadowRect) t->ShadowRect->SetSiblingIndex(i);
    for (int i = 0; i < n; ++i)
        if (const auto& t = depthOrderScratch[static_cast<size_t>(i)]; t && t->Rect) t->Rect->SetSiblingIndex(n + i);
    for (int i = 0; i < n; ++i)
        if (const auto& t = depthOrderScratch[static_cast<size_t>(i)]; t && t->HealthBarRect)
            t->HealthBarRect->SetSiblingIndex(2 * n + i);
    // Drops the copied pointers, so the scratch list does not hold on to enemies after the battle
    // has let go of them.
    depthOrderScratch.clear();
}

void BattleVisualsController::SetTreePosition(const TreePtr& target, float x, float y) {
    // An entry without an image or rect is left as it was; even its stored base position does not
    // change.
    if (!target || !target->Image || !target->Rect) return;
    Engine::RectTransform* body = target->Rect.get();
    body->SetAnchoredPosition({x, y});
    target->BaseAnchoredPosition = {x, y};
    const Engine::Vector3 scale = body->localScale();
    const float s = std::max(scale.x, scale.y);
    if (auto* shadow = target->ShadowRect.get()) {
        // The offset is scaled with the body: an offset of -20 at scale 0.5 puts the shadow 10
        // below.
        shadow->SetAnchoredPosition(Vector2{x, y} + target->ShadowOffset * s);
        shadow->SetLocalScale(scale);
    }
    UpdateEnemyHealthBarTransform(target, {x, y}, s);
}

Engine::Rect BattleVisualsController::GetCircularPlacementBounds(Engine::RectTransform* area) const {
    auto* container = treeContainer.get();
    const Engine::Rect own = container ? container->rect() : Engine::Rect{};
    if (!area || !container) return own;
    // Starting from infinities lets the first corner set all four limits. Going over every corner
    // also covers an area that is rotated or mirrored against the container.
    float minX = std::numeric_limits<float>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
    for (const auto& corner : area->GetWorldCorners()) {
        const Engine::Vector3 local = container->InverseTransformPoint(corner);
        minX = std::min(minX, local.x);
        maxX = std::max(maxX, local.x);
        minY = std::min(minY, local.y);
        maxY = std::max(maxY, local.y);
    }
    const float x0 = std::max(minX, own.xMin()), x1 = std::min(maxX, own.xMax());
    const float y0 = std::max(minY, own.yMin()), y1 = std::min(maxY, own.yMax());
    // The overlap counts only if it is more than one unit wide and high. An area from -300 to 300
    // in a container from -250 to 250 gives -250 to 250; without a usable overlap the whole
    // container is used.
    if (x1 - x0 > 1 && y1 - y0 > 1) return Engine::Rect::MinMaxRect(x0, y0, x1, y1);
    return own;
}

}  // namespace Quillfen::UI
