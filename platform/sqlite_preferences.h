#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace mansion {

// The save file cannot be used: it is not ours, it is damaged, or it cannot be
// written. The message names the file and says why; the file is left untouched.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Progress kept in one SQLite file, in a table of its own:
//   progress(key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID
// with the layout's version in PRAGMA user_version. Everything is read into
// memory at open; flush() writes the changed keys in one transaction.
class SqlitePreferences final : public PreferenceStore {
public:
    // Layout version written to new files. Files of a newer version are refused.
    static constexpr int kSchemaVersion = 1;

    // Opens or creates the store at `path` (parent directories are created);
    // ":memory:" gives a store that lives only as long as the object.
    // Throws StoreError for a file that is not a readable progress database.
    static std::unique_ptr<SqlitePreferences> open(const std::string& path);

    ~SqlitePreferences() override;  // flushes, swallowing errors
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    int32_t getInt(const std::string& key) const override;
    void setInt(const std::string& key, int32_t value) override;
    // Writes every changed key in one transaction. On failure nothing of it is
    // written, the keys stay pending for the next flush, and StoreError is thrown.
    void flush() override;

    const std::string& path() const { return path_; }
    // Keys changed since the last successful flush.
    std::size_t pendingCount() const { return dirty_.size(); }

private:
    SqlitePreferences(std::string path, sqlite3* db);
    void load();
    [[noreturn]] void fail(const std::string& why) const;

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::map<std::string, int32_t> values_;
    std::set<std::string> dirty_;
};

}  // namespace mansion
