#include "platform/sqlite_preferences.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using mansion::SqlitePreferences;
using mansion::StoreError;

namespace {

using mansion::testing::folderBytes;
using mansion::testing::readBytes;
using mansion::testing::writeBytes;

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

class SqlitePreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir_.empty()); }
    fs::path file() const { return dir_ / "progress.db"; }

    mansion::testing::ScratchDir scratch_{"mansion-store"};
    fs::path dir_ = scratch_.path();
};

// A plain connection for looking at the file behind the store's back, or the store's own
// connection (the store holds its file exclusively while it is open).
class RawDb {
public:
    explicit RawDb(const fs::path& path) {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << sqlite3_errmsg(db_);
    }
    explicit RawDb(const SqlitePreferences& store) : db_(store.connection()), owned_(false) {}
    ~RawDb() {
        if (owned_) sqlite3_close(db_);
    }
    void exec(const std::string& sql) {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) ADD_FAILURE() << sql << ": " << err;
        sqlite3_free(err);
    }
    std::map<std::string, int64_t> rows() {
        std::map<std::string, int64_t> out;
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, "SELECT key, value FROM progress", -1, &s, nullptr), SQLITE_OK);
        while (sqlite3_step(s) == SQLITE_ROW)
            out[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] = sqlite3_column_int64(s, 1);
        sqlite3_finalize(s);
        return out;
    }
    int64_t scalar(const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr), SQLITE_OK);
        int64_t v = -1;
        if (sqlite3_step(s) == SQLITE_ROW) v = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
        return v;
    }
    std::string text(const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr), SQLITE_OK);
        std::string v;
        if (sqlite3_step(s) == SQLITE_ROW) v = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        return v;
    }

private:
    sqlite3* db_ = nullptr;
    bool owned_ = true;
};

std::set<std::string> listing(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir)) names.insert(e.path().string());
    return names;
}

const std::string kOurTable = "CREATE TABLE progress(key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID;";

// The keys of the stores these tests open, unless a test names its own.
const std::vector<std::string> kKeys{"a", "b", "bookHHH", "hazi", "sixyoki"};

std::unique_ptr<SqlitePreferences> openStore(const fs::path& p, const std::vector<std::string>& keys = kKeys) {
    return SqlitePreferences::open(p.string(), keys);
}

// Keys as many as a save may have and more, so that a store spans several pages.
std::vector<std::string> manyKeys(int count = 400) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("KIROpoiYOU" + std::to_string(i));
    return keys;
}

template <class Map>
std::vector<std::string> keysOf(const Map& values) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : values) keys.push_back(k);
    return keys;
}

// The rows of a store of `keys` holding `set`, and 0 in every other key.
std::map<std::string, int64_t> rowsOf(const std::vector<std::string>& keys, const std::map<std::string, int64_t>& set) {
    std::map<std::string, int64_t> rows;
    for (const auto& k : keys) rows[k] = 0;
    for (const auto& [k, v] : set) rows[k] = v;
    return rows;
}

// ---------------------------------------------------------------------------

TEST_F(SqlitePreferencesTest, ValuesSurviveCloseAndReopen) {
    const std::map<std::string, int32_t> saved{
        {"bookHHH", 1},
        {"item22[5]", -1},
        {"repKIX[0]", kMin},
        {"KIROpoiYOU36", kMax},
        {"boxIN3", 12},
        {"zero", 0},
        {"x'); DROP TABLE progress; --", 7},
        {"剣", 42},
    };
    const fs::path path = dir_ / "nested" / "deeper" / "progress.db";  // parents do not exist yet
    {
        auto store = openStore(path, keysOf(saved));
        EXPECT_EQ(store->getInt("bookHHH"), 0);
        for (const auto& [k, v] : saved) store->setInt(k, v);
        store->setInt("bookHHH", 99);  // overwritten before the flush
        store->setInt("bookHHH", 1);
        store->flush();
        EXPECT_EQ(store->pendingCount(), 0u);
    }
    {
        auto store = openStore(path, keysOf(saved));
        for (const auto& [k, v] : saved) EXPECT_EQ(store->getInt(k), v) << k;
        EXPECT_EQ(store->getInt("neverSet"), 0);
        EXPECT_EQ(store->getInt("item22[6]"), 0);
    }

    RawDb raw(path);
    EXPECT_EQ(raw.scalar("PRAGMA user_version"), SqlitePreferences::kSchemaVersion);
    EXPECT_EQ(raw.rows().size(), saved.size());
    EXPECT_EQ(raw.rows().at("repKIX[0]"), kMin);
}

TEST_F(SqlitePreferencesTest, DestructorFlushesWhatIsPending) {
    {
        auto store = openStore(file());
        store->setInt("hazi", 3);
    }
    EXPECT_EQ(openStore(file())->getInt("hazi"), 3);
}

TEST_F(SqlitePreferencesTest, OnlyChangedKeysArePending) {
    const std::vector<std::string> keys{"a", "b", "c"};
    {
        auto store = openStore(file(), keys);
        store->setInt("a", 5);
        store->setInt("b", 0);  // every key is there from the start, as 0
        EXPECT_EQ(store->pendingCount(), 1u);
        store->flush();
    }
    auto store = openStore(file(), keys);
    store->setInt("a", 5);
    store->setInt("b", 0);
    EXPECT_EQ(store->pendingCount(), 0u);
    store->setInt("a", 6);
    store->setInt("c", -1);
    EXPECT_EQ(store->pendingCount(), 2u);
    store->flush();
    EXPECT_EQ(RawDb(*store).rows(), (std::map<std::string, int64_t>{{"a", 6}, {"b", 0}, {"c", -1}}));
}

// A store has its keys and no others: a key it does not hold is no key of the file.
TEST_F(SqlitePreferencesTest, OnlyTheStoresKeysCanBeSet) {
    auto store = openStore(file(), {"a"});
    EXPECT_THROW(store->setInt("b", 1), std::invalid_argument);
    EXPECT_EQ(store->getInt("b"), 0);
    EXPECT_EQ(store->pendingCount(), 0u);
    store.reset();
    EXPECT_EQ(RawDb(file()).rows(), (std::map<std::string, int64_t>{{"a", 0}}));
}

TEST_F(SqlitePreferencesTest, EmptyFileBecomesANewStore) {
    writeBytes(file(), "");
    {
        auto store = openStore(file());
        EXPECT_EQ(store->getInt("bookHHH"), 0);
        store->setInt("bookHHH", 4);
        store->flush();
    }
    EXPECT_EQ(openStore(file())->getInt("bookHHH"), 4);
}

TEST_F(SqlitePreferencesTest, InMemoryStoreWorksAndTouchesNoFile) {
    const auto before = listing(dir_);
    auto store = SqlitePreferences::open(":memory:", {"item22[0]"});
    store->setInt("item22[0]", kMin);
    store->flush();
    EXPECT_EQ(store->getInt("item22[0]"), kMin);
    EXPECT_EQ(store->getInt("other"), 0);
    EXPECT_EQ(listing(dir_), before);
}

// A failure in the middle of the transaction must leave the previous save as it was,
// keep the changes pending, and a later flush must write them all.
TEST_F(SqlitePreferencesTest, FailedFlushRollsBackAndKeepsChangesPending) {
    auto store = openStore(file(), {"bookHHH", "item22[5]", "repKIX[0]"});
    store->setInt("bookHHH", 1);
    store->setInt("item22[5]", 2);
    store->flush();

    RawDb raw(*store);
    // Keys are written in sorted order, so the first two updates run before the one that fails.
    raw.exec(
        "CREATE TRIGGER boom BEFORE UPDATE ON progress WHEN NEW.key = 'repKIX[0]' "
        "BEGIN SELECT RAISE(ABORT, 'injected failure'); END;");

    store->setInt("bookHHH", 10);
    store->setInt("item22[5]", 20);
    store->setInt("repKIX[0]", 30);
    try {
        store->flush();
        FAIL() << "flush should have failed";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find(file().string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("injected failure"), std::string::npos) << e.what();
    }
    EXPECT_EQ(raw.rows(), (std::map<std::string, int64_t>{{"bookHHH", 1}, {"item22[5]", 2}, {"repKIX[0]", 0}}));
    EXPECT_EQ(store->pendingCount(), 3u);
    EXPECT_EQ(store->getInt("bookHHH"), 10);  // memory keeps what the game set

    raw.exec("DROP TRIGGER boom;");
    store->flush();
    EXPECT_EQ(store->pendingCount(), 0u);
    EXPECT_EQ(raw.rows(), (std::map<std::string, int64_t>{{"bookHHH", 10}, {"item22[5]", 20}, {"repKIX[0]", 30}}));
}

TEST_F(SqlitePreferencesTest, DestructorSwallowsAFailingFlush) {
    {
        auto store = openStore(file(), {"a"});
        store->setInt("a", 1);
        store->flush();
        RawDb(*store).exec(
            "CREATE TRIGGER boom BEFORE UPDATE ON progress "
            "BEGIN SELECT RAISE(ABORT, 'no'); END;");
        store->setInt("a", 2);
    }  // must not throw or crash
    RawDb raw(file());
    EXPECT_EQ(raw.rows(), (std::map<std::string, int64_t>{{"a", 1}}));
    // The trigger left behind by this test makes the file foreign from now on.
    raw.exec("DROP TRIGGER boom;");
}

// ---------------------------------------------------------------------------
// What a first launch leaves when it is stopped while making the file.

// The first page of a new file, in log mode, with no tables yet: what SQLite writes first.
void makeFirstPage(const fs::path& p) { RawDb(p).exec("PRAGMA page_size=1024; PRAGMA journal_mode=WAL;"); }

// A rollback journal's header as SQLite writes it when a transaction starts on a file of
// `pagesBefore` pages: with 0, the journal of the first page of a new file.
std::string journalHeader(uint32_t pagesBefore) {
    std::string head(512, '\0');
    const unsigned char magic[] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    for (std::size_t i = 0; i < sizeof magic; ++i) head[i] = static_cast<char>(magic[i]);
    auto put = [&](std::size_t at, uint32_t v) {
        for (int b = 0; b < 4; ++b) head[at + b] = static_cast<char>(v >> (24 - 8 * b));
    };
    put(12, 0xa47aa47f);  // checksum seed
    put(16, pagesBefore);
    put(20, 512);   // sector size
    put(24, 1024);  // page size
    return head;
}

TEST_F(SqlitePreferencesTest, AFirstLaunchStoppedWhileMakingTheFileOpensAsAFirstLaunch) {
    const struct {
        const char* name;
        bool firstPage;      // the file holds the first page, or nothing
        const char* beside;  // the suffix of a file beside it, or ""
        std::string besideBytes;
    } cases[] = {
        {"an empty file", false, "", ""},
        {"an empty file and a journal", false, "-journal", journalHeader(0)},
        {"the first page", true, "", ""},
        {"the first page and its journal", true, "-journal", journalHeader(0)},
        {"the first page and a spent journal", true, "-journal", std::string(512, '\0')},
        {"the first page and an empty log", true, "-wal", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());
        if (c.firstPage)
            makeFirstPage(file());
        else
            writeBytes(file(), "");
        if (*c.beside != '\0') writeBytes(file().string() + c.beside, c.besideBytes);
        try {
            auto store = openStore(file());
            EXPECT_EQ(store->getInt("bookHHH"), 0);
            EXPECT_EQ(RawDb(*store).rows(), rowsOf(kKeys, {}));  // every key, before any save
            store->setInt("bookHHH", 4);
        } catch (const StoreError& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        EXPECT_EQ(openStore(file())->getInt("bookHHH"), 4);
        EXPECT_EQ(listing(dir_), std::set<std::string>{file().string()});  // no journal stays behind
        EXPECT_EQ(RawDb(file()).rows(), rowsOf(kKeys, {{"bookHHH", 4}}));
    }
}

// An older build made the table, then its first save wrote the keys: stopped between the two,
// it left a table with no rows, which holds nothing to lose.
TEST_F(SqlitePreferencesTest, TheEmptyTableOfAnOlderFirstLaunchOpensAsAFirstLaunch) {
    RawDb(file()).exec("PRAGMA page_size=1024; PRAGMA journal_mode=WAL;" + kOurTable + "PRAGMA user_version=1;");
    {
        auto store = openStore(file());
        EXPECT_EQ(store->getInt("hazi"), 0);
        EXPECT_EQ(RawDb(*store).rows(), rowsOf(kKeys, {}));
        store->setInt("hazi", 2);
    }
    EXPECT_EQ(RawDb(file()).rows(), rowsOf(kKeys, {{"hazi", 2}}));
}

// ---------------------------------------------------------------------------
// Files that are not ours, or not readable as ours, are refused and left as they were.

void makeDb(const fs::path& path, const std::string& sql) { RawDb(path).exec(sql); }

struct Refusal {
    const char* name;
    std::function<void(const fs::path&)> make;  // builds the file at the given path
    const char* reason;                         // part of the message
    bool underAFile = false;                    // open <file>/progress.db instead of <file>
    bool asAnotherUser = false;                 // open without the owner's rights (root ignores them)
    std::vector<std::string> keys = kKeys;      // the store's keys
};

// A save of the test's keys, each set, closed; then `sql` run on it by another program.
void saveThenEdit(const fs::path& p, const std::string& sql) {
    {
        auto store = openStore(p);
        int32_t v = 0;
        for (const auto& k : kKeys) store->setInt(k, ++v);
    }
    if (!sql.empty()) RawDb(p).exec(sql);
}

// A save is the player's own file: a value changed by another program is read as it was written,
// whatever it is (the game reads it into its range).
TEST_F(SqlitePreferencesTest, AValueChangedByAnotherProgramIsReadAsWritten) {
    saveThenEdit(file(),
                 "UPDATE progress SET value = 77 WHERE key = 'hazi'; UPDATE progress SET value = -5 WHERE key = 'a';");
    auto store = openStore(file());
    EXPECT_EQ(store->getInt("hazi"), 77);
    EXPECT_EQ(store->getInt("a"), -5);
    EXPECT_EQ(store->getInt("b"), 2);
}

// A database left by another program in the middle of a transaction: its file and the
// journal that SQLite would roll back at the first read.
void makeUnfinished(const fs::path& p, const std::string& schema) {
    const fs::path scratch = p.string() + ".scratch";
    RawDb db(scratch);
    db.exec("PRAGMA journal_mode=DELETE; PRAGMA cache_size=1;" + schema);
    db.exec("BEGIN; UPDATE notes SET body = 'changed';");
    for (int i = 0; i < 50; ++i) db.exec("INSERT INTO notes(body) VALUES(printf('%.500c', 'z'));");
    fs::copy_file(scratch, p);
    fs::copy_file(scratch.string() + "-journal", p.string() + "-journal");
    db.exec("ROLLBACK;");
}

// The message of a refused open ("" when it opened), in a child that has given up root's
// rights when `asAnotherUser` is set, so that file permissions bind.
std::string refusalOf(const fs::path& target, bool asAnotherUser, const std::vector<std::string>& keys = kKeys) {
    auto attempt = [&]() -> std::string {
        try {
            openStore(target, keys);
            return "";
        } catch (const StoreError& e) {
            return e.what();
        }
    };
    if (!asAnotherUser || ::geteuid() != 0) return attempt();
    int fds[2];
    if (::pipe(fds) != 0) return "pipe failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        std::string msg = (::setgid(65534) == 0 && ::setuid(65534) == 0) ? attempt() : "setuid failed";
        if (msg.empty()) msg = "opened";
        [[maybe_unused]] auto n = ::write(fds[1], msg.data(), msg.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string msg;
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) msg.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    ::waitpid(child, nullptr, 0);
    return msg == "opened" ? "" : msg;
}

TEST_F(SqlitePreferencesTest, RefusesFilesThatAreNotReadableProgress) {
    std::string noise(4096, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
    const std::string v1 = "PRAGMA user_version=1;";
    const std::string notes =
        "CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
        "INSERT INTO notes(body) SELECT printf('%.300c', 'x') FROM n;";

    const std::vector<Refusal> cases{
        {"text file", [](const fs::path& p) { writeBytes(p, "boxIN3=12\nboxIN2=13\n"); }, "not an SQLite"},
        {"binary noise", [&](const fs::path& p) { writeBytes(p, noise); }, "not an SQLite"},
        {"foreign tables only",
         [](const fs::path& p) {
             makeDb(p, "CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes VALUES(1,'x');");
         },
         "no progress table"},
        {"foreign table beside ours", [&](const fs::path& p) { makeDb(p, kOurTable + "CREATE TABLE notes(x);" + v1); },
         "also holds the tables notes"},
        {"a trigger on ours",
         [&](const fs::path& p) {
             makeDb(p,
                    kOurTable + "CREATE TRIGGER wipe AFTER UPDATE ON progress BEGIN DELETE FROM progress; END;" + v1);
         },
         "also holds the triggers wipe"},
        {"a view of ours",
         [&](const fs::path& p) { makeDb(p, kOurTable + "CREATE VIEW saved AS SELECT * FROM progress;" + v1); },
         "also holds the views saved"},
        {"an index on ours",
         [&](const fs::path& p) { makeDb(p, kOurTable + "CREATE UNIQUE INDEX byValue ON progress(value);" + v1); },
         "also holds the indexes byValue"},
        {"newer schema version",
         [](const fs::path& p) { makeDb(p, kOurTable + "INSERT INTO progress VALUES('a',1); PRAGMA user_version=2;"); },
         "newer version"},
        {"newer version without tables", [](const fs::path& p) { makeDb(p, "PRAGMA user_version=7;"); },
         "newer version"},
        {"older file without a version", [](const fs::path& p) { makeDb(p, kOurTable); },
         "unknown progress schema version 0"},
        {"other columns", [&](const fs::path& p) { makeDb(p, "CREATE TABLE progress(k TEXT, v INTEGER);" + v1); },
         "unexpected layout"},
        {"a text value column",
         [&](const fs::path& p) {
             makeDb(p, "CREATE TABLE progress(key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;" + v1);
         },
         "the value column is not INTEGER NOT NULL"},
        {"an integer key",
         [&](const fs::path& p) {
             makeDb(p, "CREATE TABLE progress(key INTEGER PRIMARY KEY, value INTEGER NOT NULL);" + v1);
         },
         "the key column is not a TEXT primary key"},
        {"ours without WITHOUT ROWID",
         [&](const fs::path& p) {
             makeDb(p, "CREATE TABLE progress(key TEXT PRIMARY KEY, value INTEGER NOT NULL);" + v1);
         },
         "the progress table has an unexpected layout"},
        {"text value",
         [&](const fs::path& p) { makeDb(p, kOurTable + "INSERT INTO progress VALUES('hazi','abc');" + v1); },
         "\"hazi\" is not an integer"},
        {"real value",
         [&](const fs::path& p) { makeDb(p, kOurTable + "INSERT INTO progress VALUES('hazi',1.5);" + v1); },
         "\"hazi\" is not an integer"},
        {"value above int32",
         [&](const fs::path& p) { makeDb(p, kOurTable + "INSERT INTO progress VALUES('hazi',2147483648);" + v1); },
         "out of range"},
        {"value below int32",
         [&](const fs::path& p) { makeDb(p, kOurTable + "INSERT INTO progress VALUES('hazi',-2147483649);" + v1); },
         "out of range"},
        {"damaged pages",
         [&](const fs::path& p) {
             std::string sql = "BEGIN;" + kOurTable + v1;
             for (int i = 0; i < 400; ++i)
                 sql += "INSERT INTO progress VALUES('KIROpoiYOU" + std::to_string(i) + "'," + std::to_string(i) + ");";
             makeDb(p, sql + "COMMIT;");
             std::string bytes = readBytes(p);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             bytes.replace(4096, 4096, noise);  // page 2 becomes garbage
             writeBytes(p, bytes);
         },
         "damaged"},
        {"damaged first page of a save",
         [&](const fs::path& p) {
             {
                 auto store = openStore(p, manyKeys());
                 for (int i = 0; i < 400; ++i) store->setInt("KIROpoiYOU" + std::to_string(i), i);
             }
             std::string bytes = readBytes(p);
             bytes.replace(100, 50, noise.substr(0, 50));  // the table list's page header
             writeBytes(p, bytes);
         },
         "the database is damaged: reading its list of tables failed (database disk image is malformed)", false, false,
         manyKeys()},
        {"damaged later page of a save",
         [&](const fs::path& p) {
             {
                 auto store = openStore(p, manyKeys());
                 for (int i = 0; i < 400; ++i) store->setInt("KIROpoiYOU" + std::to_string(i), i);
             }
             std::string bytes = readBytes(p);
             bytes.replace(2048, 1024, noise.substr(0, 1024));
             writeBytes(p, bytes);
         },
         "the database is damaged: checking its pages found Page 3: ", false, false, manyKeys()},
        {"a saved key missing", [&](const fs::path& p) { saveThenEdit(p, "DELETE FROM progress WHERE key = 'hazi';"); },
         "the database is damaged: it lacks the saved key \"hazi\""},
        {"saved keys missing",
         [&](const fs::path& p) { saveThenEdit(p, "DELETE FROM progress WHERE key IN ('a', 'b', 'sixyoki');"); },
         "the database is damaged: it lacks the saved keys \"a\" and 2 more"},
        {"a row that is no key",
         [&](const fs::path& p) { saveThenEdit(p, "INSERT INTO progress VALUES('hazi2', 1);"); },
         "the database is damaged: it holds \"hazi2\", which is no saved key"},
        {"a key's text changed",
         [&](const fs::path& p) { saveThenEdit(p, "UPDATE progress SET key = 'hazj' WHERE key = 'hazi';"); },
         "it holds \"hazj\", which is no saved key"},
        {"a row of control bytes and more",
         [&](const fs::path& p) {
             saveThenEdit(
                 p, "INSERT INTO progress VALUES(char(27) || ']2;PWNED' || char(7) || printf('%.200c', 'x'), 1);");
         },
         "it holds \"\\x1b]2;PWNED\\x07xxx"},
        // In order no longer, which only the full check finds: read, the two would trade values.
        {"two keys' texts traded on the disk",
         [&](const fs::path& p) {
             saveThenEdit(p, "");
             std::string bytes = readBytes(p);
             const size_t book = bytes.find("bookHHH"), six = bytes.find("sixyoki");
             ASSERT_NE(book, std::string::npos);
             ASSERT_NE(six, std::string::npos);
             bytes.replace(book, 7, "sixyoki");
             bytes.replace(six, 7, "bookHHH");
             writeBytes(p, bytes);
         },
         "the first: row not in PRIMARY KEY order for progress"},
        {"a save cut short by a byte",
         [&](const fs::path& p) {
             saveThenEdit(p, "");
             const std::string bytes = readBytes(p);
             writeBytes(p, bytes.substr(0, bytes.size() - 1));
         },
         "the database is damaged: it is cut short (2047 bytes of 2048), and no log beside it holds the rest"},
        {"a save cut short to its first bytes",
         [&](const fs::path& p) {
             saveThenEdit(p, "");
             writeBytes(p, readBytes(p).substr(0, 20));
         },
         "the database is damaged: it is cut short (20 bytes, less than its header)"},
        {"a byte of text", [&](const fs::path& p) { writeBytes(p, "x"); }, "not an SQLite file"},
        {"foreign database with an unfinished transaction", [&](const fs::path& p) { makeUnfinished(p, notes); },
         "left a transaction unfinished"},
        {"a file emptied by another program's unfinished transaction",
         [&](const fs::path& p) {
             makeFirstPage(p);
             writeBytes(p.string() + "-journal", journalHeader(3));
         },
         "left a transaction unfinished"},
        {"foreign database in log mode", [&](const fs::path& p) { makeDb(p, "PRAGMA journal_mode=WAL;" + notes); },
         "no progress table"},
        {"foreign database with its write-ahead log",
         [&](const fs::path& p) {
             const fs::path scratch = p.string() + ".scratch";
             RawDb db(scratch);
             db.exec("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;" + notes);
             fs::copy_file(scratch, p);
             fs::copy_file(scratch.string() + "-wal", p.string() + "-wal");
         },
         "no progress table"},
        {"a directory", [](const fs::path& p) { fs::create_directory(p); }, "not a regular file"},
        {"parent is a file", [](const fs::path& p) { writeBytes(p, "x"); }, "cannot create the directory", true},
        {"a folder that takes no new files",
         [&](const fs::path& p) {
             fs::create_directory(p);
             { openStore(p / "progress.db")->setInt("a", 1); }
             fs::permissions(p / "progress.db", fs::perms::all);
             fs::permissions(p, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
         },
         "cannot be written, so progress could not be saved", true, true},
    };

    // The child of a case that drops root's rights must reach the files.
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path made = dir_ / (std::string("case-") + std::to_string(&c - cases.data()));
        c.make(made);
        for (const char* scratch : {".scratch", ".scratch-journal", ".scratch-wal"})
            fs::remove(made.string() + scratch);
        const fs::path target = c.underAFile ? made / "progress.db" : made;
        const auto before = folderBytes(dir_);

        const std::string msg = refusalOf(target, c.asAnotherUser, c.keys);
        ASSERT_FALSE(msg.empty()) << "opened";
        EXPECT_NE(msg.find(target.string()), std::string::npos) << msg;
        EXPECT_NE(msg.find(c.reason), std::string::npos) << msg;
        EXPECT_EQ(msg.find('\x1b'), std::string::npos) << msg;
        EXPECT_LT(msg.size(), 300u) << msg;
        EXPECT_EQ(folderBytes(dir_), before);  // no byte changed, no journal, log or new file left behind
    }
}

// A file held by a running game is refused to a second copy; the first goes on saving.
TEST_F(SqlitePreferencesTest, SecondCopyOnTheSameFileIsRefused) {
    auto first = openStore(file());
    first->setInt("a", 1);
    first->flush();
    const auto before = folderBytes(dir_);
    try {
        openStore(file());
        ADD_FAILURE() << "opened twice";
    } catch (const StoreError& e) {
        const std::string msg = e.what();
        EXPECT_NE(msg.find(file().string()), std::string::npos) << msg;
        EXPECT_NE(msg.find("in use by another copy of the game"), std::string::npos) << msg;
    }
    EXPECT_EQ(folderBytes(dir_), before);
    first->setInt("a", 2);
    first->flush();
    first.reset();
    EXPECT_EQ(openStore(file())->getInt("a"), 2);
}

// The log mode needs no shared-memory file; the log goes away with a clean close.
TEST_F(SqlitePreferencesTest, RunsOnAWriteAheadLogThatACleanCloseRemoves) {
    {
        auto store = openStore(file(), {"a"});
        store->setInt("a", 1);
        store->flush();
        EXPECT_EQ(RawDb(*store).text("PRAGMA journal_mode"), "wal");
        EXPECT_EQ(RawDb(*store).scalar("PRAGMA synchronous"), 1);  // NORMAL
        EXPECT_TRUE(fs::exists(file().string() + "-wal"));
        EXPECT_FALSE(fs::exists(file().string() + "-shm"));
    }
    EXPECT_EQ(listing(dir_), std::set<std::string>{file().string()});
    EXPECT_EQ(RawDb(file()).rows(), (std::map<std::string, int64_t>{{"a", 1}}));
}

// What the file itself holds, without its log.
std::map<std::string, int64_t> rowsInTheFile(const fs::path& p) {
    const fs::path copy = p.string() + ".copy";
    fs::copy_file(p, copy, fs::copy_options::overwrite_existing);
    auto rows = RawDb(copy).rows();
    fs::remove(copy);
    return rows;
}

// No flush ever folds the log into the file (SQLite's own checkpoint would, at its thousandth
// page); checkpoint() does, once it is due, and leaves a short log.
TEST_F(SqlitePreferencesTest, OnlyACheckpointFoldsTheLogIntoTheFile) {
    auto store = openStore(file(), {"a"});
    store->setInt("a", 0);
    store->checkpoint();
    const std::string folded = readBytes(file());
    int32_t v = 0;
    for (; v < 1500; ++v) {
        store->setInt("a", v);
        store->flush();
        if (v == SqlitePreferences::kCheckpointPages / 2) {
            EXPECT_FALSE(store->checkpointDue());
        }
    }
    EXPECT_TRUE(store->checkpointDue());
    EXPECT_EQ(readBytes(file()), folded);
    EXPECT_GT(fs::file_size(file().string() + "-wal"), 1500u * 1024);

    store->checkpoint();
    EXPECT_FALSE(store->checkpointDue());
    EXPECT_EQ(rowsInTheFile(file()), (std::map<std::string, int64_t>{{"a", v - 1}}));
    EXPECT_LE(fs::file_size(file().string() + "-wal"), 32u + 2 * (24 + 1024));  // its header and a page or two
    store->setInt("a", -1);
    store->flush();
    store.reset();
    EXPECT_EQ(openStore(file(), {"a"})->getInt("a"), -1);
}

// A launch that was stopped leaves its log; the next one folds it into the file as it opens.
TEST_F(SqlitePreferencesTest, TheLogOfAStoppedLaunchIsFoldedAtTheNextOpen) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = openStore(file(), {"a"});
        for (int32_t v = 1; v <= 300; ++v) {
            store->setInt("a", v);
            store->flush();
        }
        ::_exit(0);  // no close: the log stays as it is
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_GT(fs::file_size(file().string() + "-wal"), 300u * 1024);
    auto store = openStore(file(), {"a"});
    EXPECT_EQ(store->getInt("a"), 300);
    EXPECT_EQ(rowsInTheFile(file()), (std::map<std::string, int64_t>{{"a", 300}}));
    EXPECT_LE(fs::file_size(file().string() + "-wal"), 32u + 2 * (24 + 1024));
}

// A save of the earlier rollback-journal kind: a flush interrupted by a kill is rolled
// back, and the file goes on in the log mode.
TEST_F(SqlitePreferencesTest, OurOwnUnfinishedRollbackIsRecovered) {
    {
        RawDb db(file());
        db.exec("PRAGMA journal_mode=DELETE;" + kOurTable + "PRAGMA user_version=1;");
        db.exec("INSERT INTO progress VALUES('a', 1), ('b', 2);");
    }
    {
        const fs::path scratch = dir_ / "copy.db";
        fs::copy_file(file(), scratch);
        RawDb db(scratch);
        db.exec("PRAGMA journal_mode=DELETE; PRAGMA cache_size=1; BEGIN; UPDATE progress SET value = 99;");
        for (int i = 0; i < 300; ++i) db.exec("INSERT INTO progress VALUES('k" + std::to_string(i) + "', 5);");
        fs::remove(file());
        fs::copy_file(scratch, file());
        fs::copy_file(scratch.string() + "-journal", file().string() + "-journal");
        db.exec("ROLLBACK;");
    }
    fs::remove(dir_ / "copy.db");
    auto store = openStore(file(), {"a", "b"});
    EXPECT_EQ(store->getInt("a"), 1);
    EXPECT_EQ(store->getInt("b"), 2);
    EXPECT_EQ(store->getInt("k0"), 0);
    EXPECT_FALSE(fs::exists(file().string() + "-journal"));
}

// A fold copies the log's pages into the file one after another, then empties the log. Stopped
// before its end, it leaves the file short of what its first page declares, and the log whole:
// the save opens from the two. Without the log, or with one that holds nothing, the file is
// refused as it is.
TEST_F(SqlitePreferencesTest, AFoldStoppedPartWayOpensFromItsLog) {
    const std::vector<std::string> keys = manyKeys();
    const fs::path stage = dir_ / "stage";
    fs::create_directory(stage);
    const fs::path at = stage / "progress.db";
    std::string before, log, after;
    {
        auto store = openStore(at, keys);  // a first launch: the file holds the first page
        for (size_t i = 0; i < keys.size(); ++i) store->setInt(keys[i], static_cast<int32_t>(i) * 1000 + 7);
        store->flush();
        before = readBytes(at);
        log = readBytes(at.string() + "-wal");
        store->checkpoint();
        after = readBytes(at);
    }
    fs::remove_all(stage);
    ASSERT_LT(before.size(), after.size());
    ASSERT_GE(after.size(), 8 * 1024u);

    const struct {
        const char* name;
        std::string log;  // beside the file; "" for none
        bool opens;
    } logs[] = {
        {"with its log", log, true},
        {"without a log", "", false},
        {"with a log of its header only", log.substr(0, 32), false},
    };
    for (size_t pages = 1; pages * 1024 < after.size(); pages += 3) {
        for (const auto& l : logs) {
            SCOPED_TRACE(std::to_string(pages) + " pages folded, " + l.name);
            std::string cut = after.substr(0, pages * 1024 + (pages % 2 ? 0 : 100));
            writeBytes(file(), cut);
            if (!l.log.empty()) writeBytes(file().string() + "-wal", l.log);
            const auto was = folderBytes(dir_);
            try {
                auto store = openStore(file(), keys);
                EXPECT_TRUE(l.opens);
                for (size_t i = 0; i < keys.size(); ++i)
                    ASSERT_EQ(store->getInt(keys[i]), static_cast<int32_t>(i) * 1000 + 7) << keys[i];
            } catch (const StoreError& e) {
                EXPECT_FALSE(l.opens) << e.what();
                EXPECT_NE(std::string(e.what()).find("it is cut short"), std::string::npos) << e.what();
                EXPECT_EQ(folderBytes(dir_), was);
            }
            for (const auto& e : fs::directory_iterator(dir_)) fs::remove(e.path());
        }
    }
}

// The save's path is the player's own text: shown whole, but its control bytes as escapes.
TEST_F(SqlitePreferencesTest, ThePathIsShownWithItsControlBytesEscaped) {
    const fs::path folder = dir_ / (std::string("a\x1b]2;PWNED\x07") + "b");
    fs::create_directory(folder);
    writeBytes(folder / "progress.db", "boxIN3=12\n");
    try {
        openStore(folder / "progress.db");
        ADD_FAILURE() << "opened";
    } catch (const StoreError& e) {
        EXPECT_EQ(std::string(e.what()), (dir_ / "a\\x1b]2;PWNED\\x07b" / "progress.db").string() +
                                             ": not a progress database (not an SQLite file)");
    }
}

// What a write past the limit on file sizes does is the program's to choose, not the store's.
TEST_F(SqlitePreferencesTest, OpeningLeavesTheSignalOfTheFileSizeLimitAlone) {
    struct sigaction was {
    }, now{};
    ::sigaction(SIGXFSZ, nullptr, &was);
    ::signal(SIGXFSZ, SIG_DFL);
    openStore(file())->setInt("a", 1);
    ::sigaction(SIGXFSZ, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
    ::sigaction(SIGXFSZ, &was, nullptr);
}

TEST_F(SqlitePreferencesTest, RefusesFilesWithoutPermissions) {
    {
        auto store = openStore(file());
        store->setInt("a", 1);
    }
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all);
    const std::string before = readBytes(file());
    const auto readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const struct {
        fs::perms perms;
        const char* reason;
    } cases[] = {{fs::perms::none, "cannot be read"}, {readable, "cannot be written"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        fs::permissions(file(), c.perms);
        const std::string msg = refusalOf(file(), true);
        EXPECT_NE(msg.find(c.reason), std::string::npos) << msg;
        fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(readBytes(file()), before);
    }
}

}  // namespace
