#include "game/Managers/ShopManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Debug.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/Time.h"
#include "game/AdsKit/AdsManager.h"
#include "game/AdsKit/GameAnalytics.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/StatManager.h"
#include "game/Utils/SaveSystem.h"

namespace Quillfen::Managers {

using Data::CurrencyType;
using Data::ShopItemDefinition;
using Data::ShopItemKind;

void ShopManager::Awake() {
    if (instance_ && instance_ != this) {
        SetEnabled(false);
        return;
    }
    instance_ = this;
    BuildCatalogue();
    Normalize();
}

void ShopManager::OnDestroy() {
    UnregisterProvider();
    if (instance_ == this) instance_ = nullptr;
}

void ShopManager::Initialize(Data::GameConfigPtr config, ICurrencyService* currencyService, StatManager* statManager) {
    config_ = std::move(config);
    currencyService_ = currencyService;
    BuildCatalogue();
    Normalize();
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

void ShopManager::BuildCatalogue() {
    if (!items_.empty()) return;
    auto pack = [](std::string id, std::string name, std::string price, double diamonds, std::string notes) {
        ShopItemDefinition d;
        d.ItemId = std::move(id);
        d.DisplayName = std::move(name);
        d.Kind = ShopItemKind::DiamondPack;
        d.PriceUsd = std::move(price);
        d.Diamonds = diamonds;
        d.Notes = std::move(notes);
        return d;
    };
    items_ = {
        pack("diamond_pouch", "Pouch", "1.99", 240, "121 dia/$"),
        pack("diamond_bag", "Bag", "4.99", 600, "120 dia/$"),
        pack("diamond_chest", "Chest", "9.99", 1500, "150 dia/$"),
        pack("diamond_big_chest", "Big Chest", "19.99", 3500, "175 dia/$"),
        pack("diamond_huge", "Huge", "49.99", 8000, "160 dia/$"),
        pack("diamond_bomb", "Diamond Bomb", "49.99", 16000, "BEST VALUE"),
    };
    auto package = [&](std::string id, std::string name, std::string price, double diamonds, bool forced, bool all,
                       bool autoUpgrade, bool buff, std::string notes) {
        ShopItemDefinition d = pack(std::move(id), std::move(name), std::move(price), diamonds, std::move(notes));
        d.Kind = ShopItemKind::Package;
        d.RemoveForcedAds = forced;
        d.RemoveAllAds = all;
        d.UnlockAutoUpgrade = autoUpgrade;
        d.PermanentPowerMoneyBuff = buff;
        return d;
    };
    items_.push_back(package("remove_forced_ads", "Remove Forced Ads", "2.99", 0, true, false, false, false,
                             "removes forced ads + 1 dia/min"));
    items_.push_back(package("remove_all_ads", "Remove All Ads", "9.99", 0, true, true, false, false,
                             "removes all ads + 1 dia/min"));
    items_.push_back(package("auto_upgrade_pkg", "Auto Upgrade Pkg", "7.99", 500, false, false, true, false,
                             "+500 dia + auto-buys P/S/M"));
    items_.push_back(package("buff_package", "Buff Package", "7.99", 1000, false, false, false, true,
                             "+1000 dia + permanent 3x Power/Money"));
    items_.push_back(
        package("diamond_bomb_pkg", "Diamond Bomb Pkg", "49.99", 16000, false, false, false, false, "16000 diamonds"));
    auto pass = [&](std::string id, std::string name, std::string price, double diamonds, int stars, bool premium,
                    int xp, double xpMultiplier, std::string notes) {
        ShopItemDefinition d = pack(std::move(id), std::move(name), std::move(price), diamonds, std::move(notes));
        d.Kind = ShopItemKind::Pass;
        d.Stars = stars;
        d.UnlockPremiumPass = premium;
        d.SeasonXp = xp;
        d.XpMultiplier = xpMultiplier;
        return d;
    };
    items_.push_back(pass("vip_pass", "VIP Pass", "7.99", 500, 1, true, 0, 1, "1 star + 500 dia"));
    items_.push_back(
        pass("luxury_pass", "Luxury Pass", "14.99", 1000, 2, false, 300, 1.5, "2 stars + 1000 dia + 300 XP + 1.5x XP"));
}

bool ShopManager::Holds(std::string_view id) const {
    return std::find(state_.PurchasedItemIds.begin(), state_.PurchasedItemIds.end(), id) != state_.PurchasedItemIds.end();
}

void ShopManager::AddId(const std::string& id) {
    if (!Holds(id)) state_.PurchasedItemIds.push_back(id);
}

void ShopManager::Normalize() {
    if (!std::isfinite(state_.XpMultiplier) || state_.XpMultiplier < 1) state_.XpMultiplier = 1;
    if (!std::isfinite(state_.DiamondPerMinuteBonus) || state_.DiamondPerMinuteBonus < 0) state_.DiamondPerMinuteBonus = 0;
    if (Holds(BoostIapEntitlementId)) state_.PermanentPowerBuff = true;
    if (Holds(OverdriveIapEntitlementId)) state_.PermanentPowerMoneyBuff = true;
    if (Holds(AutoUpgradeIapEntitlementId)) state_.AutoUpgradeUnlocked = true;
    RecomputeAdEntitlements();
    MirrorAdRemoval();
}

void ShopManager::RecomputeAdEntitlements() {
    const bool removeAds = Holds(RemoveAdsIapEntitlementId);
    const bool adFreePlus = Holds(AdFreePlusIapEntitlementId);
    if (removeAds || adFreePlus || Holds(LegacyAdRemovalId)) state_.RemoveForcedAds = true;
    state_.RemoveAllAds = adFreePlus;
    if (removeAds || adFreePlus)
        state_.DiamondPerMinuteBonus = std::max(state_.DiamondPerMinuteBonus, double(int(removeAds) + int(adFreePlus)));
}

void ShopManager::MirrorAdRemoval() {
    const int wanted = state_.RemoveForcedAds || state_.RemoveAllAds ? 1 : 0;
    const int stored = Engine::PlayerPrefs::GetInt(AdsManager::RemoveAdsKey, 0);
    if (stored == wanted) return;
    Engine::PlayerPrefs::SetInt(AdsManager::RemoveAdsKey, wanted);
    Engine::PlayerPrefs::Save();
    if (wanted == 1 && AdsManager::instance) AdsManager::instance->ApplyBannerAndInterstitialRemoval();
}

bool ShopManager::HasPurchasedRemoveAdsIap() {
    Normalize();
    return Holds(RemoveAdsIapEntitlementId);
}
bool ShopManager::HasPurchasedAdFreePlusIap() {
    Normalize();
    return Holds(AdFreePlusIapEntitlementId);
}
bool ShopManager::HasPurchasedBoostIap() {
    Normalize();
    return Holds(BoostIapEntitlementId);
}
bool ShopManager::HasPurchasedOverdriveIap() {
    Normalize();
    return Holds(OverdriveIapEntitlementId);
}
bool ShopManager::HasPurchasedAutoUpgradeIap() {
    Normalize();
    return Holds(AutoUpgradeIapEntitlementId);
}

bool ShopManager::GrantRemoveAdsIapEntitlement() {
    Normalize();
    AddId(RemoveAdsIapEntitlementId);
    RecomputeAdEntitlements();
    MirrorAdRemoval();
    return true;
}

bool ShopManager::GrantAdFreePlusIapEntitlement() {
    Normalize();
    AddId(AdFreePlusIapEntitlementId);
    RecomputeAdEntitlements();
    MirrorAdRemoval();
    return true;
}

bool ShopManager::GrantLegacyAdRemoval() {
    Normalize();
    AddId(LegacyAdRemovalId);
    RecomputeAdEntitlements();
    MirrorAdRemoval();
    return true;
}

bool ShopManager::GrantOneTimeEntitlement(const char* id, bool Data::ShopManagerState::*flag, double diamonds,
                                          const char* source, const char* wiringError, bool resultWhenHeld,
                                          bool payDiamonds) {
    Normalize();
    if (Holds(id)) {
        state_.*flag = true;
        return resultWhenHeld;
    }
    if (payDiamonds) {
        if (!currencyService_) {
            Engine::Debug::LogError(wiringError);
            return false;
        }
        currencyService_->Add(CurrencyType::Diamond, diamonds);
        GameAnalytics::EarnVirtualCurrency(CurrencyType::Diamond, diamonds, source);
    }
    state_.*flag = true;
    AddId(id);
    return true;
}

bool ShopManager::GrantBoostIapEntitlement(bool payDiamonds) {
    return GrantOneTimeEntitlement(BoostIapEntitlementId, &Data::ShopManagerState::PermanentPowerBuff,
                                   BoostIapDiamondReward, "boost iap",
                                   "Boost IAP entitlement needs CurrencyManager wiring before it can be granted.", false,
                                   payDiamonds);
}

bool ShopManager::GrantOverdriveIapEntitlement(bool payDiamonds) {
    return GrantOneTimeEntitlement(OverdriveIapEntitlementId, &Data::ShopManagerState::PermanentPowerMoneyBuff,
                                   OverdriveIapDiamondReward, "overdrive iap",
                                   "Overdrive IAP entitlement needs CurrencyManager wiring before it can be granted.",
                                   false, payDiamonds);
}

bool ShopManager::GrantAutoUpgradeIapEntitlement(bool payDiamonds) {
    return GrantOneTimeEntitlement(AutoUpgradeIapEntitlementId, &Data::ShopManagerState::AutoUpgradeUnlocked,
                                   AutoUpgradeIapDiamondReward, "auto upgrade iap",
                                   "Auto Upgrade IAP entitlement needs CurrencyManager wiring before it can be granted.",
                                   true, payDiamonds);
}

ShopManager::DiamondPackGrant ShopManager::GrantDiamondPackIapReward(const std::string& firstBuyEntitlementId,
                                                                     const std::string& purchaseId, double baseDiamonds) {
    Normalize();
    auto& processed = state_.ProcessedConsumablePurchaseIds;
    if (!purchaseId.empty() && std::find(processed.begin(), processed.end(), purchaseId) != processed.end())
        return {true, 0, false};
    if (!currencyService_) {
        Engine::Debug::LogError("Diamond Pack IAP reward needs CurrencyManager wiring before it can be granted.");
        return {};
    }
    const bool first = !firstBuyEntitlementId.empty() && !Holds(firstBuyEntitlementId);
    const double amount = std::max(0.0, baseDiamonds) * (first ? 2 : 1);
    currencyService_->Add(CurrencyType::Diamond, amount);
    GameAnalytics::EarnVirtualCurrency(CurrencyType::Diamond, amount, "diamond iap");
    if (!purchaseId.empty())
        processed.push_back(purchaseId);
    else
        Engine::Debug::LogWarning(
            "Diamond Pack IAP did not provide a stable purchase ID; retry protection is unavailable for this transaction.");
    if (first) AddId(firstBuyEntitlementId);
    return {true, amount, first};
}

double ShopManager::GetMultiplier(Data::StatType stat) const {
    double m = 1;
    if ((stat == Data::StatType::Power || stat == Data::StatType::Money) && state_.PermanentPowerMoneyBuff) m *= 3;
    if (stat == Data::StatType::Power && state_.PermanentPowerBuff) m *= 3;
    return m;
}

const ShopItemDefinition* ShopManager::GetItem(const std::string& itemId) const {
    for (const auto& item : items_)
        if (item.ItemId == itemId) return &item;
    return nullptr;
}

bool ShopManager::Purchase(const std::string& itemId) {
    const ShopItemDefinition* item = GetItem(itemId);
    if (!item) {
        Engine::Debug::LogWarning("ShopManager.Purchase unknown itemId: " + itemId);
        return false;
    }
    if (item->Diamonds > 0 && currencyService_) {
        currencyService_->Add(CurrencyType::Diamond, item->Diamonds);
        GameAnalytics::EarnVirtualCurrency(CurrencyType::Diamond, item->Diamonds, item->ItemId);
    }
    state_.RemoveAllAds = state_.RemoveAllAds || item->RemoveAllAds;
    state_.RemoveForcedAds = state_.RemoveForcedAds || item->RemoveForcedAds || item->RemoveAllAds;
    state_.AutoUpgradeUnlocked = state_.AutoUpgradeUnlocked || item->UnlockAutoUpgrade;
    state_.PremiumPassUnlocked = state_.PremiumPassUnlocked || item->UnlockPremiumPass;
    state_.PermanentPowerMoneyBuff = state_.PermanentPowerMoneyBuff || item->PermanentPowerMoneyBuff;
    state_.Stars += std::max(0, item->Stars);
    state_.SeasonXp += std::max(0, item->SeasonXp);
    state_.XpMultiplier = std::max(state_.XpMultiplier, item->XpMultiplier);
    if (item->RemoveForcedAds || item->RemoveAllAds)
        state_.DiamondPerMinuteBonus = std::max(state_.DiamondPerMinuteBonus, 1.0);
    AddId(item->ItemId);
    return true;
}

void ShopManager::Update() { CreditDiamondMinutes(Engine::Time::unscaledDeltaTime); }

void ShopManager::CreditDiamondMinutes(double unscaledSeconds) {
    Normalize();
    if (!currencyService_ || state_.DiamondPerMinuteBonus <= 0) {
        diamondIncomeElapsedSeconds_ = 0;
        return;
    }
    if (std::isfinite(unscaledSeconds) && unscaledSeconds > 0) diamondIncomeElapsedSeconds_ += unscaledSeconds;
    if (diamondIncomeElapsedSeconds_ < 60) return;
    const double minutes = std::max(1.0, std::floor(diamondIncomeElapsedSeconds_ / 60));
    diamondIncomeElapsedSeconds_ -= minutes * 60;
    const double amount = state_.DiamondPerMinuteBonus * minutes;
    currencyService_->Add(CurrencyType::Diamond, amount);
    GameAnalytics::EarnVirtualCurrency(CurrencyType::Diamond, amount, "iap minute bonus");
    if (auto* root = GameManager::Instance(); root && !root->DisableAutoSave())
        if (auto* save = root->SaveSystem()) save->Save();
    DiamondMinuteRewardGranted.Raise(amount);
}

Data::ShopManagerState ShopManager::CreateStateSnapshot() const { return state_; }

void ShopManager::LoadState(const Data::ShopManagerState* state) {
    state_ = state ? *state : Data::ShopManagerState();
    Normalize();
}

}  // namespace Quillfen::Managers
