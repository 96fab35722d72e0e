// The ship-defence mode: the squad beside the ship moves under the arena joystick or by itself,
// targets the nearest saucer, fires every equipped shooter on its own slot of the attack clock and
// lands hashed critical hits through the wave runtime. The runtime keeps the saucers' health.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Math/Mathf.h"
#include "engine/Render/Camera.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransformUtility.h"
#include "game/Combat/CombatEngine.h"
#include "game/Managers/FishManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/StatManager.h"
#include "game/Minigames/MineMinigameController.h"
#include "game/Minigames/MineShipDefenceRuntime.h"
#include "game/UI/BattleVisualsController.h"
#include "game/UI/VirtualJoystick.h"

namespace Quillfen::UI {

using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// Logged for any failed prerequisite except an empty squad, which makes StartMineDefenceCombat
// return false silently.
constexpr const char* kStartWarning = "Ship Defence needs the existing player, free joystick, guns and stats.";
// Passed to the runtime as the actor's size when it clamps or moves the hero; squad members beside
// the hero use the smaller radius below.
constexpr float kHeroRadius = 55;
constexpr float kSupportRadius = 35;

// The root canvas's camera; none for a screen overlay, where world points are screen points.
Engine::Camera* CanvasCameraOf(const Engine::Component* c) {
    // A null component or one without a canvas also yields no camera, so callers then convert
    // points as they would for an overlay.
    auto* canvas = c ? c->GetComponentInParent<Engine::Canvas>(true) : nullptr;
    canvas = canvas ? canvas->rootCanvas() : nullptr;
    if (!canvas || canvas->renderMode == Engine::RenderMode::ScreenSpaceOverlay) return nullptr;
    return canvas->worldCamera.get();
}

// Vectors of length 1e-5 or less become zero, which avoids dividing by a length near zero.
Vector2 Normalized(Vector2 v) {
    const float m = v.magnitude();
    return m > 1e-5f ? v / m : Vector2();
}

}  // namespace

// ---- queries ---------------------------------------------------------------------------------

bool BattleVisualsController::MineDefenceCombatActive() const {
    // The runtime must still be on the run captured by StartMineDefenceCombat. If it moves on to
    // another run, this turns false even while the runtime is active, and movement, firing and
    // hits stop until combat is started again.
    auto* runtime = minigame.mineCombatRuntime.get();
    return mineDefencePresentationActive && runtime && runtime->IsActive() && minigame.mineCombatRun &&
           runtime->CurrentRun() == minigame.mineCombatRun;
}

bool BattleVisualsController::UsesFreeArenaPresentation() const {
    return playMinigamePlaybackActive || MineDefenceCombatActive();
}

float BattleVisualsController::MineDefenceCharacterSizeMultiplier() const { return GetMineDefenceCharacterSizeFactor(); }

float BattleVisualsController::MineDefenceShadowOpacityMultiplier() const { return GetMineDefenceShadowOpacityFactor(); }

// Scrambles the hash, keeps its low 24 bits and divides by the largest 24-bit value, giving a roll
// from 0 to 1 with both ends possible. The same hash always gives the same roll. A float holds any
// 24-bit integer exactly, so the conversion loses nothing.
float BattleVisualsController::MinigameCritRoll(uint32_t h) {
    h ^= h >> 13;
    h *= 1274126177u;
    const uint32_t u = (h ^ (h >> 16)) & 0xFFFFFFu;
    return static_cast<float>(u) / 16777215.f;
}

// ---- presentation on and off -----------------------------------------------------------------

void BattleVisualsController::BeginMineDefencePresentation() {
    // This flag is a precondition of StartMineDefenceCombat and of the freeze. It shows the mode
    // without starting combat, because no runtime or run is attached here.
    mineDefencePresentationActive = true;
    ClearVisuals();
    SetMinigameViewClipLifted(true);
    StopLevelCompleteTransition();
    HideResultCharacter();
    playerUnderManualControl = false;
    manualCombatRangeLockActive = autoCombatRangeLockActive = false;
    ResetJoystickInputs();
    ResetSupportFollowState();
    HidePlayerWeaponMuzzleFlash();
    HideSupportWeaponMuzzleFlashes();
    ClearLayeredMuzzleEffects(false);
    PlayPlayerState(playerIdleState, "Mine defence entry");
    StopGunFireSound();
}

bool BattleVisualsController::StartMineDefenceCombat(Minigames::MineShipDefenceRuntime* runtime) {
    auto* root = gameManager ? gameManager.get() : Managers::GameManager::Instance();
    // All prerequisites are tested before any combat field is written, so a refused start leaves
    // the previous combat state alone.
    if (!mineDefencePresentationActive || !runtime || !runtime->IsActive() || !runtime->CurrentRun() || !playerImage ||
        !FindArenaJoystick() || !root || !root->StatManager() || !root->Config() ||
        !root->GunManager() || !root->MineMinigameController()) {
        Engine::Debug::LogWarning(kStartWarning);
        return false;
    }
    minigame.mineEquippedCharacters = root->GunManager()->CreateEquippedCharacters();
    if (minigame.mineEquippedCharacters.empty()) return false;

    RectTransform* hero = playerImage->rectTransform();
    // Must be read before the transform is restored and the hero is placed in the arena, since
    // StopMineDefenceCombat puts the hero back at this position.
    minigame.mineSavedPlayerLocalPosition = hero->localPosition();
    // Runtime and run are stored as a pair, because MineDefenceCombatActive compares the runtime's
    // current run with the stored one. The calls below that ask whether combat is active depend on
    // both being set.
    minigame.mineCombatRuntime = runtime;
    minigame.mineCombatRun = runtime->CurrentRun();
    characters.mineDefenceCharacterScaleApplied = true;
    RestoreOriginalPlayerTransform();
    minigame.mineTargetVisuals.clear();
    minigame.mineShotSequence = 0;
    // The attack clock starts from the minigame timer, the same source UpdateMineDefenceCombat
    // passes as the current time, so due times and frame times stay comparable.
    minigame.mineAttackClock.Reset(root->MineMinigameController()->Timer());
    ResetJoystickInputs();

    playbackActive = true;
    playerIsWalking = false;
    playerUnderManualControl = false;
    characters.playMinigameCharacterMirrored = false;
    // Upward is the facing fallback until the hero has moved or has a target to look at.
    characters.playMinigameMovementDirection = {0, 1};

    // The hero enters from where it already stands, moved only as far as the runtime's clamp
    // requires.
    PlaceMineCharacter(hero, runtime->ClampActorPosition(hero->position(), kHeroRadius));
    ResetSupportFollowState();
    RefreshEquippedGunVisualOrder();
    ApplySupportCharacterVisuals();
    PlayPlayerState(playerIdleState, "Ship Defence combat ready");
    return true;
}

// Quiets the scene without dismantling it: the runtime, run, target proxies and squad list stay in
// place for StopMineDefenceCombat to release.
void BattleVisualsController::FreezeMineDefenceCombatForShipDestruction() {
    if (!mineDefencePresentationActive) return;
    currentTarget.reset();
    playerIsWalking = false;
    playerUnderManualControl = false;
    ResetJoystickInputs();
    ClearProjectileVisuals();
    StopHitImpacts(false);
    HidePlayerWeaponMuzzleFlash();
    HideSupportWeaponMuzzleFlashes();
    ClearLayeredMuzzleEffects(false);
    PlayPlayerState(playerIdleState, "Ship destruction");
    StopGunFireSound();
}

// Drops queued damage numbers without showing them. A zero amount and a ready time of -1 both fail
// the tests in UpdateMineDefenceDamagePopups, so nothing is flushed later.
void BattleVisualsController::ClearMineDefenceDamagePopups() {
    for (auto& [id, proxy] : minigame.mineTargetVisuals) {
        (void)id;
        proxy->PendingDamagePopupAmount = 0;
        proxy->PendingDamagePopupCritical = false;
        proxy->DamagePopupReadyTime = -1;
    }
}

void BattleVisualsController::StopMineDefenceCombat() {
    // With neither a runtime nor a run stored there is nothing to undo. Returning here keeps a
    // repeated stop from moving the hero back to an old saved position.
    if (!minigame.mineCombatRuntime && !minigame.mineCombatRun) return;
    ClearMineDefenceDamagePopups();
    // Projectile callbacks share ownership of these proxies, so one can outlive the map. Marking
    // them dead first lets any remaining holder see that the target is gone.
    for (auto& [id, proxy] : minigame.mineTargetVisuals) {
        (void)id;
        proxy->IsAlive = false;
    }
    minigame.mineTargetVisuals.clear();
    // From here on MineDefenceCombatActive is false, so the later calls see combat as over,
    // support positions are no longer clamped to the arena and facing uses its fallback.
    minigame.mineCombatRuntime = nullptr;
    minigame.mineCombatRun = nullptr;
    characters.mineDefenceCharacterScaleApplied = false;
    RestoreOriginalPlayerTransform();
    minigame.mineEquippedCharacters.clear();
    playbackActive = false;
    currentTarget.reset();
    playerIsWalking = false;
    characters.playMinigameCharacterMirrored = false;
    ResetJoystickInputs();
    ClearProjectileVisuals();
    StopHitImpacts(false);
    HidePlayerWeaponMuzzleFlash();
    HideSupportWeaponMuzzleFlashes();
    ClearLayeredMuzzleEffects(false);
    RestorePlayerWeaponTransform();
    // Comes after RestoreOriginalPlayerTransform and undoes the arena movement by writing back the
    // position saved at the start.
    if (auto* hero = playerImage.get()) hero->transform()->SetLocalPosition(minigame.mineSavedPlayerLocalPosition);
    ResetSupportFollowState();
    PlayPlayerState(playerIdleState, "Ship Defence combat stopped");
    ApplySupportCharacterVisuals();
    StopGunFireSound();
}

void BattleVisualsController::EndMineDefencePresentation() {
    // Does nothing when combat never started, so a presentation that was opened but never reached
    // combat can be closed the same way.
    StopMineDefenceCombat();
    mineDefencePresentationActive = false;
    SetMinigameViewClipLifted(false);
}

// ---- placement -------------------------------------------------------------------------------

void BattleVisualsController::PlaceMineCharacter(RectTransform* actor, const Vector3& worldPosition) const {
    // Converts the world point to the screen and then into the parent's local plane through the
    // same camera. The actor keeps its local depth, and stays where it is if it has no rectangular
    // parent or the conversion fails.
    auto* parent = actor ? AsRectTransform(actor->parent()) : nullptr;
    if (!parent) return;
    const Engine::Camera* camera = CanvasCameraOf(actor);
    const Vector2 screen = Engine::RectTransformUtility::WorldToScreenPoint(camera, worldPosition);
    Vector2 local;
    if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screen, camera, local)) return;
    const Vector3 p = actor->localPosition();
    actor->SetLocalPosition({local.x, local.y, p.z});
}

Vector2 BattleVisualsController::ClampMineSupportPosition(Vector2 position) const {
    // The position is in the local space of the hero's parent, while the runtime clamps world
    // points, so it goes out to world space and comes back. Without active combat, a parent or a
    // valid conversion, the input is returned unchanged.
    auto* hero = playerImage.get();
    auto* parent = hero ? AsRectTransform(hero->transform()->parent()) : nullptr;
    if (!MineDefenceCombatActive() || !parent) return position;
    const Vector3 clamped =
        minigame.mineCombatRuntime->ClampActorPosition(parent->TransformPoint({position.x, position.y, 0}), kSupportRadius);
    const Engine::Camera* camera = CanvasCameraOf(hero);
    Vector2 local;
    if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            parent, Engine::RectTransformUtility::WorldToScreenPoint(camera, clamped), camera, local))
        return position;
    return local;
}

// ---- targets ---------------------------------------------------------------------------------

BattleVisualsController::TreePtr BattleVisualsController::GetMineTargetProxy(int id, Engine::Image* image) {
    // Indexing the map creates an empty pointer the first time an id appears, and the block below
    // fills it. Later calls return the same object, so shots in flight and pending damage numbers
    // stay attached to one proxy per enemy id.
    auto& proxy = minigame.mineTargetVisuals[id];
    if (!proxy) {
        proxy = std::make_shared<TreeVisualEntry>();
        proxy->TargetId = id;
        proxy->RepresentedCount = proxy->HitsPerTree = proxy->RemainingHits = 1;
    }
    // Revives the proxy unconditionally, so pass an id the runtime has just reported as an enemy.
    // A null image keeps the visual references already stored.
    proxy->IsAlive = true;
    if (image) {
        proxy->Image = image;
        proxy->Rect = image->rectTransform();
        proxy->BaseAnchoredPosition = image->rectTransform()->anchoredPosition();
    }
    return proxy;
}

bool BattleVisualsController::MineTargetInRange(const TreePtr& target, RectTransform* shooter, float range) const {
    auto* runtime = minigame.mineCombatRuntime.get();
    // The proxy's alive flag is a cached copy, so the runtime is asked as well whether the enemy
    // can still be targeted.
    if (!target || !target->IsAlive || !target->Rect || !shooter || !runtime || !runtime->CanTargetEnemy(target->TargetId))
        return false;
    // Both points are brought into canvas units so they compare with the pixel range. Squared
    // lengths avoid a root and the limit is inclusive: an offset of (300, 400) gives 250000, which
    // is just inside a range of 500.
    const Vector2 d =
        runtime->ActorPositionInCanvas(target->Rect->position()) - runtime->ActorPositionInCanvas(shooter->position());
    return d.sqrMagnitude() <= range * range;
}

Vector2 BattleVisualsController::GetPlayMinigameTargetDirection() const {
    // A target within 0.01 units of the hero gives no usable direction, so the last movement
    // direction is used instead.
    if (currentTarget && currentTarget->Rect && playerImage) {
        const Vector2 v = GetTargetPositionInPlayerSpace(currentTarget) - GetPlayerPosition();
        if (v.sqrMagnitude() > 0.0001f) return v / v.magnitude();
    }
    return characters.playMinigameMovementDirection;
}

Vector2 BattleVisualsController::GetMineFacingDirection(Vector2 fallback) const {
    // The hero looks at the target only while it is within shooting range; otherwise the caller's
    // fallback stands.
    if (!MineDefenceCombatActive() || !playerImage || !currentTarget) return fallback;
    const float range = std::max({1.f, playerAttackRangePixels, manualMaximumShootingDistancePixels});
    if (!MineTargetInRange(currentTarget, playerImage->rectTransform(), range)) return fallback;
    return GetPlayMinigameTargetDirection();
}

std::string BattleVisualsController::GetPlayMinigamePlayerState(const std::string& requestedState, int skinTier) {
    // Walking wins over whatever state was requested, and any request other than walk or auto-fire
    // ends up as idle.
    const bool walk = playerIsWalking || requestedState == playerWalkState;
    const std::string& state = walk ? playerWalkState
                               : requestedState == playerAutoFireState ? playerAutoFireState
                                                                       : playerIdleState;
    // The fallback is the movement direction when walking and the target direction when standing.
    // During combat a target in range overrides both, so the hero can walk one way while facing
    // another. A near-zero result keeps the previous facing.
    const Vector2 facing =
        GetMineFacingDirection(walk ? characters.playMinigameMovementDirection : GetPlayMinigameTargetDirection());
    if (facing.sqrMagnitude() > 0.0001f) characters.playMinigameFacingDirection = facing;
    // Tiers outside 1 to 15 use the unmirrored states whatever the facing.
    if (skinTier <= 0 || skinTier >= 16) {
        characters.playMinigameCharacterMirrored = false;
        return state;
    }
    // A nearly vertical facing such as (0.005, 1) leaves the side as it was, so the character does
    // not flip back and forth around straight up or down.
    if (std::abs(facing.x) > 0.01f) characters.playMinigameCharacterMirrored = facing.x < 0;
    if (!characters.playMinigameCharacterMirrored) return state;
    if (state == playerWalkState) return PlayerMirrorWalkState;
    if (state == playerAutoFireState) return PlayerMirrorAutoFireState;
    return PlayerMirrorIdleState;
}

bool BattleVisualsController::GetPlayMinigameSupportMirrored(Vector2 supportPosition, bool supportIsMoving,
                                                             const TreePtr& aimTarget, bool currentMirrored) const {
    if (!playMinigamePlaybackActive && !MineDefenceCombatActive()) return false;
    float dx = 0;
    const Vector2 move = characters.playMinigameMovementDirection;
    // A live aim target decides the side first, then movement, and otherwise the current side is
    // kept. For a support at x 100 with a target at x 40, dx is -60, so it is mirrored even while
    // moving right.
    if (aimTarget && aimTarget->IsAlive && !aimTarget->IsDying && aimTarget->Rect)
        dx = GetTargetPositionInPlayerSpace(aimTarget).x - supportPosition.x;
    else if (supportIsMoving && move.sqrMagnitude() > 0.0001f)
        dx = move.x;
    return std::abs(dx) > 0.01f ? dx < 0 : currentMirrored;
}

// ---- the saucers' health bars ----------------------------------------------------------------

Engine::Image* BattleVisualsController::CreateMineDefenceEnemyHealthBar(RectTransform* parent, int enemyId,
                                                                       Engine::Image*& fillImage,
                                                                       RectTransform*& fillRect) {
    // Builds on the shared enemy bar, which supplies the fill image and rect through the reference
    // parameters; only the name and scale differ here.
    Engine::Image* bar = CreateEnemyHealthBar(parent, Data::StageTreeType::T1, enemyId, fillImage, fillRect);
    if (!bar) return nullptr;
    bar->gameObject()->SetName("Mine Saucer Health Bar " + std::to_string(enemyId));
    bar->transform()->SetLocalScale({0.7f, 0.7f, 0.7f});
    return bar;
}

void BattleVisualsController::UpdateMineDefenceEnemyHealthBar(Engine::Image* background, Engine::Image* fillImage,
                                                              RectTransform* fillRect, double health,
                                                              double maxHealth) {
    if (!background || !fillImage || !fillRect) return;
    const bool visible = showEnemyHealthBars && health > 0;
    if (background->gameObject()->activeSelf() != visible) background->gameObject()->SetActive(visible);
    // A maximum of zero or less counts as empty instead of being divided by, and health above the
    // maximum is held at a full bar.
    const double fraction = maxHealth > 0 ? std::clamp(health / maxHealth, 0.0, 1.0) : 0.0;
    const float w = std::max(12.f, enemyHealthBarSize.x), h = std::max(3.f, enemyHealthBarSize.y);
    // Padding is capped at 45 percent of the shorter side, so the inner width stays positive. With
    // a 100 by 10 bar and padding 2, inner is 96 and half health draws a fill 48 wide.
    const float inner = w - 2.f * std::clamp(enemyHealthBarPadding, 0.f, 0.45f * std::min(w, h));
    fillRect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                        static_cast<float>(fraction) * std::max(4.f, inner));
    fillImage->SetColor(enemyHealthBarLowColor);
}

Vector3 BattleVisualsController::GetMineDefenceEnemyHealthBarTop(Engine::Image* enemy) {
    if (!enemy) return {};
    RectTransform* rect = enemy->rectTransform();
    Engine::Rect r = rect->rect();
    // An image that preserves its aspect may not fill its rect, so the box is shrunk to the drawn
    // size and shifted by the pivot. A 100 by 100 drawing in a 200 by 100 rect with a centred
    // pivot starts 50 further right.
    if (enemy->sprite && enemy->preserveAspect) {
        const Vector2 drawn = GetPreservedSpriteDrawSize(enemy->sprite, {r.width, r.height});
        const Vector2 pivot = rect->pivot();
        r = Engine::Rect(r.x + (r.width - drawn.x) * pivot.x, r.y + (r.height - drawn.y) * pivot.y, drawn.x, drawn.y);
    }
    // The sprite's alpha bounds are fractions of the drawn box. Using them puts the bar above the
    // visible shape and not above a transparent margin; without a sprite the whole rect counts.
    const Engine::Rect b = enemy->sprite ? GetSpriteAlphaNormalizedBounds(enemy->sprite) : Engine::Rect(0, 0, 1, 1);
    const Vector3 top{r.x + r.width * (b.x + b.width * 0.5f), r.y + r.height * (b.y + b.height), 0};
    return rect->TransformPoint(top);
}

// ---- one frame of combat ---------------------------------------------------------------------

void BattleVisualsController::UpdateMineDefenceCombat() {
    auto* root = gameManager ? gameManager.get() : Managers::GameManager::Instance();
    if (!MineDefenceCombatActive() || !root || !root->StatManager() || !playerImage) return;
    auto* runtime = minigame.mineCombatRuntime.get();
    auto* mine = root->MineMinigameController();

    // Proxies are refreshed before targeting because the runtime owns the enemies and their
    // images. The image is used only after a successful lookup, and entries that fail are flagged
    // dead but stay in the map.
    for (auto& [id, proxy] : minigame.mineTargetVisuals) {
        Engine::Image* image = nullptr;
        proxy->IsAlive = runtime->TryGetEnemyVisual(id, image);
        if (proxy->IsAlive) {
            proxy->Image = image;
            proxy->Rect = image->rectTransform();
            proxy->BaseAnchoredPosition = image->rectTransform()->anchoredPosition();
        }
    }

    RectTransform* hero = playerImage->rectTransform();
    const Vector3 heroWorld = hero->position();
    int targetId = 0;
    Engine::Image* targetImage = nullptr;
    // The target is chosen afresh each frame as the enemy nearest the hero, and all the shooters
    // share it.
    currentTarget = runtime->TryFindNearestEnemy(heroWorld, targetId, targetImage)
                        ? GetMineTargetProxy(targetId, targetImage)
                        : nullptr;

    const float range = std::max({1.f, playerAttackRangePixels, manualMaximumShootingDistancePixels});
    const float dt = static_cast<float>(std::max(0.0, Engine::Time::deltaTime));
    const float speed = std::max(1.f, characters.playMinigameManualSpeedPixelsPerSecond);

    Vector2 joystick;
    const bool engaged = ReadArenaJoystick(joystick);
    const float deadZone = Engine::Mathf::Clamp01(manualJoystickDeadZone);
    const float m = engaged ? joystick.magnitude() : 0.f;
    const bool manual = m > deadZone;
    Vector2 direction;
    float amount = 0;
    const Vector2 heroCanvas = runtime->ActorPositionInCanvas(heroWorld);
    if (manual) {
        // Stick travel beyond the dead zone is rescaled to start from zero: with a dead zone of
        // 0.2, a push of 0.6 gives (0.6 - 0.2) / 0.8, or half speed. A dead zone of 1 gives no
        // movement and avoids dividing by zero.
        direction = m <= 0.00001f ? Vector2() : joystick / m;
        amount = deadZone >= 1 ? 0.f : Engine::Mathf::Clamp01((std::min(m, 1.f) - deadZone) / (1 - deadZone));
    } else if (currentTarget && currentTarget->Rect) {
        const Vector2 toTarget = runtime->ActorPositionInCanvas(currentTarget->Rect->position()) - heroCanvas;
        const float g = toTarget.magnitude();
        // Without stick input the hero walks up to its attack range and stops. The extra unit of
        // slack in the test below keeps it from shuffling at the edge.
        const float approach = std::clamp(playerAttackRangePixels, 1.f, range);
        if (g > approach + 1) {
            direction = toTarget / g;
            // Shortens the last step so the hero does not overshoot: at speed 300 and a frame of
            // 0.02 a full step is 6, so with 3 left the amount is 0.5. The floor of 1 also covers
            // a zero-length frame.
            amount = std::min(1.f, (g - approach) / std::max(1.f, speed * dt));
        }
    }
    const Vector2 delta = direction * (amount * speed * dt);
    PlaceMineCharacter(hero, runtime->MoveActor(heroWorld, delta, kHeroRadius, !manual));

    // Walking is judged by the distance actually covered after the runtime's limits, so a hero
    // pushed against an edge stands still. A move of 0.1 units or less in a frame does not count
    // and leaves the last direction unchanged.
    const Vector2 moved = runtime->ActorPositionInCanvas(hero->position()) - heroCanvas;
    playerIsWalking = moved.sqrMagnitude() > 0.01f;
    if (playerIsWalking) characters.playMinigameMovementDirection = Normalized(moved);

    if (currentTarget) {
        const bool inRange = MineTargetInRange(currentTarget, hero, range);
        PlayPlayerState(playerIsWalking ? playerWalkState : inRange ? playerAutoFireState : playerIdleState,
                        "Ship Defence movement/target");
    } else {
        PlayPlayerState(playerIsWalking ? playerWalkState : playerIdleState, "Ship Defence movement/target");
    }
    UpdatePlayerWeaponAnimation();
    UpdateSupportWeaponAttackTimers();
    ApplySupportCharacterVisuals();

    auto& squad = minigame.mineEquippedCharacters;
    // The squad is rebuilt every frame, so equipment changes reach the next shots. Without a gun
    // manager the list is empty and no slot fires.
    squad = root->GunManager() ? root->GunManager()->CreateEquippedCharacters() : std::vector<Data::EquippedCharacter>{};
    const double power = std::max(1.0, root->StatManager()->GetEffectivePower());
    const double speedStat = std::max(1.0, root->StatManager()->GetEffectiveSpeed());
    // The run receives the same floored power and speed values that the shots and intervals below
    // use.
    minigame.mineCombatRun->EffectivePower = power;
    minigame.mineCombatRun->EffectiveSpeed = speedStat;
    const double now = mine ? mine->Timer() : 0.0;

    bool fired = false;
    for (int slot = 0; slot < MineDefenceAttackClock::SlotCount && slot < static_cast<int>(squad.size()) &&
                       MineDefenceCombatActive();
         ++slot) {
        const Data::EquippedCharacter character = squad[static_cast<size_t>(slot)];
        // The list position drives the attack clock, while the character's own slot index selects
        // the visual shooter. A negative index falls back to the list position.
        const int shooter = character.SlotIndex >= 0 ? character.SlotIndex : slot;
        RectTransform* body = MineShooterBody(GetShooterVisualIndex(shooter));
        // Range is measured from this shooter's own body, so one squad member can fire while
        // another is still too far away.
        const bool canFire = currentTarget && body && MineTargetInRange(currentTarget, body, range);
        const double interval = Combat::CombatEngine::VisualSecondsPerHit(root->Config().get(), speedStat, character);
        // Called before the skip below, so the clock is told about frames in which the slot cannot
        // fire as well.
        minigame.mineAttackClock.UpdateSlot(slot, now, interval, canFire);
        if (!canFire) continue;
        int shots = 0;
        // A long frame can make several shots due, and they are fired here one by one up to eight.
        // The clock advances only after a successful shot, so a failed spawn leaves that shot due.
        while (shots < 8 && minigame.mineAttackClock.IsDue(slot, now)) {
            if (!MineDefenceCombatActive() || !FireMineDefenceShot(character, shooter, currentTarget, power)) break;
            minigame.mineAttackClock.Fired(slot);
            ++shots;
            fired = true;
        }
        // Reaching the cap throws away what is still owed, so a stall does not turn into bursts
        // over the following frames.
        if (shots == 8) minigame.mineAttackClock.DiscardBacklog(slot, now);
    }
    // Between shots the sound keeps going while the target is within the hero's range. It stops
    // when nothing fired this frame and the hero has no target in range.
    if (!fired && !(currentTarget && MineTargetInRange(currentTarget, hero, range))) StopGunFireSound();
}

RectTransform* BattleVisualsController::MineShooterBody(int visualIndex) const {
    // A body that exists but is hidden in the hierarchy counts as missing, which keeps its slot
    // from firing.
    RectTransform* body = GetShooterBodyRect(visualIndex);
    return body && body->gameObject()->activeInHierarchy() ? body : nullptr;
}

VirtualJoystick* BattleVisualsController::FindArenaJoystick() {
    // The name search runs only while no joystick is stored, and a find is kept for later calls. A
    // null result makes StartMineDefenceCombat refuse to begin.
    if (!playMinigameMovementJoystick) {
        // A scene that does not wire the arena's stick still names it.
        Engine::GameObject* from = visualRoot ? visualRoot->gameObject() : gameObject();
        if (auto* found = from->transform()->FindDeep("Play Minigame Joystick"))
            playMinigameMovementJoystick = found->gameObject()->GetComponent<VirtualJoystick>();
    }
    return playMinigameMovementJoystick.get();
}

bool BattleVisualsController::ReadArenaJoystick(Vector2& direction) const {
    // A stick whose widget the screen hid (a result panel is up) steers nothing.
    auto* stick = playMinigameMovementJoystick.get();
    const bool engaged = stick && stick->isActiveAndEnabled() && stick->IsEngaged();
    direction = engaged ? stick->Direction() : Vector2();
    return engaged;
}

bool BattleVisualsController::FireMineDefenceShot(const Data::EquippedCharacter& character, int slot,
                                                  const TreePtr& target, double power) {
    if (!target) return false;
    // The list size before spawning shows afterwards which projectiles belong to this shot.
    const size_t count0 = projectileVisuals.size();
    // Advances even when the spawn fails, so each attempt gets its own number for the critical
    // roll.
    const int sequence = ++minigame.mineShotSequence;
    int shooterIndex = 0;
    const int added =
        SpawnProjectileVisuals(target, sequence, 1, 1, character.FiringType, slot, 0, shooterIndex);
    if (added <= 0 || projectileVisuals.size() <= count0) return false;

    const std::optional<Data::GunState> gun = GetCachedEquippedGunForVisualIndex(shooterIndex);
    // The gun found for the visual shooter takes priority over the character's firing type when
    // choosing the projectile recipe.
    const Data::GunFiringType firingType = gun ? gun->FiringType : character.FiringType;
    const ProjectileVisualConfig* recipe = GetProjectileVisualConfig(firingType, gun);

    auto* root = gameManager ? gameManager.get() : Managers::GameManager::Instance();
    auto* fish = root ? root->FishManager() : nullptr;
    // Without a fish manager the rate is 0, and since the roll is never below 0 the strict
    // comparison below never gives a critical hit.
    const double rate = std::clamp(fish ? fish->GetCritRate() : 0.0, 0.0, 1.0);
    const double multiplier = fish ? fish->GetCritDamageMultiplier() : 1.0;
    // Target, slot and shot number are mixed in unsigned arithmetic, where wrapping is well
    // defined. The same three values always give the same outcome.
    const uint32_t seed = static_cast<uint32_t>(target->TargetId) + static_cast<uint32_t>(slot) * 668265263u +
                          static_cast<uint32_t>(sequence) * 374761393u + 3446005905u;
    const bool critical = rate > static_cast<double>(MinigameCritRoll(seed));
    // A critical hit never deals less than a normal one: power 50 with multiplier 2.5 gives 125,
    // while a multiplier of 0.5 is raised to 1 and gives 50.
    const double damage = critical ? std::max(1.0, multiplier) * power : power;

    // A shot may spawn several projectiles, but only the middle one carries the damage, so the
    // spread does not multiply it. With 4 existing and 3 added, the carrier is index 5.
    const size_t carrier = std::min(projectileVisuals.size() - 1, count0 + static_cast<size_t>(added) / 2);
    auto& shot = projectileVisuals[carrier];
    // The carrier loses its spread and overshoot so that it ends on the target itself.
    shot->SpreadFactor = 0;
    shot->SpreadPixels = 0;
    shot->ContinuePastTargetPixels = 0;
    shot->EndPosition = GetProjectileTargetPosition(target);
    const Engine::Color colour = recipe ? recipe->Color : Engine::Color::white;
    // Damage and the critical result are fixed at firing time, so later stat changes do not affect
    // a shot in flight. The captured target pointer keeps the proxy alive even after the map is
    // cleared.
    shot->MineImpact = [self = Engine::Ref<BattleVisualsController>(this),
                        runtimeRef = minigame.mineCombatRuntime, run = minigame.mineCombatRun, target, colour, damage,
                        critical] {
        auto* view = self.get();
        auto* runtime = runtimeRef.get();
        Engine::Image* image = nullptr;
        // Much can change while the projectile flies, so the view, the run and the enemy are
        // checked again. A shot from an earlier run has no effect on a newer one.
        if (!view || !runtime || !run || runtime->CurrentRun() != run || !runtime->CanTargetEnemy(target->TargetId) ||
            !runtime->TryGetEnemyVisual(target->TargetId, image))
            return;
        target->Image = image;
        target->Rect = image->rectTransform();
        target->BaseAnchoredPosition = image->rectTransform()->anchoredPosition();
        view->SpawnHitImpactParticles(target, colour);
        view->ApplyMineDefenceHitWithDamagePopup(runtime, run, target, damage, critical);
    };

    SetSupportWeaponAimTarget(shooterIndex, target, recipe);
    TriggerShooterWeaponAttack(shooterIndex);
    TriggerShooterWeaponMuzzleFlash(shooterIndex, recipe, target);
    PlayGunFireSound();
    return true;
}

void BattleVisualsController::ApplyMineDefenceHitWithDamagePopup(Minigames::MineShipDefenceRuntime* battle,
                                                                 const Minigames::MinigameRunResultPtr& expectedRun,
                                                                 const TreePtr& target, double damage, bool critical) {
    double removed = 0, money = 0;
    // The runtime applies the damage and reports the health removed and money earned; a rejected
    // hit shows no number.
    if (!MineDefenceCombatActive() || !battle || !target || !expectedRun || battle->CurrentRun() != expectedRun ||
        !battle->ApplyPlayerHit(expectedRun, target->TargetId, damage, removed, money))
        return;
    // Checked again because applying the hit may itself have changed the combat state; no popup is
    // made for a run that is no longer current.
    if (!MineDefenceCombatActive() || battle->CurrentRun() != expectedRun) return;
    Engine::Image* image = nullptr;
    target->IsAlive = battle->TryGetEnemyVisual(target->TargetId, image);
    const size_t count0 = effects.popups.size();
    QueueDamagePopup(target, removed, critical);
    // A surviving enemy's number stays queued for UpdateMineDefenceDamagePopups, while a kill
    // flushes it at once.
    if (target->IsAlive) return;
    FlushPendingDamagePopup(target);
    if (!(money > 0)) return;
    // The money flies off to the other side of the kill's damage number, so the two never overlap.
    const bool grew = effects.popups.size() > count0;
    // If no new popup appeared, the money goes to the positive side.
    const float side = grew && effects.popups.back().DamageThrowDirection > 0 ? -1.f : 1.f;
    ShowMoneyPopup(target, money, MineDefencePopupSizeMultiplier, side);
}

void BattleVisualsController::UpdateMineDefenceDamagePopups() {
    const float t = static_cast<float>(Engine::Time::time);
    for (auto& [id, proxy] : minigame.mineTargetVisuals) {
        (void)id;
        // The alive flag is not tested, so a number still pending on a dead enemy can be shown
        // once its ready time has passed.
        if (proxy->Rect && proxy->PendingDamagePopupAmount > 0 && proxy->DamagePopupReadyTime >= 0 &&
            t >= proxy->DamagePopupReadyTime)
            FlushPendingDamagePopup(proxy);
    }
}

}  // namespace Quillfen::UI
