// Visual hit presentation: volleys grouped per firing type, pierce pairing, the visible-shot
// gate per shooter and boss cash notes.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Core/Time.h"
#include "game/Managers/GunManager.h"
#include "game/UI/BattleVisualsController.h"

namespace Quillfen::UI {

using Data::GunFiringType;
using Engine::Vector2;

namespace {
// A shooter's volley count closed or set; nodes of closed volleys are kept and reused, so the
// hits of a steady battle allocate nothing.
using LaneNodes = std::vector<std::map<int, int>::node_type>;
// A shooter with no entry has no open volley, so closing is harmless when nothing is open and
// callers need not check first. The shooter's next hit of that type then counts from zero again.
void CloseVolley(std::map<int, int>& counts, int shooter, LaneNodes& spare) {
    const auto it = counts.find(shooter);
    if (it != counts.end()) spare.push_back(counts.extract(it));
}
// Overwrites an existing count first. Only a shooter without an entry needs a node, and a new one
// is allocated only when no spare is left.
void SetVolleyCount(std::map<int, int>& counts, int shooter, int value, LaneNodes& spare) {
    if (const auto it = counts.find(shooter); it != counts.end()) {
        it->second = value;
        return;
    }
    if (spare.empty()) {
        counts.emplace(shooter, value);
        return;
    }
    auto node = std::move(spare.back());
    spare.pop_back();
    // A map key can be changed only while its node is outside the map, which is why closed volleys
    // are extracted rather than erased. The insert below cannot collide, because the lookup above
    // found no entry for this shooter.
    node.key() = shooter;
    node.mapped() = value;
    counts.insert(std::move(node));
}

// Clears isProcessingVisualHit however the presentation step ends.
struct ProcessingFlag {
    // The destructor writes false rather than the earlier value, so two of these must not be
    // nested on the same flag: the inner one would clear it while the outer step is still running.
    bool& flag;
    explicit ProcessingFlag(bool& f) : flag(f) { flag = true; }
    ~ProcessingFlag() { flag = false; }
};
}  // namespace

// Limits the mapped index to the highest active visual. If a shooter maps to 2 but only visual 1
// is active, the result is 1; with neither 1 nor 2 active it is 0.
int BattleVisualsController::GetClampedShooterVisualIndex(int shooterIndex) const {
    const int m = IsShooterVisualActive(2) ? 2 : IsShooterVisualActive(1) ? 1 : 0;
    return std::clamp(GetShooterVisualIndex(shooterIndex), 0, m);
}

// One event can stand for several hits, and a HitCount of zero or less still counts as one. All
// hits of an event share one sequence number and differ only by index, which starts at 1. Before a
// hit is handed on, the shooter's open volleys of the other types are closed, so a change of
// firing type starts a fresh volley instead of continuing a stale count.
void BattleVisualsController::OnMonsterHitRegistered(const Data::AutoBattleMonsterEvent& hitEvent) {
    const int count = std::max(1, hitEvent.HitCount);
    const int sequence = ++projectileHitEventSequence;
    const int shooter = hitEvent.ShooterIndex;
    const auto close = [&](std::map<int, int>& counts) { CloseVolley(counts, shooter, laneCountSpareNodes); };
    for (int index = 1; index <= count; ++index) {
        switch (hitEvent.FiringType) {
            case GunFiringType::Blast:
                close(shotgunVisualLaneEventCounts);
                close(missileVisualLaneEventCounts);
                close(blastPierceVisualLaneEventCounts);
                ProcessGroupedBlastVisualHit(hitEvent, sequence, index, count);
                // Inside the switch this continues the surrounding loop with the next hit. Only
                // the default case goes on to the pierce and ungrouped handling below.
                continue;
            case GunFiringType::Missile:
                close(shotgunVisualLaneEventCounts);
                close(blastVisualLaneEventCounts);
                close(blastPierceVisualLaneEventCounts);
                ProcessGroupedMissileVisualHit(hitEvent, sequence, index, count);
                continue;
            case GunFiringType::Shotgun:
                close(missileVisualLaneEventCounts);
                close(blastVisualLaneEventCounts);
                close(blastPierceVisualLaneEventCounts);
                ProcessGroupedShotgunVisualHit(hitEvent, sequence, index, count);
                continue;
            default: break;
        }
        // A BlastPierce hit whose visual is not set up for grouping falls through to the ungrouped
        // path, which also closes its own BlastPierce count.
        if (hitEvent.FiringType == GunFiringType::BlastPierce && ShouldGroupBlastPierceVisualHit(hitEvent)) {
            close(shotgunVisualLaneEventCounts);
            close(missileVisualLaneEventCounts);
            close(blastVisualLaneEventCounts);
            ProcessGroupedBlastPierceVisualHit(hitEvent, sequence, index, count);
            continue;
        }
        // Pierce pairing keeps its state in the pending shots and the suppressed set, not in the
        // volley counts, so all four counts are closed whether or not the hit is grouped.
        const bool groupPierce = hitEvent.FiringType == GunFiringType::Pierce && ShouldGroupPierceVisualHit(hitEvent);
        close(shotgunVisualLaneEventCounts);
        close(missileVisualLaneEventCounts);
        close(blastVisualLaneEventCounts);
        close(blastPierceVisualLaneEventCounts);
        if (groupPierce) {
            ProcessGroupedPierceVisualHit(hitEvent, sequence, index, count);
            continue;
        }
        // Each ungrouped hit asks the gate for itself. When it is refused, the projectile and the
        // shooter animation are left out, but the enemy reaction, the particles and the damage
        // popup still appear.
        const bool spawn = TryBeginVisibleShot(shooter);
        ProcessVisualHit(hitEvent, sequence, index, count, spawn, true, spawn, true);
    }
}

// One visible shot per volley: only the volley's first hit may spawn a shot and trigger the shooter.
void BattleVisualsController::ProcessGroupedVolleyHit(std::map<int, int>& counts, GunFiringType type, bool showEveryHit,
                                                      const Data::AutoBattleMonsterEvent& e, int seq, int index,
                                                      int count) {
    const int shooter = e.ShooterIndex;
    const auto it = counts.find(shooter);
    // Number of hits already seen in the open volley. A missing entry means zero, so closing a
    // volley and never having opened one are the same state.
    const int n = it == counts.end() ? 0 : it->second;
    const bool first = n == 0;
    // The gate is asked only for the first hit, because a granted request also reserves the
    // shooter's time slot. If the first hit is refused, the rest of the volley stays without a
    // shot too.
    const bool spawn = first && TryBeginVisibleShot(shooter);
    // Hits per volley, rounded up and kept within 1 to 5. A value of 2.4 gives 3: the first two
    // hits store counts 1 and 2, and the third closes the volley. With size 1 each hit opens and
    // closes its own volley and no count is stored.
    const int size = std::clamp(static_cast<int>(std::ceil(Managers::GunManager::GetTargetsPerShot(type))), 1, 5);
    // The count moves on before the hit is presented, so a hit that ProcessVisualHit drops, for
    // example because its target is gone, still takes its place in the volley.
    if (n + 1 < size)
        SetVolleyCount(counts, shooter, n + 1, laneCountSpareNodes);
    else
        CloseVolley(counts, shooter, laneCountSpareNodes);
    const bool show = showEveryHit || first;
    ProcessVisualHit(e, seq, index, count, spawn, show, spawn, show);
}

void BattleVisualsController::ProcessGroupedShotgunVisualHit(const Data::AutoBattleMonsterEvent& e, int seq, int index,
                                                             int count) {
    // With showEveryHit false, hits after the first skip the enemy reaction and the particles, but
    // still queue their damage popup and update the health bar.
    ProcessGroupedVolleyHit(shotgunVisualLaneEventCounts, GunFiringType::Shotgun, false, e, seq, index, count);
}
void BattleVisualsController::ProcessGroupedMissileVisualHit(const Data::AutoBattleMonsterEvent& e, int seq, int index,
                                                             int count) {
    ProcessGroupedVolleyHit(missileVisualLaneEventCounts, GunFiringType::Missile, true, e, seq, index, count);
}
void BattleVisualsController::ProcessGroupedBlastVisualHit(const Data::AutoBattleMonsterEvent& e, int seq, int index,
                                                           int count) {
    ProcessGroupedVolleyHit(blastVisualLaneEventCounts, GunFiringType::Blast, true, e, seq, index, count);
}
void BattleVisualsController::ProcessGroupedBlastPierceVisualHit(const Data::AutoBattleMonsterEvent& e, int seq,
                                                                 int index, int count) {
    ProcessGroupedVolleyHit(blastPierceVisualLaneEventCounts, GunFiringType::BlastPierce, true, e, seq, index, count);
}

// Treats a shooter's Pierce hits as pairs. The first hit spawns the shot and stores it as pending;
// the second takes that shot and stretches it to its own target. If the gate refuses the first
// hit, the shooter goes into the suppressed set instead, so that the second hit does not start a
// shot of its own. A shooter's state is used up by one following hit.
void BattleVisualsController::ProcessGroupedPierceVisualHit(const Data::AutoBattleMonsterEvent& e, int seq, int index,
                                                            int count) {
    const int shooter = e.ShooterIndex;
    // Erasing tests and clears the mark in one step: this is the second hit of a pair without a
    // visible shot, so it is presented with particles but without a projectile.
    if (suppressedPierceSecondLaneShooters.erase(shooter) > 0) {
        ProcessVisualHit(e, seq, index, count, false, true, false, true);
        return;
    }
    if (auto pending = pendingPierceVisualShots.find(shooter); pending != pendingPierceVisualShots.end()) {
        // Copied before the erase, which would leave a reference into the map dangling.
        const PierceVisualShotState shot = pending->second;
        pendingPierceVisualShots.erase(pending);
        // The stored shot can no longer be stretched, so this hit is handled as the first of a new
        // pair. The pending entry is already gone and no suppressed mark exists, so the call
        // recurses only once.
        if (!shot.Projectile || !shot.Projectile->Image) {
            ProcessGroupedPierceVisualHit(e, seq, index, count);
            return;
        }
        const TreePtr target = ResolveEventTarget(e);
        float forward = 0;
        if (IsPierceSecondaryTargetAligned(shot, target, forward)) {
            ProjectileVisualState& projectile = *shot.Projectile;
            // The shot is only ever lengthened here. With a second target 300 ahead and 40 pixels
            // of continuation, reach is 340; a path of 320 is extended to 340, while one of 360
            // stays as it is.
            const float reach = forward + projectile.ContinuePastTargetPixels;
            if (reach > Vector2::Distance(projectile.StartPosition, projectile.EndPosition))
                projectile.EndPosition = shot.StartPosition + shot.Direction * reach;
            // The enemy reaction and the damage come now, but particles are switched off because
            // the impact is queued on the projectile with its distance from the start.
            ProcessVisualHit(e, seq, index, count, false, true, false, false);
            QueuePierceImpact(shot.Projectile, target, forward, GetProjectileColorForHitEvent(e));
        } else {
            // The second target is not beyond the first inside the corridor, so a reaction there
            // would not match the drawn shot. Only the damage popup, the hit count and the health
            // bar are updated.
            ProcessVisualHit(e, seq, index, count, false, false, false, false);
        }
        return;
    }
    if (TryBeginVisibleShot(shooter)) {
        const size_t before = projectileVisuals.size();
        const int spawned = ProcessVisualHit(e, seq, index, count, true, true, true, false);
        // The size comparison makes sure that back() is a projectile added by this call and not
        // one left from an earlier shot.
        if (spawned <= 0 || projectileVisuals.size() <= before) return;
        const auto projectile = projectileVisuals.back();
        const TreePtr target = ResolveEventTarget(e);
        // Returning without a pending entry means that the shooter's next Pierce hit is treated as
        // a first hit again.
        if (!target || !projectile || projectile->IsBeam) return;
        const Vector2 v = GetProjectileTargetPosition(target) - projectile->StartPosition;
        const float sq = v.x * v.x + v.y * v.y;
        // A target within 0.1 pixels of the start gives no usable direction for the alignment
        // test, so no pair is opened.
        if (sq <= 0.01f) return;
        const float length = std::sqrt(sq);
        PierceVisualShotState shot;
        shot.Projectile = projectile;
        shot.StartPosition = projectile->StartPosition;
        shot.Direction = length <= 1e-5f ? Vector2{0, 0} : v / length;
        shot.PrimaryDistance = length;
        shot.CorridorHalfWidthPixels = std::max(0.f, projectile->PierceCorridorHalfWidthPixels);
        pendingPierceVisualShots[shooter] = shot;
        QueuePierceImpact(projectile, target, length, GetProjectileColorForHitEvent(e));
        return;
    }
    // The gate refused the shot. The mark carries that decision over to the second hit, even if
    // the gate would be open again by then.
    suppressedPierceSecondLaneShooters.insert(shooter);
    ProcessVisualHit(e, seq, index, count, false, true, false, true);
}

// Chooses the config by the gun equipped on the shooter's visual and falls back to the event's
// firing type only when there is no gun. A missing config, or one that matches any tier, leaves
// the hit ungrouped.
bool BattleVisualsController::ShouldGroupBlastPierceVisualHit(const Data::AutoBattleMonsterEvent& e) const {
    if (e.FiringType != GunFiringType::BlastPierce) return false;
    const int vis = GetClampedShooterVisualIndex(e.ShooterIndex);
    const auto gun = GetCachedEquippedGunForVisualIndex(vis);
    const ProjectileVisualConfig* config = GetProjectileVisualConfig(gun ? gun->FiringType : e.FiringType, gun);
    return config && !config->MatchAnyTier && config->UseAdditiveParticles;
}

// Uses the same gun-first lookup as the presentation itself, so the grouping decision and the
// colour come from the same config. Without a config the hit is shown ungrouped.
bool BattleVisualsController::ShouldGroupPierceVisualHit(const Data::AutoBattleMonsterEvent& e) const {
    if (e.FiringType != GunFiringType::Pierce) return false;
    const int vis = GetClampedShooterVisualIndex(e.ShooterIndex);
    const auto gun = GetCachedEquippedGunForVisualIndex(vis);
    const ProjectileVisualConfig* config = GetProjectileVisualConfig(gun ? gun->FiringType : e.FiringType, gun);
    return config && config->GroupPierceHits;
}

// Not a plain query: returning true also reserves the shooter's next slot, so it must be called
// once per intended shot. At 4 shots per second, a shot at time 10 sets the next slot to 10.25; a
// call at 10.2 is refused and leaves that slot unchanged. With the limit switched off, nothing is
// recorded.
bool BattleVisualsController::TryBeginVisibleShot(int shooterIndex) {
    if (!limitVisibleShotRate) return true;
    const float t = static_cast<float>(Engine::Time::time);
    auto it = nextVisibleShotTimeByShooter.find(shooterIndex);
    if (it != nextVisibleShotTimeByShooter.end() && t < it->second) return false;
    // The floor of 0.1 prevents a division by zero and caps the wait between shots at 10 seconds.
    const float next = t + 1.f / std::max(0.1f, maxVisibleShotsPerSecondPerShooter);
    if (it != nextVisibleShotTimeByShooter.end())
        it->second = next;
    else if (spareVisibleShotTimeNodes.empty())
        nextVisibleShotTimeByShooter.emplace(shooterIndex, next);
    else {
        auto node = std::move(spareVisibleShotTimeNodes.back());
        spareVisibleShotTimeNodes.pop_back();
        node.key() = shooterIndex;
        node.mapped() = next;
        nextVisibleShotTimeByShooter.insert(std::move(node));
    }
    return true;
}

// Moves the nodes to the spare list instead of freeing them. Afterwards no shooter has a recorded
// slot, so the next request of each is granted at once.
void BattleVisualsController::ClearVisibleShotTimes() {
    while (!nextVisibleShotTimeByShooter.empty())
        spareVisibleShotTimeNodes.push_back(nextVisibleShotTimeByShooter.extract(nextVisibleShotTimeByShooter.begin()));
}

Engine::Color BattleVisualsController::GetProjectileColorForHitEvent(const Data::AutoBattleMonsterEvent& e) const {
    const int vis = GetClampedShooterVisualIndex(e.ShooterIndex);
    const auto gun = GetCachedEquippedGunForVisualIndex(vis);
    const ProjectileVisualConfig* config = GetProjectileVisualConfig(gun ? gun->FiringType : e.FiringType, gun);
    return config ? config->Color : Engine::Color::white;
}

// A missing projectile or target queues nothing. A negative distance is stored as zero, so an
// impact never lies before the start of the shot.
void BattleVisualsController::QueuePierceImpact(const std::shared_ptr<ProjectileVisualState>& projectile,
                                                const TreePtr& target, float distanceFromStart, Engine::Color color) {
    if (!projectile || !target) return;
    projectile->PierceImpacts.push_back({target, std::max(0.f, distanceFromStart), color});
}

// Splits the offset to the target into a part along the shot and a part across it. With direction
// (1, 0), offset (300, 12), primary distance 200 and half width 15, forward is 300 and the
// sideways distance 12, so the target is aligned. The caller may use forward only after a true
// result; when an object is missing it is zero.
bool BattleVisualsController::IsPierceSecondaryTargetAligned(const PierceVisualShotState& shot, const TreePtr& target,
                                                             float& forward) const {
    forward = 0;
    if (!shot.Projectile || !target || !target->Image) return false;
    const Vector2 d = GetProjectileTargetPosition(target) - shot.StartPosition;
    forward = Vector2::Dot(d, shot.Direction);
    return forward > shot.PrimaryDistance &&
           std::fabs(d.y * shot.Direction.x - d.x * shot.Direction.y) <= shot.CorridorHalfWidthPixels;
}

int BattleVisualsController::GetAvailableProjectileShooterCount() const {
    return IsShooterVisualActive(2) ? 3 : IsShooterVisualActive(1) ? 2 : 1;
}

bool BattleVisualsController::IsConfiguredBlastPierceVisual(const ProjectileVisualConfig* config) {
    return config && config->FiringType == GunFiringType::BlastPierce && !config->MatchAnyTier &&
           config->UseAdditiveParticles;
}

// Common end of every hit path. It returns what SpawnProjectileVisuals reported, or zero when no
// projectile was asked for. While playback is off or a range lock is active the hit is dropped
// completely, including its damage popup and its effect on RemainingHits.
int BattleVisualsController::ProcessVisualHit(const Data::AutoBattleMonsterEvent& e, int hitEventSequence,
                                              int visualHitIndex, int eventHitCount, bool spawnProjectileVisual,
                                              bool showHitPresentation, bool triggerShooterPresentation,
                                              bool showImpactParticles) {
    if (!playbackActive || manualCombatRangeLockActive || autoCombatRangeLockActive) return 0;
    const TreePtr target = ResolveEventTarget(e);
    if (!target) {
        PlayPlayerState(playerIdleState, "ProcessVisualHit target=null");
        return 0;
    }
    // Set only after the early returns, so the flag is true just while a hit with a valid target
    // is being presented.
    ProcessingFlag processing(isProcessingVisualHit);
    if (triggerShooterPresentation) {
        // Reuses one member string, so repeated shots need not allocate a new one. Target 7 with
        // hit 2 of 3 gives "ProcessVisualHit target=7 hit=2/3".
        std::string& reason = playerStateReasonScratch;
        reason.assign("ProcessVisualHit target=");
        AppendInt(reason, target->TargetId);
        reason.append(" hit=");
        AppendInt(reason, visualHitIndex);
        reason.push_back('/');
        AppendInt(reason, eventHitCount);
        PlayPlayerState(playerAutoFireState, reason);
    }
    int vis = GetClampedShooterVisualIndex(e.ShooterIndex);
    int result = 0;
    if (spawnProjectileVisual)
        result = SpawnProjectileVisuals(target, hitEventSequence, visualHitIndex, eventHitCount, e.FiringType,
                                        e.ShooterIndex, e.ProjectileCountOverride, vis);
    const auto gun = GetCachedEquippedGunForVisualIndex(vis);
    const ProjectileVisualConfig* config = GetProjectileVisualConfig(gun ? gun->FiringType : e.FiringType, gun);
    if (triggerShooterPresentation) {
        PlayGunFireSound();
        SetSupportWeaponAimTarget(vis, target, config);
        TriggerShooterWeaponAttack(vis);
        TriggerShooterWeaponMuzzleFlash(vis, config, target);
        if (spawnProjectileVisual && showAllEquippedShootersPerCombatEvent)
            SpawnSupportingShooterPresentations(target, hitEventSequence, visualHitIndex, eventHitCount, vis);
    }
    if (showHitPresentation) {
        TriggerEnemyHitReaction(target);
        // Particles depend on both flags: showImpactParticles has no effect unless
        // showHitPresentation is set as well.
        if (showImpactParticles) SpawnHitImpactParticles(target, config ? config->Color : Engine::Color::white);
        if (target->TreeType == Data::StageTreeType::Boss) {
            // Only presented hits advance this counter. With an interval of 3, the third such hit
            // spawns cash and resets it to zero; an interval below 1 acts as 1, so each presented
            // hit pays.
            if (++target->BossCashHitCounter >= std::max(1, bossCashParticleHitInterval)) {
                target->BossCashHitCounter = 0;
                // Flips the side on each payout. A starting value of zero goes to -1 first, then
                // 1, then -1 again.
                target->BossCashParticleSide = target->BossCashParticleSide < 0 ? 1 : -1;
                SpawnCashParticles(target, 1);
            }
        }
    }
    // From here on the presentation flags no longer matter, so the damage of a hit hidden inside a
    // volley is still shown and counted. RemainingHits must drop before the health bar is updated,
    // and it stops at zero when more hits arrive than expected.
    QueueDamagePopup(target, e.DamageAmount, e.IsCritical);
    target->RemainingHits = std::max(0, target->RemainingHits - 1);
    UpdateEnemyHealthBar(target);
    return result;
}

}  // namespace Quillfen::UI
