#pragma once
#include <cstdint>
#include <string>

namespace App {

// Adds the scripted player to the game root: once a second of game time it buys the cheapest
// affordable stat upgrade, draws guns with spare diamonds, merges what it can and equips the best.
// Safe to call before the root exists (it attaches on the first frame that has one) and more than once.
void AttachAutoplay();
// Only the battle tally (kills, battles passed and failed), for runs without the scripted player.
void AttachBattleTally();

struct AutoplayTally {
    int64_t kills = 0;
    int battlesPassed = 0;
    int battlesFailed = 0;
    int upgradesBought = 0;
    int gunsDrawn = 0;
    int gunsMerged = 0;
};
// Zeros until the tally is attached.
AutoplayTally CurrentAutoplayTally();

// "stage 3-2 | money 1.25a diamond 100 plasma 0 gems 0 | kills 345 | battles passed 12 failed 1";
// empty while there is no game root.
std::string AutoplayProgressLine();
// The progress line followed by " | upgrades N guns drawn N merged N".
std::string AutoplaySummaryLine();

}  // namespace App
