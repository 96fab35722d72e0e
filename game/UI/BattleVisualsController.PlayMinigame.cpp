// The free-arena mode: the stage's enemies in a sunflower formation inside the arena, one shared
// hit clock for the squad, the walk to each target and the money of every kill.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "engine/Animation/Tween.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Math/Mathf.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectMask2D.h"
#include "game/Combat/CombatEngine.h"
#include "game/Data/MineDefenceArtCatalog.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/FishManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/StatManager.h"
#include "game/Minigames/PlayMinigameController.h"
#include "game/UI/BattleVisualsController.h"
#include "game/UI/UIButtonSoundController.h"
#include "game/Utils/SaveSystem.h"

namespace Quillfen::UI {

using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

namespace {
// Slack for comparing stats and clock times: smaller stat changes are ignored, and a hit due
// within this margin after the timer lands in the current frame.
constexpr double kTiny = 0.000001;
}  // namespace

Managers::GameManager* BattleVisualsController::MinigameRoot() const {
    // The assigned manager goes before the shared instance. Either may be missing, so callers
    // check the result.
    return gameManager ? gameManager.get() : Managers::GameManager::Instance();
}

// ---- building the arena ----------------------------------------------------------------------

bool BattleVisualsController::ShowPlayMinigameEnemies(const Data::StageLevelData& stageData,
                                                      RectTransform* circularArea) {
    // The old visuals go before any check, so a false result also means that the previous enemies
    // are no longer shown.
    ClearVisuals();
    HideResultCharacter();
    if (GetActiveSpawns(&stageData).empty() || !treeContainer) return false;
    // Brings the layout up to date, because the arena's corners are measured further down.
    Engine::Canvas::ForceUpdateCanvases();
    // The home position is stored before any walking, since both the walk and the joystick move
    // the arena. StopPlayMinigameCombat puts it back from here.
    minigame.playMinigameMovementArea = circularArea;
    minigame.hasPlayMinigameEnvironmentHomePosition = circularArea != nullptr;
    if (circularArea) minigame.playMinigameEnvironmentHomePosition = circularArea->anchoredPosition();
    ResetWorldScroll();
    if (!ConfigurePlayMinigameTreeField(circularArea)) return false;
    // Lifted only once the field has been set up, so the early returns above leave the clip as it
    // was. ClearPlayMinigameEnemies restores it.
    SetMinigameViewClipLifted(true);

    playerUnderManualControl = false;
    manualCombatRangeLockActive = autoCombatRangeLockActive = false;
    if (auto* hero = playerImage.get()) hero->gameObject()->SetActive(true);
    ResetPlayerPosition();
    ApplyFixedPlayerTransform();
    ResetSupportFollowState();
    ApplySupportCharacterVisuals();
    ApplyBiomeEnemyVisualProfile(FindBiomeVisualProfile(&stageData));
    ApplyPlayMinigameEnvironmentSprite(stageData, circularArea);

    // The order matters: the shuffle works on the entries just built and moves a boss to the end,
    // and the formation then turns list order into distance from the centre.
    BuildTreeVisuals(stageData);
    ShuffleTreeVisualOrder(stageData);
    PlaceTreeVisualsInCircle(circularArea);
    return !trees.empty();
}

// Lays the enemies' field exactly over the arena. It measures the arena in the world container's
// space, hangs the field there and stretches the tree container across it, so enemies move with
// the world when the hero walks. Nothing is changed if a needed object is missing or the arena is
// too small.
bool BattleVisualsController::ConfigurePlayMinigameTreeField(RectTransform* environment) {
    auto* container = treeContainer.get();
    auto* world = worldContainer.get();
    auto* field = container ? AsRectTransform(container->parent()) : nullptr;
    if (!container || !world || !environment || !field) return false;
    float minX = std::numeric_limits<float>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
    for (const auto& corner : environment->GetWorldCorners()) {
        const Vector3 p = world->InverseTransformPoint(corner);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Written as a negated test so that NaN is refused too, along with areas of one unit or less.
    if (!(maxX - minX > 1) || !(maxY - minY > 1)) return false;
    if (auto* mask = field->gameObject()->GetComponent<Engine::RectMask2D>()) mask->SetEnabled(false);
    if (field->parent() != world) field->SetParent(world, false);
    field->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    field->SetPivot({0.5f, 0.5f});
    const Engine::Rect wr = world->rect();
    // With centred anchors the position counts from the middle of the world's rect, so that centre
    // is subtracted. An arena from x 100 to 500 in a world centred at 50 gives position 250 and
    // width 400.
    field->SetAnchoredPosition(Vector2{(minX + maxX) / 2, (minY + maxY) / 2} - wr.center());
    field->SetSizeDelta({maxX - minX, maxY - minY});
    container->SetAnchors({0, 0}, {1, 1});
    container->SetPivot({0.5f, 0.5f});
    container->SetAnchoredPosition({0, 0});
    container->SetSizeDelta({0, 0});
    // PlaceTreeVisualsInCircle reads the container's rect, which must already show the new size.
    Engine::Canvas::ForceUpdateCanvases();
    return true;
}

void BattleVisualsController::ApplyPlayMinigameEnvironmentSprite(const Data::StageLevelData& stageData,
                                                                 RectTransform* environment) {
    const auto& sprites = minigame.playMinigameEnvironmentSprites;
    std::shared_ptr<Engine::Sprite> sprite;
    // Biomes count from 1 and wrap round the list: with three sprites biome 5 takes index 1, and
    // values below 1 take the first. An empty list is skipped, as the remainder would divide by
    // zero.
    if (!sprites.empty())
        sprite = sprites[static_cast<size_t>((std::max(stageData.Biome, 1) - 1) % static_cast<int>(sprites.size()))];
    // The catalogue is the second choice, loaded the first time it is needed and then kept. If it
    // has no sprite either, the image keeps its present picture.
    if (!sprite) {
        if (!minigame.playMinigameEnvironmentCatalog)
            minigame.playMinigameEnvironmentCatalog = Data::PlayMinigameEnvironmentCatalog::Load();
        if (minigame.playMinigameEnvironmentCatalog)
            sprite = minigame.playMinigameEnvironmentCatalog->GetSprite(stageData.Biome);
    }
    auto* image = environment ? environment->gameObject()->GetComponent<Engine::Image>() : nullptr;
    if (image && sprite) image->sprite = sprite;
    // The biome profiles' backdrops are wide scrolling strips drawn for the main battle's path, not
    // full-screen pictures: the arena keeps its own surround instead of stretching them.
}

void BattleVisualsController::PlaceTreeVisualsInCircle(RectTransform* circularArea) {
    const int n = static_cast<int>(trees.size());
    if (n == 0) return;
    const Engine::Rect b = GetCircularPlacementBounds(circularArea);
    // Starts at 1 so that the division further down never meets zero; the largest side of any
    // enemy sets the spacing for all.
    float largest = 1;
    for (const auto& entry : trees) {
        const Vector2 size = entry ? GetTreeBaseSize(entry->TreeType) : Vector2(1, 1);
        largest = std::max({largest, size.x, size.y});
    }
    const float k = std::clamp(minigame.playMinigameEnemyFormationRadiusScale, 0.35f, 1.f);
    // Shares the ellipse's area out among the enemies and derives a common scale limit from it. A
    // 600 by 600 arena with nine enemies gives about 31416 each; the root is 177, times 0.54 is
    // 95.7, and a largest side of 200 gives c = 0.48.
    const float perEnemy =
        std::max(std::numbers::pi_v<float> * (b.width / 2) * (b.height / 2) / static_cast<float>(std::max(1, n)), 1.f);
    const float c = std::clamp(std::sqrt(perEnemy) * 0.54f / largest, 0.35f, 1.f);
    // Keeps the outer enemies inside the edge. In the same example the margin is 52.6 + 12 = 64.6,
    // which leaves radii of about 235 before the formation scale k.
    const float margin = largest * c * 0.55f + 12;
    const float rx = std::max(1.f, b.width / 2 - margin) * k, ry = std::max(1.f, b.height / 2 - margin) * k;
    const Vector2 centre = b.center();
    for (int i = 0; i < n; ++i) {
        const TreePtr& entry = trees[static_cast<size_t>(i)];
        if (!entry || !entry->Rect) continue;
        const float angle = static_cast<float>(i) * 2.3999631f;
        // The root spreads the enemies evenly over the area instead of crowding the centre: of
        // nine, the first lies at 0.24 of the radius and the last at 0.97. Adding 0.5 keeps the
        // first off the exact centre and the last inside the rim.
        const float r = std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(n));
        const float typeScale = entry->TreeType == Data::StageTreeType::Boss ? 1.f : GetTreeScale(entry->TreeType);
        const float s = std::min(typeScale, c);
        entry->Rect->SetLocalScale({s, s, 1});
        entry->BaseScale = s;
        const float x = centre.x + rx * std::cos(angle) * r, y = centre.y + ry * std::sin(angle) * r;
        SetTreePosition(entry, x, y);
        // The depth order compares the lower edge of the body and not its centre, so a tall enemy
        // sorts by where it stands. At y = 100, scale 0.5 and height 200 the baseline is 50. It
        // must be set before ApplyTreeDepthOrder.
        entry->PlacementBaselineY = y - s * entry->RenderedSize.y * 0.5f;
        ApplyEnemyIdlePose(entry, 0, 1);
    }
    ApplyTreeDepthOrder();
}

// ---- starting and stopping -------------------------------------------------------------------

double BattleVisualsController::GetPlayMinigameCombinedHitInterval() const {
    auto* root = MinigameRoot();
    if (!root || !root->Config()) return 0;
    // The members' hit rates add up: one hit per 1 s and one per 0.5 s make three per second, so a
    // shared interval of 0.33 s. Members without a usable time are left out, 0 means that nobody
    // can shoot, and 0.02 s is the shortest interval.
    double rate = 0;
    for (const auto& character : minigame.playMinigameCharacters) {
        const double t =
            Combat::CombatEngine::VisualSecondsPerHit(root->Config().get(), minigame.playMinigameEffectiveSpeed, character);
        if (t > 0 && std::isfinite(t)) rate += 1 / t;
    }
    return rate > 0 ? std::max(0.02, 1 / rate) : 0.0;
}

bool BattleVisualsController::StartPlayMinigameCombat(const Data::CombatSimulationResult& result, double timeLimit) {
    auto* root = MinigameRoot();
    if (trees.empty() || !root || !root->StatManager()) return false;
    // The squad is taken once for the run. Its order decides who fires each hit, and later hits
    // read this copy.
    minigame.playMinigameCharacters =
        root->GunManager() ? root->GunManager()->CreateEquippedCharacters() : std::vector<Data::EquippedCharacter>{};
    if (minigame.playMinigameCharacters.empty() || result.CharacterCount <= 0) return false;

    ClearProjectileVisuals();
    auto* stats = root->StatManager();
    // The floors of 1 keep power and speed positive, since speed is later a divisor. Without a
    // fish manager there are no critical hits and their multiplier is 1.
    playMinigameEffectivePower = std::max(1.0, stats->GetEffectivePower());
    minigame.playMinigameEffectiveSpeed = std::max(1.0, stats->GetEffectiveSpeed());
    const double money = stats->GetEffectiveMoney();
    auto* fish = root->FishManager();
    minigame.playMinigameCritRate = std::clamp(fish ? fish->GetCritRate() : 0.0, 0.0, 1.0);
    minigame.playMinigameCritDamageMultiplier = std::max(1.0, fish ? fish->GetCritDamageMultiplier() : 1.0);

    idleWalkStale = true;
    int64_t total = 0;
    for (const auto& entry : trees) {
        // Every enemy needs at least one hit, and the three counters start equal so the health bar
        // begins full. The money is multiplied by the number of enemies the entry stands for and
        // is worked out anew at the kill.
        const int hits = std::max(1, Combat::CombatEngine::HitsToKill(entry->TreeHP, playMinigameEffectivePower));
        entry->HitsPerTree = entry->RemainingHits = entry->MaxHealthBarHits = hits;
        entry->MoneyAmount = Combat::CombatEngine::MoneyPerTree(entry->BasePayout, money) * std::max(1, entry->RepresentedCount);
        entry->IsAlive = true;
        entry->IsDying = false;
        entry->HitReactionTimeRemaining = 0;
        entry->PendingHitReactionPulses = 0;
        entry->PendingDamagePopupAmount = 0;
        entry->PendingDamagePopupCritical = false;
        entry->DamagePopupReadyTime = -1;
        entry->PendingMoneyPopupAmount = 0;
        entry->MoneyPopupReadyTime = -1;
        UpdateEnemyHealthBar(entry);
        total += entry->RemainingHits;
    }
    if (total <= 0 || !std::isfinite(result.ClearTime)) return false;
    // Needs the squad and the effective speed stored above. Zero, NaN or infinity ends the start
    // here, before playback is switched on.
    minigame.playMinigameHitInterval = GetPlayMinigameCombinedHitInterval();
    if (!(minigame.playMinigameHitInterval > 0) || !std::isfinite(minigame.playMinigameHitInterval)) return false;

    // The first hit comes after 0.15 s at the latest: an interval of 0.4 waits 0.15, and one of
    // 0.05 waits 0.05.
    minigame.playMinigameNextHitTime = std::min(0.15, minigame.playMinigameHitInterval);
    minigame.playMinigameHitSequence = 0;
    playbackTimer = 0;
    // The run's own limit, so a longer limit is played out in full.
    playbackStopTime = timeLimit > 0 && std::isfinite(timeLimit) ? timeLimit : 60.0;

    currentTarget = FindNextPlayMinigameTarget();
    // Both flags must be set before the walk begins below, because BeginPlayMinigameWalkToTarget
    // refuses to move the hero while the mode is inactive.
    playbackActive = playMinigamePlaybackActive = true;
    characters.playMinigameMovementDirection = {0, 1};
    characters.playMinigameCharacterMirrored = false;
    playerIsWalking = false;
    playerMoveTweenComplete = false;
    walkTarget.reset();
    heroMoveTween.Kill(false);
    heroMoveTween = {};
    FindArenaJoystick();
    ResetJoystickInputs();
    ResetSupportFollowState();

    BeginPlayMinigameWalkToTarget(currentTarget);
    PlayPlayerState(IsPlayMinigameTargetInFiringRange(currentTarget) ? playerAutoFireState : playerIdleState,
                    "Play minigame manual movement started");
    RefreshEquippedGunVisualOrder();
    ApplyEquippedPlayerWeaponSprite();
    ApplySupportCharacterVisuals();
    return true;
}

void BattleVisualsController::StopPlayMinigameCombat() {
    // The flags go down first, so a walk that still reports its end finds the mode inactive and
    // does nothing.
    playbackActive = playMinigamePlaybackActive = false;
    characters.playMinigameMovementDirection = {0, 1};
    characters.playMinigameCharacterMirrored = false;
    playerIsWalking = false;
    playerMoveTweenComplete = false;
    walkTarget.reset();
    heroMoveTween.Kill(false);
    heroMoveTween = {};
    ResetJoystickInputs();
    ResetSupportFollowState();
    ResetWorldScroll();
    // Walking shifted the world and the arena by the same amount, so both are put back here. The
    // reference is dropped only afterwards, and a second stop then finds no area to move.
    if (auto* area = minigame.playMinigameMovementArea.get();
        area && minigame.hasPlayMinigameEnvironmentHomePosition)
        area->SetAnchoredPosition(minigame.playMinigameEnvironmentHomePosition);
    minigame.playMinigameMovementArea = nullptr;
    minigame.hasPlayMinigameEnvironmentHomePosition = false;
    currentTarget.reset();
    HideTargetIndicator();
    StopGunFireSound();
    ClearProjectileVisuals();
}

void BattleVisualsController::ClearPlayMinigameEnemies() {
    StopPlayMinigameCombat();
    ClearVisuals();
    SetMinigameViewClipLifted(false);
}

void BattleVisualsController::SetMinigameViewClipLifted(bool lifted) {
    if (!lifted) {
        // Only a mask recorded below is switched on again, so one that was already off for another
        // reason stays off.
        if (auto* mask = minigame.liftedViewMask.get()) mask->SetEnabled(true);
        minigame.liftedViewMask = nullptr;
        return;
    }
    auto* root = visualRoot.get();
    auto* mask = root ? root->gameObject()->GetComponent<Engine::RectMask2D>() : nullptr;
    // A second lift in a row changes nothing: the first mask stays recorded until it is restored.
    if (!mask || !mask->enabled() || minigame.liftedViewMask) return;
    mask->SetEnabled(false);
    minigame.liftedViewMask = mask;
}

// ---- targets and ranges ----------------------------------------------------------------------

BattleVisualsController::TreePtr BattleVisualsController::FindNextPlayMinigameTarget() const {
    // Compares squared distances, which gives the same order without a root. Entries that are
    // dead, fading or out of hits are passed over, and the result is null when none remain.
    const Vector2 hero = GetPlayerPosition();
    TreePtr best;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& entry : trees) {
        if (!entry || !entry->IsAlive || entry->IsDying || entry->RemainingHits <= 0 || !entry->Rect) continue;
        const float d = (GetTargetPositionInPlayerSpace(entry) - hero).sqrMagnitude();
        const float tolerance =
            std::max(0.000001f * std::max(std::abs(d), std::abs(bestDistance)), 8 * std::numeric_limits<float>::denorm_min());
        // Near ties go to the lower id, so the target does not jump between two enemies at the
        // same distance. At a squared distance of 10000 the tolerance is 0.01. The finite check
        // also guarantees that best is set when its id is read.
        const bool equal = std::isfinite(bestDistance) && std::abs(d - bestDistance) < tolerance;
        if (equal ? entry->TargetId < best->TargetId : d < bestDistance) {
            best = entry;
            bestDistance = d;
        }
    }
    return best;
}

bool BattleVisualsController::IsPlayMinigameTargetInFiringRange(const TreePtr& target) const {
    if (!target || !target->IsAlive || target->IsDying || target->RemainingHits <= 0 || !target->Rect) return false;
    // Shooting uses the larger of the two ranges, while approaching uses the smaller. With an
    // attack range of 400, a manual limit of 500 and an automatic one of 350, the hero fires from
    // 500 inwards and keeps walking until 350.
    const float range = std::max(playerAttackRangePixels, manualMaximumShootingDistancePixels);
    return Vector2::Distance(GetTargetPositionInPlayerSpace(target), GetPlayerPosition()) <= range;
}

bool BattleVisualsController::ShouldPlayMinigameAutoApproachTarget(const TreePtr& target) const {
    if (!target || !target->IsAlive || target->IsDying || target->RemainingHits <= 0 || !target->Rect) return false;
    const float distance = Vector2::Distance(GetTargetPositionInPlayerSpace(target), GetPlayerPosition());
    if (playerAttackRangePixels < 0) return distance > 1;
    // The extra pixel goes with the stopping point of the walk. A hero who stopped at 350 needs a
    // distance above 351 before walking again, so rounding does not start a new walk each frame.
    return distance > std::min(playerAttackRangePixels, std::max(0.f, autoMaximumShootingDistancePixels)) + 1;
}

// ---- walking ---------------------------------------------------------------------------------

void BattleVisualsController::HoldPlayMinigameHitForRetarget() {
    // Can only delay the next hit, and calling it twice at the same moment adds nothing. At timer
    // 10.0 with an interval of 0.4, a hit due at 10.02 moves to 10.15, while one due at 10.3
    // stays.
    minigame.playMinigameNextHitTime =
        std::max(minigame.playMinigameNextHitTime, playbackTimer + std::min(0.15, minigame.playMinigameHitInterval));
}

void BattleVisualsController::BeginPlayMinigameWalkToTarget(const TreePtr& target) {
    // The running walk is ended first, because two tweens would otherwise write to the same
    // position.
    heroMoveTween.Kill(false);
    heroMoveTween = {};
    playerMoveTweenComplete = false;
    walkTarget = target;
    auto* hero = playerImage.get();
    if (!playMinigamePlaybackActive || !hero || !target || !target->Rect) {
        playerIsWalking = false;
        if (!target) PlayPlayerState(playerIdleState, "Play minigame has no target");
        return;
    }
    HoldPlayMinigameHitForRetarget();
    const Vector2 p = GetPlayerPosition();
    const Vector2 t = GetTargetPositionInPlayerSpace(target);
    Vector2 v = p - t;
    // A hero standing on the target has no direction to back off in, so one is chosen; this also
    // avoids dividing by zero below.
    if (v.sqrMagnitude() <= 0.0001f) v = {0, -1};
    const float standOff = std::clamp(playerAttackRangePixels, 0.f, std::max(0.f, autoMaximumShootingDistancePixels));
    // Stops on the line between the two, at the stand-off distance. With the target at (0, 500),
    // the hero at (0, 0) and 350 between them, stop is (0, 150) and w is (0, -150). The hero faces
    // up, and the world moves down by 150.
    const Vector2 stop = t + v / v.magnitude() * standOff;
    const Vector2 w = p - stop;
    if (w.sqrMagnitude() > 0.0001f) characters.playMinigameMovementDirection = -w / w.magnitude();
    // Already there within a pixel, so the walk completes at once without a tween.
    if (w.magnitude() <= 1) {
        CompletePlayMinigameWalk(target);
        return;
    }
    playerIsWalking = true;
    heroHasStartedMoving = true;
    PlayPlayerState(playerWalkState, TargetReason("Play minigame walking target=", target->TargetId));
    // 150 pixels at 300 per second take 0.5 s, and short walks are stretched to the minimum
    // duration. The floor of 1 keeps a zero speed from dividing.
    const float duration =
        std::max(w.magnitude() / std::max(1.f, playerWalkSpeedPixelsPerSecond), std::max(0.f, playerWalkMinimumDuration));
    auto* world = worldContainer.get();
    auto* area = minigame.playMinigameMovementArea.get();
    Engine::Tween tween;
    if (world && area) {
        // The world moves under the hero, and the arena moves with it.
        const Vector2 worldStart = world->anchoredPosition(), areaStart = area->anchoredPosition();
        // The tween may outlive these objects, so its functions hold references that are checked
        // on each use instead of plain pointers.
        const Engine::Ref<RectTransform> worldRef(world), areaRef(area);
        tween = Engine::Tweens::To<Vector2>(
                    [worldRef] { return worldRef ? worldRef->anchoredPosition() : Vector2(); },
                    [worldRef](Vector2 v2) {
                        if (worldRef) worldRef->SetAnchoredPosition(v2);
                    },
                    worldStart + w, duration)
                    .SetEase(Engine::Ease::Linear)
                    .SetTarget(world);
        tween.OnUpdate([worldRef, areaRef, worldStart, areaStart] {
            // The arena's place is worked out from the world's whole shift since the start and not
            // step by step, so rounding cannot make the two drift apart.
            if (worldRef && areaRef) areaRef->SetAnchoredPosition(areaStart + (worldRef->anchoredPosition() - worldStart));
        });
    } else {
        RectTransform* heroRect = hero->rectTransform();
        const Engine::Ref<RectTransform> heroRef(heroRect);
        // Without a world or arena to move, the hero walks instead. Since w points from the stop
        // to the hero, p - w is the stop itself.
        const Vector2 end = ClampPlayMinigamePlayerPosition(p - w);
        tween = Engine::Tweens::To<Vector2>([heroRef] { return heroRef ? heroRef->anchoredPosition() : Vector2(); },
                                            [heroRef](Vector2 v2) {
                                                if (heroRef) heroRef->SetAnchoredPosition(v2);
                                            },
                                            heroRect->anchoredPosition() + (end - p), duration)
                    .SetEase(Engine::Ease::Linear)
                    .SetTarget(heroRect);
    }
    heroMoveTween = tween;
    const Engine::Ref<BattleVisualsController> self(this);
    heroMoveTween.OnComplete([self, tween, target] {
        auto* view = self.get();
        // Only the walk that is still current may report its end. If a new target or the joystick
        // has replaced it, the stored tween no longer matches and the late call is ignored.
        if (!view || !(view->heroMoveTween == tween) || !view->playMinigamePlaybackActive) return;
        view->heroMoveTween = {};
        view->CompletePlayMinigameWalk(target);
    });
}

// Reached at the end of a walk, or directly when the hero already stands close enough. The hold at
// the end leaves a short pause between arriving and the next hit.
void BattleVisualsController::CompletePlayMinigameWalk(const TreePtr& target) {
    playerIsWalking = false;
    playerMoveTweenComplete = true;
    walkTarget.reset();
    if (target)
        PlayPlayerState(playerAutoFireState, TargetReason("Play minigame engaged target=", target->TargetId));
    else
        PlayPlayerState(playerIdleState, "Play minigame has no target");
    HoldPlayMinigameHitForRetarget();
}

bool BattleVisualsController::UpdatePlayMinigameManualMovement() {
    Vector2 joystick;
    const bool engaged = ReadArenaJoystick(joystick);
    const float m = engaged ? joystick.magnitude() : 0.f;
    const float d = Engine::Mathf::Clamp01(manualJoystickDeadZone);
    if (m <= d) {
        // A stick at rest does not stop an automatic walk; the walking flag is cleared only when
        // no tween is running.
        if (!heroMoveTween.IsActive()) playerIsWalking = false;
        return false;
    }
    // Steering takes over from the automatic walk, which must end here or both would move the
    // world in the same frame.
    heroMoveTween.Kill(false);
    heroMoveTween = {};
    walkTarget.reset();
    playerMoveTweenComplete = false;
    // Speed starts from zero at the edge of the dead zone instead of jumping: with a dead zone of
    // 0.2 a push of 0.6 gives 0.5. A dead zone of 1 would divide by zero and gives no movement.
    const float amount = d >= 1 ? 0.f : Engine::Mathf::Clamp01((m - d) / (1 - d));
    const Vector2 direction = joystick / std::max(m, 0.0001f);
    characters.playMinigameMovementDirection = direction;
    const float speed = std::max(1.f, characters.playMinigameManualSpeedPixelsPerSecond);
    const Vector2 delta = ClampPlayMinigameWorldDelta(-direction * (amount * speed * static_cast<float>(Engine::Time::deltaTime)));
    // The world and the arena get the same clamped step, so the enemies stay in place on the
    // ground. Both move against the stick because the hero stays where he is on screen.
    if (auto* world = worldContainer.get()) world->SetAnchoredPosition(world->anchoredPosition() + delta);
    if (auto* area = minigame.playMinigameMovementArea.get()) area->SetAnchoredPosition(area->anchoredPosition() + delta);
    // Pressed against the rim, the step may shrink to nothing and the hero counts as standing, yet
    // the method still returns true because the player is steering.
    playerIsWalking = delta.sqrMagnitude() > 0.0001f;
    if (playerIsWalking) {
        heroHasStartedMoving = true;
        PlayPlayerState(playerWalkState, "Play minigame joystick movement");
    }
    return true;
}

Vector2 BattleVisualsController::ClampPlayMinigameWorldDelta(Vector2 requested) const {
    auto* area = minigame.playMinigameMovementArea.get();
    auto* hero = playerImage.get();
    auto* areaParent = area ? AsRectTransform(area->parent()) : nullptr;
    // Without an arena, its parent or the hero there is no limit to apply, and the step passes
    // unchanged.
    if (!area || !hero || !areaParent) return requested;
    RectTransform* heroRect = hero->rectTransform();
    const Engine::Rect hr = heroRect->rect();
    const Vector3 heroCentre = areaParent->InverseTransformPoint(heroRect->TransformPoint({hr.center().x, hr.center().y, 0}));
    // The arena's anchored position lives in its parent's anchor frame; the hero is brought into it.
    const Engine::Rect pr = areaParent->rect();
    const Vector2 anchor{pr.x + pr.width * 0.5f * (area->anchorMin().x + area->anchorMax().x),
                         pr.y + pr.height * 0.5f * (area->anchorMin().y + area->anchorMax().y)};
    const Vector2 h = Vector2{heroCentre.x, heroCentre.y} - anchor;
    const Vector2 current = area->anchoredPosition();
    Vector2 q = current + requested;
    const Engine::Rect ar = area->rect();
    const Vector3 as = area->localScale(), hs = heroRect->localScale();
    // The limit is a circle: half the arena's shorter side less a quarter of the hero's longer
    // one. An arena of 800 by 1000 and a hero of 200 by 240 give 400 - 60 = 340.
    const float radius = std::max(0.f, std::min(ar.width * std::abs(as.x), ar.height * std::abs(as.y)) * 0.5f -
                                           std::max(std::abs(hr.width * hs.x), std::abs(hr.height * hs.y)) * 0.25f);
    const Vector2 offset = q - h;
    // A step past the limit is pulled back onto the circle and not refused, so the hero slides
    // along the rim. With a radius of 340, an offset of 330 and a step of 20 outwards, 10 remain.
    // The radius is never negative, so the division has a positive length.
    if (offset.magnitude() > radius) q = h + offset * (radius / offset.magnitude());
    return q - current;
}

Vector2 BattleVisualsController::ClampPlayMinigamePlayerPosition(Vector2 position) const {
    auto* area = minigame.playMinigameMovementArea.get();
    auto* hero = playerImage.get();
    auto* heroParent = hero ? AsRectTransform(hero->transform()->parent()) : nullptr;
    if (!area || !heroParent) return position;
    const auto corners = area->GetWorldCorners();
    // Two opposite corners are enough here, and the minimum and maximum below put them in order if
    // an axis is mirrored.
    const Vector3 lo = heroParent->InverseTransformPoint(corners[0]), hi = heroParent->InverseTransformPoint(corners[2]);
    const Engine::Rect hr = hero->rectTransform()->rect();
    const Vector3 hs = hero->transform()->localScale();
    const float dx = std::abs(hr.width * hs.x) * 0.25f, dy = std::abs(hr.height * hs.y) * 0.25f;
    const float x0 = std::min(lo.x, hi.x) + dx, x1 = std::max(lo.x, hi.x) - dx;
    const float y0 = std::min(lo.y, hi.y) + dy, y1 = std::max(lo.y, hi.y) - dy;
    // A hero too large for the arena has no valid range, and std::clamp requires its lower limit
    // not to exceed the upper one, so the position is returned as it is.
    if (x0 > x1 || y0 > y1) return position;
    return {std::clamp(position.x, x0, x1), std::clamp(position.y, y0, y1)};
}

// ---- one frame of combat ---------------------------------------------------------------------

void BattleVisualsController::RefreshPlayMinigameCombatStats() {
    auto* root = MinigameRoot();
    auto* stats = root ? root->StatManager() : nullptr;
    if (!stats) return;
    const double power = std::max(1.0, stats->GetEffectivePower());
    if (std::abs(power - playMinigameEffectivePower) > kTiny) {
        // The recalculation needs both the old and the new power, so the stored value is replaced
        // only after it.
        RecalculateRemainingHitsForPowerChange(playMinigameEffectivePower, power);
        playMinigameEffectivePower = power;
    }
    const double speed = std::max(1.0, stats->GetEffectiveSpeed());
    const double old = minigame.playMinigameEffectiveSpeed;
    if (std::abs(speed - old) > kTiny) {
        // A change of speed rescales the interval and also the part of the wait still left. From
        // speed 2 to 4 an interval of 0.4 becomes 0.2 and a remaining 0.1 becomes 0.05. The old
        // speed is overwritten last because both lines use it.
        const double wait = std::max(0.0, minigame.playMinigameNextHitTime - playbackTimer);
        minigame.playMinigameHitInterval = std::max(0.02, old / speed * minigame.playMinigameHitInterval);
        minigame.playMinigameNextHitTime = playbackTimer + std::max(0.001, old / speed * wait);
        minigame.playMinigameEffectiveSpeed = speed;
    }
}

void BattleVisualsController::UpdatePlayMinigameCombat() {
    auto& squad = minigame.playMinigameCharacters;
    if (!(minigame.playMinigameHitInterval > 0) || squad.empty()) return;
    // Stats come first, so this frame's hits use the new power and timing; movement comes before
    // the search, so the nearest target is measured from the hero's new place.
    RefreshPlayMinigameCombatStats();
    const bool steering = UpdatePlayMinigameManualMovement();
    const TreePtr nearest = FindNextPlayMinigameTarget();
    // While walking by itself the hero keeps a living target, even if another comes closer. Under
    // the joystick the nearest one is taken each frame, and a change delays the next hit.
    if (steering || !currentTarget || !currentTarget->IsAlive || currentTarget->IsDying) {
        if (nearest != currentTarget) {
            currentTarget = nearest;
            HoldPlayMinigameHitForRetarget();
        }
    }
    // A walk already heading for this target is left running, as starting it again each frame
    // would keep resetting its tween.
    if (!steering && currentTarget && ShouldPlayMinigameAutoApproachTarget(currentTarget) &&
        !(heroMoveTween.IsActive() && walkTarget == currentTarget))
        BeginPlayMinigameWalkToTarget(currentTarget);

    if (!IsPlayMinigameTargetInFiringRange(currentTarget)) {
        // Out of range, the next hit stays a full interval ahead, so missed time does not pile up
        // and burst out when the target comes into range.
        minigame.playMinigameNextHitTime =
            std::max(minigame.playMinigameNextHitTime, playbackTimer + minigame.playMinigameHitInterval);
        StopGunFireSound();
        if (!playerIsWalking) PlayPlayerState(playerIdleState, "Play minigame target is out of range");
        return;
    }
    if (!playerIsWalking) PlayPlayerState(playerAutoFireState, "Play minigame target is in range");
    // A long frame can land several hits: at an interval of 0.02, a frame of 0.1 s brings about
    // five. The limit of 64 bounds the work in one frame, and what is still due waits for the
    // next.
    for (int landed = 0; landed < 64 && minigame.playMinigameNextHitTime <= playbackTimer + kTiny; ++landed) {
        if (!currentTarget || !currentTarget->IsAlive || currentTarget->IsDying || currentTarget->RemainingHits <= 0)
            break;
        // The hits go round the squad in turn: with three members hits 0, 1, 2 and 3 belong to
        // members 0, 1, 2 and 0. The count runs on across targets.
        const int n = minigame.playMinigameHitSequence++;
        const int size = static_cast<int>(squad.size());
        const auto& character = squad[static_cast<size_t>(n % size)];
        const int shooter = character.SlotIndex >= 0 ? character.SlotIndex : n % size;
        bool critical = false;
        if (minigame.playMinigameCritRate > 0) {
            // The critical roll depends only on the target, the hit number and the shooter, so the
            // same hit in the same sequence always gets the same roll.
            const uint32_t seed = static_cast<uint32_t>(currentTarget->TargetId) + static_cast<uint32_t>(n) * 374761393u +
                                  static_cast<uint32_t>(shooter) * 668265263u + 1718457682u;
            critical = minigame.playMinigameCritRate > static_cast<double>(MinigameCritRoll(seed));
        }
        const double damage = critical ? playMinigameEffectivePower * minigame.playMinigameCritDamageMultiplier
                                       : playMinigameEffectivePower;
        OnMonsterHitRegistered(Data::AutoBattleMonsterEvent(currentTarget->TargetId, currentTarget->TreeType,
                                                            currentTarget->BaseAnchoredPosition, 1, 1, 0, damage,
                                                            critical, character.FiringType, shooter, 1));
        // Checked again because registering the hit may have changed the target or its remaining
        // hits.
        if (currentTarget && currentTarget->RemainingHits <= 0) {
            KillPlayMinigameTree(currentTarget);
            // The last kill completes the run, and the screen may have stopped the arena already.
            if (!playMinigamePlaybackActive) return;
            currentTarget = FindNextPlayMinigameTarget();
            // Hits still due in this frame are not passed on to the new target: the hold delays
            // them and the loop ends.
            HoldPlayMinigameHitForRetarget();
            if (!steering) BeginPlayMinigameWalkToTarget(currentTarget);
            break;
        }
        // Counts from the planned time and not from the timer, so the rate does not fall with the
        // length of the frames.
        minigame.playMinigameNextHitTime += minigame.playMinigameHitInterval;
    }
}

void BattleVisualsController::KillPlayMinigameTree(const TreePtr& entry) {
    // An entry already dying is turned away, so one enemy is not paid or counted twice.
    if (!entry || entry->IsDying || !entry->Image || !entry->Image->gameObject()->activeInHierarchy()) return;
    // Marked before the rewards, so that a search for the next target no longer finds this entry
    // while it fades.
    entry->IsAlive = false;
    entry->IsDying = true;
    auto* root = MinigameRoot();
    auto* stats = root ? root->StatManager() : nullptr;
    // Uses the money stat at the moment of the kill, or 100 without a stat manager, and not the
    // amount stored at the start. An entry that stands for five enemies pays five times and counts
    // as five kills.
    const double money = Combat::CombatEngine::MoneyPerTree(entry->BasePayout, stats ? stats->GetEffectiveMoney() : 100) *
                         std::max(1, entry->RepresentedCount);
    entry->MoneyAmount = money;
    if (auto* wallet = root ? root->CurrencyManager() : nullptr) wallet->Add(Data::CurrencyType::Money, money);
    // Saved after the wallet is credited, so the save can include this kill.
    if (auto* save = Utils::SaveSystem::Instance()) save->Save();
    ShowDamageSumAtKill(entry);
    SetEnemyHealthBarVisible(entry, false);
    SpawnCashParticles(entry, cashParticleCount);
    ShowMoneyAtKill(entry, money);
    BeginTreeFadeAfterHitReactions(entry);
    // Reported last, because the final kill may stop the arena from inside this call; by then the
    // payment and effects are done.
    if (auto* play = root ? root->PlayMinigameController() : nullptr)
        play->RegisterEnemyDestroyed(std::max(1, entry->RepresentedCount));
}

}  // namespace Quillfen::UI
