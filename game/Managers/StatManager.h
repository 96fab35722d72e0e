#pragma once
#include "engine/Core/Component.h"
#include "game/Data/GameConfig.h"
#include "game/Managers/ICurrencyService.h"
#include "game/Managers/IStatService.h"
#include "game/Managers/ServiceRef.h"

namespace Quillfen::Managers {

// Stat levels, their value and cost curves, upgrades and the multiplier chain.
class StatManager : public Engine::Component, public IStatService {
public:
    static StatManager* Instance() { return instance_; }

    // Replaces the tuning record and the wallet.
    void Initialize(Data::GameConfigPtr config, ICurrencyService* currencyService);

    Engine::Event<Data::StatType, int>& LevelChanged() override { return levelChanged_; }
    Engine::RequestList<double(Data::StatType)>& MultiplierRequested() override { return multiplierRequested_; }
    // A level was bought: (stat, new level).
    Engine::Event<Data::StatType, int>& UpgradePurchased() { return upgradePurchased_; }

    int GetLevel(Data::StatType stat) override;
    double GetPower() override;
    double GetMoney() override;
    double GetSpeed() override;
    double GetEffectivePower() override;
    double GetEffectiveMoney() override;
    double GetEffectiveSpeed() override;
    double GetMultiplier(Data::StatType stat) override;
    // Infinite (never affordable) for a value outside the enum.
    double GetUpgradeCost(Data::StatType stat) override;
    bool TryUpgrade(Data::StatType stat) override;
    void ResetLevels() override;
    Data::StatUpgradeState CreateStateSnapshot() override;
    void LoadState(const Data::StatUpgradeState* state) override;

    Data::StatUpgradeState& Levels() { return levels_; }
    // The tuning record; a private defaults record when none was given.
    const Data::GameConfig& Config();

    void Awake() override;
    void OnDestroy() override;

private:
    void SetLevel(Data::StatType stat, int level);

    static inline StatManager* instance_ = nullptr;
    Engine::Event<Data::StatType, int> levelChanged_;
    Engine::Event<Data::StatType, int> upgradePurchased_;
    Engine::RequestList<double(Data::StatType)> multiplierRequested_;
    Data::GameConfigPtr config_;
    Data::StatUpgradeState levels_;
    ServiceRef<ICurrencyService> currencyService_;
};

}  // namespace Quillfen::Managers
