#pragma once
#include <filesystem>
#include <optional>
#include <string>

struct sqlite3;

namespace Quillfen::Utils {

// One SQLite connection, closed when it goes out of scope. Statements are prepared, run and
// finalized inside each call, so nothing outlives the call that needed it. SQLite's own errors are
// thrown as SQLiteError with SQLite's message.
class SQLiteConnection {
public:
    // Read-write with full mutex; create adds SQLITE_OPEN_CREATE.
    static SQLiteConnection Open(const std::filesystem::path& path, bool create);

    SQLiteConnection(SQLiteConnection&& other) noexcept : db_(other.db_) { other.db_ = nullptr; }
    SQLiteConnection& operator=(SQLiteConnection&&) = delete;
    SQLiteConnection(const SQLiteConnection&) = delete;
    ~SQLiteConnection();

    // Runs a statement to completion; with a bound text, that is its one parameter. Returns the rows changed.
    int Execute(const std::string& sql, const std::string* boundText = nullptr);
    // The first column of the first row; none when there is no row or the value is NULL.
    std::optional<int64_t> ScalarInteger(const std::string& sql);
    std::optional<std::string> ScalarText(const std::string& sql);

    // Runs fn inside BEGIN IMMEDIATE ... COMMIT; an error rolls everything back and is thrown again.
    template <typename Fn>
    void Transaction(Fn&& fn) {
        Execute("BEGIN IMMEDIATE");
        try {
            fn();
            Execute("COMMIT");
        } catch (...) {
            RollbackQuietly();
            throw;
        }
    }

private:
    explicit SQLiteConnection(sqlite3* db) : db_(db) {}
    void RollbackQuietly() noexcept;
    [[noreturn]] void Fail(int code) const;

    sqlite3* db_ = nullptr;
};

}  // namespace Quillfen::Utils
