#pragma once
#include <memory>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "game/Data/FishManagerState.h"
#include "game/Data/GameConfig.h"
#include "game/Data/StatType.h"
#include "game/Managers/ICurrencyService.h"
#include "game/Managers/ServiceRef.h"
#include "game/Managers/SingleInstance.h"
#include "game/Managers/StatMultiplierProvider.h"

namespace Quillfen::Managers {

class StatManager;

// Cores: a tank of at most 20 whose every core adds Power, crit chance and crit damage.
class FishManager : public Engine::Component {
public:
    // Tank cores are shared so a screen can hold one and compare it by identity until it is
    // removed from the tank.
    using FishRef = std::shared_ptr<const Data::FishState>;

    static constexpr int TankCapacity = 20;
    static constexpr double GachaCostDiamonds = 200.0;
    static constexpr double DPowerBonus = 0.04;
    static constexpr double DCritRateBonus = 0.01;
    static constexpr double DCritDamageBonus = 0.08;

    static FishManager* Instance() { return SingleInstance<FishManager>::Get(); }

    // Raised after a draw and after every merge.
    Engine::Event<>& FishChanged() { return fishChanged_; }

    void Initialize(Data::GameConfigPtr config, ICurrencyService* currencyService, StatManager* statManager);

    bool TryGacha();
    bool TryMerge(Data::FishGrade grade);
    bool TryMergeInventoryPair(int firstIndex, int secondIndex);
    bool TryMergeAny();

    double GetPowerBonus();
    // Not clamped: the battle clamps it where it uses it.
    double GetCritRate();
    double GetCritDamageBonus();
    double GetCritDamageMultiplier();
    double SumBonus(double baseValue);
    // The provider on the stat manager's multiplier chain.
    double GetMultiplier(Data::StatType stat);

    Data::FishManagerState CreateStateSnapshot() const;
    void LoadState(const Data::FishManagerState* state);

    const std::vector<FishRef>& Tank() const { return tank_; }
    int Capacity() const { return TankCapacity; }
    const Data::GameConfig& Config();

    void Awake() override;
    void OnDestroy() override;

private:
    bool IsValidIndex(int index) const;
    Data::FishGrade MergeAt(int firstIndex, int secondIndex);

    Engine::Event<> fishChanged_;
    std::vector<FishRef> tank_;
    Data::GameConfigPtr config_;
    ServiceRef<ICurrencyService> currencyService_;
    StatMultiplierProvider provider_;
};

}  // namespace Quillfen::Managers
