// The support characters: the shooter order of the equipped guns, the two supports following the
// hero's recent path in formation, holding beside it while it fights, their walk frames and the
// draw order of all characters.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GunManager.h"
#include "game/UI/BattleVisualsController.h"

namespace Quillfen::UI {

using Engine::Image;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

namespace {
const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Rebuilds two parallel lists, so position k in both describes the k-th equipped slot. With slots
// 0 and 2 equipped the slot list is {0, 2}, and visual index 1 means slot 2. Both lists can be
// written through a const state, which lets const lookups refresh them. Null slots leave both
// empty.
void FillVisualOrder(const BattleCharactersState& c, const std::vector<Data::GunSlot>* slots) {
    c.equippedGunVisualOrder.clear();
    c.equippedSlotVisualOrder.clear();
    if (!slots) return;
    for (int i = 0; i < static_cast<int>(slots->size()); ++i) {
        if (!(*slots)[i].IsEquipped) continue;
        c.equippedGunVisualOrder.push_back((*slots)[i].Gun);
        c.equippedSlotVisualOrder.push_back(i);
    }
}

// A null parent, a missing child and a child without an Image all give null, so callers need one
// check.
Image* ImageChild(Engine::Transform* parent, const char* name) {
    Engine::Transform* t = parent ? parent->Find(name) : nullptr;
    return t ? t->gameObject()->GetComponent<Image>() : nullptr;
}

// A new UI image that stays hidden until the layout shows it.
Image* NewHiddenImage(const char* name, Engine::Transform* parent) {
    auto* go = Engine::GameObject::CreateWith<RectTransform>(name, parent);
    // Switched off before the Image is added, so the new image does not appear for a moment at its
    // default place.
    go->SetActive(false);
    return go->AddComponent<Image>();
}

void SetImageActive(Image* image, bool active) {
    if (image) image->gameObject()->SetActive(active);
}

// The draw order works with sibling indices, which can only be compared between children of the
// same parent.
bool IsDirectActiveChild(const Image* image, const Engine::Transform* parent) {
    return image && image->transform()->parent() == parent && image->gameObject()->activeInHierarchy();
}

// The limit applies to the squared length, so vectors shorter than about 0.03 count as having no
// direction and the fallback is used as it stands.
Vector2 NormalizedOr(Vector2 v, Vector2 fallback) { return v.sqrMagnitude() > 0.001f ? v.normalized() : fallback; }
}  // namespace

// ---- shooter order ---------------------------------------------------------------------------

const std::vector<Data::GunSlot>* BattleVisualsController::GetEquippedGunSlots() const {
    // The controller's own game manager is asked first, then the global game manager, then the
    // global gun manager. The result points into the manager's own slot list, so it is for
    // immediate use and is not owned by the caller.
    Managers::GunManager* guns = nullptr;
    if (auto* root = gameManager.get()) guns = root->GunManager();
    if (!guns)
        if (auto* root = Managers::GameManager::Instance()) guns = root->GunManager();
    if (!guns) guns = Managers::GunManager::Instance();
    return guns ? &guns->EquippedSlots() : nullptr;
}

// No list, an index out of range and an unequipped slot all give an empty result.
std::optional<Data::GunState> BattleVisualsController::GetEquippedGunAt(const std::vector<Data::GunSlot>* slots,
                                                                        int index) {
    if (!slots || index < 0 || index >= static_cast<int>(slots->size()) || !(*slots)[index].IsEquipped)
        return std::nullopt;
    return (*slots)[index].Gun;
}

void BattleVisualsController::RefreshEquippedGunVisualOrder() { FillVisualOrder(characters, GetEquippedGunSlots()); }

// Turns a slot index into the character that fires for it, with 0 as the hero. With slots 0 and 2
// equipped, request 2 gives 1. A slot that is not equipped falls back to the request itself,
// capped at the last character: 1 gives 1, 5 gives 1 and -1 gives 0. The lists are rebuilt first,
// so the answer follows the current equipment.
int BattleVisualsController::GetShooterVisualIndex(int requestedShooterIndex) const {
    FillVisualOrder(characters, GetEquippedGunSlots());
    const auto& slots = characters.equippedSlotVisualOrder;
    const int count = static_cast<int>(slots.size());
    if (count == 0) return 0;
    const auto it = std::find(slots.begin(), slots.end(), requestedShooterIndex);
    if (it != slots.end()) return static_cast<int>(it - slots.begin());
    return requestedShooterIndex >= 0 ? std::min(requestedShooterIndex, count - 1) : 0;
}

// Reads the list as last built and does not refresh it, so the visual order has to be refreshed
// earlier in the same pass.
std::optional<Data::GunState> BattleVisualsController::GetCachedEquippedGunForVisualIndex(int visualIndex) const {
    const auto& order = characters.equippedGunVisualOrder;
    if (visualIndex < 0 || visualIndex >= static_cast<int>(order.size())) return std::nullopt;
    return order[visualIndex];
}

// ---- images ----------------------------------------------------------------------------------

void BattleVisualsController::EnsureSupportCharacterImages() {
    Image* hero = playerImage.get();
    // The supports live beside the hero under the same parent, which makes their anchored
    // positions and sibling indices comparable with the hero's.
    auto* parent = hero ? AsRectTransform(hero->transform()->parent()) : nullptr;
    if (!parent) return;
    auto& c = characters;
    Image* body2 = EnsureSupportImage(parent, c.supportCharacter2Image, "Support Character 2");
    Image* body3 = EnsureSupportImage(parent, c.supportCharacter3Image, "Support Character 3");
    // The bodies must exist first, as each weapon image is a child of its body and so moves,
    // mirrors and hides with it.
    EnsureSupportChildImage(body2->rectTransform(), c.supportCharacter2WeaponImage, "Support Character 2 Weapon Image");
    EnsureSupportChildImage(body3->rectTransform(), c.supportCharacter3WeaponImage, "Support Character 3 Weapon Image");
    ApplySupportCharacterSiblingOrder();
}

Image* BattleVisualsController::EnsureSupportImage(RectTransform* parent, Engine::Ref<Image>& image,
                                                   const char* name) {
    // A live reference wins, then a child of the right name, and only then is a new image made, so
    // repeated calls do not pile up duplicates.
    if (!image) {
        Image* found = ImageChild(parent, name);
        image = found ? found : NewHiddenImage(name, parent);
    }
    Image* result = image.get();
    // Moves the image along if the hero now sits under another parent.
    if (result->transform()->parent() != parent) result->transform()->SetParent(parent, false);
    result->raycastTarget = false;
    result->maskable = true;
    result->preserveAspect = true;
    return result;
}

Image* BattleVisualsController::EnsureSupportChildImage(RectTransform* parent, Engine::Ref<Image>& image,
                                                        const char* name) {
    if (!parent) return image.get();
    if (!image) {
        Image* found = ImageChild(parent, name);
        // A weapon image may also lie beside the body instead of under it; it is taken from there
        // and moved under the body below.
        if (!found) found = ImageChild(parent->parent(), name);
        image = found ? found : NewHiddenImage(name, parent);
    }
    Image* result = image.get();
    if (result->transform()->parent() != parent) result->transform()->SetParent(parent, false);
    RectTransform* rect = result->rectTransform();
    // Centred anchors and pivot make the weapon's position an offset from the middle of the body's
    // rect.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    result->raycastTarget = false;
    result->maskable = true;
    result->preserveAspect = true;
    return result;
}

// ---- state -----------------------------------------------------------------------------------

void BattleVisualsController::ResetSupportState(int support) {
    // Index 0 is the second character and 1 the third. The whole state is replaced, so the follow
    // position, hold spot, timers and walk time of an earlier appearance do not carry over, and
    // the muzzle flash goes with them.
    characters.supports[support] = SupportCharacterState{};
    HideSupportWeaponMuzzleFlash(support == 0 ? &characters.supportCharacter2MuzzleFlash
                                              : &characters.supportCharacter3MuzzleFlash);
}

void BattleVisualsController::ResetSupportFollowState() {
    auto& c = characters;
    ResetSupportState(0);
    ResetSupportState(1);
    // -1 matches no real frame number. Without it a reset in the middle of a frame would leave the
    // path empty until the next frame, because the recorder would take this frame as already
    // sampled.
    c.lastSupportPathSampleFrame = -1;
    c.lastSupportLeashUpdateFrame = -1;
    c.supportPathSamples.clear();
}

void BattleVisualsController::HideSupportCharacters() {
    auto& c = characters;
    SetImageActive(c.supportCharacter2Image.get(), false);
    SetImageActive(c.supportCharacter2WeaponImage.get(), false);
    SetImageActive(c.supportCharacter3Image.get(), false);
    SetImageActive(c.supportCharacter3WeaponImage.get(), false);
    // The state goes too, so a support shown again later does not walk in from where it was last
    // seen.
    ResetSupportFollowState();
}

void BattleVisualsController::SnapSupportCharactersToCurrentFormation() {
    // The old trail has to go before the layout pass: the pass then records the hero's present
    // place as the first sample and lines the supports up on that.
    ResetSupportFollowState();
    ApplySupportCharacterVisuals();
}

void BattleVisualsController::UpdateSupportWeaponAttackTimers() {
    // Each call takes off one frame's time, so it is meant to run once per frame. Negative times
    // count as zero and the timers stop at 0.
    const float d = std::max(0.f, static_cast<float>(Engine::Time::deltaTime));
    for (auto& s : characters.supports) {
        s.WeaponAttackTimer = std::max(0.f, s.WeaponAttackTimer - d);
        s.WeaponAimHoldTimer = std::max(0.f, s.WeaponAimHoldTimer - d);
    }
}

// ---- layout ----------------------------------------------------------------------------------

bool BattleVisualsController::IsSupportMinigameMode() const { return UsesFreeArenaPresentation(); }

// How far the world container has moved from its home. Support positions are stored with this
// taken out and get it back when drawn, so a support that stands still stays with the ground while
// the world scrolls. In the arenas, or before a home position is known, it is zero and both spaces
// are the same.
Vector2 BattleVisualsController::GetSupportWorldScrollVector() const {
    const RectTransform* world = worldContainer.get();
    if (IsSupportMinigameMode() || !world || !hasWorldHomePosition) return {0, 0};
    return world->anchoredPosition() - worldHomePosition;
}

// The layout pass. The order matters: the images must exist, then the gun order is rebuilt for the
// weapons, then the hero's place is recorded before the supports read the path, and the draw order
// comes last because it sorts by the new positions.
void BattleVisualsController::ApplySupportCharacterVisuals() {
    auto& c = characters;
    Image* hero = playerImage.get();
    if (!c.showEquippedSupportCharacters || !hero || !hero->gameObject()->activeSelf()) {
        HideSupportCharacters();
        return;
    }
    EnsureSupportCharacterImages();
    RefreshEquippedGunVisualOrder();
    const int n = static_cast<int>(c.equippedGunVisualOrder.size());
    // The first equipped gun belongs to the hero, so three guns mean two supports, one or none
    // mean no support, and more than three still mean two.
    const int supportCount = std::clamp(n - 1, 0, 2);
    // Logged only when a count changes, as this runs with every layout.
    if (n != c.lastAppliedEquippedCharacterCount || supportCount != c.lastAppliedSupportCharacterCount) {
        Engine::Debug::Log("[Support Characters] equippedVisualCount=" + std::to_string(n) +
                           " supportVisualCount=" + std::to_string(supportCount) +
                           " support2Active=" + TrueFalse(supportCount >= 1) +
                           " support3Active=" + TrueFalse(supportCount >= 2));
        c.lastAppliedEquippedCharacterCount = n;
        c.lastAppliedSupportCharacterCount = supportCount;
    }
    if (SkipsPixelOnlyWork()) {
        // Which supports stand decides which shooter a hit names; where and how they stand is
        // only ever drawn.
        for (int support = 0; support < 2; ++support) {
            Image* body = (support == 0 ? c.supportCharacter2Image : c.supportCharacter3Image).get();
            if (!body) continue;
            // Support 0 needs two equipped guns and support 1 needs three. This branch returns
            // before any movement, so no path sample is taken and the follow state of a standing
            // support is left alone.
            if (n >= support + 2) {
                body->gameObject()->SetActive(true);
                continue;
            }
            SetImageActive(body, false);
            SetImageActive((support == 0 ? c.supportCharacter2WeaponImage : c.supportCharacter3WeaponImage).get(), false);
            ResetSupportState(support);
        }
        return;
    }

    // The hero's place with the scroll taken out. At screen x 100 with the world scrolled by -300,
    // the leader stands at 400.
    const Vector2 leader = hero->rectTransform()->anchoredPosition() - GetSupportWorldScrollVector();
    RecordSupportPathSample(leader);
    const int64_t frame = Engine::Time::frameCount;
    // A second layout in the same frame gets zero time, so supports do not step twice and their
    // walk timers do not run twice.
    const float followDeltaTime =
        frame != c.lastSupportLeashUpdateFrame ? static_cast<float>(Engine::Time::deltaTime) : 0.f;
    c.lastSupportLeashUpdateFrame = frame;

    // Visual index 0 is the hero, so the supports carry the guns at 1 and 2. Support 0 is moved
    // first, and in the arenas support 1 then keeps clear of its new place.
    ApplySupportCharacterVisual(0, n >= 2, 1, c.supportCharacter2Offset, 0, c.supportCharacter2PathDelaySeconds,
                                leader, followDeltaTime);
    ApplySupportCharacterVisual(1, n >= 3, 2, c.supportCharacter3Offset, c.supportCharacter3ExtraDistancePixels,
                                c.supportCharacter3PathDelaySeconds, leader, followDeltaTime);
    ApplySupportCharacterSiblingOrder();
}

void BattleVisualsController::RecordSupportPathSample(Vector2 leader) {
    auto& c = characters;
    const int64_t frame = Engine::Time::frameCount;
    // One sample per frame at most; later layouts in the same frame keep the first one.
    if (frame == c.lastSupportPathSampleFrame) return;
    c.lastSupportPathSampleFrame = frame;
    const float t = static_cast<float>(Engine::Time::time);
    auto& samples = c.supportPathSamples;
    // A hero that has moved half a pixel or less adds no sample until 0.08 seconds have passed.
    // Standing still therefore fills the path slowly, yet time in it goes on, so a delayed support
    // still arrives.
    const bool settled = !samples.empty() && t - samples.back().Time < 0.08f &&
                         (leader - samples.back().Position).sqrMagnitude() <= 0.25f;
    if (!settled) samples.push_back({t, leader});
    const float oldest = t - std::max(0.2f, c.supportCharacterPathHistorySeconds);
    // Samples are dropped while the next one is also too old, which keeps one from before the
    // cutoff for blending. With times 0, 0.3, 0.6 and 0.9 and a cutoff of 0.5, only the sample at
    // 0 goes. At least two stay once there are two.
    size_t drop = 0;
    while (samples.size() - drop > 2 && samples[drop + 1].Time < oldest) ++drop;
    if (drop) samples.erase(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(drop));
}

// Where the hero was delaySeconds ago, blended between the two samples around that moment. With
// samples at 9.4 (x 100) and 9.6 (x 120), a delay of 0.5 at time 10 asks for 9.5 and gives x 110.
// A time before the path gives the oldest place, and an empty path gives the fallback.
Vector2 BattleVisualsController::GetDelayedSupportPathPosition(float delaySeconds, Vector2 fallback) const {
    const auto& samples = characters.supportPathSamples;
    if (samples.empty()) return fallback;
    const float tq = static_cast<float>(Engine::Time::time) - std::max(0.f, delaySeconds);
    if (tq <= samples.front().Time) return samples.front().Position;
    // Searched from the newest end, as short delays lie close to it. With a single sample the loop
    // does not run and that sample is returned.
    for (size_t i = samples.size() - 1; i >= 1; --i) {
        const SupportPathSample& e = samples[i - 1];
        const SupportPathSample& l = samples[i];
        if (tq >= e.Time) {
            // The clamp holds a time later than the newest sample at the newest place, and the
            // floor on the divisor covers two samples with the same time.
            const float u = std::clamp((tq - e.Time) / std::max(l.Time - e.Time, 0.0001f), 0.f, 1.f);
            return e.Position + (l.Position - e.Position) * u;
        }
    }
    return samples.back().Position;
}

// The perpendicular is flipped so it does not point left, and the sign of a support's starting
// offset then means the same side whichever way the hero walks. Forward (0, 1) gives (-1, 0),
// flipped to (1, 0); forward (1, 0) and (-1, 0) both give a side along the y axis.
Vector2 BattleVisualsController::GetSupportSideDirection(Vector2 forward) {
    const Vector2 f = NormalizedOr(forward, {1, 0});
    Vector2 side = Vector2{-f.y, f.x}.normalized();
    if (side.x < 0) side = side * -1.f;
    return side;
}

// The offset from the delayed path point: to one side, picked by the sign of the starting offset,
// and some way behind the walking direction.
Vector2 BattleVisualsController::GetSupportTravelOffset(Vector2 startingOffset, float extraDistance) const {
    const auto& c = characters;
    // In the arenas the actual walking direction replaces the path direction, unless the hero has
    // none at the moment.
    Vector2 forward = GetPlayerPathDirection();
    if (IsSupportMinigameMode() && c.playMinigameMovementDirection.sqrMagnitude() > 0.001f)
        forward = c.playMinigameMovementDirection;
    forward = NormalizedOr(forward, {1, 0});
    const Vector2 side = GetSupportSideDirection(forward);
    const float sign = startingOffset.x < 0 ? -1.f : 1.f;
    const float sideDistance = std::clamp(std::fabs(startingOffset.x), 60.f, 120.f);
    // The trailing distance stays between lo and hi, and hi is at least lo + 1, so the clamp
    // bounds cannot cross. With a stop distance of 200 they are 45 and 100; an offset y of -30
    // with 60 extra gives 30 + 21 = 51.
    const float lo = std::max(0.18f * c.supportCharacterFollowStopDistance, 45.f);
    const float hi = std::max(lo + 1, 0.5f * c.supportCharacterFollowStopDistance);
    const float trailing = std::clamp(std::fabs(startingOffset.y) + 0.35f * std::max(0.f, extraDistance), lo, hi);
    Vector2 offset = side * (sign * sideDistance) - forward * trailing;
    // In the arenas the squad walks every way, and an offset shorter than a body would stand a
    // support on the hero: it keeps at least most of a body's width away.
    if (IsSupportMinigameMode())
        if (const auto* hero = playerImage.get()) {
            const float apart = 0.9f * hero->rectTransform()->rect().width;
            const float length = offset.magnitude();
            // Only the length grows; the direction from the hero stays. A hero 120 wide asks for
            // 108, so an offset of length 54 is doubled.
            if (length > 0.001f && length < apart) offset = offset * (apart / length);
        }
    return offset;
}

bool BattleVisualsController::ShouldUseSupportCombatHold(const SupportCharacterState& state, Vector2 leader,
                                                         Vector2 followPosition, float extraDistance) const {
    if (IsSupportMinigameMode()) return false;
    // A hold needs a living target, running playback and neither of the two range locks. Without
    // these a support goes back to following.
    const TreePtr& target = currentTarget;
    if (!target || !target->IsAlive || target->IsDying || !playbackActive || manualCombatRangeLockActive ||
        autoCombatRangeLockActive)
        return false;
    // Entering and keeping a hold follow different rules. To enter, the hero must stand still and
    // be able to shoot the target; once held, being able to shoot is no longer asked, so the
    // supports do not flip between the modes as the range changes.
    if (state.MovementMode == SupportMovementMode::TravelFollow)
        return !playerIsWalking && CanPlayerShootTarget(target);
    const auto& c = characters;
    // A held support is let go once the leader is further off than this. With 40 extra, a recall
    // distance of 150 and a follow start distance of 120, the limit is 190.
    const float recall = std::max(0.f, extraDistance) +
                         std::max(c.supportCombatRecallDistancePixels, c.supportCharacterFollowStartDistance);
    // A manually controlled hero may walk about without breaking the hold, as long as the support
    // stays within the recall distance.
    return (!playerIsWalking || playerUnderManualControl) && Vector2::Distance(followPosition, leader) <= recall;
}

Vector2 BattleVisualsController::GetSupportCombatHoldPosition(Vector2 leader, Vector2 startingOffset,
                                                              float extraDistance) const {
    const auto& c = characters;
    // Used when there is no target rect, or when the target stands practically on the leader.
    Vector2 forward = NormalizedOr(GetPlayerPathDirection(), {1, 0});
    if (currentTarget && currentTarget->Rect) {
        // The target's place is brought into the same scroll-free space as the leader before the
        // two are subtracted.
        const Vector2 toTarget =
            GetTargetPositionInPlayerSpace(currentTarget) - GetSupportWorldScrollVector() - leader;
        if (toTarget.sqrMagnitude() > 0.001f) forward = toTarget.normalized();
    }
    const Vector2 side = GetSupportSideDirection(forward);
    const float sign = startingOffset.x < 0 ? -1.f : 1.f;
    // Beside the leader and a little back from the target. With forward (1, 0), a side offset of
    // 80, a back offset of 20, 40 extra and a negative starting x, the spot is the leader plus
    // (-26, -80).
    const Vector2 spot =
        leader + side * (sign * std::max(0.f, c.supportCombatSideOffsetPixels)) -
        forward * std::max(0.f, 0.15f * std::max(0.f, extraDistance) + c.supportCombatBackOffsetPixels);
    return ClampSupportFormationPosition(spot);
}

// Chooses the place a support is heading for, moves its stored position there by one step and
// returns it, still without the scroll. The caller adds the scroll for drawing.
Vector2 BattleVisualsController::GetSupportMovementPosition(Vector2 leader, Vector2 startingOffset,
                                                            float extraDistance, float delaySeconds,
                                                            float followDeltaTime, SupportCharacterState& state) {
    Vector2 target;
    if (ShouldUseSupportCombatHold(state, leader, state.FollowPosition, extraDistance)) {
        // The hold spot is worked out once, on changing over from following, and then kept, so the
        // support does not shuffle with each small move of the hero or the target. The test has to
        // come before the mode is set below.
        if (state.MovementMode == SupportMovementMode::TravelFollow)
            state.CombatHoldPosition = GetSupportCombatHoldPosition(leader, startingOffset, extraDistance);
        state.MovementMode = SupportMovementMode::CombatHold;
        target = state.CombatHoldPosition;
    } else {
        state.MovementMode = SupportMovementMode::TravelFollow;
        state.CombatHoldPosition = {0, 0};
        target = GetDelayedSupportPathPosition(delaySeconds, leader) + GetSupportTravelOffset(startingOffset, extraDistance);
    }
    target = ClampSupportFormationPosition(target);

    const auto& c = characters;
    const Vector2 before = state.FollowPosition;
    // Remembered before the first placement, so being put in place is not taken for walking
    // further down.
    const bool wasShown = state.FollowInitialized;
    if (!state.FollowInitialized) {
        // A support without a position starts right at its target instead of walking there.
        state.FollowPosition = target;
        state.FollowInitialized = true;
        state.IsFollowing = false;
    } else if (Vector2::Distance(state.FollowPosition, leader) > std::max(1.f, c.supportCharacterSnapDistancePixels)) {
        // Too far behind the leader to catch up believably, so it is placed at the target at once.
        // The limit is at least 1 pixel.
        state.FollowPosition = target;
        state.IsFollowing = false;
    } else if ((state.FollowPosition - target).sqrMagnitude() <= 0.25f) {
        // Within half a pixel it counts as arrived, which stops it from jittering around the
        // target.
        state.IsFollowing = false;
    } else if (followDeltaTime > 0) {
        // The step is time times speed, 6 pixels for 0.02 seconds at 300, and it does not go past
        // the target. The clamp comes afterwards because a straight step between two allowed
        // points may leave the allowed area.
        const Vector2 moved = Vector2::MoveTowards(before, target, followDeltaTime * GetCurrentSupportMoveSpeed());
        state.FollowPosition = ClampSupportFormationPosition(moved);
        // Still following only if the step was longer than 0.1 pixel and more than half a pixel is
        // left, so a support pressed against the edge of its area does not count as walking.
        state.IsFollowing = (state.FollowPosition - before).sqrMagnitude() > 0.01f &&
                            (state.FollowPosition - target).sqrMagnitude() > 0.25f;
    }
    if (IsSupportMinigameMode()) {
        // The arenas' squad walks every way, and a support catching up round a turning hero would
        // cross it: it steps round the hero's body, and round the other support's.
        const Vector2 away = startingOffset.x < 0 ? Vector2{-1, 0} : Vector2{1, 0};
        // Stepping off the other support may stand it on the hero again: the hero is kept clear last.
        Vector2 spaced = KeepSupportClearOf(state.FollowPosition, leader, 1.f, away);
        for (const SupportCharacterState& other : c.supports)
            if (&other != &state && other.FollowInitialized)
                spaced = KeepSupportClearOf(spaced, other.FollowPosition, std::max(0.1f, c.supportCharacterScale), away);
        spaced = KeepSupportClearOf(spaced, leader, 1.f, away);
        state.FollowPosition = ClampSupportFormationPosition(spaced);
        // Being pushed aside counts as moving too, except on the first placement.
        state.IsFollowing = state.IsFollowing || (wasShown && (state.FollowPosition - before).sqrMagnitude() > 0.01f);
    }
    return state.FollowPosition;
}

// The drawn body of a character whose pivot stands at the origin, at scale 1: what of the hero's
// sprite is opaque, mirrored either way (a support may face left or right).
Engine::Rect BattleVisualsController::GetSquadBodyBounds() const {
    const Image* hero = playerImage.get();
    if (!hero) return {};
    const RectTransform* rect = hero->rectTransform();
    Engine::Rect local = hero->drawnRect();
    if (const auto& sprite = hero->sprite) {
        // The opaque bounds are in sprite pixels and are scaled to the drawn rect. If a sprite 200
        // pixels wide is drawn 100 wide, opaque pixels from 50 to 150 cover 25 to 75 from the
        // drawn left edge. Without usable bounds the whole drawn rect counts.
        const Engine::Rect px = sprite->rect(), a = sprite->GetAlphaBounds(0.1f);
        if (a.width > 0 && a.height > 0 && px.width > 0 && px.height > 0)
            local = Engine::Rect(local.x + local.width * a.x / px.width, local.y + local.height * a.y / px.height,
                                 local.width * a.width / px.width, local.height * a.height / px.height);
    }
    const Vector3 scale = rect->localScale();
    const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    // The larger reach from the pivot is used on both sides, so the box holds for either facing: a
    // body from -20 to 35 becomes -35 to 35.
    const float half = sx * std::max(std::fabs(local.xMin()), std::fabs(local.xMax()));
    return Engine::Rect::MinMaxRect(-half, sy * local.yMin(), half, sy * local.yMax());
}

// Returns the position unchanged when the two bodies are already apart, otherwise the nearest way
// out along the line between them. Both bodies have the hero's shape, each at its own scale.
Vector2 BattleVisualsController::KeepSupportClearOf(Vector2 position, Vector2 other, float otherScale,
                                                    Vector2 fallbackDirection) const {
    const Engine::Rect body = GetSquadBodyBounds();
    if (body.width <= 0 || body.height <= 0) return position;
    const float own = std::max(0.1f, characters.supportCharacterScale);
    constexpr float kGap = 4;
    // Where this support's pivot may not stand: its body would touch the other's.
    const Engine::Rect keepOut = Engine::Rect::MinMaxRect(
        other.x + otherScale * body.xMin() - own * body.xMax() - kGap, other.y + otherScale * body.yMin() - own * body.yMax() - kGap,
        other.x + otherScale * body.xMax() - own * body.xMin() + kGap, other.y + otherScale * body.yMax() - own * body.yMin() + kGap);
    if (!keepOut.Contains(position)) return position;
    // Out of the box along the line from its centre, so the step is as small as the way it came.
    const Vector2 centre = keepOut.center();
    Vector2 d = position - centre;
    if (d.sqrMagnitude() < 1e-6f) d = fallbackDirection;
    // How many times d must be taken to reach the side edge and the top or bottom edge; the
    // smaller one is met first. With half sizes 64 and 104 and d = (32, 26) these are 2 and 4, so
    // the point leaves at (64, 52) from the centre. A component near zero gets a huge factor and
    // leaves the choice to the other axis.
    const float tx = std::fabs(d.x) > 1e-6f ? 0.5f * keepOut.width / std::fabs(d.x) : 1e30f;
    const float ty = std::fabs(d.y) > 1e-6f ? 0.5f * keepOut.height / std::fabs(d.y) : 1e30f;
    // The small excess puts the point just outside the edge, so the next check does not find it
    // inside again.
    return centre + d * (std::min(tx, ty) * 1.001f);
}

// The arena speed comes before the manual one, so manual control does not change it there.
float BattleVisualsController::GetCurrentPlayerMoveSpeed() const {
    const auto& c = characters;
    if (IsSupportMinigameMode()) return c.playMinigameManualSpeedPixelsPerSecond;
    if (playerUnderManualControl) return c.manualPlayerSpeedPixelsPerSecond;
    return playerWalkSpeedPixelsPerSecond;
}

float BattleVisualsController::GetCurrentSupportMoveSpeed() const {
    const auto& c = characters;
    float base = GetCurrentPlayerMoveSpeed();
    // While the hero walks by itself the world scrolls as well, and without the scroll the leader
    // can move as fast as the world does. A support limited to the hero's walking speed would fall
    // behind.
    if (!IsSupportMinigameMode() && !playerUnderManualControl) base = std::max(base, worldScrollMaxSpeed);
    // The floors keep a zero or negative setting from freezing a support in place.
    return std::max(1.f, base * std::max(0.1f, c.supportCharacterMoveSpeedMultiplier));
}

// The ship defence keeps supports inside its own arena; the free arena leaves them where they walk.
Vector2 BattleVisualsController::ClampSupportFormationPosition(Vector2 formationPosition) const {
    // Tested first because the arena clamp has to win over the free arena's rule of leaving
    // positions alone.
    if (MineDefenceCombatActive()) return ClampMineSupportPosition(formationPosition);
    if (IsSupportMinigameMode()) return formationPosition;
    const Vector2 scroll = GetSupportWorldScrollVector();
    // The corridor and the fight area are fixed on screen, so the scroll is added for clamping and
    // taken out again on return.
    const Vector2 screen = formationPosition + scroll;
    Vector2 clamped = ClampPlayerPositionToPathCorridor(screen.x, screen.y);
    // Across the screen the fight area bounds the squad too: a support trailing the hero on a
    // narrow phone stays on screen rather than half past its left edge.
    auto* hero = playerImage.get();
    auto* parent = hero ? AsRectTransform(hero->transform()->parent()) : nullptr;
    if (auto* area = fightArea.get(); area && parent) {
        float lo = 1e30f, hi = -1e30f;
        for (const auto& corner : area->GetWorldCorners()) {
            // The corners are brought into the parent's space and measured from the centre of its
            // rect, to be compared with the clamped x.
            const float x = parent->InverseTransformPoint(corner).x - parent->rect().center().x;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        // The margin is 0.3 of the body's width. With a width of 100 at scale 1 and an area from
        // -200 to 200, x stays within -170 to 170. An area too narrow for both margins is skipped,
        // as the clamp bounds would cross.
        const float half = 0.3f * hero->rectTransform()->rect().width * std::max(0.1f, characters.supportCharacterScale);
        if (lo + half < hi - half) clamped.x = std::clamp(clamped.x, lo + half, hi - half);
    }
    return clamped - scroll;
}

void BattleVisualsController::ApplySupportCharacterVisual(int support, bool show, int visualIndex,
                                                          Vector2 startingOffset, float extraDistance,
                                                          float delaySeconds, Vector2 leader, float followDeltaTime) {
    auto& c = characters;
    Image* body = (support == 0 ? c.supportCharacter2Image : c.supportCharacter3Image).get();
    Image* weapon = (support == 0 ? c.supportCharacter2WeaponImage : c.supportCharacter3WeaponImage).get();
    if (!body) return;
    if (!show) {
        // A support that is no longer needed is reset as well as hidden, so it starts afresh when
        // a gun is equipped again.
        SetImageActive(body, false);
        SetImageActive(weapon, false);
        ResetSupportState(support);
        return;
    }
    SupportCharacterState& state = c.supports[support];
    const Vector2 p =
        GetSupportMovementPosition(leader, startingOffset, extraDistance, delaySeconds, followDeltaTime, state);
    const Vector2 screen = p + GetSupportWorldScrollVector();

    // Compared without the scroll, so a support standing on moving ground does not play its walk.
    // Moves of up to half a pixel are ignored, and the first layout has nothing to compare with.
    bool moved = state.HasLastAnimationPosition && (p - state.LastAnimationPosition).sqrMagnitude() > 0.25f;
    // In the arenas the supports walk whenever the hero does, even in a frame where they gain no
    // ground.
    if (IsSupportMinigameMode() && playerIsWalking) moved = true;
    state.LastAnimationPosition = p;
    state.HasLastAnimationPosition = true;
    // Each move refills the timer and it runs down only afterwards, so short pauses between steps
    // do not make the picture flick to the idle sprite.
    if (moved)
        state.WalkVisualTimer = std::max(state.WalkVisualTimer, c.supportCharacterWalkVisualHoldSeconds);
    else if (followDeltaTime > 0)
        state.WalkVisualTimer = std::max(0.f, state.WalkVisualTimer - followDeltaTime);
    state.WalkVisualActive = state.WalkVisualTimer > 0;

    Image* hero = playerImage.get();
    RectTransform* heroRect = hero->rectTransform();
    RectTransform* rect = body->rectTransform();
    // With the hero's anchors and pivot, the same anchored position means the same point for both.
    rect->SetAnchors(heroRect->anchorMin(), heroRect->anchorMax());
    rect->SetPivot(heroRect->pivot());
    const float scale = std::max(0.1f, c.supportCharacterScale);
    rect->SetAnchoredPosition3D({screen.x, screen.y, heroRect->anchoredPosition3D().z});
    // The support's scale goes into the rect size, and the hero's local scale is copied as it is.
    rect->SetSizeDelta(heroRect->sizeDelta() * scale);
    Vector3 localScale = heroRect->localScale();
    // In the arenas a support faces what it aims at or where it walks; the main battle faces right.
    state.Mirrored = IsSupportMinigameMode() &&
                     GetPlayMinigameSupportMirrored(screen, moved || state.WalkVisualActive, state.WeaponAimTarget,
                                                    state.Mirrored);
    // The sign is set from the support's own facing, so it does not take over the hero's when the
    // hero is mirrored.
    if (IsSupportMinigameMode()) localScale.x = state.Mirrored ? -std::fabs(localScale.x) : std::fabs(localScale.x);
    rect->SetLocalScale(localScale);
    rect->SetLocalRotation(heroRect->localRotation());
    body->gameObject()->SetActive(true);

    std::shared_ptr<Engine::Sprite> sprite;
    if (state.WalkVisualActive) sprite = GetSupportWalkSprite(state, followDeltaTime);
    if (!sprite) {
        // The walk cycle starts again from its first frame after a stop. A support without walk
        // frames also ends up here and shows the first idle sprite that is set: the active skin's,
        // the default support's, the hero's, then the plain fallback.
        state.WalkAnimationTime = 0;
        sprite = c.activeSupportCharacterIdleSprite ? c.activeSupportCharacterIdleSprite
                 : c.supportCharacterIdleSprite     ? c.supportCharacterIdleSprite
                 : c.playerSprite                   ? c.playerSprite
                                                    : runtimeFallbackSprite;
    }
    body->sprite = sprite;
    body->SetColor(hero->color());
    body->preserveAspect = hero->preserveAspect;

    // The weapon comes last, once the body has its place, size, facing and sprite. The gun is read
    // from the order refreshed at the start of the layout.
    ApplySupportWeaponVisual(body, weapon, scale, GetCachedEquippedGunForVisualIndex(visualIndex),
                             state.WeaponAttackTimer, state.WeaponAimTarget, state.WeaponAimHoldTimer,
                             state.WeaponAimOffsetDegrees, followDeltaTime);
}

std::shared_ptr<Engine::Sprite> BattleVisualsController::GetSupportWalkSprite(SupportCharacterState& state,
                                                                              float deltaTime) const {
    const auto& c = characters;
    // Once the skin defaults are captured, the active skin's frames are used, otherwise the
    // configured ones.
    const auto& frames = c.gameplaySkinDefaultsCaptured ? c.activeSupportCharacterWalkSprites
                                                        : c.supportCharacterWalkSprites;
    // Empty entries are left out of the count, so gaps in the list do not show as blank frames.
    // With no usable frame the caller falls back to an idle sprite.
    const int n = static_cast<int>(std::count_if(frames.begin(), frames.end(), [](const auto& s) { return s != nullptr; }));
    if (n == 0) return nullptr;
    state.WalkAnimationTime += std::max(0.f, deltaTime);
    // With 4 frames at 10 per second, a walk time of 0.65 gives 6, and 6 % 4 = 2: the third usable
    // frame.
    const int frame = static_cast<int>(std::floor(state.WalkAnimationTime *
                                                  std::max(0.1f, c.supportCharacterWalkFramesPerSecond))) % n;
    int seen = 0;
    for (const auto& s : frames) {
        if (!s) continue;
        if (seen++ == frame) return s;
    }
    return nullptr;
}

// ---- draw order ------------------------------------------------------------------------------

void BattleVisualsController::ApplySupportCharacterSiblingOrder() {
    // The order among the characters is only ever drawn.
    if (SkipsPixelOnlyWork()) return;
    Image* hero = playerImage.get();
    Engine::Transform* parent = hero ? hero->transform()->parent() : nullptr;
    if (!parent) return;
    auto& c = characters;
    auto& units = c.characterRenderUnits;
    units.clear();
    Image* first = resultCharacterImage.get();
    // The result character takes the hero's place in the order while it is on screen.
    if (!first || !first->gameObject()->activeInHierarchy()) first = hero;
    const auto add = [&](Image* image, int order) {
        // Hidden images and images under another parent are left out, so they keep their sibling
        // index.
        if (IsDirectActiveChild(image, parent))
            units.push_back({image, image->rectTransform()->anchoredPosition().y, order});
    };
    add(first, 0);
    add(c.supportCharacter2Image.get(), 1);
    add(c.supportCharacter3Image.get(), 2);
    if (units.empty()) return;
    // The characters are packed from the lowest index that any of them holds, so they stay near
    // their old place among the parent's other children.
    int index = units.front().BodyImage->transform()->GetSiblingIndex();
    for (const auto& u : units) index = std::min(index, u.BodyImage->transform()->GetSiblingIndex());
    // Higher characters come first and lower ones later, so those nearer the bottom are drawn over
    // the others. Equal heights keep a fixed order, which prevents flicker: heights 40, 10 and 40
    // for orders 0, 1 and 2 give 0, 2, 1.
    std::sort(units.begin(), units.end(), [](const CharacterRenderUnit& a, const CharacterRenderUnit& b) {
        if (a.SortY != b.SortY) return a.SortY > b.SortY;
        return a.StableOrder < b.StableOrder;
    });
    for (const auto& u : units)
        if (IsDirectActiveChild(u.BodyImage, parent)) u.BodyImage->transform()->SetSiblingIndex(index++);
}

}  // namespace Quillfen::UI
