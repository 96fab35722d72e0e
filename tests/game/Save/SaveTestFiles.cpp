/*
 * Builds and inspects SQLite save databases for tests, and makes file writes fail on demand. Each
 * database helper opens its own connection through Db and closes it before returning, so callers
 * pass only a path and no connection outlives a call. MakeDatabase lays down the table that
 * RowText later reads. FullDisk acts on the whole process instead and undoes its change when
 * destroyed.
 */
#include "SaveTestFiles.h"

#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace SaveTest {

namespace {
struct Db {
    sqlite3* db = nullptr;
    explicit Db(const std::filesystem::path& path) {
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("open failed");
    }
    ~Db() { sqlite3_close(db); }
    void Exec(const std::string& sql) {
        char* err = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            // SQLite allocated err, so its text is copied before the free and the exception
            // carries the copy.
            std::string message = err ? err : "exec failed";
            sqlite3_free(err);
            throw std::runtime_error(message);
        }
    }
};
}  // namespace

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void MakeDatabase(const std::filesystem::path& path, const std::optional<std::string>& text, int userVersion) {
    Db db(path);
    db.Exec("CREATE TABLE game_save (id INTEGER PRIMARY KEY CHECK (id = 1), snapshot TEXT NOT NULL)");
    if (text) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db.db, "INSERT INTO game_save (id, snapshot) VALUES (1, ?)", -1, &stmt, nullptr);
        // Binding by length keeps quotes and zero bytes in the text intact, which splicing it into
        // the SQL would not.
        sqlite3_bind_text(stmt, 1, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
        sqlite3_step(stmt);
        sqlite3_finalize(stmt);
    }
    db.Exec("PRAGMA user_version=" + std::to_string(userVersion));
}

int64_t UserVersion(const std::filesystem::path& path) {
    Db db(path);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db.db, "PRAGMA user_version", -1, &stmt, nullptr);
    sqlite3_step(stmt);
    const int64_t v = sqlite3_column_int64(stmt, 0);
    // Finalized while db is still open, since sqlite3_close refuses a connection that has a live
    // statement.
    sqlite3_finalize(stmt);
    return v;
}

namespace {
std::vector<std::string> Texts(const std::filesystem::path& path, const char* sql) {
    Db db(path);
    std::vector<std::string> out;
    sqlite3_stmt* stmt = nullptr;
    // A missing table fails here and gives an empty list, as RecoveryTexts gets from a fresh
    // MakeDatabase file.
    if (sqlite3_prepare_v2(db.db, sql, -1, &stmt, nullptr) != SQLITE_OK) return out;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                         static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    sqlite3_finalize(stmt);
    return out;
}
}  // namespace

std::optional<std::string> RowText(const std::filesystem::path& path) {
    auto rows = Texts(path, "SELECT snapshot FROM game_save WHERE id = 1");
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

std::vector<std::string> RecoveryTexts(const std::filesystem::path& path) {
    return Texts(path, "SELECT snapshot FROM cloud_recovery ORDER BY id");
}

void ExecSql(const std::filesystem::path& path, const std::string& sql) { Db(path).Exec(sql); }

FullDisk::FullDisk() {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing us
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit none = previous_;
    // Only the soft limit drops; the hard limit stays, so the destructor may raise the soft one
    // again.
    none.rlim_cur = 0;
    if (setrlimit(RLIMIT_FSIZE, &none) != 0) throw std::runtime_error("cannot limit file size");
}

FullDisk::~FullDisk() {
    // The limit goes back first, so the default signal action never meets a zero limit.
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
}

}  // namespace SaveTest
