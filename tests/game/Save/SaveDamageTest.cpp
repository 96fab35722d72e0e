/*
 * Feeds damaged databases and damaged snapshot texts to the loading code and checks that damage is
 * either harmless or refused. Database bytes go through a whole game start, where a refused load
 * must block later saves and leave the file as it was. Bare texts go straight to
 * SaveSystem::DeserializeSnapshot, which may fail only with InvalidDataError and one of two
 * messages. The random generators have fixed seeds, which keeps their draws repeatable.
 */
#include <gtest/gtest.h>

#include <random>

#include "SaveTestFiles.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GunManager.h"
#include "game/Utils/GameSaveData.h"
#include "game/Utils/SaveErrors.h"
#include "game/Utils/SaveSystem.h"
#include "support/WorldFixture.h"

using Quillfen::Managers::GameManager;
using Quillfen::Utils::GameSaveData;
using Quillfen::Utils::InvalidDataError;
using Quillfen::Utils::SaveSystem;
namespace fs = std::filesystem;

namespace {

class SaveDamageTest : public TestSupport::WorldFixture {
protected:
    fs::path Db() const { return dataDir() / "save.sqlite3"; }

    // A real save with some progress in it, as bytes.
    std::string MakeSave() {
        GameManager& root = *GameManager::EnsureInstance();
        // Forty guns make the snapshot longer, which gives the random damage more saved content to
        // hit.
        for (int i = 0; i < 40; ++i)
            root.GunManager()->AddGunToInventory(Quillfen::Data::GunTier::B, Quillfen::Data::GunFiringType::Shotgun);
        EXPECT_TRUE(root.SaveSystem()->Save());
        std::string bytes = SaveTest::ReadBytes(Db());
        Relaunch();
        return bytes;
    }

    // Starts the game over damaged bytes. Either the save loads, or the load fails with its error
    // line and the file is never overwritten by the saves that follow.
    void ExpectSafeStart(const std::string& damaged, const std::string& what) {
        SCOPED_TRACE(what);
        // The running game is dropped before its file is swapped, and the log is cleared before
        // the new start, so the error lines checked below can only come from loading these bytes.
        Relaunch();
        SaveTest::WriteBytes(Db(), damaged);
        logs->Clear();
        GameManager& root = *GameManager::EnsureInstance();
        SaveSystem& saves = *root.SaveSystem();
        if (saves.SaveWritesAllowed()) return;  // the damage missed everything that matters
        EXPECT_TRUE(logs->Contains(Engine::LogLevel::Error, "SaveSystem.Load failed. Existing save files will not be overwritten: "));
        EXPECT_FALSE(saves.Save());
        EXPECT_TRUE(logs->Contains(Engine::LogLevel::Error, "SaveSystem.Save blocked: the existing save has not loaded successfully."));
        EXPECT_EQ(SaveTest::ReadBytes(Db()), damaged);
        ++refused;
    }

    // Counts the starts that were refused. ExpectSafeStart also passes when the save loads, so the
    // tests compare this count with a number of their own; otherwise a loader that accepted
    // everything would go unnoticed.
    int refused = 0;
};

}  // namespace

TEST_F(SaveDamageTest, DamagedDatabaseFilesAreNeverOverwritten) {
    const std::string good = MakeSave();
    std::mt19937 random(7);
    // A SQLite file begins with a 100-byte header whose first 16 bytes are a fixed text. The
    // lengths cut inside that text, right after it, one byte short of the header and right after
    // it, then halfway through the file and one byte before its end.
    for (size_t length : {size_t{0} + 1, size_t{16}, size_t{99}, size_t{100}, good.size() / 2, good.size() - 1})
        ExpectSafeStart(good.substr(0, length), "truncated to " + std::to_string(length));
    for (int i = 0; i < 40; ++i) {
        std::string flipped = good;
        const size_t at = std::uniform_int_distribution<size_t>(0, flipped.size() - 1)(random);
        // XOR with a single bit always changes the byte. With i running from 0 to 39, i % 8 uses
        // each of the eight bit positions five times.
        flipped[at] = static_cast<char>(flipped[at] ^ (1 << (i % 8)));
        ExpectSafeStart(flipped, "bit flipped at " + std::to_string(at));
    }
    std::string garbage(good.size(), '\0');
    for (char& c : garbage) c = static_cast<char>(random());
    ExpectSafeStart(garbage, "garbage");
    // The first zero completes the 16-byte opening text, so the file looks like SQLite at first
    // sight but has a blank header.
    ExpectSafeStart(std::string("SQLite format 3") + std::string(200, '\0'), "header only");
    // Of the 48 starts, many flipped bits may land where nothing is read, so just a minimum is
    // asked for.
    EXPECT_GE(refused, 8);
}

TEST_F(SaveDamageTest, DamagedSnapshotTextsAreRefusedCleanly) {
    GameSaveData data;
    // A longer inventory, a list of ids and the optional stamp are filled in so that the damage
    // can also hit those parts of the text.
    data.Guns->Inventory.resize(20);
    data.Shop->PurchasedItemIds = {"a", "b"};
    data.CloudSave = Quillfen::Utils::CloudSaveStamp{};
    const std::string good = data.ToJsonText();
    std::mt19937 random(11);
    int accepted = 0;
    // Counts a text that loads and checks the message of one that is refused. Any other exception
    // type passes through and fails the test.
    auto check = [&](const std::string& text) {
        try {
            SaveSystem::DeserializeSnapshot(text);
            ++accepted;
        } catch (const InvalidDataError& e) {
            const std::string message = e.what();
            EXPECT_TRUE(message == "The game snapshot is incomplete or from a newer game version." ||
                        message == "The game snapshot is empty.")
                << message;
        }
    };
    // The first length is 0, so the empty text is covered too.
    for (size_t length = 0; length < good.size(); length += 7) check(good.substr(0, length));
    for (int i = 0; i < 2000; ++i) {
        std::string flipped = good;
        const size_t at = std::uniform_int_distribution<size_t>(0, flipped.size() - 1)(random);
        flipped[at] = static_cast<char>(flipped[at] ^ (1 << (i % 8)));
        check(flipped);
    }
    for (int i = 0; i < 200; ++i) {
        std::string garbage(std::uniform_int_distribution<size_t>(0, 300)(random), '\0');
        for (char& c : garbage) c = static_cast<char>(random());
        check(garbage);
    }
    EXPECT_GT(accepted, 0);  // a flip inside a value can leave a valid snapshot
}

// A snapshot the reader refuses, stored by hand in an otherwise sound database.
TEST_F(SaveDamageTest, UnacceptableTextInASoundDatabaseIsNeverOverwritten) {
    // The database around these texts is intact, so a refusal has to come from the snapshot check
    // and not from SQLite. They are an unknown version, a snapshot with sections missing, 300
    // nested open brackets and plain blanks.
    for (const std::string& text : {std::string(R"({"Version":9,"Currencies":{},"StatLevels":{},"Stage":{}})"),
                                   std::string(R"({"Currencies":{"Money":1}})"), std::string(300, '['), std::string("   ")}) {
        fs::remove(Db());
        SaveTest::MakeDatabase(Db(), text);
        // ExpectSafeStart writes the same bytes back and compares against them afterwards; the
        // label is cut to 40 characters to keep the trace short.
        ExpectSafeStart(SaveTest::ReadBytes(Db()), text.substr(0, 40));
    }
    EXPECT_EQ(refused, 4);
}
