/*
 * Decides a hunt run by calculation instead of play. ConfigureCombat supplies the managers, and
 * SimulateRun then feeds the squad's stats and the current power and speed into the combat engine
 * and copies its prediction into a result record.
 */
#include "game/Minigames/HuntMinigameController.h"

#include <memory>
#include <vector>

#include "game/Combat/CombatEngine.h"
#include "game/Data/TreeGroup.h"
#include "game/Managers/StatManager.h"

#include "game/Managers/FishManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/StageManager.h"

namespace Quillfen::Minigames {

void HuntMinigameController::ConfigureCombat(Managers::GunManager* guns, Managers::FishManager* fish,
                                             Managers::StageManager* stages) {
    guns_ = guns;
    fish_ = fish;
    stages_ = stages;
}

MinigameRunResultPtr HuntMinigameController::SimulateRun(bool) {
    std::vector<Data::TreeGroup> groups;
    if (stages_) groups = stages_->GenerateLevel(1, 1).TreeGroups;
    // Used when no stage manager is set or its level has no tree groups, so the engine still gets
    // targets.
    if (groups.empty()) groups = {Data::TreeGroup{300, 0, 18}, Data::TreeGroup{800, 0, 6}};
    const SquadStats squad = GetSquadStats(guns_.get(), fish_.get());
    // Without a stat manager, power and speed count as 0 and the run is still simulated.
    auto* stats = GetStatManager();
    const double power = stats ? stats->GetEffectivePower() : 0;
    const double speed = stats ? stats->GetEffectiveSpeed() : 0;
    const Data::GameConfig& config = Config();
    const auto prediction = Combat::CombatEngine::SimulateLevel(&config, groups, squad.shooters, power, speed, 100,
                                                                squad.critRate, squad.critDamage, true, false);
    auto r = std::make_shared<MinigameRunResult>();
    r->Passed = prediction.Passed;
    r->ClearTime = prediction.ClearTime;
    r->TreeCount = prediction.TreeCount;
    r->TotalHits = prediction.TotalHits;
    r->RewardCurrency = Data::CurrencyType::Orange;
    // A failed run still returns a full record, but with a reward of 0.
    r->RewardAmount = prediction.Passed ? OrangeReward : 0;
    r->StageNumber = 1;
    r->StageLevel = 1;
    r->EffectivePower = power;
    r->EffectiveSpeed = speed;
    r->Note = "Hunt reuses combat against a stage 1-1 slime-wave stand-in.";
    return r;
}

}  // namespace Quillfen::Minigames
