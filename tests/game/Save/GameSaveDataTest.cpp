/*
 * Checks the JSON form of a game snapshot, from writing with ToJsonText to reading back with
 * DeserializeSnapshot. A fully populated snapshot makes the round trip, and its keys are compared
 * with a fixed ordered list, so a renamed or moved field shows up. Hand-written texts then mark
 * the line between input that is refused, input that falls back to defaults, and a damaged cloud
 * stamp that is dropped alone. The remaining tests cover the save time, the detection of existing
 * progress and the size limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Core/Clock.h"
#include "game/Utils/GameSaveData.h"
#include "game/Utils/SaveErrors.h"
#include "game/Utils/SaveSystem.h"

using Quillfen::Utils::GameSaveData;
using Quillfen::Utils::InvalidDataError;
using Quillfen::Utils::SaveSystem;
using Json = nlohmann::ordered_json;

namespace {

// Apart from empty text, the refusals tested here share this one message, so a test cannot tell
// from it which rule refused the input.
const std::string kIncomplete = "The game snapshot is incomplete or from a newer game version.";

// Turns the outcome into text so that a table can compare it. Only InvalidDataError is caught; an
// exception of another type leaves the function and fails the test, which holds the reader to a
// single error type for bad input.
std::string RefusalOf(const std::string& text) {
    try {
        SaveSystem::DeserializeSnapshot(text);
    } catch (const InvalidDataError& e) {
        return e.what();
    }
    return "accepted";
}

// A snapshot whose records all hold something other than their defaults.
GameSaveData Busy() {
    using namespace Quillfen::Data;
    GameSaveData d;
    d.SavedAtUtc = "2025-01-01T00:00:00.0000000Z";
    // 2^53 + 1 is the first positive integer a double cannot hold. If ticks passed through a
    // double on the way, 9007199254740993 would come back as 9007199254740992.
    d.LastSavedUtcTicks = (int64_t{1} << 53) + 1;
    d.TutorialStep = 3;
    Quillfen::Utils::CloudSaveStamp stamp;
    stamp.ProfileId = std::string(32, 'a');
    stamp.SnapshotId = std::string(32, 'b');
    stamp.AccountId = "player-1";
    stamp.Revision = 7;
    stamp.ModifiedUtcTicks = std::numeric_limits<int64_t>::max();
    stamp.Ancestors = {std::string(32, 'c')};
    d.CloudSave = stamp;
    // This sum is 0.30000000000000004, which needs 17 significant digits to survive as text. The
    // 5e-324 below is the smallest positive double and would become 0 if tiny values were flushed.
    d.Currencies->Money = 0.1 + 0.2;
    d.Currencies->Diamond = 1e300;
    d.Currencies->Orange = 5e-324;
    d.Currencies->RebirthGem = 100;
    d.StatLevels->PowerLevel = std::numeric_limits<int32_t>::max();
    d.Rebirth->MaxStageNumber = 12;
    d.Skin->OwnedTiers = std::vector<int>{1, 3};
    d.Guns->Inventory.push_back(GunState(GunTier::C, GunFiringType::Pierce));
    d.Guns->EquippedSlots.push_back(GunSlot(true, GunState(GunTier::XXX, GunFiringType::BlastPierce)));
    // The lists need at least one entry, even a default one, because Keys can report the fields of
    // a record only when it finds one in the array.
    d.Fish->Tank.resize(2);
    d.Pets->Inventory.resize(1);
    d.Pets->EquippedSlots.resize(3);
    d.Stage->MaxStageNumber = 40;
    d.MineDefence->HighestClearedStage = 3;
    d.Play->CurrentStage = 9;
    d.Boss->BossLevel = 4;
    // The second id is UTF-8 written as bytes, to carry text outside ASCII through the round trip.
    // The letter t is not a hex digit, so it ends the escape before it.
    d.Shop->PurchasedItemIds = {"com.quillfen.game.removeads", "\xC3\xA9t\xC3\xA9"};
    d.Shop->XpMultiplier = 1.5;
    d.DailyMissions->LastResetDate = "2025-01-01";
    d.DailyMissions->Missions.resize(2);
    d.DailyLoginRewards->LastClaimUtcTicks = std::numeric_limits<int64_t>::min();
    d.SeasonPass->ClaimedRewards.resize(1);
    d.SeasonPass->SeasonId = "2025-01";
    return d;
}

// Every key of the tree, in order, with its path.
void Keys(const Json& j, const std::string& path, std::vector<std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            out.push_back(path + it.key());
            Keys(it.value(), path + it.key() + ".", out);
        }
    } else if (j.is_array() && !j.empty()) {
        // Only the first element is walked, since the entries of a list share one shape. For
        // Guns.Inventory the path becomes "Guns.Inventory.[].Tier". An empty list, or a list of
        // texts, adds nothing beyond its own key.
        Keys(j.front(), path + "[].", out);
    }
}

}  // namespace

TEST(GameSaveDataTest, RoundTripKeepsEveryRecordExactly) {
    const GameSaveData written = Busy();
    const std::string text = written.ToJsonText();
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    // It fixes the order of the leading keys and the exact digits of the tick count.
    EXPECT_EQ(text.rfind(R"({"Version":4,"SavedAtUtc":"2025-01-01T00:00:00.0000000Z","LastSavedUtcTicks":9007199254740993,)"
                         R"("TutorialStep":3,"CloudSave":{"Format":1,)",
                         0),
              0u)
        << text;
    const GameSaveData read = SaveSystem::DeserializeSnapshot(text);
    // Writing what was read gives the same text, so every field, ticks and doubles included, survived.
    EXPECT_EQ(read.ToJsonText(), text);
    // Equal texts would not reveal a value already lost in the first write, so the fragile ones
    // are also compared with what went in.
    EXPECT_EQ(read.LastSavedUtcTicks, (int64_t{1} << 53) + 1);
    EXPECT_EQ(read.Currencies->Money, 0.1 + 0.2);
    EXPECT_EQ(read.Currencies->Orange, 5e-324);
    EXPECT_EQ(read.CloudSave, written.CloudSave);
    EXPECT_EQ(read.Guns, written.Guns);
    EXPECT_EQ(read.DailyLoginRewards->LastClaimUtcTicks, std::numeric_limits<int64_t>::min());
}

TEST(GameSaveDataTest, KeyTreeFollowsTheFormatInOrder) {
    std::vector<std::string> keys;
    // The snapshot is parsed into an ordered JSON type, which keeps keys as written; the default
    // nlohmann type would sort them and hide a change of order.
    Keys(Json::parse(Busy().ToJsonText()), "", keys);
    const std::vector<std::string> expected = {
        "Version", "SavedAtUtc", "LastSavedUtcTicks", "TutorialStep", "CloudSave", "CloudSave.Format",
        "CloudSave.ProfileId", "CloudSave.SnapshotId", "CloudSave.AccountId", "CloudSave.BaseCloudSnapshotId",
        "CloudSave.Revision", "CloudSave.ModifiedUtcTicks", "CloudSave.Ancestors", "Currencies", "Currencies.Money",
        "Currencies.Diamond", "Currencies.Orange", "Currencies.RebirthGem", "StatLevels", "StatLevels.PowerLevel",
        "StatLevels.SpeedLevel", "StatLevels.MoneyLevel", "Rebirth", "Rebirth.Level", "Rebirth.PowerLevel",
        "Rebirth.SpeedLevel", "Rebirth.MoneyLevel", "Rebirth.StageNumber", "Rebirth.StageLevel",
        "Rebirth.MaxStageNumber", "Rebirth.MaxStageLevel", "Skin", "Skin.Tier", "Skin.SelectedTier", "Skin.OwnedTiers",
        "Guns", "Guns.Inventory", "Guns.Inventory.[].Tier", "Guns.Inventory.[].FiringType", "Guns.EquippedSlots",
        "Guns.EquippedSlots.[].IsEquipped", "Guns.EquippedSlots.[].Gun", "Guns.EquippedSlots.[].Gun.Tier",
        "Guns.EquippedSlots.[].Gun.FiringType", "Fish", "Fish.Tank", "Fish.Tank.[].Grade", "Pets", "Pets.Inventory",
        "Pets.Inventory.[].Grade", "Pets.Inventory.[].Variant", "Pets.EquippedSlots", "Pets.EquippedSlots.[].IsEquipped",
        "Pets.EquippedSlots.[].Pet", "Pets.EquippedSlots.[].Pet.Grade", "Pets.EquippedSlots.[].Pet.Variant", "Stage",
        "Stage.StageNumber", "Stage.Level", "Stage.MaxStageNumber", "Stage.MaxLevel", "MineDefence",
        "MineDefence.CurrentStage", "MineDefence.HighestClearedStage", "Play", "Play.CurrentStage",
        "Play.HighestClearedStage", "Boss", "Boss.BossLevel", "Boss.HighestClearedBossLevel", "Shop",
        "Shop.RemoveForcedAds", "Shop.RemoveAllAds", "Shop.AutoUpgradeUnlocked", "Shop.PremiumPassUnlocked",
        "Shop.PermanentPowerMoneyBuff", "Shop.PermanentPowerBuff", "Shop.Stars", "Shop.SeasonXp", "Shop.XpMultiplier",
        "Shop.DiamondPerMinuteBonus", "Shop.PurchasedItemIds", "Shop.ProcessedConsumablePurchaseIds", "DailyMissions",
        "DailyMissions.LastResetDate", "DailyMissions.IsVIP", "DailyMissions.Missions",
        "DailyMissions.Missions.[].MissionType", "DailyMissions.Missions.[].Progress",
        "DailyMissions.Missions.[].ClaimedMilestones", "DailyMissions.Missions.[].VipClaimedMilestones",
        "DailyLoginRewards", "DailyLoginRewards.ClaimedDays", "DailyLoginRewards.LastClaimUtcTicks", "SeasonPass",
        "SeasonPass.SeasonId", "SeasonPass.CurrentLevel", "SeasonPass.CurrentXp", "SeasonPass.IsPremiumUnlocked",
        "SeasonPass.ClaimedRewards", "SeasonPass.ClaimedRewards.[].Level", "SeasonPass.ClaimedRewards.[].FreeClaimed",
        "SeasonPass.ClaimedRewards.[].PremiumClaimed", "SeasonPass.ClaimedRewards.[].FreeRewardAdWatched"};
    EXPECT_EQ(keys, expected);
}

// Tier C is stored as 2 and Pierce as 1. Reordering the enumerators would change the meaning of
// saves already written, so new values must leave the existing numbers alone.
TEST(GameSaveDataTest, EnumerationsAreIntegers) {
    GameSaveData d;
    d.Guns->Inventory.push_back(Quillfen::Data::GunState(Quillfen::Data::GunTier::C, Quillfen::Data::GunFiringType::Pierce));
    EXPECT_NE(d.ToJsonText().find(R"("Inventory":[{"Tier":2,"FiringType":1}])"), std::string::npos);
}

// JSON has no notation for infinity or NaN, and the library writes them as null, which the reader
// refuses in a number field. Replacing them on writing, infinity with the largest double and NaN
// with 0, keeps the snapshot readable.
TEST(GameSaveDataTest, NonFiniteNumbersAreWrittenAsFiniteOnes) {
    GameSaveData d;
    d.Currencies->Money = std::numeric_limits<double>::infinity();
    d.Currencies->Diamond = std::nan("");
    d.Currencies->Orange = -std::numeric_limits<double>::infinity();
    const GameSaveData read = SaveSystem::DeserializeSnapshot(d.ToJsonText());
    EXPECT_EQ(read.Currencies->Money, std::numeric_limits<double>::max());
    EXPECT_EQ(read.Currencies->Diamond, 0);
    EXPECT_EQ(read.Currencies->Orange, std::numeric_limits<double>::lowest());
}

TEST(GameSaveDataTest, AcceptanceOfTexts) {
    // These three records are the required ones. Empty objects are enough, because absent fields
    // take their defaults.
    const std::string core = R"("Currencies":{},"StatLevels":{},"Stage":{})";
    EXPECT_EQ(RefusalOf(""), "The game snapshot is empty.");
    EXPECT_EQ(RefusalOf("  \n\t "), "The game snapshot is empty.");
    struct Case {
        const char* name;
        std::string text;
        bool accepted;
    };
    // A hundred nested arrays exceed the permitted depth. The later row with 200 brackets inside a
    // string is accepted, so depth is counted on structure and not on raw characters.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    // Integer rows sit on the edges: 2147483648 is one past the int32 maximum, -2147483648 is
    // exactly the minimum, and 9223372036854775808 is one past the int64 maximum. Null is
    // tolerated for an optional record or for an entry in a list of records, but not for a
    // required record, a number or an entry in a list of texts. The complete version 7 row shows
    // that a newer version alone is enough for refusal.
    const Case cases[] = {
        {"only version 5", R"({"Version":5})", false},
        {"complete version 7", "{\"Version\":7," + core + "}", false},
        {"complete version 4", "{\"Version\":4," + core + "}", true},
        {"no version reads as the current one", "{" + core + "}", true},
        {"missing stage", R"({"Version":4,"Currencies":{},"StatLevels":{}})", false},
        {"null currencies", R"({"Version":4,"Currencies":null,"StatLevels":{},"Stage":{}})", false},
        {"other records absent or null", "{" + core + R"(,"Guns":null,"Shop":null})", true},
        {"unknown keys", "{" + core + R"(,"Future":{"x":[1,2]}})", true},
        {"not an object", "[1,2,3]", false},
        {"syntax error", "{" + core, false},
        {"trailing garbage", "{" + core + "} x", false},
        {"int32 past its range", "{" + core + R"(,"TutorialStep":2147483648})", false},
        {"int32 at its range", "{" + core + R"(,"TutorialStep":-2147483648})", true},
        {"int64 past its range", "{" + core + R"(,"LastSavedUtcTicks":9223372036854775808})", false},
        {"integer as a fraction", R"({"Currencies":{},"StatLevels":{"PowerLevel":1.5},"Stage":{}})", false},
        {"huge float in an integer", R"({"Currencies":{},"StatLevels":{},"Stage":{"Level":1e300}})", false},
        {"text in a number", R"({"Currencies":{"Money":"5"},"StatLevels":{},"Stage":{}})", false},
        {"null number", R"({"Currencies":{"Money":null},"StatLevels":{},"Stage":{}})", false},
        {"record of the wrong type", "{" + core + R"(,"Guns":[1]})", false},
        {"null entry in a list of records", "{" + core + R"(,"Guns":{"Inventory":[null]}})", true},
        {"null entry in a list of texts", "{" + core + R"(,"Shop":{"PurchasedItemIds":[null]}})", false},
        {"nested too deep", "{" + core + R"(,"x":)" + deep + "}", false},
        {"brackets inside texts do not count", "{" + core + R"(,"SavedAtUtc":")" + std::string(200, '[') + "\"}", true},
        {"invalid UTF-8", "{" + core + ",\"SavedAtUtc\":\"\xff\"}", false},
    };
    for (const auto& c : cases) EXPECT_EQ(RefusalOf(c.text), c.accepted ? "accepted" : kIncomplete) << c.name;
}

TEST(GameSaveDataTest, DamagedStampCostsOnlyTheLineage) {
    const std::string core = R"("Currencies":{"Money":5},"StatLevels":{},"Stage":{})";
    // The same kinds of damage in another record would refuse the whole snapshot. Here the stamp
    // ends up unset and the money is still read, so the player loses the link to the cloud history
    // but not the progress.
    for (const std::string stamp : {R"("CloudSave":{"Revision":"x"})", R"("CloudSave":[1])", R"("CloudSave":7)",
                                    R"("CloudSave":{"Ancestors":[1]})"}) {
        const GameSaveData d = SaveSystem::DeserializeSnapshot("{" + stamp + "," + core + "}");
        EXPECT_FALSE(d.CloudSave.has_value()) << stamp;
        EXPECT_EQ(d.Currencies->Money, 5) << stamp;
    }
}

TEST(GameSaveDataTest, SavedTicksComeFromTheTextWhenTheCountIsMissing) {
    // The virtual clock runs 120 minutes ahead of UTC, which gives a text without an offset a
    // known local zone. It has to be in place before the times are read.
    auto clock = std::make_shared<Engine::VirtualClock>(Engine::VirtualClock::DefaultStartTicks, 120);
    Engine::Clock::SetCurrent(clock);
    constexpr int64_t kMidnight = 638712864000000000;  // 2025-01-01T00:00:00Z
    constexpr int64_t kHour = 36'000'000'000;
    struct Case {
        std::string text;
        int64_t lastSaved;
        int64_t expected;
    };
    // A positive count wins over the text, as in the last row, where three hours is returned
    // although the text says midnight. Zero or a negative count sends the reader to the text:
    // 03:00 at +03:00 and 02:00 local both come to midnight UTC. When the text cannot be read
    // either, the answer is 0.
    const Case cases[] = {
        {"2025-01-01T00:00:00.0000000Z", 0, kMidnight},
        {"2025-01-01T03:00:00+03:00", 0, kMidnight},
        {"2025-01-01T02:00:00", 0, kMidnight},  // device-local, two hours ahead of UTC
        {"not a date", 0, 0},
        {"", 0, 0},
        {"not a date", 42, 42},
        {"2025-01-01T00:00:00Z", -5, kMidnight},
        {"2025-01-01T00:00:00Z", 3 * kHour, 3 * kHour},
    };
    for (const auto& c : cases) {
        GameSaveData d;
        d.Version = 1;
        d.SavedAtUtc = c.text;
        d.LastSavedUtcTicks = c.lastSaved;
        EXPECT_EQ(SaveSystem::GetSavedUtcTicks(&d), c.expected) << c.text;
    }
    EXPECT_EQ(SaveSystem::GetSavedUtcTicks(nullptr), 0);
    // The current clock is shared state, so it is replaced here; otherwise later tests would run
    // with this two-hour offset.
    Engine::Clock::SetCurrent(nullptr);
}

TEST(GameSaveDataTest, ExistingProgress) {
    GameSaveData d;
    EXPECT_FALSE(SaveSystem::HasExistingProgress(&d));
    EXPECT_FALSE(SaveSystem::HasExistingProgress(nullptr));
    d.StatLevels->SpeedLevel = 1;
    EXPECT_TRUE(SaveSystem::HasExistingProgress(&d));
    // Dropping the whole record removes the progress found above and also checks that an absent
    // record is tolerated, leaving the stage as the deciding part.
    d.StatLevels.reset();
    d.Stage->MaxLevel = 2;
    EXPECT_TRUE(SaveSystem::HasExistingProgress(&d));
    // MaxLevel goes back to 1 so that the final check rests on MaxStageNumber; either one above 1
    // counts as progress.
    d.Stage->MaxLevel = 1;
    d.Stage->MaxStageNumber = 2;
    EXPECT_TRUE(SaveSystem::HasExistingProgress(&d));
}

TEST(GameSaveDataTest, OversizedSnapshotIsNotWritten) {
    GameSaveData d;
    // The single id already fills MaximumTextBytes, so the keys and quotes around it push the text
    // over the limit. ToJsonText then throws instead of returning a text that could not be read
    // back.
    d.Shop->PurchasedItemIds.assign(1, std::string(GameSaveData::MaximumTextBytes, 'x'));
    EXPECT_THROW(d.ToJsonText(), InvalidDataError);
    EXPECT_EQ(RefusalOf(std::string(GameSaveData::MaximumTextBytes + 1, ' ') + "{}"), kIncomplete);
}
