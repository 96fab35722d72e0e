#pragma once
#include "game/Data/BossMinigameState.h"
#include "game/Minigames/MinigameControllerBase.h"

namespace Quillfen::Managers {
class GunManager;
class FishManager;
class RebirthManager;
}  // namespace Quillfen::Managers

namespace Quillfen::Minigames {

// The simulated boss run: one boss whose health grows fivefold per level, 150 diamonds a win.
class BossMinigameController : public MinigameControllerBase {
public:
    static constexpr double BaseBossHP = 50000;
    static constexpr double BossHpGrowth = 5;
    static constexpr double DiamondReward = 150;

    // 50000 x 5^(level - 1), from level 1.
    static double GetBossHP(int level);
    MinigameMode Mode() const override { return MinigameMode::Boss; }
    // Stores the three and raises the boss level to at least 1 and the highest cleared to at least 0.
    void ConfigureCombat(Managers::GunManager* guns, Managers::FishManager* fish, Managers::RebirthManager* rebirths);

    int BossLevel() const { return bossLevel_; }
    int HighestClearedBossLevel() const { return highestClearedBossLevel_; }

    Data::BossMinigameState CreateStateSnapshot() const;
    void LoadState(const Data::BossMinigameState* state);

    Managers::GunManager* Guns() const { return guns_.get(); }
    Managers::FishManager* Fish() const { return fish_.get(); }
    Managers::RebirthManager* Rebirths() const { return rebirths_.get(); }

protected:
    // The whole fight is predicted at the start; upgrade levels, boosts and the skin do not count.
    MinigameRunResultPtr SimulateRun(bool useRewardedAdMultiplier) override;
    void AwardResult(const MinigameRunResultPtr& result) override;

private:
    int bossLevel_ = 1;
    int highestClearedBossLevel_ = 0;
    Engine::Ref<Managers::GunManager> guns_;
    Engine::Ref<Managers::FishManager> fish_;
    Engine::Ref<Managers::RebirthManager> rebirths_;
};

}  // namespace Quillfen::Minigames
