#pragma once
#include <memory>
#include <string>

namespace Quillfen::Data {

// The economy and combat tuning record. Readers never write it; one instance is shared.
struct GameConfig {
    static constexpr const char* ResourceName = "GameConfig";
    static constexpr const char* RuntimeDefaultsName = "Runtime GameConfig Defaults";

    std::string name;

    // Core Stats
    double STAT_BASE = 100;
    double STAT_GROWTH = 1.077;
    double SPEED_BASE = 100;
    double SPEED_PER_LVL = 8;
    double COST_BASE = 50;
    double COST_GROWTH = 1.38;
    // Combat
    double BASE_GUN_SPEED = 0.6;
    double WALK_SEC = 0.18;
    double TIME_LIMIT = 165;
    double TIME_LIMIT_MINI = 60;
    int MAX_CHARACTERS = 3;
    // Rebirth
    double RB_SPEED_PER_LVL = 0.05;
    double RB_PM_GROWTH = 1.05;
    // Gacha / Skins
    double GACHA_COST = 100;
    double SKIN_COST_STEP = 100;
    double SKIN_PWR = 0.16;
    double SKIN_SPD = 0.1;
    double SKIN_MONEY = 0.05;
    // Stage / Money
    double STAGE_PAYOUT_MULT = 3;
    double STAGE_HP_MULT = 2.8;
    double STAGE_MONEY_MULT = 4;
    double HP_PER_PAYOUT = 14;
    double STAGE1_AVG_PAYOUT = 30;
    double OFFLINE_EARNING_CAP_HOURS = 3;
    // Fish / Pet
    double FISH_GRADE_MULT = 2.5;
    double PET_MONEY_MULT = 3;
    double PET_SPD_MULT = 2;

    // A record with the built-in defaults, named "Runtime GameConfig Defaults".
    static std::shared_ptr<GameConfig> CreateRuntimeDefaults();
    // The "GameConfig" resource, or null when there is none. Keys it lacks keep their defaults;
    // an unreadable resource is reported and gives null.
    static std::shared_ptr<GameConfig> LoadResource();
    // Fills fields from JSON text; false (record untouched) when the text is not a JSON object
    // or a present value has the wrong type.
    static bool FromJsonText(const std::string& text, GameConfig& out, std::string* error = nullptr);
};

using GameConfigPtr = std::shared_ptr<const GameConfig>;

}  // namespace Quillfen::Data
