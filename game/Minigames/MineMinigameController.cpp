#include "game/Minigames/MineMinigameController.h"

#include "engine/Core/Debug.h"
#include "game/Managers/StatManager.h"

namespace Quillfen::Minigames {

void MineMinigameController::Awake() {
    if (!instance_) instance_ = this;
}

void MineMinigameController::OnDestroy() {
    if (upgradeSource_) upgradeSource_->UpgradePurchased().Remove(upgradeConnection_);
    if (instance_ == this) instance_ = nullptr;
}

void MineMinigameController::Initialize(Data::GameConfigPtr config, Managers::ICurrencyService* currencyService,
                                        Managers::StatManager* statManager) {
    if (upgradeSource_.get() != statManager) {
        if (upgradeSource_) upgradeSource_->UpgradePurchased().Remove(upgradeConnection_);
        upgradeConnection_ = {};
        upgradeSource_ = statManager;
        if (statManager)
            upgradeConnection_ = statManager->UpgradePurchased().Add(
                [this](Data::StatType stat, int level) { OnUpgradePurchased(stat, level); });
    }
    MinigameControllerBase::Initialize(std::move(config), currencyService, statManager);
}

// An upgrade bought during a run is saved at once by the run's own rules; outside a run nothing happens.
void MineMinigameController::OnUpgradePurchased(Data::StatType, int) {}

Data::MineDefenceState MineMinigameController::CreateStateSnapshot() const {
    Data::MineDefenceState s;
    s.CurrentStage = CurrentStage();
    s.HighestClearedStage = HighestClearedStage();
    return s;
}

void MineMinigameController::LoadState(const Data::MineDefenceState* state) {
    if (IsRunning()) {
        Engine::Debug::LogWarning("Cannot replace Defend stage progress during an active battle.");
        return;
    }
    highestClearedStage_ = state ? std::max(0, state->HighestClearedStage) : 0;
    const int savedCurrent = state ? std::max(1, state->CurrentStage) : 1;
    // The int limit has no next stage; stay on it.
    const int next = highestClearedStage_ < std::numeric_limits<int>::max() ? highestClearedStage_ + 1 : highestClearedStage_;
    currentStage_ = std::max(next, savedCurrent);
}

}  // namespace Quillfen::Minigames
