#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "game/Data/GameConfig.h"
#include "game/Data/ShopManagerState.h"
#include "game/Data/StatType.h"
#include "game/Managers/ICurrencyService.h"
#include "game/Managers/ServiceRef.h"

namespace Quillfen::Managers {

class StatManager;

// Shop entitlements and their permanent stat buffs.
class ShopManager : public Engine::Component {
public:
    static ShopManager* Instance() { return instance_; }

    // Stores the record and the wallet, completes the state and moves its multiplier provider
    // to the given stat manager (nothing changes when it is the same one).
    void Initialize(Data::GameConfigPtr config, ICurrencyService* currencyService, StatManager* statManager);

    // 3 for Power and Money with the permanent power-and-money buff, a further 3 for Power with the
    // permanent power buff, 1 otherwise.
    double GetMultiplier(Data::StatType stat) const;

    // The "iap_ad_free_plus" entitlement: all ads off and no ads needed for the monthly pass rewards.
    bool HasPurchasedAdFreePlusIap() const;

    Data::ShopManagerState CreateStateSnapshot() const;
    void LoadState(const Data::ShopManagerState* state);
    Data::ShopManagerState& State() { return state_; }

    void Awake() override;
    void OnDestroy() override;

private:
    void UnregisterProvider();

    static inline ShopManager* instance_ = nullptr;
    Data::GameConfigPtr config_;
    ServiceRef<ICurrencyService> currencyService_;
    Engine::Ref<StatManager> statManager_;
    Engine::Connection providerConnection_;
    Data::ShopManagerState state_;
};

}  // namespace Quillfen::Managers
