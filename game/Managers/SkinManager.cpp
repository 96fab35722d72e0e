/*
 * Keeps the set of owned skin tiers and turns the highest one into stat bonuses. The owned list is
 * the source of truth: EnsureOwnership mends it and derives tier_ from it, and public methods that
 * depend on ownership go through it first. Initialize hangs GetMultiplier on the stat manager's
 * multiplier list, so a purchase shows up the next time that list is asked, with no push from
 * here. Selection is separate state that never affects the bonuses.
 */
#include "game/Managers/SkinManager.h"

#include <algorithm>
#include <string>

#include "engine/Core/Debug.h"
#include "game/AdsKit/GameAnalytics.h"
#include "game/Managers/StatManager.h"

namespace Quillfen::Managers {

namespace {

// Steps above tier 1, computed wide so any int is safe.
double StepsAboveFirst(int tier) { return std::max(0.0, static_cast<double>(tier) - 1.0); }

}  // namespace

void SkinManager::Awake() {
    if (!SingleInstance<SkinManager>::Claim(*this)) return;
    ClampTiers();
    EnsureOwnership();
}

void SkinManager::OnDestroy() {
    // The bound callback captures this, so it leaves the stat manager's list before the object
    // goes away.
    provider_.Reset();
    SingleInstance<SkinManager>::Release(*this);
}

void SkinManager::ClampTiers() {
    tier_ = std::max(1, tier_);
    // A selection of 9 with tier 3 becomes 3, and 0 becomes 1. The upper limit MaxTier is applied
    // in EnsureOwnership, not here.
    selectedTier_ = std::max(1, std::min(selectedTier_, tier_));
}

void SkinManager::Initialize(Data::GameConfigPtr config, ICurrencyService* currencyService, StatManager* statManager) {
    config_ = std::move(config);
    currencyService_ = currencyService;
    ClampTiers();
    EnsureOwnership();
    // Binding again to the same stat manager keeps the existing connection, so a repeated
    // Initialize does not multiply the bonus twice.
    provider_.Bind(statManager, [this](Data::StatType stat) { return GetMultiplier(stat); });
}

const Data::GameConfig& SkinManager::Config() {
    if (!config_) config_ = Data::GameConfig::CreateRuntimeDefaults();
    return *config_;
}

// Restores the list's rules: tier 1 first, values within 1 to MaxTier, no duplicates. Afterwards
// tier_ equals the highest owned tier.
void SkinManager::EnsureOwnership() {
    if (!ownedTiers_) {
        ownedTiers_.emplace();
        // Without a list, ownership is inferred from tier_: 4 gives 1, 2, 3, 4, and 20 stops at
        // 15.
        const int top = std::min(MaxTier, std::max(1, tier_));
        for (int t = 1; t <= top; ++t) ownedTiers_->push_back(t);
    }
    // Already tier 1 first, then each valid tier once: nothing to mend (this runs with every
    // screen refresh, so it makes no copy then).
    const std::vector<int>& owned = *ownedTiers_;
    bool inOrder = !owned.empty() && owned.front() == 1;
    for (auto it = owned.begin(); inOrder && it != owned.end(); ++it)
        inOrder = *it >= 1 && *it <= MaxTier && std::find(owned.begin(), it, *it) == it;
    if (inOrder) {
        tier_ = *std::max_element(owned.begin(), owned.end());
        return;
    }
    // For example 0, 5, 3, 5 becomes 1, 5, 3 and tier_ becomes 5; the purchase order of the valid
    // entries survives.
    std::vector<int> rebuilt{1};
    for (int t : *ownedTiers_) {
        if (t >= 1 && t <= MaxTier && std::find(rebuilt.begin(), rebuilt.end(), t) == rebuilt.end())
            rebuilt.push_back(t);
    }
    ownedTiers_ = std::move(rebuilt);
    tier_ = *std::max_element(ownedTiers_->begin(), ownedTiers_->end());
}

int SkinManager::Tier() {
    EnsureOwnership();
    return tier_;
}

int SkinManager::OwnedCount() {
    EnsureOwnership();
    return static_cast<int>(ownedTiers_->size());
}

const std::vector<int>& SkinManager::OwnedTiers() {
    EnsureOwnership();
    return *ownedTiers_;
}

bool SkinManager::IsTierUnlocked(int tier) {
    EnsureOwnership();
    return std::find(ownedTiers_->begin(), ownedTiers_->end(), tier) != ownedTiers_->end();
}

double SkinManager::GetCostForTier(int tier) { return Config().SKIN_COST_STEP * StepsAboveFirst(tier); }

// Counts from the highest owned tier and ignores gaps: owning 1 and 5 prices tier 6, not tier 2.
double SkinManager::GetNextTierCost() { return GetCostForTier(Tier() + 1); }

bool SkinManager::TryBuyTier(int tier) {
    EnsureOwnership();
    if (tier < 1 || tier > MaxTier || IsTierUnlocked(tier)) return false;
    ICurrencyService* wallet = currencyService_.get();
    if (!wallet) {
        Engine::Debug::LogWarning("SkinManager.TryBuyNextTier needs CurrencyManager wiring.");
        return false;
    }
    const double cost = GetCostForTier(tier);
    // Spending is the last step that can refuse, so diamonds are never taken for a tier that is
    // then not granted.
    if (!wallet->Spend(Data::CurrencyType::Diamond, cost)) return false;
    ownedTiers_->push_back(tier);
    // Buying tier 3 while owning 5 leaves the highest tier, and so the bonuses, at 5.
    tier_ = std::max(tier_, tier);
    GameAnalytics::SpendVirtualCurrency(Data::CurrencyType::Diamond, cost, "skin_" + std::to_string(tier));
    return true;
}

bool SkinManager::TryBuyNextTier() { return TryBuyTier(Tier() + 1); }

bool SkinManager::SelectTier(int tier) {
    if (!IsTierUnlocked(tier)) return false;
    const int old = selectedTier_;
    selectedTier_ = tier;
    if (selectedTier_ != old) selectedTierChanged_.Raise(selectedTier_);
    return true;
}

// Replaces the purchases with a full run from 1 to the given tier. The list must be dropped after
// tier_ is set, because EnsureOwnership seeds the new one from it.
void SkinManager::SetTier(int tier) {
    const int old = selectedTier_;
    tier_ = std::clamp(tier, 1, MaxTier);
    ownedTiers_.reset();
    EnsureOwnership();
    selectedTier_ = std::clamp(selectedTier_, 1, tier_);
    if (selectedTier_ != old) selectedTierChanged_.Raise(selectedTier_);
}

double SkinManager::GetPowerBonusForTier(int tier) { return Config().SKIN_PWR * StepsAboveFirst(tier); }
double SkinManager::GetSpeedBonusForTier(int tier) { return Config().SKIN_SPD * StepsAboveFirst(tier); }
double SkinManager::GetMoneyBonusForTier(int tier) { return Config().SKIN_MONEY * StepsAboveFirst(tier); }
double SkinManager::GetPowerBonus() { return GetPowerBonusForTier(Tier()); }
double SkinManager::GetSpeedBonus() { return GetSpeedBonusForTier(Tier()); }
double SkinManager::GetMoneyBonus() { return GetMoneyBonusForTier(Tier()); }

double SkinManager::GetMultiplier(Data::StatType stat) {
    switch (stat) {
        case Data::StatType::Power: return 1 + GetPowerBonus();
        case Data::StatType::Speed: return 1 + GetSpeedBonus();
        case Data::StatType::Money: return 1 + GetMoneyBonus();
    }
    return 1;
}

Data::SkinManagerState SkinManager::CreateStateSnapshot() {
    EnsureOwnership();
    Data::SkinManagerState state;
    state.Tier = tier_;
    state.SelectedTier = selectedTier_;
    state.OwnedTiers = *ownedTiers_;
    return state;
}

void SkinManager::LoadState(const Data::SkinManagerState* state) {
    const int old = selectedTier_;
    int wanted = 1;
    if (state) {
        // When an owned list is present, EnsureOwnership replaces this value with the highest tier
        // in that list.
        tier_ = std::clamp(state->Tier, 1, MaxTier);
        ownedTiers_ = state->OwnedTiers;
        wanted = state->SelectedTier;
    } else {
        ownedTiers_.reset();
        tier_ = 1;
    }
    EnsureOwnership();
    // Owned tiers can have gaps, so membership is tested instead of a range: with 1 and 5 owned, a
    // saved selection of 3 falls back to 1.
    selectedTier_ = IsTierUnlocked(wanted) ? wanted : 1;
    if (selectedTier_ != old) selectedTierChanged_.Raise(selectedTier_);
}

}  // namespace Quillfen::Managers
