// Enemy images: body, ground shadow, the four-image health bar, idle bob, hit pulse and fade-out.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/Core/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "game/UI/BattleVisualsController.h"

namespace Quillfen::UI {

using Data::StageTreeType;
using Engine::Color;
using Engine::Image;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

namespace {
// Builds a bare image centred on its parent. Position, anchors and pivot are all centred, so
// callers that want another layout, such as the health bar's fill, must set their own afterwards.
// Raycasts are off because these pictures must not catch pointer input.
Image* NewImage(const std::string& name, RectTransform* parent, const std::shared_ptr<Engine::Sprite>& sprite,
                Color color, Vector2 size, bool preserveAspect) {
    auto* go = Engine::GameObject::CreateWith<RectTransform>(name, parent);
    auto* rect = static_cast<RectTransform*>(go->transform());
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition3D({0, 0, 0});
    rect->SetSizeDelta(size);
    auto* image = go->AddComponent<Image>();
    image->sprite = sprite;
    image->SetColor(color);
    image->preserveAspect = preserveAspect;
    image->raycastTarget = false;
    return image;
}

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
}  // namespace

// A null stage gives an empty list. Spawns with a zero or negative count are dropped and the rest
// keep their order.
std::vector<Data::StageTreeSpawn> BattleVisualsController::GetActiveSpawns(const Data::StageLevelData* stageData) {
    std::vector<Data::StageTreeSpawn> out;
    if (!stageData) return out;
    for (const auto& spawn : stageData->Spawns)
        if (spawn.Count > 0) out.push_back(spawn);
    return out;
}

// Returns what is configured, which may be null; GetTreeSprite puts the fallback sprite in its
// place. Boss art comes from the active boss member, so that must be set before a boss is created.
std::shared_ptr<Engine::Sprite> BattleVisualsController::GetConfiguredTreeSprite(StageTreeType type) const {
    switch (type) {
        case StageTreeType::T1: return treeT1Sprite;
        case StageTreeType::T2: return treeT2Sprite;
        case StageTreeType::T3: return treeT3Sprite;
        case StageTreeType::Boss: return activeBossSprite;
    }
    return nullptr;
}

std::shared_ptr<Engine::Sprite> BattleVisualsController::GetTreeSprite(StageTreeType type) const {
    auto sprite = GetConfiguredTreeSprite(type);
    return sprite ? sprite : runtimeFallbackSprite;
}

// A real sprite is tinted white so that it shows in its own colours. Only a type without one takes
// the colour from GetTreeColor, which then colours the shared fallback sprite.
Color BattleVisualsController::GetTreeTint(StageTreeType type) const {
    return HasTreeSprite(type) ? Color::white : GetTreeColor(type);
}

Color BattleVisualsController::GetTreeColor(StageTreeType type) const {
    switch (type) {
        case StageTreeType::T1: return treeT1Color;
        case StageTreeType::T2: return treeT2Color;
        case StageTreeType::T3: return treeT3Color;
        default: return Color::white;
    }
}

// This is the box the sprite is fitted into, not the size it is drawn at. The last return is
// reached only by a value outside the listed types.
Vector2 BattleVisualsController::GetTreeBaseSize(StageTreeType type) const {
    switch (type) {
        case StageTreeType::T1:
        case StageTreeType::T2:
        case StageTreeType::T3: return {240, 240};
        case StageTreeType::Boss: return activeBossSizePixels;
    }
    return {300, 200};
}

float BattleVisualsController::GetTreeShadowTierScale(StageTreeType type) {
    switch (type) {
        case StageTreeType::T1: return 1.45f;
        case StageTreeType::T2: return 1.08f;
        case StageTreeType::T3: return 1.28f;
        default: return 1.f;
    }
}

// The shadow follows the visible part of the sprite rather than its whole box: d is the drawn size
// and vb the visible share of it. For T1 with d.x = 240, vb.width = 0.5, a ratio of 0.8 and a
// multiplier of 1, the width is 1.45 * 240 * 0.5 * 0.8 = 139.2. However small the factors get, the
// result stays at least 8 by 4.
Vector2 BattleVisualsController::GetTreeShadowSize(StageTreeType type, Vector2 d, const Engine::Rect& vb) const {
    const float f = GetTreeShadowTierScale(type);
    float w = f * d.x * Clamp01(vb.width) * std::max(0.01f, enemyShadowSizeRatio.x) * activeEnemyShadowSizeMultiplier.x;
    float h = f * d.y * Clamp01(vb.height) * std::max(0.01f, enemyShadowSizeRatio.y) * activeEnemyShadowSizeMultiplier.y;
    if (type == StageTreeType::Boss) {
        w *= activeBossShadowSizeMultiplier.x;
        h *= activeBossShadowSizeMultiplier.y;
    }
    return {std::max(8.f, w), std::max(4.f, h)};
}

Vector2 BattleVisualsController::GetTreeShadowOffset(StageTreeType type, Vector2 d, const Engine::Rect& vb,
                                                     Vector2 s) const {
    // Measured from the body's centre, hence the subtraction of half of d. With d = 240 by 240,
    // vb.x = 0.3 and vb.width = 0.5, x is 240 * 0.55 - 120 = 12, under the middle of the visible
    // part. With vb.y = 0.1 the foot line is 24 - 120 = -96, and a shadow 40 high with a foot
    // ratio of 0.25 lifts that to -86, before the pixel offsets are added.
    Vector2 offset{d.x * (vb.x + 0.5f * vb.width) - 0.5f * d.x + activeEnemyShadowOffsetPixels.x,
                   d.y * vb.y - 0.5f * d.y + s.y * enemyShadowFootYOffsetRatio + activeEnemyShadowOffsetPixels.y};
    if (type == StageTreeType::Boss) offset += activeBossShadowOffsetPixels;
    return offset;
}

Color BattleVisualsController::GetTreeShadowColor(StageTreeType type) const {
    // T1 has its own base opacity and ignores the alpha of enemyShadowColor; its red, green and
    // blue still come from there.
    const float base = type == StageTreeType::T1 ? 0.52f : enemyShadowColor.a;
    float a = Clamp01(base * activeEnemyShadowOpacityMultiplier);
    // The clamp before this step matters: a base of 0.8 doubled to 1.6 is first cut to 1, so a
    // boss multiplier of 0.5 gives 0.5 and not 0.8.
    if (type == StageTreeType::Boss) a = Clamp01(a * activeBossShadowOpacityMultiplier);
    return {enemyShadowColor.r, enemyShadowColor.g, enemyShadowColor.b, a};
}

Image* BattleVisualsController::CreateTreeShadowImage(StageTreeType type, int index, Vector2 size) {
    // Null is a normal result here. CreateTreeVisual then leaves the entry's shadow fields empty,
    // and the pose and fade code test for that.
    if (!showEnemyShadows || !treeContainer) return nullptr;
    const auto& sprite = runtimeShadowSprite ? runtimeShadowSprite : runtimeFallbackSprite;
    return NewImage(std::string("Tree Shadow ") + Data::StageTreeTypeName(type) + " " + std::to_string(index),
                    treeContainer.get(), sprite, GetTreeShadowColor(type), size, false);
}

Vector2 BattleVisualsController::GetEnemyHealthBarSize(StageTreeType type) const {
    const Vector2 s = type == StageTreeType::Boss ? bossHealthBarSize : enemyHealthBarSize;
    // The floors keep the bar from collapsing when the configured size is tiny, zero or negative.
    return {std::max(12.f, s.x), std::max(3.f, s.y)};
}

Vector2 BattleVisualsController::GetEnemyHealthBarOffset(StageTreeType type, Vector2 d, const Engine::Rect& vb,
                                                         Vector2 barSize) const {
    const float gap = type == StageTreeType::Boss ? bossHealthBarHeadGap : enemyHealthBarHeadGap;
    // Puts the bar's centre above the top of the visible sprite, again measured from the body's
    // centre. With d.y = 240, vb.y = 0.1, vb.height = 0.8, a bar 10 high and a gap of 6, y is 5 +
    // 216 - 120 + 6 = 107. A negative gap counts as zero, so the bar does not sink into the head.
    return {d.x * (vb.x + 0.5f * vb.width) - 0.5f * d.x,
            0.5f * barSize.y + d.y * (vb.y + vb.height) - 0.5f * d.y + std::max(0.f, gap)};
}

// The colour is the same at every fill level. UpdateEnemyHealthBar compares the image with this
// same member before it writes, so if the colour is ever made to depend on the fill, that
// comparison has to change with it.
Color BattleVisualsController::GetEnemyHealthBarFillColor(float) const { return enemyHealthBarLowColor; }

Image* BattleVisualsController::CreateEnemyHealthBar(StageTreeType type, int index, Image*& fillImage,
                                                     RectTransform*& fillRect) {
    return CreateEnemyHealthBar(treeContainer.get(), type, index, fillImage, fillRect);
}

Image* BattleVisualsController::CreateEnemyHealthBar(RectTransform* parent, StageTreeType type, int index,
                                                     Image*& fillImage, RectTransform*& fillRect) {
    // Cleared before the early return, because CreateTreeVisual copies both into the entry whether
    // or not a bar was made.
    fillImage = nullptr;
    fillRect = nullptr;
    if (!showEnemyHealthBars || !parent) return nullptr;
    const Vector2 size = GetEnemyHealthBarSize(type);
    const float w = size.x, h = size.y;
    const auto& sprite = runtimeHealthBarSprite ? runtimeHealthBarSprite : runtimeFallbackSprite;
    Image* root = NewImage(std::string("Enemy Health Bar ") + Data::StageTreeTypeName(type) + " " + std::to_string(index),
                           parent, sprite, enemyHealthBarBackgroundColor, {w, h}, false);
    // Padding counts once for each side, hence the doubling, and is limited to 45% of the shorter
    // side so that some track is left. A 60 by 10 bar with padding 2 gets a 56 by 6 track. Padding
    // 20 is cut to 4.5, which leaves 51 by 1, and the floor below raises the height to 2.
    const float p = 2.f * std::clamp(enemyHealthBarPadding, 0.f, 0.45f * std::min(w, h));
    const Vector2 trackSize{std::max(4.f, w - p), std::max(2.f, h - p)};
    Image* track = NewImage("Track", root->rectTransform(), sprite, enemyHealthBarTrackColor, trackSize, false);
    Image* fill = NewImage("Fill", track->rectTransform(), sprite, enemyHealthBarLowColor, trackSize, false);
    RectTransform* fr = fill->rectTransform();
    // Anchor and pivot sit on the track's left edge, so changing only the width moves the right
    // end and the bar drains from right to left.
    fr->SetAnchors({0, 0.5f}, {0, 0.5f});
    fr->SetPivot({0, 0.5f});
    fr->SetAnchoredPosition({0, 0});
    Image* highlight = NewImage("Highlight", fr, sprite, enemyHealthBarHighlightColor, {0, 0}, false);
    RectTransform* hr = highlight->rectTransform();
    // Stretched anchors with a zero size delta tie the highlight to the fill: it spans 12% to 88%
    // of the width, so a fill 50 wide carries a highlight 38 wide. Resizing the fill is therefore
    // enough and the highlight needs no update of its own.
    hr->SetAnchors({0.12f, 0.58f}, {0.88f, 0.9f});
    hr->SetSizeDelta({0, 0});
    hr->SetAnchoredPosition({0, 0});
    fillImage = fill;
    fillRect = fr;
    // The bar starts hidden; UpdateEnemyHealthBar shows it once the entry is alive and not dying.
    root->gameObject()->SetActive(false);
    return root;
}

float BattleVisualsController::IdlePhaseForId(int targetId) {
    // Unsigned arithmetic wraps on overflow by definition, so an id gives the same phase on every
    // run. A signed multiplication here would be undefined for large ids.
    uint32_t h = static_cast<uint32_t>(targetId) * 374761393u + 1629165724u;
    h ^= h >> 13;
    h *= 1274126177u;
    // The upper half of h has 16 bits and the masked part 24, so the result cannot exceed
    // 16777215. The division below then lies between 0 and 1 and the phase between 0 and two pi,
    // which keeps neighbouring enemies from bobbing in step.
    const uint32_t mixed = (h >> 16) ^ (h & 0xFFFFFFu);
    return static_cast<float>(static_cast<double>(mixed) / 16777215.0 * 2.0 * std::numbers::pi);
}

void BattleVisualsController::CreateTreeVisual(const Data::StageTreeSpawn& spawn) {
    const StageTreeType type = spawn.TreeType;
    // The index is the list's length before this entry is added and serves only to name the
    // objects. TargetId is the entry's identity.
    const int index = static_cast<int>(trees.size());
    const std::string name = std::string("Tree ") + Data::StageTreeTypeName(type) + " " + std::to_string(index);
    const auto sprite = GetTreeSprite(type);

    Image* body = nullptr;
    // Of the template's look only a non-default material lasts. Sprite, colour, aspect setting and
    // size are set again below for both branches.
    if (auto* templ = treeVisualTemplate.get()) {
        body = NewImage(name, treeContainer.get(), templ->sprite, templ->color(), {56, 56}, templ->preserveAspect);
        if (templ->material() != Image::defaultMaterial()) body->SetMaterial(templ->material());
    } else {
        body = NewImage("Tree Visual", treeContainer.get(), runtimeFallbackSprite, Color::white, {56, 56}, false);
    }
    body->gameObject()->SetActive(true);
    body->gameObject()->SetName(name);
    body->sprite = sprite;
    body->SetColor(GetTreeTint(type));
    body->preserveAspect = true;
    body->raycastTarget = false;
    RectTransform* rect = body->rectTransform();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition3D({0, 0, 0});

    auto entry = std::make_shared<TreeVisualEntry>();
    entry->TargetId = nextTreeVisualId++;
    entry->Image = body;
    entry->Rect = rect;

    const Vector2 baseSize = GetTreeBaseSize(type);
    rect->SetSizeDelta(baseSize);
    // The shadow and the bar are placed by what can be seen: vb is the visible share of the sprite
    // and d the size it is drawn at inside baseSize. Both are stored on the entry too.
    const Engine::Rect vb = GetSpriteAlphaNormalizedBounds(sprite);
    const Vector2 d = GetPreservedSpriteDrawSize(sprite, baseSize);

    const Vector2 shadowSize = GetTreeShadowSize(type, d, vb);
    if (Image* shadow = CreateTreeShadowImage(type, index, shadowSize)) {
        // Taking over the body's sibling index puts the shadow in front of it in the child order,
        // so it is drawn first and lies beneath the body.
        shadow->transform()->SetSiblingIndex(body->transform()->GetSiblingIndex());
        entry->ShadowImage = shadow;
        entry->ShadowRect = shadow->rectTransform();
    }
    // Stored even when no shadow was made; ApplyEnemyIdlePose uses it only if there is a
    // ShadowRect.
    entry->ShadowOffset = GetTreeShadowOffset(type, d, vb, shadowSize);

    Image* fillImage = nullptr;
    RectTransform* fillRect = nullptr;
    if (Image* bar = CreateEnemyHealthBar(treeContainer.get(), type, index, fillImage, fillRect)) {
        entry->HealthBarBackgroundImage = bar;
        entry->HealthBarRect = bar->rectTransform();
    }
    entry->HealthBarFillImage = fillImage;
    entry->HealthBarFillRect = fillRect;

    const Vector2 barSize = GetEnemyHealthBarSize(type);
    entry->HealthBarSize = barSize;
    entry->HealthBarOffset = GetEnemyHealthBarOffset(type, d, vb, barSize);
    entry->RenderedSize = d;
    entry->VisibleBounds = vb;
    entry->BaseScale = 1;
    entry->RepresentedCount = 1;
    entry->TreeType = type;
    entry->TreeHP = spawn.TreeHP;
    entry->BasePayout = spawn.BasePayout;
    entry->IdlePhase = IdlePhaseForId(entry->TargetId);
    // Keeps the entry with id n at position n - 1: with four entries stored, only id 5 may be
    // appended. An id that does not continue the run stays out of this list but still joins trees.
    if (entry->TargetId == static_cast<int>(treesById.size()) + 1) treesById.push_back(entry);
    trees.push_back(std::move(entry));
    // IdleWalkEntries also notices a changed buffer or length, but a removal followed by an
    // addition can leave both as they were. The flag covers that case.
    idleWalkStale = true;
}

// ---- health bar ------------------------------------------------------------------------------

void BattleVisualsController::SetEnemyHealthBarVisible(const TreePtr& entry, bool visible) {
    if (!entry) return;
    // The global switch wins over the argument: with showEnemyHealthBars off, a request to show
    // the bar hides it.
    if (auto* bar = entry->HealthBarBackgroundImage.get())
        bar->gameObject()->SetActive(visible && showEnemyHealthBars);
}

void BattleVisualsController::UpdateEnemyHealthBar(const TreePtr& entry) {
    // A bar needs all three parts. Entries created while bars were switched off have none and are
    // left alone here.
    if (!entry || !entry->HealthBarBackgroundImage || !entry->HealthBarFillRect || !entry->HealthBarFillImage) return;
    const bool shown = showEnemyHealthBars && entry->IsAlive && !entry->IsDying;
    SetEnemyHealthBarVisible(entry, shown);
    if (!shown) return;
    // An entry without a hit total shows a full bar, which also avoids dividing by zero. The casts
    // prevent integer division, so 3 of 4 hits gives 0.75 and not 0. Remaining hits above the
    // total still read as full.
    const float fill = entry->MaxHealthBarHits <= 0
                           ? 1.f
                           : Clamp01(static_cast<float>(entry->RemainingHits) / static_cast<float>(entry->MaxHealthBarHits));
    const Vector2 s = entry->HealthBarSize;
    // Must stay the same formula as the track width in CreateEnemyHealthBar, or a full bar would
    // stop short of the track or run past it. A 60 by 10 bar with padding 2 has a 56 wide track,
    // so a fill of 0.75 is 42 wide.
    const float track = std::max(4.f, s.x - 2.f * std::clamp(enemyHealthBarPadding, 0.f, 0.45f * std::min(s.x, s.y)));
    RectTransform* fr = entry->HealthBarFillRect.get();
    const Vector2 current = fr->sizeDelta();
    if (current.x != fill * track) fr->SetSizeDelta({fill * track, current.y});
    if (entry->HealthBarFillImage->color() != enemyHealthBarLowColor)
        entry->HealthBarFillImage->SetColor(GetEnemyHealthBarFillColor(fill));
}

void BattleVisualsController::UpdateEnemyHealthBarTransform(const TreePtr& entry, Vector2 position, float visualScale) {
    if (!entry || !entry->HealthBarRect) return;
    RectTransform* bar = entry->HealthBarRect.get();
    // The offset grows with the body but the bar itself stays at scale 1. An offset of 107 at a
    // visual scale of 1.2 puts the bar 128.4 above the position, still over the head and at its
    // usual size.
    bar->SetAnchoredPosition(position + entry->HealthBarOffset * std::max(0.001f, visualScale));
    if (bar->localScale() != Vector3{1, 1, 1}) bar->SetLocalScale({1, 1, 1});
}

// ---- idle bob and hit pulse ------------------------------------------------------------------

const std::vector<BattleVisualsController::TreePtr>& BattleVisualsController::IdleWalkEntries() {
    // The list is a cached copy of trees. Code that swaps entries in place changes neither the
    // buffer nor the length and must set idleWalkStale. A rebuild takes dead entries in as well;
    // the next call that does not rebuild drops those without a pulse.
    if (idleWalkStale || idleWalkSourceData != trees.data() || idleWalkSourceSize != trees.size()) {
        idleWalkEntries.clear();
        for (const auto& entry : trees)
            if (entry) idleWalkEntries.push_back(entry);
        idleWalkSourceData = trees.data();
        idleWalkSourceSize = trees.size();
        idleWalkStale = false;
    } else {
        // A dead entry with no pulse left is skipped by the walk until something revives it.
        std::erase_if(idleWalkEntries,
                      [this](const TreePtr& e) { return !e->IsAlive && !HasPendingEnemyHitReaction(e); });
    }
    // The reference points at the cache, so its contents may change at the next call.
    return idleWalkEntries;
}

void BattleVisualsController::UpdateEnemyIdleAnimations() {
    if (trees.empty()) return;
    const float t = static_cast<float>(Engine::Time::time);
    const auto& walked = IdleWalkEntries();
    if (SkipsPixelOnlyWork()) {
        // Nothing but a diagnostic line reads the pose there: the hit pulses still run, and the
        // pose is worked out when read.
        for (const auto& entry : walked) {
            if (!entry || (!entry->IsAlive && !HasPendingEnemyHitReaction(entry))) continue;
            if (!EnemyImageShown(*entry)) continue;
            // Pulse timers count down by frame time, so they have to advance each frame even if
            // the pose is never read.
            entry->PendingIdleHitScale = UpdateEnemyHitReaction(entry);
            entry->PendingIdleTime = t;
            // The conditions of this frame are stored next to its time. A later SyncEnemyIdlePose
            // then gives the pose as it was now, even if the entry has died in between.
            entry->PendingIdleWaveOn = animateEnemyIdle && entry->IsAlive && !entry->IsDying;
            entry->IdlePosePending = true;
        }
        return;
    }
    for (const auto& entry : walked) {
        if (!entry || !entry->Image || !entry->Image->gameObject()->activeSelf()) continue;
        // Read before UpdateEnemyHitReaction, which may end the last pulse. On that frame a dead
        // entry still gets a pose with hit scale 1; skipping it would leave the body slightly
        // enlarged.
        const bool pulsing = HasPendingEnemyHitReaction(entry);
        if (!entry->IsAlive && !pulsing) continue;
        const float wave = animateEnemyIdle && entry->IsAlive && !entry->IsDying ? IdleWave(entry, t) : 0.f;
        const float hitScale = UpdateEnemyHitReaction(entry);
        ApplyEnemyIdlePose(entry, wave, hitScale);
    }
}

// The walk asks this of every enemy every frame; the image's life and flag are read again only
// after some object was switched or destroyed.
bool BattleVisualsController::EnemyImageShown(TreeVisualEntry& entry) {
    auto& check = entry.ImageShownCheck;
    const uint64_t active = Engine::GameObject::activeSelfRevision();
    const uint64_t destroyed = Engine::Object::destroyedRevision();
    // Either revision moving, or the entry pointing at a different image, makes the stored answer
    // unusable. Only the object's own active flag counts, so an image under a switched-off parent
    // still reads as shown.
    if (check.activeRevision != active || check.destroyedRevision != destroyed || check.image != entry.Image.address()) {
        check.activeRevision = active;
        check.destroyedRevision = destroyed;
        check.image = entry.Image.address();
        check.shown = entry.Image && entry.Image->gameObject()->activeSelf();
    }
    return check.shown;
}

float BattleVisualsController::IdleWave(const TreePtr& entry, float time) const {
    // The result lies between -1 and 1. A speed of zero or less stops the bob but holds each enemy
    // at the sine of its own phase, not at the middle.
    return std::sin(time * std::max(0.f, enemyIdleSpeed) + entry->IdlePhase);
}

void BattleVisualsController::SyncEnemyIdlePose(const TreePtr& entry) const {
    // Cheap to call before any read of the pose: without a stored pose it does nothing, and
    // ApplyEnemyIdlePose clears the flag so the work is done once.
    if (!entry || !entry->IdlePosePending) return;
    const float wave = entry->PendingIdleWaveOn ? IdleWave(entry, entry->PendingIdleTime) : 0.f;
    ApplyEnemyIdlePose(entry, wave, entry->PendingIdleHitScale);
}

void BattleVisualsController::ApplyEnemyIdlePose(const TreePtr& entry, float wave, float hitScale) const {
    if (!entry || !entry->Rect) return;
    // Cleared on every apply, so an older stored pose cannot later overwrite this one.
    entry->IdlePosePending = false;
    const Vector2 p = entry->BaseAnchoredPosition + Vector2{0, std::max(0.f, enemyIdleBobPixels) * wave};
    const float a = std::max(0.f, enemyIdleScaleAmplitude) * wave;
    const float base = std::max(0.001f, entry->BaseScale);
    // Hit pulse, base scale and bob multiply. A hit scale of 1.2, a base of 1, an amplitude of
    // 0.02 and a wave of 0.5 give 1.2 * 1.01 = 1.212. The floors keep the scale above zero as long
    // as the bob factor is positive.
    const float v = std::max(0.001f, hitScale) * base * (1 + a);
    entry->Rect->SetAnchoredPosition(p);
    entry->Rect->SetLocalScale({v, v, 1});
    // Shots, hits and cash notes read the body and the shadow's place; the shadow's size and the
    // health bar are only ever drawn.
    const bool drawn = !Engine::Application::drawsNothing;
    if (auto* shadow = entry->ShadowRect.get()) {
        if (drawn) {
            // The shadow takes only 35% of the hit pulse, so a body at 1.2 has a shadow at 1.07.
            // Its share of the bob is set separately by enemyIdleShadowScaleResponse.
            const float s = ((std::max(0.001f, hitScale) - 1) * 0.35f + 1) * base *
                            (1 + a * std::max(0.f, enemyIdleShadowScaleResponse));
            shadow->SetLocalScale({s, s, 1});
        }
        // The offset is scaled by the body's full scale v, not by the shadow's s, so the shadow
        // stays at the feet while the body swells.
        shadow->SetAnchoredPosition(p + entry->ShadowOffset * v);
    }
    if (drawn) UpdateEnemyHealthBarTransform(entry, p, v);
}

void BattleVisualsController::TriggerEnemyHitReaction(const TreePtr& entry) {
    // The whole parent chain must be active here, unlike in the walk, which looks at the image's
    // own flag. Dying entries take no new pulses, so hits cannot keep postponing their fade.
    if (!animateEnemyHitReaction || !entry || entry->IsDying || !entry->Image ||
        !entry->Image->gameObject()->activeInHierarchy())
        return;
    if (entry->HitReactionTimeRemaining <= 0 && entry->PendingHitReactionPulses <= 0) {
        entry->HitReactionTimeRemaining = std::max(0.01f, enemyHitReactionDuration);
        // A dead entry may already have been dropped from the cached walk. Without a rebuild its
        // new pulse would never advance, and a fade waiting for it would not start.
        if (!entry->IsAlive) idleWalkStale = true;
        return;
    }
    // The limit counts the running pulse as well: a maximum of 3 allows two waiting, and a maximum
    // of 1 ignores hits that land during a pulse.
    const int maxQueued = std::max(0, enemyHitReactionMaxQueuedPulses - 1);
    entry->PendingHitReactionPulses = std::min(maxQueued, entry->PendingHitReactionPulses + 1);
}

bool BattleVisualsController::HasPendingEnemyHitReaction(const TreePtr& entry) const {
    return animateEnemyHitReaction && entry &&
           (entry->HitReactionTimeRemaining > 0 || entry->PendingHitReactionPulses > 0);
}

// Advances the timer and returns the scale factor for this frame, so it must run once per entry
// and frame; a second call would play the pulse at double speed. Switching the animation off also
// clears pulses already queued.
float BattleVisualsController::UpdateEnemyHitReaction(const TreePtr& entry) {
    if (!entry) return 1;
    if (!animateEnemyHitReaction) {
        entry->HitReactionTimeRemaining = 0;
        entry->PendingHitReactionPulses = 0;
        return 1;
    }
    const float d = std::max(0.01f, enemyHitReactionDuration);
    if (entry->HitReactionTimeRemaining <= 0) {
        if (entry->PendingHitReactionPulses <= 0) return 1;
        --entry->PendingHitReactionPulses;
        entry->HitReactionTimeRemaining = d;
    }
    entry->HitReactionTimeRemaining -= static_cast<float>(Engine::Time::deltaTime);
    // A long frame can use up several pulses, and adding d keeps the overshoot. With d = 0.1, 0.02
    // left, two queued and a frame of 0.15, the timer goes to -0.13, then -0.03, then 0.07, and
    // the queue is empty.
    while (entry->HitReactionTimeRemaining <= 0) {
        if (entry->PendingHitReactionPulses <= 0) {
            entry->HitReactionTimeRemaining = 0;
            return 1;
        }
        --entry->PendingHitReactionPulses;
        entry->HitReactionTimeRemaining += d;
    }
    // u falls from 1 to 0, so the sine rises from 0 to its top at the halfway point and returns to
    // 0. A peak scale of 1.3 gives 1.3 at u = 0.5. The minimum covers a duration shortened during
    // a pulse, and a peak below 1 counts as 1, so a hit cannot shrink the enemy.
    const float u = entry->HitReactionTimeRemaining / d;
    const float pulse = std::clamp(std::sin(std::numbers::pi_v<float> * (1 - std::min(u, 1.f))), 0.f, 1.f);
    return 1 + pulse * (std::max(1.f, enemyHitReactionPeakScale) - 1);
}

// ---- fade-out and destruction ----------------------------------------------------------------

bool BattleVisualsController::StepTreeFade(TreeFade& fade) {
    const TreePtr& entry = fade.Entry;
    if (!fade.Started) {
        // Only a visible image is worth waiting for. If it is hidden, the fade starts at once and
        // pending pulses no longer matter.
        if (fade.WaitForHitReactions && entry && entry->Image && entry->Image->gameObject()->activeSelf() &&
            (IsMainBattlePanelPaused() || HasPendingEnemyHitReaction(entry)))
            return false;
        if (!entry || !entry->Image) return true;
        SetEnemyHealthBarVisible(entry, false);
        // Taken after the wait, so the fade begins from the look the last pulse left. Later steps
        // work from these starting values and not from the previous step, so rounding and scale
        // changes do not build up.
        fade.BodyColor = entry->Image->color();
        fade.BodyScale = entry->Image->transform()->localScale();
        fade.ShadowColor = {0, 0, 0, 0};
        fade.ShadowScale = {1, 1, 1};
        if (auto* shadow = entry->ShadowImage.get()) {
            fade.ShadowColor = shadow->color();
            fade.ShadowScale = shadow->transform()->localScale();
        }
        fade.Started = true;
        fade.Elapsed = 0;
    }
    // Tested before time advances, so the fully transparent state lasts until the next step and
    // only then are the images switched off. With a fade time of zero or less this ends the fade
    // on its first step, before the division below is reached.
    if (fade.Elapsed >= treeFadeSeconds) {
        if (auto* body = entry->Image.get()) body->gameObject()->SetActive(false);
        if (auto* shadow = entry->ShadowImage.get()) shadow->gameObject()->SetActive(false);
        return true;
    }
    if (IsMainBattlePanelPaused()) return false;
    fade.Elapsed += static_cast<float>(Engine::Time::deltaTime);
    const float k = Clamp01(fade.Elapsed / treeFadeSeconds);
    const Color& b = fade.BodyColor;
    const Color& sc = fade.ShadowColor;
    // Both images are looked up anew on each step, since either may be destroyed while the fade
    // runs.
    if (auto* body = entry->Image.get()) {
        // The body's alpha runs down from 1, the shadow's from its own starting alpha. Halfway, at
        // k = 0.5, the body is at 0.5 and 1.09 times its size, while a shadow that began at 0.52
        // is at 0.26 and 0.95 times its size.
        body->SetColor({b.r, b.g, b.b, 1 - k});
        body->transform()->SetLocalScale(fade.BodyScale * (1 + 0.18f * k));
    }
    if (auto* shadow = entry->ShadowImage.get()) {
        shadow->SetColor({sc.r, sc.g, sc.b, (1 - k) * sc.a});
        shadow->transform()->SetLocalScale(fade.ShadowScale * (1 - 0.1f * k));
    }
    return false;
}

// The entry is taken by value so that the routine shares ownership while suspended; a reference
// could dangle after the first wait.
Engine::Routine BattleVisualsController::FadeOutTreeAfterHitReactions(TreePtr entry) {
    TreeFade fade;
    fade.Entry = entry;
    while (!StepTreeFade(fade)) co_await Engine::NextFrame{};
}

Engine::Routine BattleVisualsController::FadeOutTree(TreePtr entry) {
    TreeFade fade;
    fade.Entry = entry;
    // Starts without waiting for queued pulses. A paused battle panel still holds the fade's
    // progress.
    fade.WaitForHitReactions = false;
    while (!StepTreeFade(fade)) co_await Engine::NextFrame{};
}

void BattleVisualsController::BeginTreeFadeAfterHitReactions(const TreePtr& entry) {
    if (!isActiveAndEnabled()) return;  // a routine would not start on an inactive view either
    TreeFade fade;
    fade.Entry = entry;
    // The first step runs right here. Stamping the frame keeps UpdateTreeFades from stepping the
    // same fade twice if it runs later in this frame.
    fade.LastStepFrame = Engine::Time::frameCount;
    if (!StepTreeFade(fade)) treeFades.push_back(std::move(fade));
}

void BattleVisualsController::UpdateTreeFades() {
    size_t kept = 0;
    for (size_t i = 0; i < treeFades.size(); ++i) {
        // A reference into treeFades, so nothing reached from StepTreeFade may add to that list
        // while it is in use.
        TreeFade& fade = treeFades[i];
        bool done = false;
        if (fade.LastStepFrame != Engine::Time::frameCount) {
            fade.LastStepFrame = Engine::Time::frameCount;
            done = StepTreeFade(fade);
        }
        if (!done) {
            // Closes gaps in place and keeps the order: if the second of three fades ends, the
            // third moves to slot 1 and the list shrinks to two. The test avoids moving a fade
            // onto itself.
            if (kept != i) treeFades[kept] = std::move(fade);
            ++kept;
        }
    }
    treeFades.resize(kept);
}

void BattleVisualsController::DestroyTreeImage(Image* image) {
    if (!image) return;
    // Hidden first, so the image leaves the screen now, whenever the destruction itself takes
    // effect.
    image->gameObject()->SetActive(false);
    Engine::Object::Destroy(image->gameObject());
}

void BattleVisualsController::DestroyTreeEntry(const TreePtr& entry) {
    if (!entry) return;
    DestroyTreeImage(entry->ShadowImage.get());
    DestroyTreeImage(entry->Image.get());
    // Track, fill and highlight are children of this image and go with it. The entry is not taken
    // out of trees or treesById here; that is left to the caller.
    DestroyTreeImage(entry->HealthBarBackgroundImage.get());
}

}  // namespace Quillfen::UI
