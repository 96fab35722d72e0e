#include "game/Managers/ShopManager.h"

#include <algorithm>

#include "game/Managers/StatManager.h"

namespace Quillfen::Managers {

void ShopManager::Awake() {
    if (instance_ && instance_ != this) {
        SetEnabled(false);
        return;
    }
    instance_ = this;
}

void ShopManager::OnDestroy() {
    UnregisterProvider();
    if (instance_ == this) instance_ = nullptr;
}

void ShopManager::Initialize(Data::GameConfigPtr config, ICurrencyService* currencyService, StatManager* statManager) {
    config_ = std::move(config);
    currencyService_ = currencyService;
    if (statManager_.get() == statManager && providerConnection_) return;
    UnregisterProvider();
    statManager_ = statManager;
    if (statManager)
        providerConnection_ = statManager->MultiplierRequested().Add([this](Data::StatType s) { return GetMultiplier(s); });
}

void ShopManager::UnregisterProvider() {
    if (statManager_ && providerConnection_) statManager_->MultiplierRequested().Remove(providerConnection_);
    providerConnection_ = {};
}

double ShopManager::GetMultiplier(Data::StatType stat) const {
    double m = 1;
    if ((stat == Data::StatType::Power || stat == Data::StatType::Money) && state_.PermanentPowerMoneyBuff) m *= 3;
    if (stat == Data::StatType::Power && state_.PermanentPowerBuff) m *= 3;
    return m;
}

bool ShopManager::HasPurchasedAdFreePlusIap() const {
    const auto& ids = state_.PurchasedItemIds;
    return std::find(ids.begin(), ids.end(), "iap_ad_free_plus") != ids.end();
}

Data::ShopManagerState ShopManager::CreateStateSnapshot() const { return state_; }

void ShopManager::LoadState(const Data::ShopManagerState* state) {
    state_ = state ? *state : Data::ShopManagerState();
}

}  // namespace Quillfen::Managers
