#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "game/Data/GameConfig.h"
#include "game/Data/ShopItemDefinition.h"
#include "game/Data/ShopManagerState.h"
#include "game/Data/StatType.h"
#include "game/Managers/ICurrencyService.h"
#include "game/Managers/ServiceRef.h"

namespace Quillfen::Managers {

class StatManager;

// What the player has bought: store entitlements, pack duplicate protection and first-buy
// doubling, the permanent stat buffs, the ad-removal mirror and the diamond-per-minute bonus.
// It grants only when asked; the save that makes a grant durable belongs to the caller.
class ShopManager : public Engine::Component {
public:
    static constexpr const char* RemoveAdsIapEntitlementId = "iap_remove_all_ads";
    static constexpr const char* AdFreePlusIapEntitlementId = "iap_ad_free_plus";
    static constexpr const char* BoostIapEntitlementId = "iap_boosts_in_app";
    static constexpr const char* OverdriveIapEntitlementId = "iap_overdrive_pack";
    static constexpr const char* AutoUpgradeIapEntitlementId = "iap_auto_upgrade";
    static constexpr const char* DiamondPack240FirstBuyId = "iap_diamond_pack_240_first_buy";
    static constexpr const char* DiamondPack600FirstBuyId = "iap_diamond_pack_600_first_buy";
    static constexpr const char* DiamondPack1500FirstBuyId = "iap_diamond_pack_1500_first_buy";
    static constexpr const char* DiamondPack3500FirstBuyId = "iap_diamond_pack_3500_first_buy";
    static constexpr const char* DiamondPack8000FirstBuyId = "iap_diamond_pack_8000_first_buy";
    // A legacy product that paid for ad removal; it keeps forced ads off.
    static constexpr const char* LegacyAdRemovalId = "iap_legacy_unlock_all_game";
    static constexpr double BoostIapDiamondReward = 1000;
    static constexpr double AutoUpgradeIapDiamondReward = 500;
    static constexpr double OverdriveIapDiamondReward = 500;

    struct DiamondPackGrant {
        bool success = false;
        double diamondsGranted = 0;
        bool firstPurchase = false;
    };

    static ShopManager* Instance() { return instance_; }

    // Keeps the config and the wallet, builds the catalogue, normalises the record and moves its
    // multiplier provider to the given stat manager (nothing changes when it is the same one).
    void Initialize(Data::GameConfigPtr config, ICurrencyService* currencyService, StatManager* statManager);

    const std::vector<Data::ShopItemDefinition>& Items() const { return items_; }
    Data::ShopManagerState& State() { return state_; }
    bool HasWallet() const { return static_cast<bool>(currencyService_); }

    bool HasPurchasedRemoveAdsIap();
    bool HasPurchasedAdFreePlusIap();
    // The same test without normalising first, for readers that hold a const shop.
    bool HasPurchasedAdFreePlusIap() const { return Holds(AdFreePlusIapEntitlementId); }
    bool HasPurchasedBoostIap();
    bool HasPurchasedOverdriveIap();
    bool HasPurchasedAutoUpgradeIap();

    // Store grants. Boost, overdrive and auto-upgrade pay their one-time diamonds only for a new
    // transaction (payDiamonds); a restored purchase brings back the entitlement alone.
    bool GrantRemoveAdsIapEntitlement();
    bool GrantAdFreePlusIapEntitlement();
    bool GrantBoostIapEntitlement(bool payDiamonds = true);
    bool GrantOverdriveIapEntitlement(bool payDiamonds = true);
    bool GrantAutoUpgradeIapEntitlement(bool payDiamonds = true);
    bool GrantLegacyAdRemoval();
    DiamondPackGrant GrantDiamondPackIapReward(const std::string& firstBuyEntitlementId, const std::string& purchaseId,
                                               double baseDiamonds);

    // 3 for Power and Money with the power-and-money buff, a further 3 for Power with the power buff.
    double GetMultiplier(Data::StatType stat) const;

    bool Purchase(const std::string& itemId);
    const Data::ShopItemDefinition* GetItem(const std::string& itemId) const;

    Data::ShopManagerState CreateStateSnapshot() const;
    void LoadState(const Data::ShopManagerState* state);

    // Raised after each diamond-per-minute credit with the diamonds credited.
    Engine::Event<double> DiamondMinuteRewardGranted;
    double DiamondIncomeElapsedSeconds() const { return diamondIncomeElapsedSeconds_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Normalize();
    // Adds the id and raises its flag, paying its diamonds when asked; an id already held only
    // raises the flag and gives resultWhenHeld.
    bool GrantOneTimeEntitlement(const char* id, bool Data::ShopManagerState::*flag, double diamonds,
                                 const char* source, const char* wiringError, bool resultWhenHeld, bool payDiamonds);
    void RecomputeAdEntitlements();
    void MirrorAdRemoval();
    bool Holds(std::string_view id) const;
    void AddId(const std::string& id);
    void BuildCatalogue();
    void CreditDiamondMinutes(double unscaledSeconds);
    void UnregisterProvider();

    static inline ShopManager* instance_ = nullptr;
    std::vector<Data::ShopItemDefinition> items_;
    Data::GameConfigPtr config_;
    ServiceRef<ICurrencyService> currencyService_;
    Engine::Ref<StatManager> statManager_;
    Engine::Connection providerConnection_;
    Data::ShopManagerState state_;
    double diamondIncomeElapsedSeconds_ = 0;
};

}  // namespace Quillfen::Managers
