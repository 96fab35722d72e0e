/*
 * Puts a temporary folder into a chosen state, calls a SQLiteSaveStore on it, and checks both the
 * result and the files left on disk. The states are made with the SaveTest helpers: an old JSON
 * save, a half-made database, a missing row, a different schema number. Read is the call that
 * settles leftovers by migrating, adopting or discarding them, and Write refuses to start a new
 * database while an older save is still waiting to be read. Refusals are checked by error type and
 * full message, often with a copy of the folder taken before and after to show that nothing
 * changed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "SaveTestFiles.h"
#include "game/Utils/SQLiteSaveStore.h"
#include "game/Utils/SaveErrors.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using Quillfen::Utils::ArgumentError;
using Quillfen::Utils::InvalidDataError;
using Quillfen::Utils::InvalidOperationError;
using Quillfen::Utils::SQLiteSaveStore;
namespace fs = std::filesystem;

namespace {

// The two texts differ only in "n", so comparing the stored row with them tells which write
// reached the database.
const std::string kOld = R"({"Version":4,"n":"old"})";
const std::string kNew = R"({"Version":4,"n":"new"})";

// Passed to Read as the acceptance check. It looks at the first character alone, so "garbage" and
// "not json" are refused while a text opening with a brace passes. The test for empty text comes
// first because front() on an empty string is undefined.
void Validate(const std::string& text) {
    if (text.empty() || text.front() != '{') throw InvalidDataError("not a snapshot");
}

class StoreTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so folder has to stay above the
    // paths built from it, and store below db and legacy. The store is given just those two paths;
    // the creating and backup names are ones the tests expect it to use beside them.
    TestSupport::TempFolder folder{"quillfen-store"};
    fs::path db = folder.path() / "save.sqlite3";
    fs::path legacy = folder.path() / "save.json";
    fs::path creating = folder.path() / "save.sqlite3.creating";
    fs::path backup = folder.path() / "save.json.pre-sqlite";
    SQLiteSaveStore store{db, legacy};

    // Every file in the folder with its bytes, to prove an operation left them alone.
    std::map<std::string, std::string> Files() const {
        // The map sorts by name, so two copies compare equal whatever order the directory lists
        // its entries in.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            files[entry.path().filename().string()] = SaveTest::ReadBytes(entry.path());
        return files;
    }
};

// Turns the outcome of an action into text, so that one comparison checks the error type and its
// message together. Another std::exception comes back with a prefix and a normal return as "no
// error", so neither can be mistaken for the expected message.
template <typename Error>
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& e) {
        return e.what();
    } catch (const std::exception& e) {
        return std::string("wrong error type: ") + e.what();
    }
    return "no error";
}

}  // namespace

// The file states, one row each: what Read gives and what Write does.

TEST_F(StoreTest, NothingReadsAsNoneAndWriteCreatesTheDatabase) {
    // Asking about an empty folder must not create anything, not even an empty database file.
    EXPECT_FALSE(store.HasSave());
    EXPECT_FALSE(store.Read(Validate).has_value());
    EXPECT_TRUE(Files().empty());

    store.Write(kNew);
    EXPECT_EQ(SaveTest::UserVersion(db), 1);
    EXPECT_EQ(SaveTest::RowText(db), kNew);
    EXPECT_FALSE(fs::exists(creating));
    EXPECT_EQ(Files().size(), 1u);
    EXPECT_EQ(store.Read(Validate), kNew);
}

TEST_F(StoreTest, LegacySaveOnlyIsMigratedAndArchived) {
    SaveTest::WriteBytes(legacy, kOld);
    EXPECT_TRUE(store.HasSave());
    // A database takes precedence over the JSON file, so a Write allowed here would hide the old
    // progress behind the new snapshot.
    EXPECT_EQ(MessageOf<InvalidOperationError>([&] { store.Write(kNew); }),
              "Load the existing save before writing a new snapshot.");
    EXPECT_FALSE(fs::exists(db));

    // This Read does the migration: the old text goes into the row unchanged and the JSON file
    // ends up under the backup name.
    EXPECT_EQ(store.Read(Validate), kOld);
    EXPECT_EQ(SaveTest::RowText(db), kOld);
    EXPECT_FALSE(fs::exists(legacy));
    EXPECT_EQ(SaveTest::ReadBytes(backup), kOld);
    EXPECT_FALSE(fs::exists(creating));
    // The second Read is answered by the database. A backup lying beside a database is normal,
    // while a backup on its own is an error.
    EXPECT_EQ(store.Read(Validate), kOld);

    store.Write(kNew);
    EXPECT_EQ(SaveTest::RowText(db), kNew);
}

TEST_F(StoreTest, InvalidLegacySaveIsLeftInPlace) {
    SaveTest::WriteBytes(legacy, "garbage");
    const auto before = Files();
    EXPECT_EQ(MessageOf<InvalidDataError>([&] { store.Read(Validate); }), "not a snapshot");
    // A refused text must leave neither a database nor a backup, so the whole folder is compared
    // and not just the JSON file.
    EXPECT_EQ(Files(), before);
}

TEST_F(StoreTest, CompleteCreationFileIsAdopted) {
    // A finished database still under its creation name, as when the process stops just before the
    // rename. HasSave counts it as a save, so Write refuses until Read has moved it to its final
    // name.
    SaveTest::MakeDatabase(creating, kOld);
    EXPECT_TRUE(store.HasSave());
    EXPECT_EQ(MessageOf<InvalidOperationError>([&] { store.Write(kNew); }),
              "Load the existing save before writing a new snapshot.");

    EXPECT_EQ(store.Read(Validate), kOld);
    EXPECT_FALSE(fs::exists(creating));
    EXPECT_EQ(SaveTest::RowText(db), kOld);
}

// A first save killed before its database was complete must not block saving for ever.
TEST_F(StoreTest, UnfinishedCreationFileIsDiscardedWithItsSideFiles) {
    // Four ways for a creation file to be incomplete. The first has its row but schema version 0,
    // SQLite's value for a new database, so a row alone does not make the file count as finished.
    // The others lack the row, hold no bytes, or hold bytes that are not a SQLite file.
    const std::vector<std::pair<std::string, std::function<void()>>> unfinished = {
        {"rolled back", [&] { SaveTest::MakeDatabase(creating, kOld, 0); }},
        {"no row", [&] { SaveTest::MakeDatabase(creating, std::nullopt); }},
        {"empty file", [&] { SaveTest::WriteBytes(creating, ""); }},
        {"torn file", [&] { SaveTest::WriteBytes(creating, std::string(300, '\x7f')); }},
    };
    for (const auto& [name, make] : unfinished) {
        SCOPED_TRACE(name);
        make();
        // SQLite finds a rollback journal by its database's name, so one left behind would be
        // paired with the next database created under this name.
        SaveTest::WriteBytes(fs::path(creating.string() + "-journal"), "junk");
        TestSupport::LogCapture logs;
        EXPECT_FALSE(store.Read(Validate).has_value());
        EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "Discarded an unfinished save database"));
        // The folder has to end up empty in each round, which also gives the next case a clean
        // start with the same store object.
        EXPECT_TRUE(Files().empty());
        EXPECT_FALSE(store.HasSave());
    }
    store.Write(kNew);
    EXPECT_EQ(store.Read(Validate), kNew);
}

// A first creation that fails (here on a full disk) leaves nothing behind, so the next save retries.
TEST_F(StoreTest, FailedFirstCreationLeavesNothingAndTheNextWriteCreates) {
    {
        // The full disk lasts as long as this block, so the retry below it can write again.
        SaveTest::FullDisk full;
        EXPECT_ANY_THROW(store.Write(kNew));
    }
    EXPECT_TRUE(Files().empty());
    EXPECT_FALSE(store.HasSave());
    store.Write(kNew);
    EXPECT_EQ(store.Read(Validate), kNew);
}

TEST_F(StoreTest, CreationFileThatMayHoldProgressIsKept) {
    SaveTest::MakeDatabase(creating, kOld, 2);  // a later game's schema
    // Version 0 counts as unfinished and is discarded, but version 2 raises an error and the file
    // stays.
    EXPECT_EQ(MessageOf<InvalidDataError>([&] { store.Read(Validate); }),
              "Unsupported SQLite save schema; the save was left untouched.");
    EXPECT_TRUE(fs::exists(creating));

    fs::remove(creating);
    SaveTest::MakeDatabase(creating, "not json");  // complete, but not acceptable: not ours to delete
    EXPECT_EQ(MessageOf<InvalidDataError>([&] { store.Read(Validate); }), "not a snapshot");
    EXPECT_TRUE(fs::exists(creating));
    EXPECT_FALSE(fs::exists(db));
}

TEST_F(StoreTest, LegacyBackupWithoutDatabaseIsAnError) {
    // A backup is what a migration leaves behind, so a backup without a database means that a save
    // was lost and not that this is a first start. Read must therefore fail instead of returning
    // no save, and Write must not begin a new one.
    SaveTest::WriteBytes(backup, kOld);
    const auto before = Files();
    EXPECT_EQ(MessageOf<InvalidDataError>([&] { store.Read(Validate); }),
              "The SQLite save is missing. Its old JSON backup was not automatically restored.");
    EXPECT_EQ(MessageOf<InvalidOperationError>([&] { store.Write(kNew); }),
              "Load the existing save before writing a new snapshot.");
    EXPECT_EQ(Files(), before);
}

TEST_F(StoreTest, DatabaseWinsAndArchivesALeftOverLegacySave) {
    SaveTest::MakeDatabase(db, kOld);
    // This text would not pass Validate. Read still succeeds, because with a database present the
    // JSON file is moved aside without being judged.
    SaveTest::WriteBytes(legacy, "stale legacy");
    EXPECT_EQ(store.Read(Validate), kOld);
    EXPECT_FALSE(fs::exists(legacy));
    EXPECT_EQ(SaveTest::ReadBytes(backup), "stale legacy");

    // With a backup already there the legacy save stays where it is.
    SaveTest::WriteBytes(legacy, "second legacy");
    EXPECT_EQ(store.Read(Validate), kOld);
    EXPECT_EQ(SaveTest::ReadBytes(legacy), "second legacy");
    EXPECT_EQ(SaveTest::ReadBytes(backup), "stale legacy");

    store.Write(kNew);
    EXPECT_EQ(SaveTest::RowText(db), kNew);
}

TEST_F(StoreTest, DatabaseWithoutRowRefusesReadAndWrite) {
    SaveTest::MakeDatabase(db, kOld);
    // The schema and its version stay intact and just the row goes. Inserting a new row here would
    // cover up a lost save, so all three calls refuse, each with its own message.
    SaveTest::ExecSql(db, "DELETE FROM game_save");
    EXPECT_EQ(MessageOf<InvalidDataError>([&] { store.Write(kNew); }),
              "The existing game snapshot is missing; it was not replaced.");
    EXPECT_EQ(MessageOf<InvalidDataError>([&] { store.Read(Validate); }), "SQLite contains no game snapshot.");
    EXPECT_EQ(MessageOf<InvalidDataError>([&] { store.ReplaceWithRecovery(kNew); }),
              "Cannot restore over a missing local snapshot.");
    EXPECT_FALSE(SaveTest::RowText(db).has_value());
    EXPECT_TRUE(SaveTest::RecoveryTexts(db).empty());
}

TEST_F(StoreTest, OtherSchemaVersionIsNeverReadOrWritten) {
    SaveTest::MakeDatabase(db, kOld, 2);
    const auto before = Files();
    const std::string message = "Unsupported SQLite save schema; the save was left untouched.";
    EXPECT_EQ(MessageOf<InvalidDataError>([&] { store.Read(Validate); }), message);
    EXPECT_EQ(MessageOf<InvalidDataError>([&] { store.Write(kNew); }), message);
    EXPECT_EQ(MessageOf<InvalidDataError>([&] { store.ReplaceWithRecovery(kNew); }), message);
    // The comparison covers the whole folder, so a journal or other side file left behind by
    // opening the database would show up too.
    EXPECT_EQ(Files(), before);
}

TEST_F(StoreTest, BlankSnapshotIsRefusedBeforeAnyFileIsTouched) {
    for (const std::string text : {"", "   ", "\n\t "}) {
        // Caught by hand because MessageOf returns just the message, and the parameter name is
        // checked as well.
        try {
            store.Write(text);
            ADD_FAILURE() << "no error";
        } catch (const ArgumentError& e) {
            EXPECT_STREQ(e.what(), "An empty game snapshot cannot be saved.");
            EXPECT_EQ(e.Parameter(), "snapshot");
        }
    }
    EXPECT_TRUE(Files().empty());
}

TEST_F(StoreTest, RestoresKeepTheLastFiveReplacedTexts) {
    store.ReplaceWithRecovery("{r0}");  // no database yet: a plain write creates it
    EXPECT_EQ(SaveTest::RowText(db), "{r0}");
    std::vector<std::string> replaced;
    // Call i stores "{ri}" and sets aside the text it replaces, so six calls set aside r0 to r5.
    // Five are kept, so r0 is dropped and r1 to r5 remain, oldest first.
    for (int i = 1; i <= 6; ++i) store.ReplaceWithRecovery("{r" + std::to_string(i) + "}");
    EXPECT_EQ(SaveTest::RowText(db), "{r6}");
    EXPECT_EQ(SaveTest::RecoveryTexts(db), (std::vector<std::string>{"{r1}", "{r2}", "{r3}", "{r4}", "{r5}"}));
}

TEST_F(StoreTest, DeleteRemovesEveryFile) {
    SaveTest::MakeDatabase(db, kOld);
    for (const char* name : {"save.json", "save.json.pre-sqlite", "save.sqlite3.creating", "save.sqlite3.creating-journal",
                             "save.sqlite3.creating-wal", "save.sqlite3.creating-shm", "save.sqlite3-journal",
                             "save.sqlite3-wal", "save.sqlite3-shm"})
        SaveTest::WriteBytes(folder.path() / name, "x");
    // Delete has to work from the names it knows and not clear the folder, so a file of another
    // name must survive.
    SaveTest::WriteBytes(folder.path() / "unrelated.txt", "keep");
    store.Delete();
    EXPECT_EQ(Files(), (std::map<std::string, std::string>{{"unrelated.txt", "keep"}}));
    EXPECT_FALSE(store.HasSave());
}

TEST_F(StoreTest, WriteCreatesAMissingFolder) {
    // Neither "a" nor "b" exists yet. SQLite creates a database file but not its parent folders,
    // so the store has to make both.
    SQLiteSaveStore nested(folder.path() / "a" / "b" / "save.sqlite3", folder.path() / "a" / "b" / "save.json");
    nested.Write(kNew);
    EXPECT_EQ(nested.Read(Validate), kNew);
}
