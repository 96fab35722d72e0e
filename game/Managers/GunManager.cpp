/*
 * Keeps two sets of guns, a growing inventory list and a fixed row of equip slots, and moves guns
 * between them through gacha pulls, merges and equipping. Entry points that use the slots first
 * bring the row to the configured size, which may push guns into the inventory. Indexes are plain
 * list positions, so a removal shifts the later ones, while additions go to the end. Slot changes
 * made through the equip calls raise one event once both sets are up to date. The loadout for
 * combat and the saved record are built from these two sets on request.
 */
#include "game/Managers/GunManager.h"

#include <algorithm>

#include "engine/Core/Debug.h"
#include "game/Managers/InventoryPair.h"
#include "engine/Core/Random.h"
#include "game/AdsKit/GameAnalytics.h"

namespace Quillfen::Managers {

using Data::GunFiringType;
using Data::GunSlot;
using Data::GunState;
using Data::GunTier;

namespace {

constexpr int DefaultSlotCount = 3;

// The drawn number is cast straight to the enum, so the firing types must be numbered from 0
// without gaps.
GunFiringType RandomFiringType() {
    return static_cast<GunFiringType>(Engine::Random::Range(0, Data::GunFiringTypeCount));
}

// Steps by number, so the tiers must be numbered consecutively in rising order. XXX maps to
// itself, which is why both merge entry points refuse that tier before they remove anything.
GunTier NextTier(GunTier tier) {
    const int32_t value = static_cast<int32_t>(tier);
    const int32_t top = static_cast<int32_t>(GunTier::XXX);
    return static_cast<GunTier>(value >= top ? top : value + 1);
}

void ReportMerge(GunTier from, GunTier to) {
    GameAnalytics::MergePerform("gun", Data::GunTierName(from), Data::GunTierName(to));
    GameAnalytics::SetHighestWeaponTier(Data::GunTierName(to), static_cast<int>(to));
}

}  // namespace

// Starts with three slots, the same number SlotCount gives before a config exists, so the row is
// usable before Initialize.
GunManager::GunManager() : equippedSlots_(DefaultSlotCount) {}

void GunManager::Awake() {
    // The first instance to wake keeps the shared pointer. A later one disables itself and returns
    // without touching its slots.
    if (instance_ && instance_ != this) {
        SetEnabled(false);
        return;
    }
    instance_ = this;
    EnsureSlots();
}

void GunManager::OnDestroy() {
    // A disabled duplicate may be destroyed while the first instance is alive, and it must not
    // clear the pointer that belongs to the other.
    if (instance_ == this) instance_ = nullptr;
}

void GunManager::Initialize(Data::GameConfigPtr config, ICurrencyService* currencyService, StatManager*) {
    config_ = std::move(config);
    currencyService_ = currencyService;
    // Runs after config_ is set because SlotCount reads it. With MAX_CHARACTERS at 2 and three
    // guns equipped, the gun in slot 2 goes to the inventory and the row shrinks to two.
    EnsureSlots();
}

// Creates the defaults on first use and keeps them. From then on SlotCount reads that record too,
// so the count may move away from 3 and the next EnsureSlots call resizes the row.
const Data::GameConfig& GunManager::Config() {
    if (!config_) config_ = Data::GameConfig::CreateRuntimeDefaults();
    return *config_;
}

int GunManager::SlotCount() const { return config_ ? std::max(1, config_->MAX_CHARACTERS) : DefaultSlotCount; }

// Called at the start of the slot methods, before any index is checked. It may reallocate
// equippedSlots_, so take references to a slot after this call and not before. Guns it returns go
// to the end of the inventory, which leaves inventory indexes held by the caller valid.
void GunManager::EnsureSlots() {
    const size_t count = static_cast<size_t>(SlotCount());
    if (equippedSlots_.size() == count) return;
    // A smaller slot count than the one the guns were equipped with must not lose them:
    // guns of the slots that go away return to the inventory.
    for (size_t i = count; i < equippedSlots_.size(); ++i) {
        if (equippedSlots_[i].IsEquipped) AppendToInventory(equippedSlots_[i].Gun);
    }
    // Growing adds empty slots at the end. Shrinking drops the last ones, whose guns were saved by
    // the loop above.
    equippedSlots_.resize(count);
}

const std::vector<GunSlot>& GunManager::EquippedSlots() {
    EnsureSlots();
    return equippedSlots_;
}

bool GunManager::IsValidInventoryIndex(int index) const {
    return index >= 0 && static_cast<size_t>(index) < inventory_.size();
}

// Makes a new shared object on each call. A gun that was equipped and then returned is therefore a
// different object from the one a screen held before, even with the same tier and type.
void GunManager::AppendToInventory(const GunState& gun) { inventory_.push_back(std::make_shared<const GunState>(gun)); }

// The factor a gun's tier gives its character in CreateEquippedCharacters. A value outside the
// listed tiers gives 100, below the 166 of D.
double GunManager::GetCoefficient(GunTier tier) {
    switch (tier) {
        case GunTier::D: return 166;
        case GunTier::C: return 333;
        case GunTier::B: return 666;
        case GunTier::A: return 1333;
        case GunTier::S: return 2666;
        case GunTier::SS: return 10000;
        case GunTier::SSS: return 25000;
        case GunTier::X: return 75000;
        case GunTier::XX: return 375000;
        case GunTier::XXX: return 1500000;
    }
    return 100;
}

double GunManager::GetTargetsPerShot(GunFiringType firingType) {
    switch (firingType) {
        case GunFiringType::Single: return 1;
        case GunFiringType::Pierce: return 2.0;
        case GunFiringType::Shotgun: return 2.7;
        case GunFiringType::Missile: return 3.3;
        case GunFiringType::Blast: return 4.0;
        case GunFiringType::BlastPierce: return 5.0;
    }
    return 1;
}

std::string GunManager::DescribeGun(const GunState* gun) {
    if (!gun) return "None";
    // The cast drops the decimals that to_string would print for a double, so a tier D gun ends in
    // coef166 and not coef166.000000.
    return Data::GunTierName(gun->Tier) + "/" + Data::GunFiringTypeName(gun->FiringType) + "/coef" +
           std::to_string(static_cast<long long>(GetCoefficient(gun->Tier)));
}

bool GunManager::TryGacha() {
    ICurrencyService* wallet = currencyService_.get();
    if (!wallet) {
        Engine::Debug::LogWarning("GunManager.TryGacha needs CurrencyManager wiring.");
        return false;
    }
    const double cost = Config().GACHA_COST;
    // Payment comes before the gun is added. A refused spend leaves the inventory as it was and
    // reports nothing to analytics.
    if (!wallet->Spend(Data::CurrencyType::Diamond, cost)) return false;

    AppendToInventory(GunState(GunTier::D, RandomFiringType()));
    GameAnalytics::SpendVirtualCurrency(Data::CurrencyType::Diamond, cost, "gun gacha");
    GameAnalytics::GachaPull("guns", Data::CurrencyType::Diamond, cost, "D", 1);
    GameAnalytics::SetHighestWeaponTier("D", 1);
    // The new gun was appended, so its index is the last one.
    const int index = static_cast<int>(inventory_.size()) - 1;
    Engine::Debug::Log("[Gun Debug] Gacha added inventoryIndex=" + std::to_string(index) +
                       " gun=" + DescribeGun(inventory_.back().get()));
    return true;
}

void GunManager::AddGunToInventory(GunTier tier, GunFiringType firingType) {
    AppendToInventory(GunState(tier, firingType));
    GameAnalytics::SetHighestWeaponTier(Data::GunTierName(tier), static_cast<int>(tier));
    Engine::Debug::Log("[Gun Debug] Added inventoryIndex=" + std::to_string(inventory_.size() - 1) +
                       " gun=" + DescribeGun(inventory_.back().get()));
}

// Removes the two guns (higher index first) and appends the next tier with a random type.
void GunManager::MergeAt(int firstIndex, int secondIndex, GunState& from, GunState& result) {
    const GunFiringType type = RandomFiringType();
    // Copied out before the erases, because the list may hold the last reference to this gun.
    from = *inventory_[static_cast<size_t>(firstIndex)];
    const int high = std::max(firstIndex, secondIndex);
    const int low = std::min(firstIndex, secondIndex);
    // Erasing the lower index first would shift the higher gun down by one. With indexes 1 and 3,
    // removing 3 leaves 1 in place, while removing 1 first would move the second gun to 2. Callers
    // must pass two different valid indexes of the same tier below XXX, since nothing is checked
    // here.
    inventory_.erase(inventory_.begin() + high);
    inventory_.erase(inventory_.begin() + low);
    result = GunState(NextTier(from.Tier), type);
    AppendToInventory(result);
    ReportMerge(from.Tier, result.Tier);
}

// Merges the two earliest guns of the tier, whatever their firing types. With tiers D, C, D, D the
// pair is 0 and 2, and the list becomes C, D, C with the merged gun last.
bool GunManager::TryMerge(GunTier tier) {
    if (tier == GunTier::XXX) return false;
    const auto [first, second] = FindFirstPair(inventory_, [tier](const auto& item) { return item.Tier == tier; });
    if (first < 0) return false;

    // These copies are for the log line below. After MergeAt the two entries are gone and their
    // indexes point at other guns or past the end.
    const GunState firstGun = *inventory_[static_cast<size_t>(first)];
    const GunState secondGun = *inventory_[static_cast<size_t>(second)];
    GunState from;
    GunState result;
    MergeAt(first, second, from, result);
    Engine::Debug::Log("[Gun Debug] Merge " + Data::GunTierName(tier) + " firstIndex=" + std::to_string(first) +
                       " first=" + DescribeGun(firstGun) + " secondIndex=" + std::to_string(second) +
                       " second=" + DescribeGun(secondGun) + " -> resultIndex=" +
                       std::to_string(inventory_.size() - 1) + " result=" + DescribeGun(result));
    return true;
}

bool GunManager::TryMergeInventoryPair(int firstIndex, int secondIndex) {
    // The same index twice must be refused: it would pass the tier check and then make MergeAt
    // erase two entries for one gun.
    if (!IsValidInventoryIndex(firstIndex) || !IsValidInventoryIndex(secondIndex) || firstIndex == secondIndex) {
        Engine::Debug::Log("[Gun Debug] Manual merge failed: invalid pair firstIndex=" + std::to_string(firstIndex) +
                           " secondIndex=" + std::to_string(secondIndex));
        return false;
    }
    const GunState firstGun = *inventory_[static_cast<size_t>(firstIndex)];
    const GunState secondGun = *inventory_[static_cast<size_t>(secondIndex)];
    if (firstGun.Tier != secondGun.Tier) {
        Engine::Debug::Log("[Gun Debug] Manual merge failed: tier mismatch first=" + DescribeGun(firstGun) +
                           " second=" + DescribeGun(secondGun));
        return false;
    }
    if (firstGun.Tier == GunTier::XXX) {
        Engine::Debug::Log("[Gun Debug] Manual merge failed: XXX is already max tier.");
        return false;
    }
    GunState from;
    GunState result;
    MergeAt(firstIndex, secondIndex, from, result);
    Engine::Debug::Log("[Gun Debug] Manual merge firstIndex=" + std::to_string(firstIndex) +
                       " first=" + DescribeGun(firstGun) + " secondIndex=" + std::to_string(secondIndex) +
                       " second=" + DescribeGun(secondGun) + " -> resultIndex=" +
                       std::to_string(inventory_.size() - 1) + " result=" + DescribeGun(result) +
                       " randomType=" + Data::GunFiringTypeName(result.FiringType));
    return true;
}

// Tries the lowest tier first and stops after one merge, so a caller that wants every pair merged
// has to repeat the call until it returns false. XXX is left out of the loop because it has no
// higher tier.
bool GunManager::TryMergeAny() {
    for (int tier = static_cast<int>(GunTier::D); tier < static_cast<int>(GunTier::XXX); ++tier) {
        if (TryMerge(static_cast<GunTier>(tier))) return true;
    }
    Engine::Debug::Log("[Gun Debug] Merge Any found no available same-tier pair.");
    return false;
}

bool GunManager::TryEquipFromInventory(int inventoryIndex, int slotIndex) {
    EnsureSlots();
    if (!IsValidInventoryIndex(inventoryIndex) || slotIndex < 0 ||
        static_cast<size_t>(slotIndex) >= equippedSlots_.size())
        return false;

    // Both guns are copied before anything changes: the erase may free the chosen one, and the
    // slot is overwritten further down.
    const GunState chosen = *inventory_[static_cast<size_t>(inventoryIndex)];
    GunSlot& slot = equippedSlots_[static_cast<size_t>(slotIndex)];
    const bool replacing = slot.IsEquipped;
    const GunState replaced = slot.Gun;

    inventory_.erase(inventory_.begin() + inventoryIndex);
    // The replaced gun goes to the end and not to the index that was freed. With inventory P, Q,
    // R, equipping index 1 into a filled slot leaves P, R and then the old gun.
    if (replacing) AppendToInventory(replaced);
    slot = GunSlot(true, chosen);

    Engine::Debug::Log("[Gun Debug] Equipped slot=" + std::to_string(slotIndex) +
                       " from inventoryIndex=" + std::to_string(inventoryIndex) + " gun=" + DescribeGun(chosen) +
                       " removedFromInventory=True replacedGunReturned=" +
                       (replacing ? DescribeGun(replaced) : std::string("None")) +
                       " inventoryCount=" + std::to_string(inventory_.size()));
    // Raised after the inventory and the slot have both changed, so a listener that reads either
    // sees the finished swap.
    equippedGunsChanged_.Raise();
    return true;
}

// Writes the slot without using the inventory: no gun is taken from it, and the gun that was in
// the slot is not put back. An invalid slot index changes nothing and raises no event.
void GunManager::EquipGun(int slotIndex, GunTier tier, GunFiringType firingType) {
    EnsureSlots();
    if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= equippedSlots_.size()) return;
    GunSlot& slot = equippedSlots_[static_cast<size_t>(slotIndex)];
    slot = GunSlot(true, GunState(tier, firingType));
    Engine::Debug::Log("[Gun Debug] Force equipped slot=" + std::to_string(slotIndex) + " gun=" + DescribeGun(slot.Gun));
    equippedGunsChanged_.Raise();
}

bool GunManager::Unequip(int slotIndex) {
    EnsureSlots();
    if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= equippedSlots_.size()) return false;
    GunSlot& slot = equippedSlots_[static_cast<size_t>(slotIndex)];
    if (!slot.IsEquipped) return false;
    // The slot is known to be filled here, so a count of 1 means it holds the last gun.
    if (GetEquippedSlotCount() <= 1) {
        Engine::Debug::Log("[Gun Debug] Unequip blocked slot=" + std::to_string(slotIndex) +
                           " because at least one gun must stay equipped.");
        return false;
    }
    // The gun is stored and logged before the slot is reset, because the reset replaces slot.Gun
    // with a default one.
    AppendToInventory(slot.Gun);
    Engine::Debug::Log("[Gun Debug] Unequipped slot=" + std::to_string(slotIndex) +
                       " returnedToInventory=" + DescribeGun(slot.Gun) +
                       " inventoryCount=" + std::to_string(inventory_.size()));
    slot = GunSlot();
    equippedGunsChanged_.Raise();
    return true;
}

int GunManager::GetEquippedSlotCount() {
    EnsureSlots();
    return static_cast<int>(
        std::count_if(equippedSlots_.begin(), equippedSlots_.end(), [](const GunSlot& s) { return s.IsEquipped; }));
}

bool GunManager::HasEquippedCharacter() { return GetEquippedSlotCount() > 0; }

// Returns true just when it placed the starter gun. With any gun equipped it does nothing, so it
// can be called repeatedly.
bool GunManager::EnsureStarterGunEquipped() {
    EnsureSlots();
    if (equippedSlots_.empty() || GetEquippedSlotCount() > 0) return false;
    equippedSlots_[0] = GunSlot(true, GunState(GunTier::D, GunFiringType::Single));
    Engine::Debug::Log("[Gun Debug] Starter equipped slot=0 gun=" + DescribeGun(equippedSlots_[0].Gun));
    equippedGunsChanged_.Raise();
    return true;
}

std::vector<Data::EquippedCharacter> GunManager::CreateEquippedCharacters() {
    EnsureSlots();
    std::vector<Data::EquippedCharacter> characters;
    for (size_t i = 0; i < equippedSlots_.size(); ++i) {
        const GunSlot& slot = equippedSlots_[i];
        if (!slot.IsEquipped) continue;
        // Passes the slot index and not the position in the result. With guns in slots 0 and 2 the
        // list has two characters, numbered 0 and 2.
        characters.emplace_back(GetCoefficient(slot.Gun.Tier), slot.Gun.FiringType, static_cast<int>(i));
    }
    return characters;
}

Data::GunManagerState GunManager::CreateStateSnapshot() {
    EnsureSlots();
    Data::GunManagerState state;
    state.Inventory.reserve(inventory_.size());
    // Copies each gun by value, so the record does not share objects with the inventory and later
    // merges leave it unchanged.
    for (const auto& gun : inventory_) state.Inventory.push_back(*gun);
    state.EquippedSlots = equippedSlots_;
    return state;
}

void GunManager::LoadState(const Data::GunManagerState* state) {
    inventory_.clear();
    EnsureSlots();
    if (state) {
        for (const GunState& gun : state->Inventory) AppendToInventory(gun);
        for (size_t i = 0; i < state->EquippedSlots.size(); ++i) {
            const GunSlot& saved = state->EquippedSlots[i];
            if (i < equippedSlots_.size()) {
                equippedSlots_[i] = saved;
            } else if (saved.IsEquipped) {
                // A save made with more slots than there are now keeps its extra guns in the inventory.
                AppendToInventory(saved.Gun);
            }
        }
    }

    // Starts at D, so a load with no guns reports D. Empty slots are skipped because the gun
    // stored in them does not count as owned.
    GunTier highest = GunTier::D;
    for (const auto& gun : inventory_) highest = std::max(highest, gun->Tier);
    for (const GunSlot& slot : equippedSlots_) {
        if (slot.IsEquipped) highest = std::max(highest, slot.Gun.Tier);
    }
    GameAnalytics::SetHighestWeaponTier(Data::GunTierName(highest), static_cast<int>(highest));
}

}  // namespace Quillfen::Managers
