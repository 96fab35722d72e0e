/*
 * Declares a minigame that reads its squad from one pair of managers and its wave from a third,
 * then has the whole run predicted in SimulateRun. ConfigureCombat should come first, because the
 * prediction uses whatever managers are held then.
 */
#pragma once
#include "game/Minigames/MinigameControllerBase.h"

namespace Quillfen::Managers {
class GunManager;
class FishManager;
class StageManager;
}  // namespace Quillfen::Managers

namespace Quillfen::Minigames {

// The simulated hunt run against a stage 1-1 wave, 30 plasma a win.
class HuntMinigameController : public MinigameControllerBase {
public:
    static constexpr double OrangeReward = 30;

    MinigameMode Mode() const override { return MinigameMode::Hunt; }
    void ConfigureCombat(Managers::GunManager* guns, Managers::FishManager* fish, Managers::StageManager* stages);

    Managers::GunManager* Guns() const { return guns_.get(); }
    Managers::FishManager* Fish() const { return fish_.get(); }
    Managers::StageManager* Stages() const { return stages_.get(); }

protected:
    // The ad flag is ignored here, so it does not change the recorded reward.
    MinigameRunResultPtr SimulateRun(bool useRewardedAdMultiplier) override;

private:
    Engine::Ref<Managers::GunManager> guns_;
    Engine::Ref<Managers::FishManager> fish_;
    Engine::Ref<Managers::StageManager> stages_;
};

}  // namespace Quillfen::Minigames
