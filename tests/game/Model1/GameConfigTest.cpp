/*
 * Checks the built-in configuration values and how JSON text changes them: keys present in the
 * text override the defaults, and a text with an error changes nothing.
 */
#include <gtest/gtest.h>

#include "game/Data/GameConfig.h"

using Quillfen::Data::GameConfig;

namespace {

TEST(GameConfigTest, RuntimeDefaultsCarryTheBuiltInValues) {
    const auto c = GameConfig::CreateRuntimeDefaults();
    EXPECT_EQ(c->name, "Runtime GameConfig Defaults");
    EXPECT_EQ(c->STAT_BASE, 100);
    EXPECT_EQ(c->STAT_GROWTH, 1.077);
    EXPECT_EQ(c->COST_GROWTH, 1.38);
    EXPECT_EQ(c->BASE_GUN_SPEED, 0.6);
    EXPECT_EQ(c->TIME_LIMIT, 165);
    EXPECT_EQ(c->TIME_LIMIT_MINI, 60);
    EXPECT_EQ(c->MAX_CHARACTERS, 3);
    EXPECT_EQ(c->RB_PM_GROWTH, 1.05);
    EXPECT_EQ(c->STAGE_HP_MULT, 2.8);
    EXPECT_EQ(c->OFFLINE_EARNING_CAP_HOURS, 3);
    EXPECT_EQ(c->PET_SPD_MULT, 2);
}

TEST(GameConfigTest, JsonOverridesOnlyTheKeysItHolds) {
    GameConfig c;
    // The unknown key is ignored without failing the load, and COST_GROWTH, absent from the text,
    // keeps its default.
    ASSERT_TRUE(GameConfig::FromJsonText(R"({"COST_BASE": 75, "MAX_CHARACTERS": 2, "Unknown": 1})", c));
    EXPECT_EQ(c.COST_BASE, 75);
    EXPECT_EQ(c.MAX_CHARACTERS, 2);
    EXPECT_EQ(c.COST_GROWTH, 1.38);
}

TEST(GameConfigTest, BadJsonLeavesTheRecordUntouched) {
    // These cover unparsable text, a root that is not an object, a wrong type and a fraction for a
    // whole number. The last holds a valid COST_BASE before the bad key, yet 50 must survive, so
    // values may be applied only after the whole text has passed.
    const char* bad[] = {"not json", "[1, 2]", R"({"COST_BASE": "cheap"})", R"({"COST_BASE": 1, "MAX_CHARACTERS": 2.5})"};
    for (const char* text : bad) {
        GameConfig c;
        std::string error;
        EXPECT_FALSE(GameConfig::FromJsonText(text, c, &error)) << text;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(c.COST_BASE, 50) << text;
        EXPECT_EQ(c.MAX_CHARACTERS, 3) << text;
    }
}

}  // namespace
