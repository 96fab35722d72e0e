/*
 * Fills the default skins and weapon profiles and reserves room in the vectors that are refilled
 * during battle.
 */
#include "game/UI/BattleCharactersState.h"

namespace Quillfen::UI {

using Data::GunFiringType;
using Engine::Vector2;

BattleCharactersState::BattleCharactersState() {
    static const char* const kSkinNames[15] = {"Skin 1",        "Skin 2",         "Skin 3",       "Skin 4",
                                               "Skin 5",        "RescueMedic",    "PandaPilot",   "AbyssDiver",
                                               "ReactorRanger", "SharkPilot",     "NeonRacer",    "CrimsonSamurai",
                                               "LavaForge",     "EclipseKnight",  "CrystalSentinel"};
    gameplayCharacterSkins.reserve(15);
    // The second argument runs from 1 to 15 while the array index starts at 0, so RescueMedic at
    // index 5 gets 6.
    for (int i = 0; i < 15; ++i) gameplayCharacterSkins.emplace_back(kSkinNames[i], i + 1);

    // One any-tier profile per firing type, sized for the gun art of that type.
    struct Row {
        // Holds only the values that differ between firing types. Those common to all six
        // profiles, such as the -27.2 depth and the unit scale, are passed in the loop below.
        const char* name;
        GunFiringType type;
        Vector2 position, size;
        float attack;
        Vector2 recoil;
        float rotation, width, height;
        Vector2 barrel, muzzle;
    };
    static const Row kRows[] = {
        {"Any Single", GunFiringType::Single, {79.3f, -40.208f}, {165, 123.2f}, 0.14f, {-5, 1.5f}, 5, 0.96f, 1.03f,
         {0.34f, 0.58f}, {1.08f, 0.58f}},
        {"Any Pierce", GunFiringType::Pierce, {88.048f, -41.72f}, {202.4f, 88}, 0.12f, {-7, 1}, 4, 0.97f, 1.02f,
         {0.34f, 0.55f}, {1.12f, 0.55f}},
        {"Any Shotgun", GunFiringType::Shotgun, {83.608f, -40.272f}, {180.4f, 118.8f}, 0.16f, {-9, 2}, 7, 0.94f, 1.05f,
         {0.34f, 0.58f}, {1.06f, 0.58f}},
        {"Any Missile", GunFiringType::Missile, {81.432f, -40.048f}, {171.6f, 134.2f}, 0.16f, {-4, 1}, 3, 0.98f, 1.02f,
         {0.34f, 0.57f}, {1.02f, 0.57f}},
        {"Any Blast", GunFiringType::Blast, {82.52f, -40.048f}, {176, 134.2f}, 0.14f, {-7, 2}, 7, 0.94f, 1.04f,
         {0.34f, 0.6f}, {1.1f, 0.6f}},
        {"Any BlastPierce", GunFiringType::BlastPierce, {90.18f, -41.4f}, {209, 110}, 0.12f, {-8, 1.5f}, 5, 0.96f, 1.03f,
         {0.34f, 0.56f}, {1.12f, 0.56f}},
    };
    playerWeaponVisualProfiles.reserve(6);
    // Argument order must follow the profile's constructor: many neighbours share a type, so a
    // swapped pair would still compile.
    for (const Row& r : kRows)
        playerWeaponVisualProfiles.emplace_back(r.name, r.type, r.position, -27.2f, r.size, Engine::Vector3{1, 1, 1},
                                                Engine::Vector3{0, 0, 0}, r.attack, r.recoil, r.rotation, r.width,
                                                r.height, Vector2{0.28f, 0.34f}, r.barrel, r.muzzle, Vector2{0, 0});
    // Reserving sets capacity, not size, so both vectors start empty. 120 samples cover the
    // default history of 2 s at 60 samples a second; more than that only costs a reallocation.
    supportPathSamples.reserve(120);
    // Three units are the hero and the two supports.
    characterRenderUnits.reserve(3);
}

}  // namespace Quillfen::UI
