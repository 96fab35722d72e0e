#pragma once
#include <array>
#include <string>

#include "engine/Core/Component.h"
#include "game/Data/GameConfig.h"
#include "game/Data/StageLevelData.h"
#include "game/Data/StageTreeType.h"

namespace Quillfen::Managers {
class GameManager;
}

// Developer checkpoints of the economy formulas. Each runs its checks once when it starts, on the
// live managers, which it changes: for development builds only, never a player's save.

// Power value and upgrade cost along the level curve.
class StatManagerTest : public Engine::Component {
public:
    struct Row {
        int level;
        double power;
        double nextCost;
    };
    Quillfen::Data::GameConfigPtr config;
    std::array<Row, 9> checkpoints{{{0, 100, 50},
                                    {1, 108, 69},
                                    {5, 145, 250},
                                    {10, 210, 1252},
                                    {20, 441, 31373},
                                    {30, 926, 785855},
                                    {42, 2255, 37487945},
                                    {50, 4081, 493087876},
                                    {100, 166560, 4862713072047740}}};

    void Start() override;
    static bool LogResult(const std::string& label, double actual, double expected);
};

// Stage generation tables, the biome cycle, the boss flag and a battle smoke run.
class StageManagerTest : public Engine::Component {
public:
    static constexpr double PercentTolerance = 1e-6;

    void Start() override;
    void TestAutoBattle(Quillfen::Managers::GameManager& gameManager);
    static bool LogCheck(const std::string& label, double actual, double expected, double tolerance);
    static bool LogValue(const std::string& label, int actual, int expected);
    static bool LogBool(const std::string& label, bool actual, bool expected);
    static const Quillfen::Data::StageTreeSpawn* GetSpawn(const Quillfen::Data::StageLevelData& data,
                                                          Quillfen::Data::StageTreeType treeType);
    static int GetSpawnCount(const Quillfen::Data::StageLevelData& data, Quillfen::Data::StageTreeType treeType);
};

// One hour of offline earnings with automatic upgrades.
class OfflineEarningTest : public Engine::Component {
public:
    void Start() override { RunCheckpoints(); }
    bool RunCheckpoints();
};

// Display texts of large numbers; prints, computes no verdict.
class BigNumberTest : public Engine::Component {
public:
    void Start() override;
    static void RunTest(double value, const std::string& expected);
};
