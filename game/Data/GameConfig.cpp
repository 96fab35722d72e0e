/*
 * Builds tuning records from the built-in defaults or from a JSON resource. LoadResource passes a
 * fresh default record to FromJsonText, which calls Read for each field and commits only if all of
 * them succeed. Errors are exceptions inside FromJsonText and leave it as false plus a message,
 * which LoadResource turns into a warning and null.
 */
#include "game/Data/GameConfig.h"

#include <nlohmann/json.hpp>

#include "engine/Core/Debug.h"
#include "engine/Core/Resources.h"

namespace Quillfen::Data {

namespace {

// Overwrites the field only when the key holds a value; a missing or null key leaves it alone. A
// wrong type throws with the key's name in the message.
template <typename T>
void Read(const nlohmann::json& j, const char* key, T& field) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if constexpr (std::is_same_v<T, int>) {
        // get<int>() would cut 3.5 down to 3, so fractions are refused; 3.0 is refused too,
        // because it parses as a float.
        if (!it->is_number_integer()) throw std::invalid_argument(std::string(key) + " must be an integer");
    } else {
        if (!it->is_number()) throw std::invalid_argument(std::string(key) + " must be a number");
    }
    field = it->get<T>();
}

}  // namespace

std::shared_ptr<GameConfig> GameConfig::CreateRuntimeDefaults() {
    auto config = std::make_shared<GameConfig>();
    config->name = RuntimeDefaultsName;
    return config;
}

bool GameConfig::FromJsonText(const std::string& text, GameConfig& out, std::string* error) {
    try {
        const auto j = nlohmann::json::parse(text);
        if (!j.is_object()) throw std::invalid_argument("the top level must be an object");
        // Fields are read into a copy, so a bad value halfway through throws before out is
        // touched.
        GameConfig c = out;
// The JSON key is the field's own spelling, so renaming a field also changes the key it is read
// from.
#define QF_READ(field) Read(j, #field, c.field)
        QF_READ(STAT_BASE);
        QF_READ(STAT_GROWTH);
        QF_READ(SPEED_BASE);
        QF_READ(SPEED_PER_LVL);
        QF_READ(COST_BASE);
        QF_READ(COST_GROWTH);
        QF_READ(BASE_GUN_SPEED);
        QF_READ(WALK_SEC);
        QF_READ(TIME_LIMIT);
        QF_READ(TIME_LIMIT_MINI);
        QF_READ(MAX_CHARACTERS);
        QF_READ(RB_SPEED_PER_LVL);
        QF_READ(RB_PM_GROWTH);
        QF_READ(GACHA_COST);
        QF_READ(SKIN_COST_STEP);
        QF_READ(SKIN_PWR);
        QF_READ(SKIN_SPD);
        QF_READ(SKIN_MONEY);
        QF_READ(STAGE_PAYOUT_MULT);
        QF_READ(STAGE_HP_MULT);
        QF_READ(STAGE_MONEY_MULT);
        QF_READ(HP_PER_PAYOUT);
        QF_READ(STAGE1_AVG_PAYOUT);
        QF_READ(OFFLINE_EARNING_CAP_HOURS);
        QF_READ(FISH_GRADE_MULT);
        QF_READ(PET_MONEY_MULT);
        QF_READ(PET_SPD_MULT);
#undef QF_READ
        out = c;
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

std::shared_ptr<GameConfig> GameConfig::LoadResource() {
    const auto text = Engine::Resources::LoadText(ResourceName);
    if (!text) return nullptr;
    auto config = std::make_shared<GameConfig>();
    std::string error;
    if (!FromJsonText(*text, *config, &error)) {
        Engine::Debug::LogWarning("The GameConfig resource could not be read (" + error + "). Built-in defaults are used.");
        return nullptr;
    }
    config->name = ResourceName;
    return config;
}

}  // namespace Quillfen::Data
