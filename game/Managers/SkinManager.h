#pragma once
#include <optional>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "game/Data/GameConfig.h"
#include "game/Data/SkinManagerState.h"
#include "game/Data/StatType.h"
#include "game/Managers/ICurrencyService.h"
#include "game/Managers/ServiceRef.h"
#include "game/Managers/SingleInstance.h"
#include "game/Managers/StatMultiplierProvider.h"

namespace Quillfen::Managers {

class StatManager;

// The hero's 15 skins: bought once each with diamonds in any order, one selected to wear. The stat
// bonuses come from the highest owned tier, whichever is selected.
class SkinManager : public Engine::Component {
public:
    static constexpr int MaxTier = 15;

    static SkinManager* Instance() { return SingleInstance<SkinManager>::Get(); }

    // Raised with the new selection, only when it really changes.
    Engine::Event<int>& SelectedTierChanged() { return selectedTierChanged_; }

    void Initialize(Data::GameConfigPtr config, ICurrencyService* currencyService, StatManager* statManager);

    double GetCostForTier(int tier);
    double GetNextTierCost();
    bool TryBuyTier(int tier);
    bool TryBuyNextTier();
    bool IsTierUnlocked(int tier);
    bool SelectTier(int tier);
    void SetTier(int tier);

    double GetPowerBonus();
    double GetSpeedBonus();
    double GetMoneyBonus();
    double GetPowerBonusForTier(int tier);
    double GetSpeedBonusForTier(int tier);
    double GetMoneyBonusForTier(int tier);
    // The provider on the stat manager's multiplier chain.
    double GetMultiplier(Data::StatType stat);

    Data::SkinManagerState CreateStateSnapshot();
    void LoadState(const Data::SkinManagerState* state);

    int Tier();
    int SelectedTier() const { return selectedTier_; }
    int OwnedCount();
    // The owned tiers, 1 first, then in the order they were bought.
    const std::vector<int>& OwnedTiers();
    const Data::GameConfig& Config();

    void Awake() override;
    void OnDestroy() override;

private:
    void EnsureOwnership();
    void ClampTiers();

    Engine::Event<int> selectedTierChanged_;
    int tier_ = 1;
    int selectedTier_ = 1;
    Data::GameConfigPtr config_;
    ServiceRef<ICurrencyService> currencyService_;
    StatMultiplierProvider provider_;
    std::optional<std::vector<int>> ownedTiers_;
};

}  // namespace Quillfen::Managers
