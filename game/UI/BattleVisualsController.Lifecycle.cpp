// Creation, binding, the per-frame and after-frame order, the panel pause and ClearVisuals.
#include <algorithm>
#include <cmath>

#include "engine/Animation/UIParticleEmitter.h"
#include "engine/Core/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/LayoutGroup.h"
#include "game/Animations/MovingBg.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/Managers/GameManager.h"
#include "game/UI/BattleVisualsController.h"

namespace Quillfen::UI {

using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

namespace {
// A direct child of parent with this exact name, accepted only when it is a rectangle.
RectTransform* FindChildRect(RectTransform* parent, const char* name) {
    // A null parent gives null back, so ResolveSceneReferences can chain look-ups without testing
    // each reference first.
    if (!parent) return nullptr;
    for (int i = 0; i < parent->childCount(); ++i) {
        Engine::Transform* child = parent->GetChild(i);
        // The first name match decides. If that child is not a rectangle, the search does not go
        // on to a later child with the same name.
        if (child->gameObject()->name() == name) return AsRectTransform(child);
    }
    return nullptr;
}

// Looks the layer up by name before creating it, so a second call, or a layer already placed in
// the scene, does not lead to a duplicate.
RectTransform* EnsureChildLayer(RectTransform* parent, const char* name) {
    if (!parent) return nullptr;
    if (RectTransform* found = FindChildRect(parent, name)) return found;
    auto* go = Engine::GameObject::CreateWith<RectTransform>(name, parent);
    auto* rect = static_cast<RectTransform*>(go->transform());
    // Corner-to-corner anchors with a zero size delta tie the layer to the parent's rectangle:
    // under an 800 by 600 parent it is 800 by 600, and it follows later resizing.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    return rect;
}
}  // namespace

BattleVisualsController::BattleVisualsController() = default;

// The callback runs once the members hold their default values, so whatever it sets replaces a
// default. An empty function is skipped.
BattleVisualsController::BattleVisualsController(const std::function<void(BattleVisualsController&)>& serialized) {
    if (serialized) serialized(*this);
}

BattleVisualsController::~BattleVisualsController() = default;

Combat::AutoBattleManager* BattleVisualsController::BattleManager() const { return battleManager.get(); }

// ---- creation ------------------------------------------------------------------------------

void BattleVisualsController::ResolveSceneReferences() {
    // The container has to be resolved first, because the background and the world effects layer
    // are searched for beneath it. A reference that is already set is kept.
    if (!worldContainer) worldContainer = FindChildRect(visualRoot.get(), "World Container");
    if (!biomeBackground) {
        biomeBackground = FindChildRect(worldContainer.get(), "BiomeBackground");
        if (!biomeBackground) biomeBackground = FindChildRect(visualRoot.get(), "BiomeBackground");
    }
    // A layer created here under the container takes on the container's transform, while the
    // projectile layer created under visualRoot does not.
    if (!worldFxLayer) worldFxLayer = EnsureChildLayer(worldContainer.get(), "World FX Layer");
    if (!projectileLayer) projectileLayer = EnsureChildLayer(visualRoot.get(), "Projectile FX Layer");
}

// Prepares references, sprites and the recorded home positions. ResolveSceneReferences has to run
// before CaptureWorldHomePosition, since it may be what fills worldContainer.
void BattleVisualsController::Awake() {
    // The flag belongs to the MovingBg class and not to one background, so it stays set until
    // OnDestroy clears it.
    Animations::MovingBg::externallyDriven = true;
    {
        // Started from the shared generator's state without drawing from it, so a seeded game
        // seeds the view's generator too.
        const Engine::Random::State s = Engine::Random::GetState();
        // Folds the four state words into one 64-bit seed, two words per half of the XOR. Words 1,
        // 2, 3 and 4 give 0x0000000100000002 ^ 0x0000000300000004 = 0x0000000200000006.
        visualRandom = Engine::RandomStream((uint64_t{s[0]} << 32 | s[1]) ^ (uint64_t{s[2]} << 32 | s[3]));
    }
    if (!visualRoot) visualRoot = AsRectTransform(transform());
    if (visualRoot) ResolveSceneReferences();
    EnsureFallbackSprite();
    PrepareHitImpactParticleTemplate();

    if (!playerAnimator && playerImage) playerAnimator = playerImage->gameObject()->GetComponent<Engine::Animator>();
    BindSkinManager();
    ApplySelectedGameplaySkin(true);
    ApplyEquippedPlayerWeaponSprite();
    ApplySupportCharacterVisuals();
    // This also switches the hero image back on, so the view opens with the hero shown and without
    // a result screen.
    HideResultCharacter();

    // Records where the scene placed the hero, the world and the start marker. The last two are
    // taken once, so the first successful capture stands for the controller's lifetime.
    CapturePlayerTransforms();
    CaptureWorldHomePosition();
    CaptureStartPosition();

    // Positions set by code must stay as set.
    if (treeContainer)
        for (auto* group : treeContainer->gameObject()->GetComponents<Engine::LayoutGroup>()) group->SetEnabled(false);

    ApplyPlayerSprite(true);
    ApplySupportCharacterVisuals();

    // The templates are objects of the scene themselves, so left active they would show up as
    // entries of their own.
    if (treeVisualTemplate) treeVisualTemplate->gameObject()->SetActive(false);
    if (moneyPopupTemplate) moneyPopupTemplate->gameObject()->SetActive(false);
}

// Repeats the binding and skin steps for managers that were not there yet when the view was
// enabled. TryBindBattleManager returns at once if it has already succeeded.
void BattleVisualsController::Start() {
    TryBindBattleManager();
    BindSkinManager();
    ApplySelectedGameplaySkin(true);
    ApplyEquippedPlayerWeaponSprite();
    // Pending canvas layout is carried out now, so that the layout code below reads current
    // rectangle sizes.
    Engine::Canvas::ForceUpdateCanvases();
    auto* battle = battleManager.get();
    // Without a bound battle manager the stage is passed as null, so ConfigureWorldLayout has to
    // accept null.
    ConfigureWorldLayout(battle ? battle->CurrentStageData() : nullptr);
    ResetWorldScroll();
    ApplySupportCharacterVisuals();
}

// OnDisable releases both managers, so binding has to happen on every enable and not just once in
// Awake.
void BattleVisualsController::OnEnable() {
    TryBindBattleManager();
    BindSkinManager();
    ApplySelectedGameplaySkin(true);
}

// Takes the view out of play so that it can be enabled again: handlers are removed, movement and
// effects are stopped and the hero's transform is restored, but the shot pools are left for
// OnDestroy.
void BattleVisualsController::OnDisable() {
    // The pause is lifted first, while the recorded animator speeds and tweens are still at hand.
    // A disabled view gets no further Update that would restore them.
    UpdatePanelVisualPause(false);
    UnbindSkinManager();
    // Has to come before UnbindBattleManager, while the manager is still known to be the one this
    // view worked with. Otherwise an external pause could outlast the view.
    if (auto* battle = battleManager.get()) battle->SetExternalCombatPaused(false);
    UnbindBattleManager();
    playbackActive = false;
    SyncAliveTargetsQuery();
    targetRetargetTimer = 0;
    targetRetargetNeedsFinalCheck = false;
    playerIsWalking = false;
    playerUnderManualControl = false;
    // Forgetting the furthest point makes the backward limit start afresh from the hero's position
    // after the next enable.
    hasManualFurthestRouteProgress = false;
    manualCombatRangeLockActive = autoCombatRangeLockActive = false;
    ResetJoystickInputs();
    walkTarget.reset();
    // The handle is emptied after the kill, so UpdatePanelVisualPause does not come across the old
    // movement later.
    heroMoveTween.Kill(false);
    heroMoveTween = {};
    HideTargetIndicator();
    ClearPerShotBookkeeping();
    ClearProjectileVisuals();
    ClearProjectileTierVariants();
    StopHitImpacts(false);
    StopLevelCompleteTransition();
    RestoreOriginalPlayerTransform();
    RestorePlayerWeaponTransform();
    HidePlayerWeaponMuzzleFlash();
    HideSupportWeaponMuzzleFlashes();
    ClearLayeredMuzzleEffects(false);
    HideSupportCharacters();
    ResetCharacterStateOnDisable();
}

// Final teardown. It goes further than OnDisable by destroying the shot pools and passing true to
// the clearing calls. Several steps may already have run in OnDisable, so they must bear being
// repeated.
void BattleVisualsController::OnDestroy() {
    UpdatePanelVisualPause(false);
    UnbindSkinManager();
    // Undoes what Awake set. As the flag is shared by the class, it would otherwise stay set after
    // this controller is gone.
    Animations::MovingBg::externallyDriven = false;
    if (auto* battle = battleManager.get()) battle->SetExternalCombatPaused(false);
    SetAliveTargetsQueryBound(false);
    ResetJoystickInputs();
    heroMoveTween.Kill(false);
    heroMoveTween = {};
    HidePlayerWeaponMuzzleFlash();
    HideSupportWeaponMuzzleFlashes();
    ClearLayeredMuzzleEffects(true);
    ClearProjectileVisuals();
    StopHitImpacts(true);
    DestroyShotPools();
    StopLevelCompleteTransition();
    ClearPopupsAndCashNotes(true);
}

// ---- binding ---------------------------------------------------------------------------------

void BattleVisualsController::TryBindBattleManager() {
    // Update calls this in each frame until it succeeds, so a manager that appears late is still
    // picked up. The test also prevents a second subscription, which would run the handlers twice
    // and overwrite the connections needed to remove the first set.
    if (battleEventsBound) return;
    auto* root = Managers::GameManager::EnsureInstance();
    gameManager = root;
    auto* battle = root ? root->AutoBattleManager() : nullptr;
    if (!battle) return;
    // battleManager and battleEventsBound both have to be set before the final sync, which reads
    // the flag and then subscribes through the stored manager.
    battleManager = battle;
    SubscribeBattle(battle);
    battleEventsBound = true;
    SyncAliveTargetsQuery();
}

// Each slot number has to match the event removed under the same number in UnbindBattleManager.
// The handlers capture this, so they must be disconnected before the controller is destroyed.
void BattleVisualsController::SubscribeBattle(Combat::AutoBattleManager* battle) {
    battleConnections[0] = battle->BattleStarted().Add(
        [this](const Data::StageLevelData& s, const Data::CombatSimulationResult& r) { OnBattleStarted(s, r); });
    battleConnections[1] =
        battle->BattleLoadoutRefreshed().Add([this](const Data::CombatSimulationResult& r) { OnBattleLoadoutRefreshed(r); });
    battleConnections[2] =
        battle->EffectivePowerChanged().Add([this](double previous, double current) { OnEffectivePowerChanged(previous, current); });
    battleConnections[3] = battle->BattleCompleted().Add(
        [this](const Data::StageLevelData& s, const Data::CombatSimulationResult& r) { OnBattleCompleted(s, r); });
    battleConnections[4] =
        battle->MonsterHitRegistered().Add([this](const Data::AutoBattleMonsterEvent& e) { OnMonsterHitRegistered(e); });
    battleConnections[5] =
        battle->MonsterKilled().Add([this](const Data::AutoBattleMonsterEvent& e) { OnMonsterKilled(e); });
    // Unlike the notifications above, this handler and the next return a value: the battle asks
    // the view which target to use.
    battleConnections[6] = battle->VisualTargetRequested().Add([this] { return OnVisualTargetRequested(); });
    battleConnections[7] = battle->VisualTargetExcludingRequested().Add(
        [this](std::span<const int> excluded) { return OnVisualTargetExcludingRequested(excluded); });
    // The ninth, the question whether enemies are left, is held only while this view replays a
    // battle it laid out (SyncAliveTargetsQuery): otherwise the simulation counts on its own.
}

// Removes the eight handlers slot by slot, then the separately held question about living targets.
// The flag drops last, which lets TryBindBattleManager subscribe again on the next enable.
void BattleVisualsController::UnbindBattleManager() {
    auto* battle = battleManager.get();
    if (!battleEventsBound || !battle) return;
    battle->BattleStarted().Remove(battleConnections[0]);
    battle->BattleLoadoutRefreshed().Remove(battleConnections[1]);
    battle->EffectivePowerChanged().Remove(battleConnections[2]);
    battle->BattleCompleted().Remove(battleConnections[3]);
    battle->MonsterHitRegistered().Remove(battleConnections[4]);
    battle->MonsterKilled().Remove(battleConnections[5]);
    battle->VisualTargetRequested().Remove(battleConnections[6]);
    battle->VisualTargetExcludingRequested().Remove(battleConnections[7]);
    battleConnections = {};
    SetAliveTargetsQueryBound(false);
    battleEventsBound = false;
}

// The manager that holds the query is remembered apart from battleManager, so the handler is
// removed from the one it was added to, even if battleManager has changed since.
void BattleVisualsController::SetAliveTargetsQueryBound(bool bound) {
    auto* owner = aliveTargetsQueryOwner.get();
    // Already bound to the current manager, so the connection stays as it is. The extra test of
    // owner keeps two null pointers from counting as a match.
    if (bound && owner == battleManager.get() && owner) return;
    // The old handler goes before a new one is added, so this view answers the question through
    // one connection at a time.
    if (owner) owner->VisualTargetsRemainingRequested().Remove(aliveTargetsConnection);
    aliveTargetsConnection = {};
    aliveTargetsQueryOwner.reset();
    if (!bound) return;
    // When binding is asked for without a manager, the query simply stays unbound, and a later
    // sync can try again.
    if (auto* battle = battleManager.get()) {
        aliveTargetsConnection = battle->VisualTargetsRemainingRequested().Add([this] { return HasAliveTargets(); });
        aliveTargetsQueryOwner = battle;
    }
}

// Nothing polls this state, so code that changes battleEventsBound or the playback flags has to
// call it afterwards, as ClearVisuals and TryBindBattleManager do.
void BattleVisualsController::SyncAliveTargetsQuery() {
    SetAliveTargetsQueryBound(battleEventsBound && IsReplayingLaidOutBattle());
}

// ---- the frame -------------------------------------------------------------------------------

bool BattleVisualsController::SkipsPixelOnlyWork() const {
    // Mine defence and the free arena keep the full work even when the application draws nothing.
    // The result is true only with drawing off and neither of them on.
    return Engine::Application::drawsNothing && !mineDefencePresentationActive && !UsesFreeArenaPresentation();
}

void BattleVisualsController::Update() {
    // Binding, skin and weapon are refreshed ahead of the pause test, so a change of equipment
    // still reaches the view while a panel holds the battle.
    if (!battleEventsBound) TryBindBattleManager();
    BindSkinManager();
    ApplySelectedGameplaySkin(false);
    ApplyEquippedPlayerWeaponSprite();

    const bool paused = IsMainBattlePanelPaused();
    // Called with false as well as true, because the call with false is what brings animators and
    // tweens back. It therefore has to come before the early return.
    UpdatePanelVisualPause(paused);
    if (paused) return;

    if (mineDefencePresentationActive) {
        UpdateMineDefenceCombat();
        // The flag is read again after each step, since a step may end the presentation. Once it
        // has ended, the remaining effects of this frame are skipped, including the shared ones at
        // the bottom.
        if (mineDefencePresentationActive) UpdateProjectileVisuals();
        if (mineDefencePresentationActive) UpdateMineDefenceDamagePopups();
        if (!mineDefencePresentationActive) return;
        UpdateMoneyPopups();
        UpdateProjectileTrailImages();
        UpdateHitImpactParticles();
        UpdateGeneratedHitImpactImages();
        UpdatePlayerWeaponMuzzleFlash();
    } else {
        UpdatePlayback();
        if (IsPlayerAnimationPreviewActive())
            ApplyPlayerAnimationPreview();
        else
            characters.lastAppliedPlayerAnimationPreviewMode = PlayerAnimationPreviewMode::Off;
        // The flag is read after UpdatePlayback, so a change made there already counts in this
        // frame.
        if (!playbackActive) UpdateEnemyIdleAnimations();
        UpdatePendingDamagePopups();
        UpdateMoneyPopups();
        UpdateCashParticles();
        UpdateProjectileVisuals();
        UpdateProjectileTrailImages();
        UpdateHitImpactParticles();
        UpdateGeneratedHitImpactImages();
        UpdateLevelCompleteTransition();
        UpdatePlayerWeaponAnimation();
        UpdatePlayerWeaponMuzzleFlash();
        UpdateSupportWeaponAttackTimers();
        ApplySupportCharacterVisuals();
    }
    // From here on the steps serve both modes, so they must not depend on state that just one of
    // them prepares.
    UpdateTreeFades();
    UpdateSupportWeaponMuzzleFlash(2);
    UpdateSupportWeaponMuzzleFlash(3);
    UpdateLayeredMuzzleEffects();
}

// Corrects the hero after Update has moved it. The background is refreshed even during a pause or
// mine defence, while the corridor limit and the support characters are left alone then.
void BattleVisualsController::LateUpdate() {
    RefreshBiomeBackgroundExtensionIfStale();
    if (mineDefencePresentationActive || IsMainBattlePanelPaused()) return;
    // The limit comes before the support visuals, so these are applied after any correction of the
    // hero.
    ConstrainPlayerToPathCorridor();
    ApplySupportCharacterVisuals();
}

// ---- panel pause -----------------------------------------------------------------------------

bool BattleVisualsController::IsMainBattlePanelPaused() {
    // The minigame and mine defence run on regardless of a panel pause in the main battle. Without
    // a battle manager the answer is also false.
    if (playMinigamePlaybackActive || mineDefencePresentationActive) return false;
    auto* battle = battleManager.get();
    return battle ? battle->IsPanelPaused() : false;
}

// Called every frame with the wanted state. The two record lists double as the memory of the
// pause: filled while something is held, emptied on resume.
void BattleVisualsController::UpdatePanelVisualPause(bool paused) {
    if (paused) {
        // Empty lists stand for a pause that has recorded nothing yet, so the stick and the gun
        // sound are not reset again once something is on record.
        if (panelPausedAnimatorSpeeds.empty() && panelPausedTweens.empty()) {
            ResetJoystickInputs();
            StopGunFireSound();
        }
        for (Engine::Animator* animator : {playerAnimator.get(), resultCharacterAnimator.get()}) {
            if (!animator) continue;
            // With a speed of 1.5, the first paused frame records 1.5 and the next finds the entry
            // already there, so the 0 written below is not recorded and resuming gives 1.5 back.
            // The stored Ref tells later whether the animator still exists.
            auto [it, fresh] = panelPausedAnimatorSpeeds.try_emplace(animator, Engine::Ref<Engine::Animator>(animator),
                                                                     animator->speed);
            (void)it;
            (void)fresh;  // the speed recorded the first time stands
            // Written again in each paused frame, which also stops an animator whose speed was
            // changed during the pause.
            animator->speed = 0;
        }
        for (Engine::Tween* tween : {&heroMoveTween, &levelCompleteTransitionScaleTween}) {
            // A tween that is already paused for another reason is not recorded, so resuming the
            // panel does not start it.
            if (!tween->IsActive() || !tween->IsPlaying()) continue;
            tween->Pause();
            // A tween set going again during the pause is paused once more, but stays listed once.
            if (std::find(panelPausedTweens.begin(), panelPausedTweens.end(), *tween) == panelPausedTweens.end())
                panelPausedTweens.push_back(*tween);
        }
        return;
    }
    // The usual way out in a running frame: nothing was held, so there is nothing to restore.
    if (panelPausedAnimatorSpeeds.empty() && panelPausedTweens.empty()) return;
    // An animator destroyed during the pause gives null through its Ref and is passed over. The
    // raw pointer used as the key is not dereferenced.
    for (auto& [key, recorded] : panelPausedAnimatorSpeeds)
        if (auto* animator = recorded.first.get()) animator->speed = recorded.second;
    panelPausedAnimatorSpeeds.clear();
    // A tween killed during the pause is no longer active and is left alone.
    for (Engine::Tween& tween : panelPausedTweens)
        if (tween.IsActive()) tween.Play();
    panelPausedTweens.clear();
}

// ---- clearing --------------------------------------------------------------------------------

void BattleVisualsController::ClearPerShotBookkeeping() {
    // Shared by OnDisable and ClearVisuals, so a new per-shot record that is cleared here is
    // dropped on both paths.
    pendingPierceVisualShots.clear();
    suppressedPierceSecondLaneShooters.clear();
    ClearVisibleShotTimes();
    shotgunVisualLaneEventCounts.clear();
    missileVisualLaneEventCounts.clear();
    blastVisualLaneEventCounts.clear();
    blastPierceVisualLaneEventCounts.clear();
}

// Empties the battlefield but, unlike OnDisable, keeps the event subscriptions, so the view can go
// straight on to another battle.
void BattleVisualsController::ClearVisuals() {
    playbackActive = false;
    playMinigamePlaybackActive = false;
    // Both playback flags are lowered first, so the query is judged by the new state.
    SyncAliveTargetsQuery();
    heroMoveTween.Kill(false);
    heroMoveTween = {};
    ResetJoystickInputs();
    playMinigameEffectivePower = 0;
    playerIsWalking = false;
    playerMoveTweenComplete = false;
    // The targets refer to tree entries, so they are let go before those entries are destroyed
    // below and no later step can aim at one.
    currentTarget.reset();
    walkTarget.reset();
    currentVisualSeedReady = false;
    HideTargetIndicator();
    // Emptied at every battle start, so a shot of the last battle never pairs with this one's.
    ClearPerShotBookkeeping();
    ClearProjectileVisuals();
    StopHitImpacts(false);
    // The entries are destroyed while the list still holds them, from last to first. The list and
    // the other collections are emptied afterwards, so none keeps an entry of the old battle.
    for (auto it = trees.rbegin(); it != trees.rend(); ++it) DestroyTreeEntry(*it);
    trees.clear();
    idleWalkEntries.clear();
    idleWalkStale = true;
    treesById.clear();
    treeFades.clear();
    ClearPopupsAndCashNotes(false);
}

void BattleVisualsController::HideResultCharacter() {
    if (auto* result = resultCharacterImage.get()) result->gameObject()->SetActive(false);
    StopVictoryConfetti();
    StopLevelCompleteTransition();
    if (auto* hero = playerImage.get()) hero->gameObject()->SetActive(true);
}

// May be called with no transition running: the flags are simply cleared again, and a missing root
// is passed over.
void BattleVisualsController::StopLevelCompleteTransition() {
    levelCompleteTransitionPending = levelCompleteTransitionPlaying = false;
    levelCompleteTransitionElapsed = 0;
    // The tween has to end before the scale is set to zero below, or it could write its own scale
    // over that.
    levelCompleteTransitionScaleTween.Kill(false);
    levelCompleteTransitionScaleTween = {};
    if (auto* root = levelCompleteTransitionRoot.get()) {
        // The emitters are stopped while their root is still active, before the next step switches
        // it off.
        if (root->gameObject()->activeSelf())
            for (auto* emitter : Engine::UIParticleEmitter::MainEmittersUnder(root->gameObject())) emitter->Stop(true);
        root->gameObject()->SetActive(false);
        root->SetLocalScale({0, 0, 0});
    }
}

// ---- the hero's start, home and transform ----------------------------------------------------

void BattleVisualsController::CapturePlayerTransforms() {
    auto* hero = playerImage.get();
    if (!hero) return;
    // Scale and rotation are taken once. ResetPlayerPosition calls this again later, when a
    // changed hero would otherwise replace the original values.
    if (!hasOriginalPlayerTransform) {
        originalPlayerLocalScale = hero->transform()->localScale();
        originalPlayerLocalRotation = hero->transform()->localRotation();
        hasOriginalPlayerTransform = true;
    }
    // The home position, by contrast, is taken anew on each call and follows where the hero stands
    // now.
    const Vector3 p = hero->transform()->localPosition();
    playerHomePosition = {p.x, p.y};
    hasPlayerHomePosition = true;
}

void BattleVisualsController::CaptureWorldHomePosition() {
    // A call without a container records nothing and leaves the capture open for a later call.
    if (hasWorldHomePosition || !worldContainer) return;
    worldHomePosition = worldContainer->anchoredPosition();
    hasWorldHomePosition = true;
}

void BattleVisualsController::CaptureStartPosition() {
    // A failed attempt leaves the flag unset, so ApplyFixedPlayerTransform can try again.
    if (hasPlayerStartPosition || !playerStart || !playerImage) return;
    auto* heroParent = AsRectTransform(playerImage->transform()->parent());
    if (!heroParent) return;
    // The marker may have another parent than the hero, so its origin goes through world space. A
    // marker at (300, 200) and an unrotated, unscaled parent at (100, 50) give (200, 150).
    const Vector3 world = playerStart->TransformPoint({0, 0, 0});
    const Vector3 local = heroParent->InverseTransformPoint(world);
    playerStartPosition = {local.x, local.y};
    hasPlayerStartPosition = true;
}

// Stops the hero and drops its targets. The capture precedes the restore: it makes the present
// place the home position and, on a first call, records the scale and rotation.
void BattleVisualsController::ResetPlayerPosition() {
    auto* hero = playerImage.get();
    if (!hero) return;
    heroMoveTween.Kill(false);
    heroMoveTween = {};
    playerMoveTweenComplete = false;
    CapturePlayerTransforms();
    RestoreOriginalPlayerTransform();
    playerIsWalking = false;
    currentTarget.reset();
    walkTarget.reset();
    PlayPlayerState(playerIdleState, "ResetPlayerPosition");
}

void BattleVisualsController::ApplyFixedPlayerTransform() {
    auto* hero = playerImage.get();
    if (!hero) return;
    auto* rect = hero->rectTransform();
    if (!rect) return;
    // Anchors and pivot are centred before the position is set, because they determine what an
    // anchored position refers to.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    CaptureStartPosition();
    // The start marker is a point of the parent's space, so it is placed as a local position.
    if (hasPlayerStartPosition)
        rect->SetLocalPosition({playerStartPosition.x, playerStartPosition.y, rect->localPosition().z});
    else
        rect->SetAnchoredPosition(fixedPlayerAnchoredPosition);
    // Read back after placing, so both branches store the home position in the parent's local
    // space, even when the hero was placed by anchored position.
    const Vector3 p = rect->localPosition();
    playerHomePosition = {p.x, p.y};
    hasPlayerHomePosition = true;
}

// ---- read-only counters ----------------------------------------------------------------------

int BattleVisualsController::ActiveTreeVisualCount() const {
    // Counts entries whose image is active in the hierarchy, wherever they stand. Null entries and
    // entries without an image are left out.
    return static_cast<int>(std::count_if(trees.begin(), trees.end(), [](const TreePtr& t) {
        return t && t->Image && t->Image->gameObject()->activeInHierarchy();
    }));
}

int BattleVisualsController::VisibleTreeVisualCount() const {
    auto* root = visualRoot.get();
    // Without a root there is no rectangle to test against, so the count falls back to the active
    // entries.
    if (!root) return ActiveTreeVisualCount();
    const Engine::Rect r = root->rect();
    int count = 0;
    for (const auto& t : trees) {
        if (!t || !t->Image || !t->Image->gameObject()->activeInHierarchy() || !t->Rect) continue;
        // The pose is brought up to date before the position is measured.
        SyncEnemyIdlePose(t);
        const Vector2 c = GetTargetPositionInPlayerSpace(t);
        const Engine::Rect size = t->Rect->rect();
        const Vector3 s = t->Rect->localScale();
        // Half the longer side times the larger scale, so a size of 80 by 120 at scale 1.5 reaches
        // 90 from the centre. An enemy whose centre lies 60 beyond the edge still counts as
        // visible.
        const float radius = 0.5f * std::max(size.width, size.height) * std::max(s.x, s.y);
        if (r.xMin() <= c.x + radius && r.xMax() >= c.x - radius && r.yMin() <= c.y + radius &&
            r.yMax() >= c.y - radius)
            ++count;
    }
    return count;
}

}  // namespace Quillfen::UI
