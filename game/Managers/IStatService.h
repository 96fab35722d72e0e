#pragma once
#include "engine/Core/Event.h"
#include "game/Data/StatType.h"
#include "game/Data/StatUpgradeState.h"

namespace Quillfen::Managers {

// Stat levels, their values and the multiplier providers that turn them into effective stats.
class IStatService {
public:
    virtual ~IStatService() = default;

    // A level was written: (stat, new level).
    virtual Engine::Event<Data::StatType, int>& LevelChanged() = 0;
    // Multiplier providers, asked afresh on every read; the product is taken.
    virtual Engine::RequestList<double(Data::StatType)>& MultiplierRequested() = 0;

    virtual int GetLevel(Data::StatType stat) = 0;
    virtual double GetPower() = 0;
    virtual double GetMoney() = 0;
    virtual double GetSpeed() = 0;
    virtual double GetEffectivePower() = 0;
    virtual double GetEffectiveMoney() = 0;
    virtual double GetEffectiveSpeed() = 0;
    virtual double GetMultiplier(Data::StatType stat) = 0;
    virtual double GetUpgradeCost(Data::StatType stat) = 0;
    virtual bool TryUpgrade(Data::StatType stat) = 0;
    virtual void ResetLevels() = 0;
    virtual Data::StatUpgradeState CreateStateSnapshot() = 0;
    // Null gives all zeros.
    virtual void LoadState(const Data::StatUpgradeState* state) = 0;
};

}  // namespace Quillfen::Managers
