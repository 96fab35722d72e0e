/*
 * Holds what the player has unlocked or collected in the shop and the ids of purchases, with its
 * JSON functions. The initial values stand for a player with no purchases.
 */
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Quillfen::Data {

// Shop entitlements and purchase bookkeeping; saved as "Shop".
struct ShopManagerState {
    bool RemoveForcedAds = false;
    bool RemoveAllAds = false;
    bool AutoUpgradeUnlocked = false;
    bool PremiumPassUnlocked = false;
    bool PermanentPowerMoneyBuff = false;
    bool PermanentPowerBuff = false;
    int Stars = 0;
    int SeasonXp = 0;
    // The neutral factor; from_json falls back to the same 1 when the key is missing.
    double XpMultiplier = 1;
    double DiamondPerMinuteBonus = 0;
    // Vectors, so the order is kept and a repeated id is not filtered out by the container.
    std::vector<std::string> PurchasedItemIds;
    std::vector<std::string> ProcessedConsumablePurchaseIds;
};

void to_json(nlohmann::ordered_json& j, const ShopManagerState& s);
void from_json(const nlohmann::ordered_json& j, ShopManagerState& s);

}  // namespace Quillfen::Data
