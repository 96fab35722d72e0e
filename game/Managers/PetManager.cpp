/*
 * Moves drones between an inventory list and a fixed row of equipment slots, and turns the
 * equipped ones into Speed and Money multipliers. Draws, merges and unequips append to the end of
 * the inventory, while merging and equipping erase by index, so an index a caller holds can go
 * stale after a successful change. The two merge entry points check their pair and then share one
 * private step. Initialize binds a callback that sums the slots when it runs, so equipping needs
 * no recalculation.
 */
#include "game/Managers/PetManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Debug.h"
#include "game/Managers/InventoryPair.h"
#include "engine/Core/Random.h"
#include "game/AdsKit/GameAnalytics.h"
#include "game/Managers/StatManager.h"

namespace Quillfen::Managers {

using Data::PetGrade;
using Data::PetSlot;
using Data::PetState;

namespace {

int RandomVariant() { return Engine::Random::Range(0, 2); }

// Adds one to the numeric value and stops at S, so S maps to itself. This relies on the
// enumerators running without gaps up to S.
PetGrade NextGrade(PetGrade grade) {
    const int32_t value = static_cast<int32_t>(grade);
    const int32_t top = static_cast<int32_t>(PetGrade::S);
    return static_cast<PetGrade>(value >= top ? top : value + 1);
}

// Growth compounds with the grade's numeric value less one. With growth 1.5, a grade valued 3
// gives 0.02 x 1.5^2 = 0.045; values 0 and 1 both give 0.02, because the max keeps the exponent
// from going negative.
double BonusFor(PetGrade grade, double growth) {
    const int exponent = std::max(1, static_cast<int>(grade)) - 1;
    return 0.02 * std::pow(growth, exponent);
}

}  // namespace

PetManager::PetManager() : equippedSlots_(SlotCount) {}

void PetManager::Awake() {
    if (!SingleInstance<PetManager>::Claim(*this)) return;
    EnsureSlots();
}

void PetManager::OnDestroy() {
    // The bound callback captures this, so it must not outlive the component.
    provider_.Reset();
    SingleInstance<PetManager>::Release(*this);
}

void PetManager::Initialize(Data::GameConfigPtr config, ICurrencyService* currencyService, StatManager* statManager) {
    config_ = std::move(config);
    currencyService_ = currencyService;
    EnsureSlots();
    provider_.Bind(statManager, [this](Data::StatType stat) { return GetMultiplier(stat); });
}

// Creates defaults on first use, so the bonus methods work before Initialize. The reference points
// into the object config_ holds, which a later Initialize may replace, so callers should not store
// it.
const Data::GameConfig& PetManager::Config() {
    if (!config_) config_ = Data::GameConfig::CreateRuntimeDefaults();
    return *config_;
}

void PetManager::EnsureSlots() {
    if (equippedSlots_.size() != static_cast<size_t>(SlotCount)) equippedSlots_.resize(SlotCount);
}

const std::vector<PetSlot>& PetManager::EquippedSlots() {
    EnsureSlots();
    return equippedSlots_;
}

bool PetManager::IsValidInventoryIndex(int index) const {
    return index >= 0 && static_cast<size_t>(index) < inventory_.size();
}

// Each append makes a new shared object, so a drone that goes to a slot and comes back has a
// different pointer.
void PetManager::AppendToInventory(const PetState& pet) { inventory_.push_back(std::make_shared<const PetState>(&pet)); }

std::string PetManager::DescribePet(const PetState* pet) {
    if (!pet) return "None";
    return Data::PetGradeName(pet->Grade) + " Variant " + std::to_string(PetState::ClampVariant(pet->Variant) + 1);
}

double PetManager::GetMoveSpeedBonus(PetGrade grade) { return BonusFor(grade, Config().PET_SPD_MULT); }
double PetManager::GetMoneyBonus(PetGrade grade) { return BonusFor(grade, Config().PET_MONEY_MULT); }

// A slot holds a Pet value even when empty, so IsEquipped decides what counts. Bonuses add up:
// three drones at 0.02 give 0.06, which GetMultiplier turns into 1.06.
double PetManager::GetMoveSpeedBonus() {
    EnsureSlots();
    double sum = 0;
    for (const PetSlot& slot : equippedSlots_)
        if (slot.IsEquipped) sum += GetMoveSpeedBonus(slot.Pet.Grade);
    return sum;
}

double PetManager::GetMoneyBonus() {
    EnsureSlots();
    double sum = 0;
    for (const PetSlot& slot : equippedSlots_)
        if (slot.IsEquipped) sum += GetMoneyBonus(slot.Pet.Grade);
    return sum;
}

double PetManager::GetMultiplier(Data::StatType stat) {
    switch (stat) {
        case Data::StatType::Speed: return 1 + GetMoveSpeedBonus();
        case Data::StatType::Money: return 1 + GetMoneyBonus();
        default: return 1;
    }
}

bool PetManager::TryGacha(Data::CurrencyType currency) {
    ICurrencyService* wallet = currencyService_.get();
    if (!wallet) {
        Engine::Debug::LogWarning("PetManager.TryGacha needs CurrencyManager wiring.");
        return false;
    }
    // The checks that can refuse come before the drone is added, with Spend as the last, so a
    // wrong currency or a full inventory costs nothing.
    if (currency != Data::CurrencyType::Diamond && currency != Data::CurrencyType::Orange) return false;
    if (inventory_.size() >= static_cast<size_t>(InventoryCapacity)) return false;
    if (!wallet->Spend(currency, GachaCost)) return false;

    AppendToInventory(PetState(PetGrade::D, RandomVariant()));
    GameAnalytics::SpendVirtualCurrency(currency, GachaCost, "drone gacha");
    GameAnalytics::GachaPull("drones", currency, GachaCost, "D", 1);
    return true;
}

// Removes the two drones (higher index first) and appends the next grade with a random variant.
PetState PetManager::MergeAt(int firstIndex, int secondIndex) {
    // Callers have checked that the indexes are valid, different and of one grade below S. The
    // grade is copied now because the erases shift the list.
    const PetGrade from = inventory_[static_cast<size_t>(firstIndex)]->Grade;
    // With 2 and 5, erasing 5 first leaves index 2 in place; erasing 2 first would move the other
    // drone to 4. Two out and one in shrinks the list, so no capacity check is needed.
    inventory_.erase(inventory_.begin() + std::max(firstIndex, secondIndex));
    inventory_.erase(inventory_.begin() + std::min(firstIndex, secondIndex));
    const PetState result(NextGrade(from), RandomVariant());
    AppendToInventory(result);
    GameAnalytics::MergePerform("drone", Data::PetGradeName(from), Data::PetGradeName(result.Grade));
    return result;
}

// Merges the first pair that FindFirstPair reports, a negative index meaning there is none. S is
// refused up front, as NextGrade would turn two S drones into one S.
bool PetManager::TryMerge(PetGrade grade) {
    if (grade == PetGrade::S) return false;
    const auto [first, second] = FindFirstPair(inventory_, [grade](const auto& item) { return item.Grade == grade; });
    if (first < 0) return false;

    const PetState result = MergeAt(first, second);
    Engine::Debug::Log("[Pet Debug] Merge " + Data::PetGradeName(grade) + " firstIndex=" + std::to_string(first) +
                       " secondIndex=" + std::to_string(second) + " -> resultIndex=" +
                       std::to_string(inventory_.size() - 1) + " result=" + DescribePet(result));
    return true;
}

bool PetManager::TryMergeInventoryPair(int firstIndex, int secondIndex) {
    if (!IsValidInventoryIndex(firstIndex) || !IsValidInventoryIndex(secondIndex) || firstIndex == secondIndex) {
        Engine::Debug::Log("[Pet Debug] Manual merge failed: invalid pair firstIndex=" + std::to_string(firstIndex) +
                           " secondIndex=" + std::to_string(secondIndex));
        return false;
    }
    // Copies, because MergeAt removes both drones and the log below still describes them.
    const PetState first = *inventory_[static_cast<size_t>(firstIndex)];
    const PetState second = *inventory_[static_cast<size_t>(secondIndex)];
    if (first.Grade != second.Grade) {
        Engine::Debug::Log("[Pet Debug] Manual merge failed: grade mismatch first=" + DescribePet(first) +
                           " second=" + DescribePet(second));
        return false;
    }
    if (first.Grade == PetGrade::S) {
        Engine::Debug::Log("[Pet Debug] Manual merge failed: S is already max grade.");
        return false;
    }
    const PetState result = MergeAt(firstIndex, secondIndex);
    Engine::Debug::Log("[Pet Debug] Manual merge firstIndex=" + std::to_string(firstIndex) +
                       " first=" + DescribePet(first) + " secondIndex=" + std::to_string(secondIndex) +
                       " second=" + DescribePet(second) + " -> resultIndex=" +
                       std::to_string(inventory_.size() - 1) + " result=" + DescribePet(result));
    return true;
}

// Tries grades from D upward and stops at the first success, so one call merges at most one pair.
// To merge everything, a caller repeats until it gets false.
bool PetManager::TryMergeAny() {
    for (int grade = static_cast<int>(PetGrade::D); grade < static_cast<int>(PetGrade::S); ++grade) {
        if (TryMerge(static_cast<PetGrade>(grade))) return true;
    }
    return false;
}

bool PetManager::TryEquipFromInventory(int inventoryIndex, int slotIndex) {
    EnsureSlots();
    if (!IsValidInventoryIndex(inventoryIndex) || slotIndex < 0 || slotIndex >= SlotCount) return false;

    const PetState chosen(inventory_[static_cast<size_t>(inventoryIndex)].get());
    PetSlot& slot = equippedSlots_[static_cast<size_t>(slotIndex)];
    const bool replacing = slot.IsEquipped;
    const PetState replaced(&slot.Pet);

    // Erasing first frees the place a replaced drone needs: a full list goes 12, 11, 12 and stays
    // within capacity. The replaced drone lands at the end, not at the freed index.
    inventory_.erase(inventory_.begin() + inventoryIndex);
    if (replacing) AppendToInventory(replaced);
    slot = PetSlot(true, chosen);

    Engine::Debug::Log("[Pet Debug] Equipped slot=" + std::to_string(slotIndex) +
                       " from inventoryIndex=" + std::to_string(inventoryIndex) + " pet=" + DescribePet(chosen) +
                       " removedFromInventory=True replacedPetReturned=" +
                       (replacing ? DescribePet(replaced) : std::string("None")) +
                       " inventoryCount=" + std::to_string(inventory_.size()));
    return true;
}

// Puts a new drone straight into the slot without touching the inventory, so its capacity plays no
// part here.
void PetManager::EquipPet(int slotIndex, PetGrade grade) {
    EnsureSlots();
    if (slotIndex < 0 || slotIndex >= SlotCount) return;
    equippedSlots_[static_cast<size_t>(slotIndex)] = PetSlot(true, PetState(grade, RandomVariant()));
}

bool PetManager::Unequip(int slotIndex) {
    EnsureSlots();
    if (slotIndex < 0 || slotIndex >= SlotCount) return false;
    PetSlot& slot = equippedSlots_[static_cast<size_t>(slotIndex)];
    // A full inventory refuses the move, and the drone stays equipped.
    if (!slot.IsEquipped || inventory_.size() >= static_cast<size_t>(InventoryCapacity)) return false;
    AppendToInventory(slot.Pet);
    Engine::Debug::Log("[Pet Debug] Unequipped slot=" + std::to_string(slotIndex) +
                       " returnedToInventory=" + DescribePet(slot.Pet) +
                       " inventoryCount=" + std::to_string(inventory_.size()));
    // Cleared last, since the append and the log read slot.Pet through this reference.
    slot = PetSlot();
    return true;
}

Data::PetManagerState PetManager::CreateStateSnapshot() {
    EnsureSlots();
    Data::PetManagerState state;
    state.Inventory.reserve(inventory_.size());
    for (const auto& pet : inventory_) state.Inventory.push_back(*pet);
    state.EquippedSlots = equippedSlots_;
    return state;
}

void PetManager::LoadState(const Data::PetManagerState* state) {
    inventory_.clear();
    EnsureSlots();
    if (!state) return;
    for (const PetState& pet : state->Inventory) {
        // Keeps the first 12 saved drones in order and drops the rest, so loading obeys the same
        // limit as drawing.
        if (inventory_.size() >= static_cast<size_t>(InventoryCapacity)) break;
        AppendToInventory(pet);
    }
    const size_t count = std::min(state->EquippedSlots.size(), static_cast<size_t>(SlotCount));
    for (size_t i = 0; i < count; ++i) equippedSlots_[i] = PetSlot(&state->EquippedSlots[i]);
}

}  // namespace Quillfen::Managers
