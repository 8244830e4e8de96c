#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace mansion {

// The save file cannot be used: it is not ours, it is damaged, it cannot be
// written, or another copy of the game has it open. The message names the file
// and says why; the file is left untouched.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Progress kept in one SQLite file, in a table of its own:
//   progress(key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID
// with the layout's version in PRAGMA user_version. The table holds one row for
// each of the store's keys, and no other, from the transaction that makes it on;
// a file that lacks one, holds another, fails SQLite's integrity check or is
// shorter than its header says (with no log beside it that holds the rest) is
// damaged, and refused. Everything is read into memory at open; flush() writes
// the changed keys in one transaction.
//
// The file runs in write-ahead-log mode with synchronous=NORMAL and is held
// exclusively while the store is open: a commit survives the game being killed
// at any instant, a power cut loses at most the last moments, and a second copy
// of the game on the same file is refused. The "-wal" file beside the save is
// SQLite's own; a relaunch after a kill recovers it, a clean close removes it.
// SQLite's automatic checkpoint is off, so that no flush ever pays for one:
// checkpoint() folds the log into the file, and open() folds a log that a
// stopped launch left.
class SqlitePreferences final : public PreferenceStore {
public:
    // Layout version written to new files. Files of a newer version are refused.
    static constexpr int kSchemaVersion = 1;
    // Pages in the log that make a checkpoint due (a flush of a few keys logs a page or two).
    static constexpr int kCheckpointPages = 256;

    // Opens or creates the store at `path` (parent directories are created), holding
    // exactly `keys`, each 0 in a new file; ":memory:" gives a store that lives only
    // as long as the object. Throws StoreError for a file that is not a readable,
    // whole progress database of those keys, a folder the game could not save into,
    // or a file another copy holds; such a file (and its journal or log) is left
    // exactly as it was, and nothing new is left beside it.
    static std::unique_ptr<SqlitePreferences> open(const std::string& path, const std::vector<std::string>& keys);
    // The game's save: the saved keys of the catalogue (defined with them, in director/save.cpp).
    static std::unique_ptr<SqlitePreferences> open(const std::string& path);

    ~SqlitePreferences() override;  // flushes, swallowing errors
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    int32_t getInt(const std::string& key) const override;
    // Only the store's keys: any other would make the file one that the next open refuses
    // (std::invalid_argument).
    void setInt(const std::string& key, int32_t value) override;
    // Writes every changed key in one transaction. On failure nothing of it is
    // written, the keys stay pending for the next flush, and StoreError is thrown.
    void flush() override;
    // Folds the log into the file and starts the next log; throws StoreError on failure (the
    // log then keeps every save). A few milliseconds: never inside a tap.
    void checkpoint() override;
    bool checkpointDue() const override;

    const std::string& path() const { return path_; }
    // Keys changed since the last successful flush.
    std::size_t pendingCount() const { return dirty_.size(); }
    // The open connection; tests use it to make a flush fail.
    sqlite3* connection() const { return db_; }

private:
    SqlitePreferences(std::string path, sqlite3* db);
    // With `logLeft`, the log beside the file is one a stopped launch left.
    void load(const std::vector<std::string>& keys, bool logLeft);
    bool inLogMode() const;
    void prepareStatements();
    void fold();
    [[noreturn]] void fail(const std::string& why) const;

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* update_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    std::map<std::string, int32_t, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;
    bool held_ = false;  // the open got hold of the file (it is not another copy's)
    int logPages_ = 0;   // in the log after the last commit
    int foldedAt_ = 0;   // logPages_ when the log was last folded
};

}  // namespace mansion
