// The hero's skin and animator state: what the selected skin gives the hero, the result character
// and the support characters, and the one entry point through which the hero's animation changes.
#include <algorithm>
#include <charconv>
#include <string>

#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/Text/NumberText.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/SkinManager.h"
#include "game/UI/BattleVisualsController.h"

namespace Quillfen::UI {

namespace {
const char* TrueFalse(bool value) { return value ? "True" : "False"; }

void AppendTarget(std::string& out, const BattleVisualsController& view, const BattleVisualsController::TreePtr& t) {
    if (!t) {
        out.append("<null>");
        return;
    }
    // The position is asked for when the line is written, so it shows where the target is now and
    // not where it was when chosen.
    const Engine::Vector2 p = view.GetTargetPositionInPlayerSpace(t);
    out.append("id=");
    BattleVisualsController::AppendInt(out, t->TargetId);
    out.append(" type=").append(Data::StageTreeTypeName(t->TreeType)).append(" livePos=(");
    out.append(Engine::NumberText::Format(p.x, "0.0")).append(",");
    out.append(Engine::NumberText::Format(p.y, "0.0")).append(")");
}
}  // namespace

// ---- skins -----------------------------------------------------------------------------------

void BattleVisualsController::ResolvePlayerAnimator() {
    // Looks the animator up only while none is known, so callers can run this freely before they
    // use playerAnimator. It may still be null afterwards if the hero has no such component.
    if (!playerAnimator && playerImage) playerAnimator = playerImage->gameObject()->GetComponent<Engine::Animator>();
}

void BattleVisualsController::CaptureDefaultGameplaySkinVisuals() {
    auto& c = characters;
    // Runs once, and must do so before the first skin is applied. Any later and a skin's sprites
    // and controllers would be stored as the defaults, with no way back to the original look.
    if (c.gameplaySkinDefaultsCaptured) return;
    c.gameplaySkinDefaultsCaptured = true;
    ResolvePlayerAnimator();
    c.defaultPlayerAnimatorController = playerAnimator ? playerAnimator->runtimeAnimatorController() : nullptr;
    c.defaultResultAnimatorController =
        resultCharacterAnimator ? resultCharacterAnimator->runtimeAnimatorController() : nullptr;
    // A configured sprite goes before the one the image happens to show; without either the
    // default stays null, and ApplyPlayerSprite supplies the last fallback.
    c.defaultGameplayPlayerSprite = c.playerSprite ? c.playerSprite : playerImage ? playerImage->sprite : nullptr;
    c.defaultSupportCharacterIdleSprite = c.supportCharacterIdleSprite;
    // A separate copy, so replacing or clearing the active walk list leaves the default list
    // whole.
    c.defaultSupportCharacterWalkSprites = CloneSpriteArray(c.supportCharacterWalkSprites);
    c.activeGameplayPlayerSprite = c.defaultGameplayPlayerSprite;
    c.activeSupportCharacterIdleSprite = c.defaultSupportCharacterIdleSprite;
    c.activeSupportCharacterWalkSprites = CloneSpriteArray(c.defaultSupportCharacterWalkSprites);
    // The gun the scene gave the hero stands in for guns that have no sprite of their own.
    if (!c.defaultPlayerWeaponSpriteCaptured) {
        c.defaultPlayerWeaponSpriteCaptured = true;
        c.defaultPlayerWeaponSprite = c.playerWeaponSprite;
        BuildGunSpriteLookup();
    }
}

void BattleVisualsController::BindSkinManager() {
    Managers::SkinManager* manager = nullptr;
    // The manager is sought in order: from the game manager already held, then the shared
    // instance, and only then by making sure a game manager exists, which is the one step that may
    // create something.
    if (auto* root = gameManager.get()) manager = root->SkinManager();
    if (!manager) manager = Managers::SkinManager::Instance();
    if (!manager)
        if (auto* root = Managers::GameManager::EnsureInstance()) manager = root->SkinManager();
    auto& c = characters;
    // Makes repeated calls harmless: the handler is not added a second time for the same manager.
    if (manager == c.boundSkinManager.get()) return;
    UnbindSkinManager();
    // Stored even when null, in which case ApplySelectedGameplaySkin works with tier 1. The
    // handler added below captures this view, so UnbindSkinManager has to run before the view goes
    // away.
    c.boundSkinManager = manager;
    if (manager)
        c.skinTierChangedConnection =
            manager->SelectedTierChanged().Add([this](int tier) { OnSelectedGameplaySkinChanged(tier); });
}

void BattleVisualsController::UnbindSkinManager() {
    auto& c = characters;
    // A manager that no longer exists needs no removal, but the connection and the pointer are
    // reset in either case, so a later bind starts fresh.
    if (auto* manager = c.boundSkinManager.get()) manager->SelectedTierChanged().Remove(c.skinTierChangedConnection);
    c.skinTierChangedConnection = {};
    c.boundSkinManager.reset();
}

// The tier is read from the manager again, so a stale argument cannot dress the hero wrongly.
void BattleVisualsController::OnSelectedGameplaySkinChanged(int) { ApplySelectedGameplaySkin(true); }

const GameplayCharacterSkinProfile* BattleVisualsController::GetGameplayCharacterSkinProfile(int skinTier) const {
    // The first profile with the tier wins if there are duplicates. The returned pointer leads
    // into the list itself and is valid only until that list changes; null means the default look.
    for (const auto& profile : characters.gameplayCharacterSkins)
        if (profile.SkinTier == skinTier) return &profile;
    return nullptr;
}

void BattleVisualsController::ApplySelectedGameplaySkin(bool force) {
    auto& c = characters;
    CaptureDefaultGameplaySkinVisuals();
    auto* skins = c.boundSkinManager.get();
    const int tier = skins ? skins->SelectedTier() : 1;
    // Lets ApplyPlayerSprite call this often at little cost. A change of selection passes force,
    // which applies the skin again even if the tier is the same.
    if (!force && tier == c.lastAppliedGameplaySkinTier) return;

    const GameplayCharacterSkinProfile* profile = GetGameplayCharacterSkinProfile(tier);
    const std::shared_ptr<Engine::Sprite> skinSprite = profile ? profile->PlayerSprite : nullptr;
    c.activeGameplayPlayerSprite = skinSprite ? skinSprite : c.defaultGameplayPlayerSprite;
    // Supports stand in their own skin sprite if there is one, otherwise in the hero's skin
    // sprite, and only then in the default, so they match a skin that has no support art.
    c.activeSupportCharacterIdleSprite = profile && profile->SupportIdleSprite ? profile->SupportIdleSprite
                                         : skinSprite                          ? skinSprite
                                                                               : c.defaultSupportCharacterIdleSprite;
    if (profile && HasAnySprite(profile->SupportWalkSprites))
        c.activeSupportCharacterWalkSprites = CloneSpriteArray(profile->SupportWalkSprites);
    else if (skinSprite)
        c.activeSupportCharacterWalkSprites.clear();  // such a skin's supports walk on their standing sprite
    else
        c.activeSupportCharacterWalkSprites = CloneSpriteArray(c.defaultSupportCharacterWalkSprites);
    // The floor of 0.1 keeps a zero or negative multiplier from hiding or mirroring the hero. It
    // must be set before RestoreOriginalPlayerTransform runs below, which reads it.
    c.activeGameplayCharacterScaleMultiplier = profile ? std::max(0.1f, profile->VisualScaleMultiplier) : 1.f;

    ResolvePlayerAnimator();
    std::shared_ptr<Engine::AnimatorController> controller = profile ? profile->PlayerAnimatorController : nullptr;
    // The default controller returns only when the skin brings neither a controller nor a sprite.
    // For a skin with just a sprite the animator is switched off instead, since the default
    // animation could draw the original hero over it.
    if (!controller && !skinSprite) controller = c.defaultPlayerAnimatorController;
    if (auto* animator = playerAnimator.get()) {
        animator->SetEnabled(controller != nullptr);
        // Compared first so that applying the same skin again does not restart the running
        // animation.
        if (animator->runtimeAnimatorController() != controller) {
            animator->SetRuntimeAnimatorController(controller);
            if (controller) {
                animator->Rebind();
                animator->Update(0);  // the new controller shows in this frame
            }
        }
    }
    if (auto* result = resultCharacterAnimator.get()) {
        // Unlike the hero, the result character falls back to its default controller even when the
        // skin has a sprite.
        auto wanted = profile && profile->ResultAnimatorController ? profile->ResultAnimatorController
                                                                   : c.defaultResultAnimatorController;
        if (result->runtimeAnimatorController() != wanted) result->SetRuntimeAnimatorController(wanted);
    }
    if (auto* hero = playerImage.get(); hero && c.activeGameplayPlayerSprite) hero->sprite = c.activeGameplayPlayerSprite;

    RestoreOriginalPlayerTransform();
    // A walk cycle timed for the old sprites starts over with the new set, which may have fewer
    // frames or none.
    for (auto& support : c.supports) support.WalkAnimationTime = 0;
    c.lastAppliedGameplaySkinTier = tier;
    ApplySupportCharacterVisuals();
}

void BattleVisualsController::ApplyPlayerSprite(bool hasCharacter) {
    auto* hero = playerImage.get();
    if (!hero) return;
    // Comes first because the sprite chosen below depends on the active skin, and on the defaults
    // that this call captures if they were not captured yet.
    ApplySelectedGameplaySkin(false);
    auto& c = characters;
    hero->gameObject()->SetActive(hasCharacter);
    hero->sprite = c.activeGameplayPlayerSprite ? c.activeGameplayPlayerSprite
                   : c.playerSprite             ? c.playerSprite
                                                : runtimeFallbackSprite;
    hero->SetColor(c.playerColor);
    hero->preserveAspect = true;
    ApplyEquippedPlayerWeaponSprite();
    ApplyPlayerWeaponVisibility(hasCharacter);
    ApplySupportCharacterVisuals();
}

float BattleVisualsController::GetMineDefenceCharacterSizeFactor() const {
    return characters.mineDefenceCharacterScaleApplied ? 0.8f : 1.f;
}

float BattleVisualsController::GetMineDefenceShadowOpacityFactor() const {
    // The inverse of the 0.8 size factor: 0.8 * 1.25 = 1. Both hang on the same flag, so the
    // hero's smaller size and stronger shadow switch together.
    return characters.mineDefenceCharacterScaleApplied ? 1.25f : 1.f;
}

void BattleVisualsController::RestoreOriginalPlayerTransform() {
    auto* hero = playerImage.get();
    if (!hero || !hasOriginalPlayerTransform) return;
    // Applied to the stored original scale and not to the current one, so repeated calls do not
    // add up. A skin multiplier of 1.1 in mine defence gives 1.1 * 0.8 = 0.88 of the original.
    // Without a captured original the transform is left untouched.
    const float factor = characters.activeGameplayCharacterScaleMultiplier * GetMineDefenceCharacterSizeFactor();
    hero->transform()->SetLocalScale(originalPlayerLocalScale * factor);
    hero->transform()->SetLocalRotation(originalPlayerLocalRotation);
}

void BattleVisualsController::ResetCharacterStateOnDisable() {
    characters.playerWeaponAimOffsetDegrees = 0;
    // No real count is -1, so the next comparison with these values finds a difference.
    characters.lastAppliedEquippedCharacterCount = -1;
    characters.lastAppliedSupportCharacterCount = -1;
}

std::vector<std::shared_ptr<Engine::Sprite>> BattleVisualsController::CloneSpriteArray(
    const std::vector<std::shared_ptr<Engine::Sprite>>& sprites) {
    // Returning by value makes the copy. Only the list is duplicated; the sprites themselves stay
    // shared.
    return sprites;
}

bool BattleVisualsController::HasAnySprite(const std::vector<std::shared_ptr<Engine::Sprite>>& sprites) {
    return std::any_of(sprites.begin(), sprites.end(), [](const auto& s) { return s != nullptr; });
}

// ---- animator states -------------------------------------------------------------------------

void BattleVisualsController::AppendInt(std::string& out, int value) {
    // Sixteen characters hold any 32-bit int, the longest being -2147483648 with eleven, so the
    // conversion cannot run out of room.
    char digits[16];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    (void)ec;
    out.append(digits, end);
}

// Returns a reference to one reused buffer that the next call overwrites. Use the result at once,
// and copy it if it has to last.
const std::string& BattleVisualsController::TargetReason(std::string_view prefix, int targetId) {
    playerStateReasonScratch.assign(prefix);
    AppendInt(playerStateReasonScratch, targetId);
    return playerStateReasonScratch;
}

bool BattleVisualsController::IsAnimatorInState(std::string_view stateName) const {
    auto* animator = playerAnimator.get();
    if (!animator || stateName.empty()) return false;
    if (animator->GetCurrentAnimatorStateInfo(0).IsName(stateName)) return true;
    // A state the animator is already moving towards counts as reached, so asking for it again
    // during a transition does not start it over.
    return animator->IsInTransition(0) && animator->GetNextAnimatorStateInfo(0).IsName(stateName);
}

void BattleVisualsController::PlayPlayerState(const std::string& stateName, std::string_view reason) {
    // Records the request as it came in, before any remapping, so it can differ from the state the
    // animator plays.
    if (lastRequestedPlayerState != stateName) lastRequestedPlayerState = stateName;
    ResolvePlayerAnimator();
    // In the main battle the hero only stands or walks: its gun shows the shooting.
    std::string_view applied = stateName;
    if (!playMinigamePlaybackActive && !mineDefencePresentationActive)
        applied = playerIsWalking ? playerWalkState : playerIdleState;
    // Lives to the end of the function because applied may point into it; moved into a narrower
    // scope, the view would dangle. An empty name means the arena has no state of its own and the
    // choice above stands.
    const std::string arenaState = UsesFreeArenaPresentation()
                                       ? GetPlayMinigamePlayerState(stateName, characters.lastAppliedGameplaySkinTier)
                                       : std::string();
    if (!arenaState.empty()) applied = arenaState;
    const bool remapped = applied != stateName;
    auto* animator = playerAnimator.get();
    const bool preview = IsPlayerAnimationPreviewActive();
    // During a preview the animator belongs to ApplyPlayerAnimationPreview. The request is still
    // logged, so the log also shows requests that had no effect.
    if (preview || !animator || !animator->isActiveAndEnabled() || applied.empty()) {
        LogPlayerStateTransition(stateName, applied, reason, preview, false, false, remapped);
        return;
    }
    const bool already = IsAnimatorInState(applied);
    LogPlayerStateTransition(stateName, applied, reason, false, true, already, remapped);
    // Crossfading into the state already playing would restart it, and a repeated walk request
    // would freeze the hero on its first frames.
    if (already) return;
    // Idle is the exception: entering it leaves scale and rotation as they are, while every other
    // state starts from the original transform.
    if (applied != playerIdleState) RestoreOriginalPlayerTransform();
    animator->CrossFade(applied, 0);
}

bool BattleVisualsController::IsPlayerAnimationPreviewActive() const {
    return characters.playerAnimationPreviewMode != PlayerAnimationPreviewMode::Off;
}

// An empty name stands for no preview, and ApplyPlayerAnimationPreview stops on it.
std::string BattleVisualsController::GetPlayerAnimationPreviewStateName() const {
    switch (characters.playerAnimationPreviewMode) {
        case PlayerAnimationPreviewMode::Idle: return playerIdleState;
        case PlayerAnimationPreviewMode::Walk: return playerWalkState;
        case PlayerAnimationPreviewMode::AutoFire: return playerAutoFireState;
        case PlayerAnimationPreviewMode::Off: break;
    }
    return {};
}

void BattleVisualsController::ApplyPlayerAnimationPreview() {
    ResolvePlayerAnimator();
    auto* animator = playerAnimator.get();
    const std::string state = GetPlayerAnimationPreviewStateName();
    if (!animator || !animator->isActiveAndEnabled() || state.empty()) return;
    auto& c = characters;
    // Both tests are needed. The mode alone would miss an animator that has left the previewed
    // state, for instance after a new controller was set, and the state alone would miss a change
    // of mode.
    if (c.playerAnimationPreviewMode == c.lastAppliedPlayerAnimationPreviewMode && IsAnimatorInState(state)) return;
    if (state != playerIdleState) RestoreOriginalPlayerTransform();
    animator->CrossFade(state, 0);
    c.lastAppliedPlayerAnimationPreviewMode = c.playerAnimationPreviewMode;
}

void BattleVisualsController::LogPlayerStateTransition(std::string_view requested, std::string_view applied,
                                                       std::string_view reason, bool previewActive, bool canApply,
                                                       bool alreadyInState, bool stateRemapped) {
    auto& c = characters;
    if (!c.logPlayerStateTransitions) return;
    // A cap of zero or less means no limit. With a cap of 5 the first five transitions of a battle
    // are written and the rest are dropped before any text is built.
    const int cap = std::max(0, c.playerStateTransitionLogMax);
    if (cap > 0 && c.playerStateTransitionLogsThisBattle >= cap) return;
    ++c.playerStateTransitionLogsThisBattle;
    // Built in a kept buffer: these lines come during the battle's first hits and walks.
    std::string& line = playerStateLogScratch;
    // Starting with assign drops the previous line's text but can keep the buffer's capacity, so
    // later lines seldom need new memory.
    line.assign("[BattleVisuals PlayerState] reason=");
    line.append(reason.empty() ? std::string_view("<none>") : reason);
    line.append(" requested=").append(requested.empty() ? std::string_view("<null>") : requested);
    line.append(" applied=").append(applied.empty() ? std::string_view("<null>") : applied);
    line.append(" playerIsWalking=").append(TrueFalse(playerIsWalking));
    line.append(" processingHit=").append(TrueFalse(isProcessingVisualHit));
    line.append(" combatActive=").append(TrueFalse(IsPlayerCombatActive()));
    line.append(" target=");
    AppendTarget(line, *this, currentTarget);
    line.append(" walkTarget=");
    AppendTarget(line, *this, walkTarget);
    line.append(" weaponAttackTimer=").append(Engine::NumberText::Format(c.playerWeaponAttackTimer, "0.###"));
    line.append(" previewActive=").append(TrueFalse(previewActive));
    line.append(" animatorReady=").append(TrueFalse(canApply));
    line.append(" alreadyInState=").append(TrueFalse(alreadyInState));
    line.append(" stateRemapped=").append(TrueFalse(stateRemapped));
    Engine::Debug::Log(line);
}

}  // namespace Quillfen::UI
