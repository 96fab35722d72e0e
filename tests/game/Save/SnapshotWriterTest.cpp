/*
 * Checks that GameSaveData::ToJsonText produces the same bytes as a reference writer that goes
 * through a JSON tree. Generator draws random snapshots from a fixed seed, and TreeWriter turns
 * each into the expected text. One test compares the two writers directly; the other first sends
 * the text through FromJsonText and compares them on what was read. A change to the saved format
 * has to be made in TreeWriter as well, or both tests fail.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "game/Utils/GameSaveData.h"

using Quillfen::Utils::CloudSaveStamp;
using Quillfen::Utils::GameSaveData;
using Json = nlohmann::ordered_json;

namespace {

// The writer the game had before it wrote the text straight from the records: every record through
// its own JSON mapping into one tree, non-finite numbers made finite, one compact dump.
void MakeFinite(Json& v) {
    // Objects and arrays are walked by reference, so replacements land in the tree itself, at
    // whatever depth the number sits.
    if (v.is_structured()) {
        for (Json& child : v) MakeFinite(child);
        return;
    }
    // Integers leave here untouched. Passing them through double would lose digits:
    // 9007199254740993 would come back as 9007199254740992.
    if (!v.is_number_float()) return;
    const double d = v.get<double>();
    if (std::isnan(d))
        v = 0.0;
    else if (std::isinf(d))
        v = d > 0 ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest();
}

// A missing record still gets its key, with null as the value, so the set of top-level keys is the
// same for every snapshot.
template <typename T>
void Put(Json& j, const char* key, const std::optional<T>& record) {
    if (record)
        j[key] = *record;
    else
        j[key] = nullptr;
}

std::string TreeWriter(const GameSaveData& d) {
    // ordered_json keeps insertion order, so the sequence of assignments below is the key order in
    // the text. Moving one line changes the expected bytes.
    Json j = Json::object();
    j["Version"] = d.Version;
    j["SavedAtUtc"] = d.SavedAtUtc;
    j["LastSavedUtcTicks"] = d.LastSavedUtcTicks;
    j["TutorialStep"] = d.TutorialStep;
    Put(j, "CloudSave", d.CloudSave);
    Put(j, "Currencies", d.Currencies);
    Put(j, "StatLevels", d.StatLevels);
    Put(j, "Rebirth", d.Rebirth);
    Put(j, "Skin", d.Skin);
    Put(j, "Guns", d.Guns);
    Put(j, "Fish", d.Fish);
    Put(j, "Pets", d.Pets);
    Put(j, "Stage", d.Stage);
    Put(j, "MineDefence", d.MineDefence);
    Put(j, "Play", d.Play);
    Put(j, "Boss", d.Boss);
    Put(j, "Shop", d.Shop);
    Put(j, "DailyMissions", d.DailyMissions);
    Put(j, "DailyLoginRewards", d.DailyLoginRewards);
    Put(j, "SeasonPass", d.SeasonPass);
    // Has to run before the dump, because the library writes NaN and infinity as null, which would
    // turn a number field into a null one.
    MakeFinite(j);
    // Indent -1 gives one line without spaces, and false leaves non-ASCII characters unescaped.
    // With the replace handler, invalid UTF-8 becomes the replacement character; the default
    // strict handler would throw on the broken texts that Text draws.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Random snapshots over the value forms that matter to the text: number edges, texts that need
// escapes, non-ASCII and broken UTF-8, empty and missing records and lists.
class Generator {
public:
    // All draws come from this one engine, so a snapshot depends on the seed and on every draw
    // before it. Adding, removing or reordering a draw anywhere changes all the snapshots that
    // follow.
    explicit Generator(uint32_t seed) : rng_(seed) {}

    GameSaveData Snapshot() {
        using namespace Quillfen::Data;
        GameSaveData d;
        d.Version = Int();
        d.SavedAtUtc = Text();
        d.LastSavedUtcTicks = Int64();
        d.TutorialStep = Int();
        // CloudSave is left out in about one snapshot of five, against one in ten for the records
        // that go through Maybe.
        if (Chance(0.8)) {
            CloudSaveStamp s;
            s.Format = Int();
            s.ProfileId = Text();
            s.SnapshotId = Text();
            s.AccountId = Text();
            s.BaseCloudSnapshotId = Text();
            s.Revision = Int64();
            s.ModifiedUtcTicks = Int64();
            // Count is drawn once, when the loop starts, and may be 0, which leaves the list
            // empty.
            for (int i = Count(); i > 0; --i) s.Ancestors.push_back(Text());
            d.CloudSave = s;
        }
        Maybe(d.Currencies, [&](CurrencyState& c) {
            c.Money = Number();
            c.Diamond = Number();
            c.Orange = Number();
            c.RebirthGem = Number();
        });
        Maybe(d.StatLevels, [&](StatUpgradeState& s) {
            s.PowerLevel = Int();
            s.SpeedLevel = Int();
            s.MoneyLevel = Int();
        });
        Maybe(d.Rebirth, [&](RebirthManagerState& r) {
            r.Level = Int();
            r.PowerLevel = Int();
            r.SpeedLevel = Int();
            r.MoneyLevel = Int();
            r.StageNumber = Int();
            r.StageLevel = Int();
            r.MaxStageNumber = Int();
            r.MaxStageLevel = Int();
        });
        Maybe(d.Skin, [&](SkinManagerState& s) {
            s.Tier = Int();
            s.SelectedTier = Int();
            // The list is itself optional, so three forms occur: missing, present but empty when
            // Count gives 0, and filled.
            if (Chance(0.7)) {
                s.OwnedTiers.emplace();
                for (int i = Count(); i > 0; --i) s.OwnedTiers->push_back(Int());
            }
        });
        Maybe(d.Guns, [&](GunManagerState& g) {
            for (int i = Count(); i > 0; --i) g.Inventory.push_back(Gun());
            for (int i = Count(); i > 0; --i) g.EquippedSlots.push_back(GunSlot(Chance(0.5), Gun()));
        });
        Maybe(d.Fish, [&](FishManagerState& f) {
            for (int i = Count(); i > 0; --i) {
                FishState fish;
                // The cast takes whatever Int draws, including -1 and the int32 limits; nothing
                // narrows it to the named grades.
                fish.Grade = static_cast<FishGrade>(Int());
                f.Tank.push_back(fish);
            }
        });
        Maybe(d.Pets, [&](PetManagerState& p) {
            for (int i = Count(); i > 0; --i) p.Inventory.push_back(Pet());
            for (int i = Count(); i > 0; --i) {
                PetSlot slot;
                slot.IsEquipped = Chance(0.5);
                slot.Pet = Pet();
                p.EquippedSlots.push_back(slot);
            }
        });
        Maybe(d.Stage, [&](StageManagerState& s) {
            s.StageNumber = Int();
            s.Level = Int();
            s.MaxStageNumber = Int();
            s.MaxLevel = Int();
        });
        Maybe(d.MineDefence, [&](MineDefenceState& m) {
            m.CurrentStage = Int();
            m.HighestClearedStage = Int();
        });
        Maybe(d.Play, [&](PlayMinigameState& m) {
            m.CurrentStage = Int();
            m.HighestClearedStage = Int();
        });
        Maybe(d.Boss, [&](BossMinigameState& b) {
            b.BossLevel = Int();
            b.HighestClearedBossLevel = Int();
        });
        Maybe(d.Shop, [&](ShopManagerState& s) {
            s.RemoveForcedAds = Chance(0.5);
            s.RemoveAllAds = Chance(0.5);
            s.AutoUpgradeUnlocked = Chance(0.5);
            s.PremiumPassUnlocked = Chance(0.5);
            s.PermanentPowerMoneyBuff = Chance(0.5);
            s.PermanentPowerBuff = Chance(0.5);
            s.Stars = Int();
            s.SeasonXp = Int();
            s.XpMultiplier = Number();
            s.DiamondPerMinuteBonus = Number();
            for (int i = Count(); i > 0; --i) s.PurchasedItemIds.push_back(Text());
            for (int i = Count(); i > 0; --i) s.ProcessedConsumablePurchaseIds.push_back(Text());
        });
        Maybe(d.DailyMissions, [&](DailyMissionManagerState& m) {
            m.LastResetDate = Text();
            m.IsVIP = Chance(0.5);
            for (int i = Count(); i > 0; --i) {
                DailyMissionProgressState p;
                p.MissionType = Int();
                p.Progress = Int();
                p.ClaimedMilestones = Int();
                p.VipClaimedMilestones = Int();
                m.Missions.push_back(p);
            }
        });
        Maybe(d.DailyLoginRewards, [&](DailyLoginRewardState& l) {
            l.ClaimedDays = Int();
            l.LastClaimUtcTicks = Int64();
        });
        Maybe(d.SeasonPass, [&](SeasonPassManagerState& s) {
            s.SeasonId = Text();
            s.CurrentLevel = Int();
            s.CurrentXp = Int();
            s.IsPremiumUnlocked = Chance(0.5);
            for (int i = Count(); i > 0; --i) {
                SeasonPassRewardClaimState c;
                c.Level = Int();
                c.FreeClaimed = Chance(0.5);
                c.PremiumClaimed = Chance(0.5);
                c.FreeRewardAdWatched = Chance(0.5);
                s.ClaimedRewards.push_back(c);
            }
        });
        return d;
    }

private:
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    int Count() { return std::uniform_int_distribution<int>(0, 4)(rng_); }
    template <typename T, typename Fill>
    void Maybe(std::optional<T>& record, Fill fill) {
        // An empty record reaches the null branch of Put. Otherwise emplace starts from a fresh
        // default record, so a field that fill does not set keeps its default.
        if (Chance(0.1)) {
            record.reset();
            return;
        }
        record.emplace();
        fill(*record);
    }
    int32_t Int() {
        static const int32_t edges[] = {0, 1, -1, 4, 100, std::numeric_limits<int32_t>::max(),
                                        std::numeric_limits<int32_t>::min()};
        if (Chance(0.4)) return edges[std::uniform_int_distribution<size_t>(0, std::size(edges) - 1)(rng_)];
        // A default-constructed distribution spans 0 to the type's maximum, not the whole signed
        // range. Negative values therefore come only from the edge list, here -1 and the minimum.
        return std::uniform_int_distribution<int32_t>()(rng_);
    }
    int64_t Int64() {
        // The third edge, 2^53 + 1, is the first positive integer a double cannot hold, so a
        // writer that routed ticks through double would be caught by its last digit.
        static const int64_t edges[] = {0, -1, (int64_t{1} << 53) + 1, 638712864313667294,
                                        std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()};
        if (Chance(0.4)) return edges[std::uniform_int_distribution<size_t>(0, std::size(edges) - 1)(rng_)];
        return std::uniform_int_distribution<int64_t>()(rng_);
    }
    double Number() {
        // Covers both zeros, 0.1 + 0.2, which needs 17 significant digits to survive, the smallest
        // subnormal and normal doubles, and the infinities and NaN that MakeFinite replaces. The
        // last literal is already rounded to 9007199254740992 when compiled.
        static const double edges[] = {0.0, -0.0, 1.0, 100.0, 0.1 + 0.2, 1e21, 1e22, 1e-7, 123456789012345678.0,
                                       5e-324, 2.2250738585072014e-308, std::numeric_limits<double>::max(),
                                       std::numeric_limits<double>::lowest(),
                                       std::numeric_limits<double>::infinity(),
                                       -std::numeric_limits<double>::infinity(),
                                       std::numeric_limits<double>::quiet_NaN(), 1.5e300, 9007199254740993.0};
        // One draw selects the form: below 0.4 an edge, up to 0.6 a whole number, up to 0.8 a
        // fraction, and raw bits for the rest. A pick of 0.55, for example, gives a whole number.
        const double pick = std::uniform_real_distribution<double>(0, 1)(rng_);
        if (pick < 0.4) return edges[std::uniform_int_distribution<size_t>(0, std::size(edges) - 1)(rng_)];
        // Whole values held as doubles are a case of their own: the tree dump writes 5 as 5.0, and
        // the direct writer has to keep that ending.
        if (pick < 0.6) return static_cast<double>(std::uniform_int_distribution<int64_t>(-1000000, 1000000)(rng_));
        if (pick < 0.8) return std::uniform_real_distribution<double>(-1e6, 1e6)(rng_);
        // Any bit pattern that is a number.
        uint64_t bits = std::uniform_int_distribution<uint64_t>()(rng_);
        double d;
        // Copies the bits without converting the value. Nothing is filtered, so an exponent of all
        // ones, about one pattern in 2048, still yields an infinity or NaN.
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    std::string Text() {
        // The explicit length 3 keeps the zero byte inside that sample; built from the bare
        // literal, the string would end after the a.
        static const std::string samples[] = {
            "", "2025-01-01T00:00:00.0000000Z", "com.quillfen.game.removeads", "0123456789abcdef0123456789abcdef",
            "quote\" back\\ slash/", "tab\t nl\n cr\r bell\x07 nul", std::string("a\0b", 3), "\x7f del",
            "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x90\x9F", "\xC3", "\xFF\xFE broken", "\xE2\x82", "ok\xC0\xAF",
            "\xED\xA0\x80 surrogate"};
        if (Chance(0.6)) return samples[std::uniform_int_distribution<size_t>(0, std::size(samples) - 1)(rng_)];
        std::string s;
        // Random bytes from 0 to 255 seldom form valid UTF-8 above 127, so these strings mostly
        // test replacement. The draw is an int because the standard distribution does not support
        // char types.
        for (int i = std::uniform_int_distribution<int>(0, 24)(rng_); i > 0; --i)
            s += static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng_));
        return s;
    }
    Quillfen::Data::GunState Gun() {
        return Quillfen::Data::GunState(static_cast<Quillfen::Data::GunTier>(Int()),
                                        static_cast<Quillfen::Data::GunFiringType>(Int()));
    }
    Quillfen::Data::PetState Pet() {
        Quillfen::Data::PetState pet;
        pet.Grade = static_cast<Quillfen::Data::PetGrade>(Int());
        pet.Variant = Int();
        return pet;
    }
    std::mt19937 rng_;
};

}  // namespace

// The text is written straight from the records; it must stay byte for byte what the tree writer wrote.
TEST(SnapshotWriterTest, WritesExactlyTheTextTheTreeWriterWrote) {
    EXPECT_EQ(GameSaveData().ToJsonText(), TreeWriter(GameSaveData()));
    Generator generate(20261229);
    // The first mismatch stops the loop. To reach snapshot i again, generate all the earlier ones
    // from the same seed, since each continues the engine's state.
    for (int i = 0; i < 3000; ++i) {
        const GameSaveData snapshot = generate.Snapshot();
        const std::string text = snapshot.ToJsonText();
        ASSERT_EQ(text, TreeWriter(snapshot)) << "snapshot " << i;
    }
}

// The result is compared with TreeWriter on the read snapshot, not with the generated one, because
// writing already changes some values: infinity becomes the largest double and broken UTF-8
// becomes replacement characters.
TEST(SnapshotWriterTest, ReadBackSnapshotsAreWrittenAgainUnchanged) {
    Generator generate(7);
    for (int i = 0; i < 300; ++i) {
        const std::optional<GameSaveData> read = GameSaveData::FromJsonText(generate.Snapshot().ToJsonText());
        if (!read) continue;  // a random version or a text the reader refuses
        EXPECT_EQ(read->ToJsonText(), TreeWriter(*read)) << "snapshot " << i;
    }
}
