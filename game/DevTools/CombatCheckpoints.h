#pragma once
#include <string>

#include "engine/Core/Component.h"
#include "game/Data/GameConfig.h"

namespace Quillfen::Managers {
class GameManager;
class StatManager;
}  // namespace Quillfen::Managers

// Developer checkpoints of the combat formulas and the managers. Each runs once when it starts, on
// the live managers, which it changes (currencies, upgrades, rebirths, draws, saves and loads).

// Four worked battle predictions.
class CombatEngineWorkedScenariosTest : public Engine::Component {
public:
    static constexpr double SecondsTolerance = 0.05;

    // The load-time hook after the first scene; it does nothing.
    static void Bootstrap() {}
    void Start() override { RunWorkedScenarios(); }
    // Returns how many scenarios matched.
    int RunWorkedScenarios();
    static bool RunScenario(const std::string& scenarioName, const Quillfen::Data::GameConfig& config, int statLevel,
                            int characterCount, int t1Count, int t2Count, int t3Count, double expectedSeconds,
                            bool expectedPass);
};

// Rebirth upgrades, skins, gun coefficients and merging, core merging, drone bonuses, and guns kept
// out of the effective power.
class Phase3ManagersTest : public Engine::Component {
public:
    void Start() override;
    void TestRebirth(const Quillfen::Data::GameConfig& config);
    void TestSkin();
    void TestGunsAndMerge();
    void TestFishMergeChain(const Quillfen::Data::GameConfig& config);
    void TestPet(const Quillfen::Data::GameConfig& config);
    void TestGunEffectivePowerInteraction(Quillfen::Managers::StatManager& stats);
    static bool LogPercent(const std::string& label, double actual, double expected);
    static bool LogValue(const std::string& label, double actual, double expected);
};

// The boss minigame's exclusions, the ship defence's instant run and a save-and-reload check.
class Phase5Test : public Engine::Component {
public:
    void Start() override;
    void TestMine(Quillfen::Managers::GameManager& gameManager);
    void TestBossExclusions(Quillfen::Managers::GameManager& gameManager);
    void TestSaveRoundTrip(Quillfen::Managers::GameManager& gameManager);
    static bool LogCheck(const std::string& label, double actual, double expected, double tolerance);
    static bool LogBool(const std::string& label, bool actual, bool expected);
    static bool LogValue(const std::string& label, int actual, int expected);
};

// One season-pass claim.
class SeasonPassTest : public Engine::Component {
public:
    void Start() override { RunCheckpoints(); }
    bool RunCheckpoints();
};
