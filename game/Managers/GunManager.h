#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "game/Data/EquippedCharacter.h"
#include "game/Data/GameConfig.h"
#include "game/Data/GunManagerState.h"
#include "game/Data/GunSlot.h"
#include "game/Data/GunState.h"
#include "game/Managers/ICurrencyService.h"
#include "game/Managers/ServiceRef.h"

namespace Quillfen::Managers {

class StatManager;

// The gun inventory, the equip slots, the gacha and merges, and the combat loadout they make.
class GunManager : public Engine::Component {
public:
    // Inventory guns are shared so a screen can hold one and compare it by identity until it is
    // removed from the list.
    using GunRef = std::shared_ptr<const Data::GunState>;

    GunManager();

    static GunManager* Instance() { return instance_; }

    // Raised after a change of the equip slots.
    Engine::Event<>& EquippedGunsChanged() { return equippedGunsChanged_; }

    // The stat manager is not used.
    void Initialize(Data::GameConfigPtr config, ICurrencyService* currencyService, StatManager* statManager);

    bool TryGacha();
    void AddGunToInventory(Data::GunTier tier, Data::GunFiringType firingType);
    bool TryMerge(Data::GunTier tier);
    bool TryMergeInventoryPair(int firstIndex, int secondIndex);
    bool TryMergeAny();
    bool TryEquipFromInventory(int inventoryIndex, int slotIndex);
    void EquipGun(int slotIndex, Data::GunTier tier, Data::GunFiringType firingType);
    bool Unequip(int slotIndex);
    bool HasEquippedCharacter();
    int GetEquippedSlotCount();
    bool EnsureStarterGunEquipped();
    std::vector<Data::EquippedCharacter> CreateEquippedCharacters();

    Data::GunManagerState CreateStateSnapshot();
    // Null means no record: an empty inventory, slots as they are.
    void LoadState(const Data::GunManagerState* state);

    const std::vector<GunRef>& Inventory() const { return inventory_; }
    const std::vector<Data::GunSlot>& EquippedSlots();
    // max(1, MAX_CHARACTERS) with a config, else 3.
    int SlotCount() const;
    // The tuning record; a private defaults record when none was given.
    const Data::GameConfig& Config();

    static double GetCoefficient(Data::GunTier tier);
    static double GetTargetsPerShot(Data::GunFiringType firingType);
    static std::string DescribeGun(const Data::GunState* gun);
    static std::string DescribeGun(const Data::GunState& gun) { return DescribeGun(&gun); }

    void Awake() override;
    void OnDestroy() override;

private:
    void EnsureSlots();
    bool IsValidInventoryIndex(int index) const;
    void MergeAt(int firstIndex, int secondIndex, Data::GunState& from, Data::GunState& result);
    void AppendToInventory(const Data::GunState& gun);

    static inline GunManager* instance_ = nullptr;
    Engine::Event<> equippedGunsChanged_;
    std::vector<GunRef> inventory_;
    std::vector<Data::GunSlot> equippedSlots_;
    Data::GameConfigPtr config_;
    ServiceRef<ICurrencyService> currencyService_;
};

}  // namespace Quillfen::Managers
