#include "game/Combat/AutoBattleManager.h"

// Until the gun and core managers exist the battle has no loadout and no crits.
namespace Quillfen::Combat {

void AutoBattleManager::SetGunManager(Managers::GunManager*) {}
void AutoBattleManager::SetFishManager(Managers::FishManager*) {}
void AutoBattleManager::UnsubscribeLoadout() {}
std::vector<Data::EquippedCharacter> AutoBattleManager::CreateEquippedCharacters() { return {}; }
void AutoBattleManager::ReadCritStats(double&, double&) const {}
std::string AutoBattleManager::DescribeGuns() const {
    return currentEquippedCharacters_.empty() ? "none"
                                              : "charactersOnly=" + std::to_string(currentEquippedCharacters_.size());
}

}  // namespace Quillfen::Combat
