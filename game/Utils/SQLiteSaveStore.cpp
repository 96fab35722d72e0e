/*
 * Stores one snapshot text as the single row of a SQLite file and brings older layouts to that
 * state. Read picks its source in a fixed order: the database, then a refusal if a backup is left
 * without one, then the legacy file, then a leftover creation file. CreateDatabase serves both the
 * migration in Read and a first Write, building under the .creating name before the rename. Later
 * writes change the database in place. The object holds just two paths, so the files on disk are
 * the shared state and each call looks at them afresh.
 */
#include "game/Utils/SQLiteSaveStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/Core/Debug.h"
#include "game/Utils/SQLiteConnection.h"
#include "game/Utils/SaveErrors.h"

namespace fs = std::filesystem;

namespace Quillfen::Utils {

namespace {

// SQLite names its side files by appending to the full database name: save.sqlite3 gives
// save.sqlite3-journal.
constexpr const char* kSideSuffixes[] = {"-journal", "-wal", "-shm"};

// The schema check's error, with the version it found, so an unfinished creation can be told apart.
class UnsupportedSchemaError : public InvalidDataError {
public:
    explicit UnsupportedSchemaError(int64_t version)
        : InvalidDataError("Unsupported SQLite save schema; the save was left untouched."), version_(version) {}
    int64_t Version() const { return version_; }

private:
    int64_t version_;
};

// "No snapshot" and "integrity" are the store's own reasons a creation file may be unfinished.
class UnfinishedDatabaseError : public InvalidDataError {
public:
    using InvalidDataError::InvalidDataError;
};

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

fs::path WithSuffix(const fs::path& path, const char* suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    const bool exists = fs::exists(path, ec);
    // An unreadable folder must not pass for "no save": that would let a write create a second history.
    if (ec && ec != std::errc::no_such_file_or_directory) throw fs::filesystem_error("Cannot inspect save file", path, ec);
    return exists;
}

void RemoveIfPresent(const fs::path& path) {
    if (Exists(path)) fs::remove(path);
}

void RemoveWithSideFiles(const fs::path& path) {
    for (const char* suffix : kSideSuffixes) RemoveIfPresent(WithSuffix(path, suffix));
    RemoveIfPresent(path);
}

// A rename is durable only once the folder that holds the names is synced.
void SyncFolder(const fs::path& file) {
    fs::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "Cannot open save folder for sync");
    const int rc = ::fsync(fd);
    // Saved before close, which may overwrite errno.
    const int err = errno;
    ::close(fd);
    // Some file systems cannot sync a folder; their renames are as durable as they get.
    if (rc != 0 && err != EINVAL && err != ENOTSUP) throw std::system_error(err, std::generic_category(), "Cannot sync save folder");
}

void MoveDurably(const fs::path& from, const fs::path& to) {
    // On POSIX this replaces an existing target in one step. Callers keep both names in the same
    // folder, so one sync covers the move.
    fs::rename(from, to);
    SyncFolder(to);
}

void RequireSchema(SQLiteConnection& db) {
    const int64_t version = db.ScalarInteger("PRAGMA user_version").value_or(0);
    if (version != SQLiteSaveStore::SchemaVersion) throw UnsupportedSchemaError(version);
}

std::string ReadDatabase(const fs::path& path) {
    // Opened read-write although it only reads: SQLite must be able to roll back a journal left by
    // a crash. The connection closes on return, so callers may rename the file afterwards.
    SQLiteConnection db = SQLiteConnection::Open(path, false);
    RequireSchema(db);
    if (db.ScalarText("PRAGMA quick_check").value_or("") != "ok")
        throw UnfinishedDatabaseError("SQLite save integrity check failed.");
    std::optional<std::string> text = db.ScalarText("SELECT snapshot FROM game_save WHERE id = 1");
    if (!text || IsBlank(*text)) throw UnfinishedDatabaseError("SQLite contains no game snapshot.");
    return *text;
}

std::string ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::system_error(errno ? errno : EIO, std::generic_category(), "Cannot open legacy save " + path.string());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::system_error(EIO, std::generic_category(), "Cannot read legacy save " + path.string());
    // A UTF-8 byte-order mark is not part of the text.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

// What a crash during the first creation leaves behind: no database yet, a rolled-back one
// (user_version 0, no table, no row) or a torn file. Anything else may be someone's progress.
bool IsUnfinishedCreation(const std::exception& error) {
    // A zero-byte file opens as an empty database with version 0, so it counts as unfinished.
    // Version 2 would return false and the file stays.
    if (const auto* schema = dynamic_cast<const UnsupportedSchemaError*>(&error)) return schema->Version() == 0;
    if (dynamic_cast<const UnfinishedDatabaseError*>(&error)) return true;
    if (const auto* sqlite = dynamic_cast<const SQLiteError*>(&error)) {
        // The low byte is the primary code: an extended 267 & 0xFF gives 11, SQLITE_CORRUPT. Busy
        // and I/O errors are not in the list, so Read rethrows them and keeps the file.
        const int primary = sqlite->Code() & 0xFF;
        return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
    }
    return false;
}

}  // namespace

SQLiteSaveStore::SQLiteSaveStore(fs::path databasePath, fs::path legacyPath)
    : databasePath_(std::move(databasePath)), legacyPath_(std::move(legacyPath)) {}

fs::path SQLiteSaveStore::CreationPath() const { return WithSuffix(databasePath_, ".creating"); }
fs::path SQLiteSaveStore::LegacyBackupPath() const { return WithSuffix(legacyPath_, ".pre-sqlite"); }

bool SQLiteSaveStore::HasSave() const {
    return Exists(databasePath_) || Exists(legacyPath_) || Exists(CreationPath()) || Exists(LegacyBackupPath());
}

std::optional<std::string> SQLiteSaveStore::Read(const Validator& validate) const {
    std::string text;
    // The database wins over the other files. If a migration stopped before the JSON was archived,
    // a later Read comes through here and the last step below finishes it.
    if (Exists(databasePath_)) {
        text = ReadDatabase(databasePath_);
        validate(text);
    } else if (Exists(LegacyBackupPath())) {
        throw InvalidDataError("The SQLite save is missing. Its old JSON backup was not automatically restored.");
    } else if (!Exists(legacyPath_)) {
        const fs::path creation = CreationPath();
        if (!Exists(creation)) return std::nullopt;
        try {
            text = ReadDatabase(creation);
        } catch (const std::exception& error) {
            if (!IsUnfinishedCreation(error)) throw;
            // Nothing else holds progress, so this is a first save that never finished; keeping it
            // would refuse every later save.
            RemoveWithSideFiles(creation);
            Engine::Debug::LogWarning("Discarded an unfinished save database that did not read back (" +
                                      std::string(error.what()) + "); starting without a save.");
            return std::nullopt;
        }
        // A creation file that reads back whole only missed its rename, so it is promoted. If
        // validation throws, it stays where it is.
        validate(text);
        MoveDurably(creation, databasePath_);
        return text;
    } else {
        // A creation file may also exist beside the legacy save; it is not read, because
        // CreateDatabase discards it and builds a new one from the JSON.
        text = ReadWholeFile(legacyPath_);
        validate(text);
        CreateDatabase(text);
    }
    // Reached once the database is in place, so the JSON is not archived before it has a
    // successor. An existing backup is left alone, and then the legacy file stays too.
    if (Exists(legacyPath_) && !Exists(LegacyBackupPath())) MoveDurably(legacyPath_, LegacyBackupPath());
    return text;
}

void SQLiteSaveStore::CreateDatabase(const std::string& snapshot) const {
    const fs::path folder = databasePath_.parent_path();
    if (!folder.empty() && !Exists(folder)) fs::create_directories(folder);
    const fs::path creation = CreationPath();
    RemoveWithSideFiles(creation);
    {
        // The block closes this connection before the read-back reopens the file and the rename
        // moves it.
        SQLiteConnection db = SQLiteConnection::Open(creation, true);
        // With a rollback journal the closed database is one self-contained file, so the rename
        // takes everything along; a -wal file would keep its old name.
        db.ScalarText("PRAGMA journal_mode=DELETE");
        // This setting belongs to the connection, not the file, and cannot change inside a
        // transaction, so each writing method sets it before Transaction.
        db.Execute("PRAGMA synchronous=FULL");
        db.Transaction([&] {
            db.Execute("CREATE TABLE game_save (id INTEGER PRIMARY KEY CHECK (id = 1), snapshot TEXT NOT NULL)");
            db.Execute("INSERT INTO game_save (id, snapshot) VALUES (1, ?)", &snapshot);
            // The version commits together with the table and row, so a rolled-back creation shows
            // 0. The number has to match SchemaVersion, or RequireSchema refuses the new file.
            db.Execute("PRAGMA user_version=1");
        });
    }
    if (ReadDatabase(creation) != snapshot)
        throw InvalidDataError("SQLite save read-back did not match the original snapshot.");
    MoveDurably(creation, databasePath_);
}

void SQLiteSaveStore::Write(const std::string& snapshot) const {
    if (IsBlank(snapshot)) throw ArgumentError("snapshot", "An empty game snapshot cannot be saved.");
    if (Exists(databasePath_)) {
        SQLiteConnection db = SQLiteConnection::Open(databasePath_, false);
        RequireSchema(db);
        db.Execute("PRAGMA synchronous=FULL");
        db.Transaction([&] {
            // Zero changed rows means row 1 is gone; the throw inside Transaction rolls back and
            // nothing is inserted in its place.
            if (db.Execute("UPDATE game_save SET snapshot = ? WHERE id = 1", &snapshot) != 1)
                throw InvalidDataError("The existing game snapshot is missing; it was not replaced.");
        });
        return;
    }
    // The database is absent here, so this trips on a legacy save, a backup or a creation file.
    // With only save.json present, Write refuses until Read has migrated it.
    if (HasSave()) throw InvalidOperationError("Load the existing save before writing a new snapshot.");
    try {
        CreateDatabase(snapshot);
    } catch (...) {
        // Nothing else held progress, so what the failed creation left (a full disk leaves an empty
        // file) is ours alone; left in place it would refuse every later save of the session.
        try {
            RemoveWithSideFiles(CreationPath());
        } catch (const std::exception& cleanup) {
            Engine::Debug::LogWarning("Could not remove an unfinished save database: " + std::string(cleanup.what()));
        }
        throw;
    }
}

void SQLiteSaveStore::ReplaceWithRecovery(const std::string& snapshot) const {
    if (!Exists(databasePath_)) {
        Write(snapshot);
        return;
    }
    if (IsBlank(snapshot)) throw ArgumentError("snapshot", "An empty game snapshot cannot be saved.");
    SQLiteConnection db = SQLiteConnection::Open(databasePath_, false);
    RequireSchema(db);
    db.Execute("PRAGMA synchronous=FULL");
    db.Transaction([&] {
        // Created on demand, so databases without the table gain it while user_version stays 1.
        db.Execute("CREATE TABLE IF NOT EXISTS cloud_recovery (id INTEGER PRIMARY KEY AUTOINCREMENT, snapshot TEXT NOT NULL)");
        // Copied before the UPDATE overwrites it. With no row 1 this inserts nothing, and the
        // UPDATE check then undoes the transaction.
        db.Execute("INSERT INTO cloud_recovery (snapshot) SELECT snapshot FROM game_save WHERE id = 1");
        if (db.Execute("UPDATE game_save SET snapshot = ? WHERE id = 1", &snapshot) != 1)
            throw InvalidDataError("Cannot restore over a missing local snapshot.");
        // AUTOINCREMENT ids only grow, so the highest are the newest: with 1 to 5 stored,
        // inserting 6 leaves 2 to 6.
        db.Execute("DELETE FROM cloud_recovery WHERE id NOT IN (SELECT id FROM cloud_recovery ORDER BY id DESC LIMIT 5)");
    });
}

void SQLiteSaveStore::KeepRecoveryCopy(const std::string& snapshot) const {
    if (IsBlank(snapshot)) throw ArgumentError("snapshot", "An empty game snapshot cannot be saved.");
    if (!Exists(databasePath_)) throw InvalidOperationError("Cannot keep a recovery copy without a local snapshot.");
    SQLiteConnection db = SQLiteConnection::Open(databasePath_, false);
    RequireSchema(db);
    db.Execute("PRAGMA synchronous=FULL");
    db.Transaction([&] {
        db.Execute("CREATE TABLE IF NOT EXISTS cloud_recovery (id INTEGER PRIMARY KEY AUTOINCREMENT, snapshot TEXT NOT NULL)");
        db.Execute("INSERT INTO cloud_recovery (snapshot) VALUES (?)", &snapshot);
        db.Execute("DELETE FROM cloud_recovery WHERE id NOT IN (SELECT id FROM cloud_recovery ORDER BY id DESC LIMIT 5)");
    });
}

void SQLiteSaveStore::Delete() const {
    // The current database goes last. Were it removed first, a failure halfway could leave a
    // legacy file that the next Read would migrate back, or a backup that makes Read throw.
    RemoveIfPresent(legacyPath_);
    RemoveIfPresent(LegacyBackupPath());
    RemoveWithSideFiles(CreationPath());
    RemoveWithSideFiles(databasePath_);
}

}  // namespace Quillfen::Utils
