#include "sqlite_preferences.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

namespace mansion {
namespace {

constexpr const char* kTable = "progress";

struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

std::string columnText(sqlite3_stmt* s, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, col)));
}

// Says what an SQLite failure means for the player's save file.
std::string describe(sqlite3* db, int rc) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB: return "not a progress database (not an SQLite file)";
    case SQLITE_CORRUPT: return "the database is damaged (" + std::string(sqlite3_errmsg(db)) + ")";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "the file is in use by another program";
    default: return sqlite3_errmsg(db);
    }
}

}  // namespace

SqlitePreferences::SqlitePreferences(std::string path, sqlite3* db) : path_(std::move(path)), db_(db) {}

SqlitePreferences::~SqlitePreferences() {
    try {
        flush();
    } catch (...) {
        // Nothing sensible to do while going away; the last save on disk stays whole.
    }
    sqlite3_finalize(upsert_);
    sqlite3_close_v2(db_);
}

void SqlitePreferences::fail(const std::string& why) const { throw StoreError(path_ + ": " + why); }

std::unique_ptr<SqlitePreferences> SqlitePreferences::open(const std::string& path) {
    namespace fs = std::filesystem;
    if (path.empty()) throw StoreError("the save file path is empty");
    if (path != ":memory:") {
        const fs::path p(path);
        std::error_code ec;
        const auto st = fs::status(p, ec);
        if (fs::exists(st)) {
            if (!fs::is_regular_file(st)) throw StoreError(path + ": not a regular file");
            // SQLite would quietly fall back to read-only; say so plainly instead.
            if (::access(path.c_str(), R_OK) != 0)
                throw StoreError(path + ": cannot be read: " + std::strerror(errno));
            if (::access(path.c_str(), W_OK) != 0)
                throw StoreError(path + ": cannot be written: " + std::strerror(errno));
        } else if (p.has_parent_path()) {
            fs::create_directories(p.parent_path(), ec);
            if (ec)
                throw StoreError(path + ": cannot create the directory " + p.parent_path().string() + ": " +
                                 ec.message());
        }
    }

    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const std::string why = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        throw StoreError(path + ": cannot open: " + why);
    }
    std::unique_ptr<SqlitePreferences> store(new SqlitePreferences(path, db));
    store->load();
    return store;
}

void SqlitePreferences::load() {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);

    auto prepare = [this](const char* sql) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr);
        if (rc != SQLITE_OK) fail(describe(db_, rc));
        return Stmt(raw);
    };
    auto exec = [this](const char* sql) {
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            const std::string why = describe(db_, rc);
            if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            fail(why);
        }
    };

    // Only read until the file is known to be ours: a file we refuse is never touched.
    int version = 0;
    {
        Stmt s = prepare("PRAGMA user_version");
        const int rc = sqlite3_step(s.get());
        if (rc != SQLITE_ROW) fail(describe(db_, rc));
        version = sqlite3_column_int(s.get(), 0);
    }
    std::vector<std::string> tables;
    int objects = 0;
    {
        Stmt s = prepare("SELECT type, name FROM sqlite_master");
        int rc;
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
            ++objects;
            const std::string name = columnText(s.get(), 1);
            if (columnText(s.get(), 0) == "table" && name.rfind("sqlite_", 0) != 0) tables.push_back(name);
        }
        if (rc != SQLITE_DONE) fail(describe(db_, rc));
    }

    if (version > kSchemaVersion)
        fail("saved by a newer version of the game (schema version " + std::to_string(version) +
             ", this build reads up to " + std::to_string(kSchemaVersion) + ")");
    const bool fresh = objects == 0;
    if (fresh && version != 0)
        fail("not a progress database (schema version " + std::to_string(version) + " but no progress table)");
    if (!fresh) {
        bool ours = false;
        std::string others;
        for (const auto& t : tables) {
            if (t == kTable) {
                ours = true;
            } else {
                others += (others.empty() ? "" : ", ") + t;
            }
        }
        if (!ours)
            fail("not a progress database (it holds " + (others.empty() ? std::string("no tables") : "the tables " + others) +
                 " and no progress table)");
        if (!others.empty()) fail("not a progress database (it also holds the tables " + others + ")");
        if (version != kSchemaVersion)
            fail("unknown progress schema version " + std::to_string(version));

        std::vector<std::pair<std::string, int>> columns;  // name, primary-key position
        {
            Stmt s = prepare("PRAGMA table_info(progress)");
            int rc;
            while ((rc = sqlite3_step(s.get())) == SQLITE_ROW)
                columns.emplace_back(columnText(s.get(), 1), sqlite3_column_int(s.get(), 5));
            if (rc != SQLITE_DONE) fail(describe(db_, rc));
        }
        const std::vector<std::pair<std::string, int>> expected{{"key", 1}, {"value", 0}};
        if (columns != expected) fail("the progress table has an unexpected layout");
        {
            Stmt s = prepare("PRAGMA quick_check");
            const int rc = sqlite3_step(s.get());
            if (rc != SQLITE_ROW) fail(describe(db_, rc));
            const std::string verdict = columnText(s.get(), 0);
            if (verdict != "ok") fail("the database is damaged (" + verdict + ")");
        }
        {
            Stmt s = prepare("SELECT key, value FROM progress");
            int rc;
            while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
                if (sqlite3_column_type(s.get(), 0) != SQLITE_TEXT) fail("a progress key is not text");
                const std::string key = columnText(s.get(), 0);
                if (sqlite3_column_type(s.get(), 1) != SQLITE_INTEGER)
                    fail("the value of \"" + key + "\" is not an integer");
                const sqlite3_int64 v = sqlite3_column_int64(s.get(), 1);
                if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
                    fail("the value of \"" + key + "\" (" + std::to_string(v) + ") is out of range");
                values_[key] = static_cast<int32_t>(v);
            }
            if (rc != SQLITE_DONE) fail(describe(db_, rc));
        }
    }

    // The plain rollback journal keeps the save one file at rest; with synchronous=FULL
    // a crash mid-flush leaves the previous save whole.
    exec("PRAGMA journal_mode=DELETE");
    exec("PRAGMA synchronous=FULL");
    if (fresh) {
        exec("BEGIN IMMEDIATE;"
             "CREATE TABLE progress(key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID;"
             "PRAGMA user_version=1;"
             "COMMIT");
    }
    static_assert(kSchemaVersion == 1, "the creation above writes version 1");

    const char* sql = "INSERT INTO progress(key, value) VALUES(?1, ?2) "
                      "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK) fail(describe(db_, rc));
}

int32_t SqlitePreferences::getInt(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void SqlitePreferences::setInt(const std::string& key, int32_t value) {
    // A key set for the first time is written even when it is 0, so the file
    // holds every key the game has saved.
    const auto [it, added] = values_.try_emplace(key, value);
    if (!added) {
        if (it->second == value) return;
        it->second = value;
    }
    dirty_.insert(key);
}

void SqlitePreferences::flush() {
    if (dirty_.empty()) return;
    std::string error;
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        for (const auto& key : dirty_) {
            sqlite3_reset(upsert_);
            sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(upsert_, 2, values_.at(key));
            rc = sqlite3_step(upsert_);
            if (rc != SQLITE_DONE) {
                error = describe(db_, rc);
                break;
            }
        }
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        if (error.empty()) {
            rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) error = describe(db_, rc);
        }
    } else {
        error = describe(db_, rc);
    }
    if (!error.empty()) {
        if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        fail("cannot save progress: " + error);
    }
    dirty_.clear();
}

}  // namespace mansion
