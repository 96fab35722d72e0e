/*
 * Connects the battle to its gun and core managers and reads shooters and crit values from them.
 * Each setter stores the manager and moves one event subscription to it; the events lead to
 * OnEquippedGunsChanged and OnFishChanged, which re-plan a running battle. The reads ask the
 * manager at call time and have a fallback for a manager that is absent. UnsubscribeLoadout is the
 * loadout half of Unsubscribe.
 */
#include <string>

#include "game/Combat/AutoBattleManager.h"
#include "game/Data/GunTier.h"
#include "game/Managers/FishManager.h"
#include "engine/Text/NumberText.h"
#include "game/Managers/GunManager.h"

// The battle's reads of the gun and core managers: loadout, crit values, their change events.
namespace Quillfen::Combat {

void AutoBattleManager::SetGunManager(Managers::GunManager* gunManager) {
    gunManager_ = Engine::Ref<Managers::GunManager>(gunManager);
    if (subscribedGunManager_.get() == gunManager) return;
    // The old connection is removed before gunConnection_ is overwritten, since that handle is the
    // only way to detach the callback, which captures this. Passing null just detaches.
    if (auto* old = subscribedGunManager_.get()) old->EquippedGunsChanged().Remove(gunConnection_);
    subscribedGunManager_ = gunManager_;
    gunConnection_ = {};
    if (gunManager) gunConnection_ = gunManager->EquippedGunsChanged().Add([this] { OnEquippedGunsChanged(); });
}

void AutoBattleManager::SetFishManager(Managers::FishManager* fishManager) {
    fishManager_ = Engine::Ref<Managers::FishManager>(fishManager);
    if (subscribedFishManager_.get() == fishManager) return;
    if (auto* old = subscribedFishManager_.get()) old->FishChanged().Remove(fishConnection_);
    subscribedFishManager_ = fishManager_;
    fishConnection_ = {};
    if (fishManager) fishConnection_ = fishManager->FishChanged().Add([this] { OnFishChanged(); });
}

void AutoBattleManager::UnsubscribeLoadout() {
    if (auto* g = subscribedGunManager_.get()) g->EquippedGunsChanged().Remove(gunConnection_);
    if (auto* f = subscribedFishManager_.get()) f->FishChanged().Remove(fishConnection_);
    subscribedGunManager_.reset();
    subscribedFishManager_.reset();
}

std::vector<Data::EquippedCharacter> AutoBattleManager::CreateEquippedCharacters() {
    if (auto* guns = gunManager_.get()) return guns->CreateEquippedCharacters();
    return {};
}

// Without a core manager both outputs keep the values the caller put in;
// RefreshCurrentCombatStatCache starts them at 0 and 1, so no crits and no bonus.
void AutoBattleManager::ReadCritStats(double& critRate, double& critDmg) const {
    if (auto* fish = fishManager_.get()) {
        critRate = fish->GetCritRate();
        critDmg = fish->GetCritDamageMultiplier();
    }
}

std::string AutoBattleManager::DescribeGuns() const {
    auto* guns = gunManager_.get();
    // The charactersOnly form needs cached shooters and no gun manager; a manager without slots
    // gives "none".
    if (!guns || guns->EquippedSlots().empty())
        return !guns && !currentEquippedCharacters_.empty()
                   ? "charactersOnly=" + std::to_string(currentEquippedCharacters_.size())
                   : "none";
    std::string out;
    const auto& slots = guns->EquippedSlots();
    for (size_t i = 0; i < slots.size(); ++i) {
        if (i > 0) out += ", ";
        const auto& slot = slots[i];
        out += "slot" + std::to_string(i) + "=";
        if (!slot.IsEquipped) {
            out += "empty";
            continue;
        }
        out += Data::GunTierName(slot.Gun.Tier) + "/" + Data::GunFiringTypeName(slot.Gun.FiringType) + "/coef" +
               Engine::NumberText::Format(Managers::GunManager::GetCoefficient(slot.Gun.Tier), "0");
    }
    return out;
}

}  // namespace Quillfen::Combat
