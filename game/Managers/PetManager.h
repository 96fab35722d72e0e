#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "game/Data/CurrencyType.h"
#include "game/Data/GameConfig.h"
#include "game/Data/PetManagerState.h"
#include "game/Data/StatType.h"
#include "game/Managers/ICurrencyService.h"
#include "game/Managers/ServiceRef.h"
#include "game/Managers/SingleInstance.h"
#include "game/Managers/StatMultiplierProvider.h"

namespace Quillfen::Managers {

class StatManager;

// Drones: an inventory of at most 12, three slots, draws, merges and the Speed and Money bonus of
// the equipped ones. Drones raise no events; screens poll and the stat multipliers ask afresh.
class PetManager : public Engine::Component {
public:
    // Inventory drones are shared so a screen can hold one and compare it by identity until it is
    // removed from the list.
    using PetRef = std::shared_ptr<const Data::PetState>;

    static constexpr int InventoryCapacity = 12;
    static constexpr double GachaCost = 100.0;
    static constexpr int SlotCount = 3;

    PetManager();

    static PetManager* Instance() { return SingleInstance<PetManager>::Get(); }

    void Initialize(Data::GameConfigPtr config, ICurrencyService* currencyService, StatManager* statManager);

    bool TryGacha(Data::CurrencyType currency);
    bool TryGachaWithDiamonds() { return TryGacha(Data::CurrencyType::Diamond); }
    bool TryGachaWithOrange() { return TryGacha(Data::CurrencyType::Orange); }
    bool TryMerge(Data::PetGrade grade);
    bool TryMergeInventoryPair(int firstIndex, int secondIndex);
    bool TryMergeAny();
    bool TryEquipFromInventory(int inventoryIndex, int slotIndex);
    void EquipPet(int slotIndex, Data::PetGrade grade);
    bool Unequip(int slotIndex);

    // Summed over the equipped slots.
    double GetMoveSpeedBonus();
    double GetMoneyBonus();
    // One drone of that grade.
    double GetMoveSpeedBonus(Data::PetGrade grade);
    double GetMoneyBonus(Data::PetGrade grade);
    // The provider on the stat manager's multiplier chain.
    double GetMultiplier(Data::StatType stat);

    Data::PetManagerState CreateStateSnapshot();
    void LoadState(const Data::PetManagerState* state);

    const std::vector<PetRef>& Inventory() const { return inventory_; }
    const std::vector<Data::PetSlot>& EquippedSlots();
    int Capacity() const { return InventoryCapacity; }
    const Data::GameConfig& Config();

    static std::string DescribePet(const Data::PetState* pet);
    static std::string DescribePet(const Data::PetState& pet) { return DescribePet(&pet); }

    void Awake() override;
    void OnDestroy() override;

private:
    void EnsureSlots();
    bool IsValidInventoryIndex(int index) const;
    Data::PetState MergeAt(int firstIndex, int secondIndex);
    void AppendToInventory(const Data::PetState& pet);

    std::vector<PetRef> inventory_;
    std::vector<Data::PetSlot> equippedSlots_;
    Data::GameConfigPtr config_;
    ServiceRef<ICurrencyService> currencyService_;
    StatMultiplierProvider provider_;
};

}  // namespace Quillfen::Managers
