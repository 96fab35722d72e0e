/*
 * Wraps the SQLite C calls so that result codes become exceptions and handles are released by
 * scope. Open hands a live handle to the object; after that, each query builds a local Statement,
 * steps it and turns unexpected codes into SQLiteError through Fail. Fail reads the message from
 * the connection, so it has to run before another SQLite call on that handle replaces it.
 */
#include "game/Utils/SQLiteConnection.h"

#include <sqlite3.h>

#include "game/Utils/SaveErrors.h"

namespace Quillfen::Utils {

namespace {
// Finalizes on every path.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) {
        const int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr);
        if (rc != SQLITE_OK) {
            // A throwing constructor skips the destructor, so the release happens here; finalizing
            // null does nothing.
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
            throw SQLiteError(rc, sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};
}  // namespace

SQLiteConnection SQLiteConnection::Open(const std::filesystem::path& path, bool create) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX;
    if (create) flags |= SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails. That handle owns the message, so
        // the text is copied before the close.
        const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        throw SQLiteError(rc, message);
    }
    return SQLiteConnection(db);
}

SQLiteConnection::~SQLiteConnection() {
    // Every statement is finalized by now, so the close completes here.
    if (db_) sqlite3_close(db_);
}

void SQLiteConnection::Fail(int code) const { throw SQLiteError(code, sqlite3_errmsg(db_)); }

int SQLiteConnection::Execute(const std::string& sql, const std::string* boundText) {
    Statement stmt(db_, sql);
    if (boundText) {
        // SQLITE_STATIC makes SQLite read the caller's bytes in place; boundText stays alive until
        // stmt is finalized on return.
        const int rc = sqlite3_bind_text(stmt.get(), 1, boundText->data(), static_cast<int>(boundText->size()),
                                         SQLITE_STATIC);
        if (rc != SQLITE_OK) Fail(rc);
    }
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) Fail(rc);
    // SQLite counts rows for INSERT, UPDATE and DELETE; after other statements this is still the
    // earlier count.
    return sqlite3_changes(db_);
}

std::optional<int64_t> SQLiteConnection::ScalarInteger(const std::string& sql) {
    Statement stmt(db_, sql);
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) Fail(rc);
    if (sqlite3_column_type(stmt.get(), 0) == SQLITE_NULL) return std::nullopt;
    return sqlite3_column_int64(stmt.get(), 0);
}

std::optional<std::string> SQLiteConnection::ScalarText(const std::string& sql) {
    Statement stmt(db_, sql);
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) Fail(rc);
    if (sqlite3_column_type(stmt.get(), 0) == SQLITE_NULL) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    if (!text) {
        const int err = sqlite3_errcode(db_);
        if (err == SQLITE_NOMEM) Fail(err);
        return std::string();
    }
    // The length is read after sqlite3_column_text, which may convert the value, so it fits the
    // returned bytes and embedded zeros survive.
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt.get(), 0)));
}

void SQLiteConnection::RollbackQuietly() noexcept {
    // Nothing to do when SQLite already rolled the transaction back itself.
    if (sqlite3_get_autocommit(db_)) return;
    // The result is dropped: Transaction is about to rethrow the first error.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace Quillfen::Utils
