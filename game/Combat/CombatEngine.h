#pragma once
#include <span>
#include <vector>

#include "game/Data/CombatSimulationResult.h"
#include "game/Data/EquippedCharacter.h"
#include "game/Data/GameConfig.h"
#include "game/Data/TreeGroup.h"

namespace Quillfen::Combat {

// Pure combat formulas: hits, fire intervals, damage per second, clear time and the level verdict.
// Invalid arguments throw ArgumentOutOfRangeError / ArgumentNullError naming the parameter.
class CombatEngine {
public:
    CombatEngine() = delete;

    static int HitsToKill(double treeHP, double effectivePower);
    static double FireInterval(const Data::GameConfig* config, double effectiveSpeed);
    static double CharacterDPS(double gunPower, double effectivePower, double interval);
    // Seconds between the hits of one visual lane of the shooter.
    static double VisualSecondsPerHit(const Data::GameConfig* config, double effectiveSpeed,
                                      const Data::EquippedCharacter& character);
    static double TotalDPS(std::span<const Data::EquippedCharacter> equippedCharacters, double effectivePower,
                           double interval, double critMultiplier, int maxCharacters, bool useFiringTypeTargets);
    static double CritMultiplier(double critRate, double critDmg);
    static double MoneyPerTree(double basePayout, double effectiveMoney);
    // Per-enemy form; a missing sequence gives treeCount x walkSec without further checks.
    static double ClearTime(const std::vector<int>* treeHitCounts, double interval, int characterCount, int treeCount,
                            double walkSec);
    static Data::CombatSimulationResult SimulateLevel(const Data::GameConfig* config,
                                                      std::span<const Data::TreeGroup> treeGroups,
                                                      std::span<const Data::EquippedCharacter> equippedCharacters,
                                                      double effectivePower, double effectiveSpeed,
                                                      double effectiveMoney, double critRate, double critDmg,
                                                      bool useMiniTimeLimit, bool useFiringTypeTargets);
    // Per-shooter form.
    static double ClearTime(double totalHits, double interval, int characterCount, int treeCount, double walkSec);
    // Throughput form.
    static double ClearTime(double totalHits, double interval, double attackThroughput, int treeCount, double walkSec);
    // Hits landed per fire interval, in units of gun-power-100 hits.
    static double AttackThroughput(std::span<const Data::EquippedCharacter> equippedCharacters, double critMultiplier,
                                   int maxCharacters, bool useFiringTypeTargets);

    // max(1, targets per shot) of the firing type.
    static double TargetsPerShot(Data::GunFiringType firingType);
    // clamp(ceil(targets per shot), 1, 5).
    static int FiringTypeLaneCount(Data::GunFiringType firingType);

private:
    static std::vector<Data::EquippedCharacter> GetActiveCharacters(
        std::span<const Data::EquippedCharacter> equippedCharacters, int maxCharacters);
    // Half to even; 0 for NaN and values <= 0, int max at and above it.
    static int ClampToInt(double value);

    friend class CombatEngineTestAccess;
};

}  // namespace Quillfen::Combat
