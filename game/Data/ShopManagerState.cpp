/*
 * Converts the shop record to and from ordered JSON. Reading resets the record and then fills it
 * key by key, so a type error halfway leaves it partly filled: the keys before the bad one are
 * loaded, the rest are at their defaults.
 */
#include "game/Data/ShopManagerState.h"

namespace Quillfen::Data {

void to_json(nlohmann::ordered_json& j, const ShopManagerState& s) {
    j = nlohmann::ordered_json::object();
    j["RemoveForcedAds"] = s.RemoveForcedAds;
    j["RemoveAllAds"] = s.RemoveAllAds;
    j["AutoUpgradeUnlocked"] = s.AutoUpgradeUnlocked;
    j["PremiumPassUnlocked"] = s.PremiumPassUnlocked;
    j["PermanentPowerMoneyBuff"] = s.PermanentPowerMoneyBuff;
    j["PermanentPowerBuff"] = s.PermanentPowerBuff;
    j["Stars"] = s.Stars;
    j["SeasonXp"] = s.SeasonXp;
    j["XpMultiplier"] = s.XpMultiplier;
    j["DiamondPerMinuteBonus"] = s.DiamondPerMinuteBonus;
    j["PurchasedItemIds"] = s.PurchasedItemIds;
    j["ProcessedConsumablePurchaseIds"] = s.ProcessedConsumablePurchaseIds;
}

void from_json(const nlohmann::ordered_json& j, ShopManagerState& s) {
    s = ShopManagerState();
    // A missing key gives the fallback, but a null or wrongly typed value throws, as does a j that
    // is not an object.
    s.RemoveForcedAds = j.value("RemoveForcedAds", false);
    s.RemoveAllAds = j.value("RemoveAllAds", false);
    s.AutoUpgradeUnlocked = j.value("AutoUpgradeUnlocked", false);
    s.PremiumPassUnlocked = j.value("PremiumPassUnlocked", false);
    s.PermanentPowerMoneyBuff = j.value("PermanentPowerMoneyBuff", false);
    s.PermanentPowerBuff = j.value("PermanentPowerBuff", false);
    s.Stars = j.value("Stars", 0);
    s.SeasonXp = j.value("SeasonXp", 0);
    s.XpMultiplier = j.value("XpMultiplier", 1.0);
    s.DiamondPerMinuteBonus = j.value("DiamondPerMinuteBonus", 0.0);
    // Null is treated like a missing list. Another value that is not an array, or an entry that is
    // not a string, still throws from get().
    if (auto it = j.find("PurchasedItemIds"); it != j.end() && !it->is_null())
        s.PurchasedItemIds = it->get<std::vector<std::string>>();
    if (auto it = j.find("ProcessedConsumablePurchaseIds"); it != j.end() && !it->is_null())
        s.ProcessedConsumablePurchaseIds = it->get<std::vector<std::string>>();
}

}  // namespace Quillfen::Data
