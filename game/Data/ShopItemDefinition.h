/*
 * Describes what a shop item is and what it grants, as plain data. The initial values grant
 * nothing, so a row needs to set only what it gives.
 */
#pragma once
#include <string>

#include "game/Data/ShopItemKind.h"

namespace Quillfen::Data {

// One row of the shop's catalogue.
struct ShopItemDefinition {
    std::string ItemId;
    std::string DisplayName;
    ShopItemKind Kind = ShopItemKind::DiamondPack;
    std::string PriceUsd;
    double Diamonds = 0;
    int Stars = 0;
    int SeasonXp = 0;
    // A factor, so the neutral value is 1 and not 0.
    double XpMultiplier = 1;
    bool RemoveForcedAds = false;
    bool RemoveAllAds = false;
    bool UnlockAutoUpgrade = false;
    bool UnlockPremiumPass = false;
    bool PermanentPowerMoneyBuff = false;
    std::string Notes;
};

}  // namespace Quillfen::Data
