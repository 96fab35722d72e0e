/*
 * Drives the static analytics facade and checks what a simulated service receives. The simulator
 * writes one JSON object per line to a log in the test's data folder, and the fixture's helpers
 * flush it, read it back and filter it by event or user property. Until analytics is switched to
 * ready, events wait in a queue, so most tests make that switch first. Queue, ready flag and
 * service are static, which is why the fixture resets them around each test. Marks for once-only
 * events live in the player preferences.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "game/AdsKit/AnalyticsBootstrap.h"
#include "game/AdsKit/GameAnalytics.h"
#include "game/Minigames/MinigameRunResult.h"
#include "platform/AnalyticsSimulator.h"
#include "support/WorldFixture.h"

using Quillfen::Data::CurrencyType;
using Json = nlohmann::ordered_json;

namespace {

class GameAnalyticsTest : public TestSupport::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The reset comes first so that a ready flag or queue from earlier use cannot leak into
        // this test.
        GameAnalytics::ResetForNewProcess();
        sim = std::make_shared<Platform::AnalyticsSimulator>(dataDir());
        GameAnalytics::SetService(sim);
    }
    void TearDown() override {
        GameAnalytics::ResetForNewProcess();
        // The facade is static and would otherwise keep its share of the simulator, and with it
        // the path into this test's data folder, after the world is gone.
        GameAnalytics::SetService(nullptr);
        WorldFixture::TearDown();
    }
    // Every line the simulated SDK received.
    std::vector<Json> Lines() const {
        // The simulator buffers its lines, so without this flush the file could lag behind the
        // events just sent.
        sim->Flush();
        std::vector<Json> out;
        std::ifstream in(sim->logPath());
        for (std::string line; std::getline(in, line);) out.push_back(Json::parse(line));
        return out;
    }
    std::vector<Json> Events(const std::string& name) const {
        std::vector<Json> out;
        // The whole log is read again on each call, so a count covers everything sent since the
        // test began, not since the last call.
        for (auto& l : Lines())
            if (l["type"] == "event" && l["name"] == name) out.push_back(l["parameters"]);
        return out;
    }
    std::vector<std::string> Properties(const std::string& name) const {
        std::vector<std::string> out;
        // Property values are expected as text even for numbers and flags; a value of another JSON
        // type would throw on conversion to a string.
        for (auto& l : Lines())
            if (l["type"] == "user_property" && l["name"] == name) out.push_back(l["value"]);
        return out;
    }
    std::shared_ptr<Platform::AnalyticsSimulator> sim;
};

TEST_F(GameAnalyticsTest, TextRules) {
    // Both arguments are raised to at least 1. The progress numbers fit (first - 1) * 5 + second:
    // 3 and 2 give 2 * 5 + 2 = 12, and 12 and 5 give 11 * 5 + 5 = 60.
    EXPECT_EQ(GameAnalytics::StageId(0, 0), "1-1");
    EXPECT_EQ(GameAnalytics::ProgressNumber(0, 0), 1);
    EXPECT_EQ(GameAnalytics::StageId(12, 5), "12-5");
    EXPECT_EQ(GameAnalytics::ProgressNumber(12, 5), 60);
    EXPECT_EQ(GameAnalytics::ProgressNumber(3, 2), 12);
    EXPECT_EQ(GameAnalytics::RegionName(-2), "region_1");
    // Empty text becomes "unknown"; other text is trimmed, lowered and has its inner space turned
    // into an underscore.
    EXPECT_EQ(GameAnalytics::SafeLower(""), "unknown");
    EXPECT_EQ(GameAnalytics::SafeLower("  First Time  "), "first_time");
    EXPECT_EQ(GameAnalytics::CurrencyName(CurrencyType::RebirthGem), "ascend_gems");
    EXPECT_EQ(GameAnalytics::CurrencyName(CurrencyType::Diamond), "diamonds");
    // A value outside the enum is reported as its number rather than dropped.
    EXPECT_EQ(GameAnalytics::CurrencyName(static_cast<CurrencyType>(7)), "7");
}

TEST_F(GameAnalyticsTest, EventsCarryTheirParametersInOrder) {
    GameAnalytics::SetAnalyticsReady();
    // Zero and negative earnings send nothing, so just the third call shows up in the log.
    GameAnalytics::EarnVirtualCurrency(CurrencyType::Money, 0, "x");
    GameAnalytics::EarnVirtualCurrency(CurrencyType::Money, -1, "x");
    GameAnalytics::EarnVirtualCurrency(CurrencyType::Diamond, 100, "  Daily Login ");
    // The amount is given in millionths of the currency unit: 1250000 is reported as 1.25.
    GameAnalytics::AdImpression("admob", "google_mobile_ads", "unit", "rewarded", 1250000, "USD");
    // The event keeps the index -3, but the stored mark uses 0, so it lands under the key that
    // ends in 0.
    GameAnalytics::FtueStep("", -3);
    GameAnalytics::StageComplete(3, 2, 1, 12.5);

    const auto earn = Events("earn_virtual_currency");
    ASSERT_EQ(earn.size(), 1u);
    // Comparing the dumped text checks the order of the parameters too, because ordered_json keeps
    // keys in the order they were read.
    EXPECT_EQ(earn[0].dump(), R"({"virtual_currency_name":"diamonds","value":100.0,"source":"daily_login"})");
    EXPECT_EQ(Events("ad_impression")[0]["value"], 1.25);
    EXPECT_EQ(Events("ftue_step")[0].dump(), R"({"step_name":"unknown","step_index":-3})");
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Analytics.FtueStep.0"), 1);
    EXPECT_EQ(Events("stage_complete")[0].dump(),
              R"({"stage_id":"3-2","stage_number":12,"region":"region_1","duration_sec":12.5,"result":"win"})");
    // Completing a stage also reports its first number as the highest stage reached.
    EXPECT_EQ(Properties("max_stage_reached"), std::vector<std::string>{"3"});
}

TEST_F(GameAnalyticsTest, MaxStageIsStoredOnlyWhenItRises) {
    GameAnalytics::SetAnalyticsReady();
    // The two calls together store 1 and send one property, not two.
    GameAnalytics::SetMaxStageReached(0);
    GameAnalytics::SetMaxStageReached(1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameAnalytics::MaxStageKey), 1);
    EXPECT_EQ(Properties("max_stage_reached"), std::vector<std::string>{"1"});
}

TEST_F(GameAnalyticsTest, PurchasesAreLoggedOncePerIdAndTotalUsd) {
    GameAnalytics::SetAnalyticsReady();
    // A transaction id is logged once, so the repeat of t1 is dropped. With an empty id the
    // product id serves as the key, which makes the second p.removeads purchase a repeat as well.
    // That leaves three events: t1, p.removeads and t3.
    GameAnalytics::Purchase("t1", "p.diamonds", "Diamonds", 4.99, "USD");
    GameAnalytics::Purchase("t1", "p.diamonds", "Diamonds", 4.99, "USD");
    GameAnalytics::Purchase("", "p.removeads", "No Ads", 7.99, "usd");
    GameAnalytics::Purchase("", "p.removeads", "No Ads", 7.99, "usd");
    GameAnalytics::Purchase("t3", "p.other", "Other", 3, "EUR");
    EXPECT_EQ(Events("purchase").size(), 3u);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Analytics.Purchase.p.removeads"), 1);
    // Just dollar purchases count towards the total, whatever the case of the code: 4.99 + 7.99 =
    // 12.98. The EUR purchase is logged but neither changes the total nor sends the property
    // again.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(GameAnalytics::TotalIapUsdKey), "12.98");
    EXPECT_EQ(Properties("total_iap_usd"), (std::vector<std::string>{"4.99", "12.98"}));
    EXPECT_EQ(Events("purchase")[0]["items"].dump(), R"([{"item_id":"p.diamonds","item_name":"Diamonds"}])");
}

TEST_F(GameAnalyticsTest, QueueHoldsTwoHundredFiftySixUntilReady) {
    // Waiting user properties are kept one per name with the latest value, so 9 replaces 4 and a
    // single max_stage_reached line goes out later.
    GameAnalytics::SetMaxStageReached(4);
    GameAnalytics::SetHighestWeaponTier("SS", 6);
    GameAnalytics::SetMaxStageReached(9);
    // The queue takes the first 256 events and drops the newcomers, logging each one: 300 - 256 =
    // 44. The last one kept is therefore slot_255.
    for (int i = 0; i < 300; ++i) GameAnalytics::AdOffered("slot " + std::to_string(i));
    EXPECT_EQ(GameAnalytics::PendingEvents().size(), 256u);
    EXPECT_EQ(logs->Count("pending-event queue is full"), 44u);
    EXPECT_TRUE(Lines().empty());

    GameAnalytics::SetAnalyticsReady();
    const auto lines = Lines();
    // The switch to ready sends the two properties, then the 256 events in their queued order, and
    // finally is_payer.
    ASSERT_EQ(lines.size(), 2u + 256u + 1u);
    EXPECT_EQ(lines[0]["name"], "max_stage_reached");
    EXPECT_EQ(lines[0]["value"], "9");
    EXPECT_EQ(lines[1]["name"], "highest_weapon_tier");
    EXPECT_EQ(lines[2]["parameters"]["placement"], "slot_0");
    EXPECT_EQ(lines[257]["parameters"]["placement"], "slot_255");
    EXPECT_EQ(lines[258]["name"], "is_payer");
    EXPECT_EQ(lines[258]["value"], "false");
    EXPECT_TRUE(GameAnalytics::PendingEvents().empty());
}

TEST_F(GameAnalyticsTest, FailedOnceOnlyEventStaysEligible) {
    GameAnalytics::SetAnalyticsReady();
    // A throwing service must not reach the caller. The once-only mark is left unset after the
    // failure, so the next call can still send the event; after that success the third call is
    // dropped.
    sim->options().throwOnEvent = true;
    GameAnalytics::TutorialBegin();
    EXPECT_TRUE(logs->Contains(Engine::LogLevel::Warning, "Analytics event \"tutorial_begin\" failed"));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameAnalytics::TutorialBeginKey), 0);
    sim->options().throwOnEvent = false;
    GameAnalytics::TutorialBegin();
    GameAnalytics::TutorialBegin();
    EXPECT_EQ(Events("tutorial_begin").size(), 1u);
    sim->options().throwOnUserProperty = true;
    // A failing user property costs just that property: the rebirth event itself still arrives.
    EXPECT_NO_THROW(GameAnalytics::Rebirth(12, 40));
    EXPECT_TRUE(logs->Contains(Engine::LogLevel::Warning, "Analytics user property \"rebirth_count\" failed"));
    EXPECT_EQ(Events("rebirth")[0].dump(), R"({"max_stage":12,"gems_earned":40.0,"rebirth_count":1})");
}

TEST_F(GameAnalyticsTest, MinigamePlayReportsTheRun) {
    GameAnalytics::SetAnalyticsReady();
    // A null run sends nothing, so the first logged event is the one for the run below.
    GameAnalytics::MinigamePlay(nullptr);
    Quillfen::Minigames::MinigameRunResult run;
    run.Mode = Quillfen::Minigames::MinigameMode::Boss;
    // A negative stage is reported as 0. Nothing here marks the run as won, so the result is
    // "fail" and the reward is sent as 0 despite the 80 in the record.
    run.StageNumber = -2;
    run.Timer = 31.5;
    run.RewardAmount = 80;
    GameAnalytics::MinigamePlay(&run);
    EXPECT_EQ(Events("minigame_play")[0].dump(),
              R"({"minigame_type":"boss","stage":0,"result":"fail","duration_sec":31.5,"reward_amount":0.0})");
}

// One row of the startup table: how the simulated dependency check behaves, whether analytics
// should end up ready, and a fragment of the expected error log. A null fragment means that no log
// is checked.
struct BootstrapCase {
    const char* label;
    Platform::AnalyticsSimulator::Options options;
    bool ready;
    const char* error;
};

TEST_F(GameAnalyticsTest, BootstrapSwitchesToReadyOnlyWhenTheCheckSucceeds) {
    using Result = Platform::AnalyticsDependencyResult;
    // The first option is the delay of the answer in seconds, so "late" answers after 2, within
    // the 3 seconds run below. "throws" fails at the start of the check instead of delivering a
    // result.
    const BootstrapCase cases[] = {
        {"late", {2.0, {}, false, false, false}, true, nullptr},
        {"status", {0, {Result::Kind::Completed, 3, ""}, false, false, false}, false, "status 3"},
        {"faulted", {0, {Result::Kind::Faulted, 0, "play services missing"}, false, false, false}, false, "play services missing"},
        {"cancelled", {0, {Result::Kind::Cancelled, 0, ""}, false, false, false}, false, "cancelled"},
        {"throws", {0, {}, true, false, false}, false, "could not start"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The ready flag and the logs must be cleared for each row, or an earlier success or error
        // could satisfy the checks of a later one.
        GameAnalytics::ResetForNewProcess();
        logs->Clear();
        sim->options() = c.options;
        auto* go = Engine::GameObject::Create("AnalyticsBootstrap");
        go->AddComponent<AnalyticsBootstrap>();
        RunFrames(1);
        // Even an immediate answer is not taken up within the first frame, so nothing is ready yet
        // for any row.
        EXPECT_FALSE(GameAnalytics::IsReady());
        RunSeconds(3);
        EXPECT_EQ(GameAnalytics::IsReady(), c.ready);
        if (c.error) {
            EXPECT_TRUE(logs->Contains(Engine::LogLevel::Error, c.error));
        }
        Engine::Object::DestroyImmediate(go);
    }
}

// The simulated SDK keeps its file open and hands lines to it at least once a second, at pause and at
// quit, so a burst of events (an offline credit's upgrades) costs no file opening per line.
TEST_F(GameAnalyticsTest, LinesReachTheFileWithinASecondAndAtPauseAndQuit) {
    // Reads the file without flushing, unlike Lines, so it shows only what the simulator has
    // written on its own.
    const auto onDisk = [&] {
        std::ifstream in(sim->logPath());
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return all;
    };
    auto* go = Engine::GameObject::Create("AnalyticsBootstrap");
    go->AddComponent<AnalyticsBootstrap>();
    RunSeconds(0.5);
    ASSERT_TRUE(GameAnalytics::IsReady());

    RunSeconds(1.1);  // what the ready switch sent has gone out
    const std::string start = onDisk();
    EXPECT_NE(start.find("\"is_payer\""), std::string::npos);
    GameAnalytics::ShopOpen("first");
    // Half a second is too short for the next write, so the file is unchanged; with the following
    // 0.6 the wait comes to 1.1 seconds and the line must be there.
    RunSeconds(0.5);
    EXPECT_EQ(onDisk(), start);
    RunSeconds(0.6);
    EXPECT_NE(onDisk().find("\"first\""), std::string::npos);

    GameAnalytics::ShopOpen("second");
    // No frame runs between the pause and the read, so the write has to happen inside this call.
    // The same goes for Quit below.
    Engine::Application::SetPaused(true);
    EXPECT_NE(onDisk().find("\"second\""), std::string::npos);
    Engine::Application::SetPaused(false);
    GameAnalytics::ShopOpen("third");
    Engine::Application::Quit();
    EXPECT_NE(onDisk().find("\"third\""), std::string::npos);

    // A folder it cannot write to ends in a warning, never in an error towards the caller.
    auto lost = std::make_shared<Platform::AnalyticsSimulator>(dataDir() / "missing" / "folder");
    // The folder does not exist, so this simulator accepts the event but fails once it has to open
    // its file.
    GameAnalytics::SetService(lost);
    GameAnalytics::ShopOpen("fourth");
    GameAnalytics::FlushService();
    EXPECT_TRUE(logs->Contains(Engine::LogLevel::Warning, "Analytics flush failed: cannot open"));
    Engine::Object::DestroyImmediate(go);
}

}  // namespace
