#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Quillfen::Utils {

// Keeps the one current snapshot text in a small SQLite database. A new database is built under a
// temporary name and takes its final name only after its text reads back; writes run in one
// fully synchronised transaction; a legacy JSON save is migrated once and kept aside; a cloud
// restore keeps the replaced text in a recovery table. Every failure throws (SaveErrors.h); every
// call opens its own connection and closes it on every path.
class SQLiteSaveStore {
public:
    static constexpr int SchemaVersion = 1;
    static constexpr int RecoveryRowsKept = 5;
    // Throws when a text is not an acceptable snapshot.
    using Validator = std::function<void(const std::string&)>;

    SQLiteSaveStore(std::filesystem::path databasePath, std::filesystem::path legacyPath);

    const std::filesystem::path& DatabasePath() const { return databasePath_; }
    const std::filesystem::path& LegacyPath() const { return legacyPath_; }
    std::filesystem::path CreationPath() const;
    std::filesystem::path LegacyBackupPath() const;

    // Any save file exists: the database, the legacy save, the creation file or the legacy backup.
    bool HasSave() const;
    // The current snapshot text, none when no save exists. Validation runs before any file is
    // created, moved or archived.
    std::optional<std::string> Read(const Validator& validate) const;
    void Write(const std::string& snapshot) const;
    void ReplaceWithRecovery(const std::string& snapshot) const;
    // Keeps a text that lost to the current snapshot in the recovery table, beside the current one.
    void KeepRecoveryCopy(const std::string& snapshot) const;
    void Delete() const;

private:
    void CreateDatabase(const std::string& snapshot) const;

    std::filesystem::path databasePath_;
    std::filesystem::path legacyPath_;
};

}  // namespace Quillfen::Utils
