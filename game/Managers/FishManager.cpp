/*
 * Holds a tank of cores that are bought with diamonds at grade D, fused in equal pairs into the
 * next grade, and summed into bonuses. A draw pays through the currency service given to
 * Initialize, and each merge route checks its pair before handing it to MergeAt. Bonuses are
 * recomputed from the tank on request, so a change to the tank leaves no cached total to refresh.
 * The power bonus also reaches the stat manager through the bound provider.
 */
#include "game/Managers/FishManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Core/Debug.h"
#include "game/Managers/InventoryPair.h"
#include "game/AdsKit/GameAnalytics.h"
#include "game/Managers/StatManager.h"

namespace Quillfen::Managers {

using Data::FishGrade;
using Data::FishState;

namespace {

// Steps the enum value by one and stops at S, so the cast can't go past the top grade.
FishGrade NextGrade(FishGrade grade) {
    const int32_t value = static_cast<int32_t>(grade);
    const int32_t top = static_cast<int32_t>(FishGrade::S);
    return static_cast<FishGrade>(value >= top ? top : value + 1);
}

}  // namespace

void FishManager::Awake() {
    if (!SingleInstance<FishManager>::Claim(*this)) return;
}

void FishManager::OnDestroy() {
    // The bound callback captures this object, so the binding is dropped before the instance goes
    // away.
    provider_.Reset();
    SingleInstance<FishManager>::Release(*this);
}

void FishManager::Initialize(Data::GameConfigPtr config, ICurrencyService* currencyService, StatManager* statManager) {
    config_ = std::move(config);
    currencyService_ = currencyService;
    provider_.Bind(statManager, [this](Data::StatType stat) { return GetMultiplier(stat); });
}

const Data::GameConfig& FishManager::Config() {
    // Bonus getters may run before Initialize has supplied a config; they then work on runtime
    // defaults.
    if (!config_) config_ = Data::GameConfig::CreateRuntimeDefaults();
    return *config_;
}

bool FishManager::IsValidIndex(int index) const { return index >= 0 && static_cast<size_t>(index) < tank_.size(); }

double FishManager::SumBonus(double baseValue) {
    const double growth = Config().FISH_GRADE_MULT;
    double sum = 0;
    for (const auto& fish : tank_) {
        // Grade values of 1 or less add the plain base value, and each value above that multiplies
        // by the growth once more. With growth 2, cores of value 1 and 3 on a base of 0.04 give
        // 0.04 + 0.16 = 0.20. An empty tank gives 0.
        const int exponent = std::max(1, static_cast<int>(fish->Grade)) - 1;
        sum += baseValue * std::pow(growth, exponent);
    }
    return sum;
}

double FishManager::GetPowerBonus() { return SumBonus(DPowerBonus); }
double FishManager::GetCritRate() { return SumBonus(DCritRateBonus); }
double FishManager::GetCritDamageBonus() { return SumBonus(DCritDamageBonus); }
double FishManager::GetCritDamageMultiplier() { return 1 + GetCritDamageBonus(); }

double FishManager::GetMultiplier(Data::StatType stat) {
    // Stats other than Power get 1, which leaves a product unchanged; crit bonuses are read
    // through their own getters.
    return stat == Data::StatType::Power ? 1 + GetPowerBonus() : 1;
}

bool FishManager::TryGacha() {
    ICurrencyService* wallet = currencyService_.get();
    if (!wallet) {
        Engine::Debug::LogWarning("FishManager.TryGacha needs CurrencyManager wiring.");
        return false;
    }
    // Room is checked before paying, so a full tank costs nothing.
    if (tank_.size() >= static_cast<size_t>(TankCapacity)) return false;
    if (!wallet->Spend(Data::CurrencyType::Diamond, GachaCostDiamonds)) return false;

    tank_.push_back(std::make_shared<const FishState>(FishGrade::D));
    GameAnalytics::SpendVirtualCurrency(Data::CurrencyType::Diamond, GachaCostDiamonds, "core gacha");
    GameAnalytics::GachaPull("cores", Data::CurrencyType::Diamond, GachaCostDiamonds, "D", 1);
    fishChanged_.Raise();
    return true;
}

// Removes the two cores (higher index first) and appends one of the next grade; returns that grade.
FishGrade FishManager::MergeAt(int firstIndex, int secondIndex) {
    // Read before the erases, after which the index may point at another core or past the end.
    const FishGrade from = tank_[static_cast<size_t>(firstIndex)]->Grade;
    // Erasing the lower index first would shift the other core: with 2 and 5, the core at 5 would
    // move to 4 and the wrong one would go.
    tank_.erase(tank_.begin() + std::max(firstIndex, secondIndex));
    tank_.erase(tank_.begin() + std::min(firstIndex, secondIndex));
    const FishGrade to = NextGrade(from);
    tank_.push_back(std::make_shared<const FishState>(to));
    GameAnalytics::MergePerform("core", Data::FishGradeName(from), Data::FishGradeName(to));
    fishChanged_.Raise();
    return to;
}

bool FishManager::TryMerge(FishGrade grade) {
    // NextGrade keeps S at S, so merging two of them would only lose a core.
    if (grade == FishGrade::S) return false;
    const auto [first, second] = FindFirstPair(tank_, [grade](const auto& item) { return item.Grade == grade; });
    if (first < 0) return false;
    MergeAt(first, second);
    return true;
}

bool FishManager::TryMergeInventoryPair(int firstIndex, int secondIndex) {
    // The same index twice would pass the grade check and make MergeAt erase a neighbour as well.
    if (!IsValidIndex(firstIndex) || !IsValidIndex(secondIndex) || firstIndex == secondIndex) {
        Engine::Debug::Log("[Core Debug] Manual merge failed: invalid pair firstIndex=" + std::to_string(firstIndex) +
                           " secondIndex=" + std::to_string(secondIndex));
        return false;
    }
    const FishGrade first = tank_[static_cast<size_t>(firstIndex)]->Grade;
    const FishGrade second = tank_[static_cast<size_t>(secondIndex)]->Grade;
    if (first != second) {
        Engine::Debug::Log("[Core Debug] Manual merge failed: grade mismatch first=" + Data::FishGradeName(first) +
                           " second=" + Data::FishGradeName(second));
        return false;
    }
    if (first == FishGrade::S) {
        Engine::Debug::Log("[Core Debug] Manual merge failed: S is already max grade.");
        return false;
    }
    const FishGrade to = MergeAt(firstIndex, secondIndex);
    Engine::Debug::Log("[Core Debug] Manual merge firstIndex=" + std::to_string(firstIndex) +
                       " secondIndex=" + std::to_string(secondIndex) + " grade=" + Data::FishGradeName(first) +
                       " -> " + Data::FishGradeName(to));
    return true;
}

bool FishManager::TryMergeAny() {
    // Tries the lowest grade first and does one merge per call. Two D cores and one core of the
    // next grade take two calls to become a single core.
    for (int grade = static_cast<int>(FishGrade::D); grade < static_cast<int>(FishGrade::S); ++grade) {
        if (TryMerge(static_cast<FishGrade>(grade))) return true;
    }
    return false;
}

Data::FishManagerState FishManager::CreateStateSnapshot() const {
    Data::FishManagerState state;
    state.Tank.reserve(tank_.size());
    // Copies the values, so later changes to the tank don't reach the snapshot.
    for (const auto& fish : tank_) state.Tank.push_back(*fish);
    return state;
}

void FishManager::LoadState(const Data::FishManagerState* state) {
    // Replaces the tank rather than adding to it: a null state leaves it empty, and entries past
    // the capacity are dropped. The cores are new objects, so references held from before no
    // longer match by identity.
    tank_.clear();
    if (!state) return;
    for (const FishState& fish : state->Tank) {
        if (tank_.size() >= static_cast<size_t>(TankCapacity)) break;
        tank_.push_back(std::make_shared<const FishState>(fish));
    }
}

}  // namespace Quillfen::Managers
