/*
 * Holds the details of a single battle event as plain values, with JSON conversion declared beside
 * it. HitCount tells the two event kinds apart, so a reader checks it before using the damage.
 */
#pragma once
#include <nlohmann/json.hpp>

#include "engine/Math/Vector2.h"
#include "game/Data/GunFiringType.h"
#include "game/Data/StageTreeType.h"

namespace Quillfen::Data {

// One hit (HitCount 1) or kill (HitCount 0) sent from the battle simulation to the view.
struct AutoBattleMonsterEvent {
    int TargetId = 0;
    StageTreeType TreeType = StageTreeType::T1;
    Engine::Vector2 Position;
    int HitCount = 0;
    int MonsterCount = 1;
    double MoneyAmount = 0;   // the entry's money per kill, in hit events too
    double DamageAmount = 0;  // 0 in kill events
    bool IsCritical = false;
    GunFiringType FiringType = GunFiringType::Single;
    int ShooterIndex = 0;
    int ProjectileCountOverride = 1;

    // Needed because the constructor below suppresses the implicit one, and from_json starts from
    // a default event.
    AutoBattleMonsterEvent() = default;
    // Neighbouring parameters share types, such as hitCount and monsterCount, so swapped arguments
    // still compile.
    AutoBattleMonsterEvent(int targetId, StageTreeType treeType, Engine::Vector2 position, int hitCount, int monsterCount,
                           double moneyAmount, double damageAmount, bool isCritical, GunFiringType firingType,
                           int shooterIndex, int projectileCountOverride)
        : TargetId(targetId),
          TreeType(treeType),
          Position(position),
          HitCount(hitCount),
          MonsterCount(monsterCount),
          MoneyAmount(moneyAmount),
          DamageAmount(damageAmount),
          IsCritical(isCritical),
          FiringType(firingType),
          ShooterIndex(shooterIndex),
          ProjectileCountOverride(projectileCountOverride) {}
};

// These stay in the type's own namespace because nlohmann finds them by argument-dependent lookup.
void to_json(nlohmann::ordered_json& j, const AutoBattleMonsterEvent& e);
void from_json(const nlohmann::ordered_json& j, AutoBattleMonsterEvent& e);

}  // namespace Quillfen::Data
