#pragma once
#include "game/Data/MineDefenceState.h"
#include "game/Data/StatType.h"
#include "game/Minigames/MinigameControllerBase.h"

namespace Quillfen::Minigames {

// The ship-defence challenge.
class MineMinigameController : public MinigameControllerBase {
public:
    static MineMinigameController* Instance() { return instance_; }

    // Moves its upgrade handler from the previous stat manager to the new one, then stores the three.
    void Initialize(Data::GameConfigPtr config, Managers::ICurrencyService* currencyService,
                    Managers::StatManager* statManager) override;

    MinigameMode Mode() const override { return MinigameMode::Mine; }
    // The ship-defence clock counts up without a limit and the run ends only when told.
    double TimeLimit() override { return 0; }
    bool CompletesAutomatically() const override { return false; }

    int CurrentStage() const { return std::max(1, currentStage_); }
    int HighestClearedStage() const { return std::max(0, highestClearedStage_); }

    Data::MineDefenceState CreateStateSnapshot() const;
    void LoadState(const Data::MineDefenceState* state);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnUpgradePurchased(Data::StatType stat, int level);

    static inline MineMinigameController* instance_ = nullptr;
    int currentStage_ = 1;
    int highestClearedStage_ = 0;
    Engine::Ref<Managers::StatManager> upgradeSource_;
    Engine::Connection upgradeConnection_;
};

}  // namespace Quillfen::Minigames
