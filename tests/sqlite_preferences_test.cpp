#include "platform/sqlite_preferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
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

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

class SqlitePreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "mansion-store-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }
    fs::path file() const { return dir_ / "progress.db"; }

    fs::path dir_;
};

// A second, plain connection, for looking at the file behind the store's back.
class RawDb {
public:
    explicit RawDb(const fs::path& path) {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << sqlite3_errmsg(db_);
    }
    ~RawDb() { sqlite3_close(db_); }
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

private:
    sqlite3* db_ = nullptr;
};

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::set<std::string> listing(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir)) names.insert(e.path().string());
    return names;
}

const std::string kOurTable = "CREATE TABLE progress(key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID;";

// ---------------------------------------------------------------------------

TEST_F(SqlitePreferencesTest, ValuesSurviveCloseAndReopen) {
    const std::map<std::string, int32_t> saved{
        {"bookHHH", 1},        {"item22[5]", -1},    {"repKIX[0]", kMin},
        {"KIROpoiYOU36", kMax}, {"boxIN3", 12},       {"zero", 0},
        {"x'); DROP TABLE progress; --", 7},          {"剣", 42},
    };
    const fs::path path = dir_ / "nested" / "deeper" / "progress.db";  // parents do not exist yet
    {
        auto store = SqlitePreferences::open(path.string());
        EXPECT_EQ(store->getInt("bookHHH"), 0);
        for (const auto& [k, v] : saved) store->setInt(k, v);
        store->setInt("bookHHH", 99);  // overwritten before the flush
        store->setInt("bookHHH", 1);
        store->flush();
        EXPECT_EQ(store->pendingCount(), 0u);
    }
    auto store = SqlitePreferences::open(path.string());
    for (const auto& [k, v] : saved) EXPECT_EQ(store->getInt(k), v) << k;
    EXPECT_EQ(store->getInt("neverSet"), 0);
    EXPECT_EQ(store->getInt("item22[6]"), 0);

    RawDb raw(path);
    EXPECT_EQ(raw.scalar("PRAGMA user_version"), SqlitePreferences::kSchemaVersion);
    EXPECT_EQ(raw.rows().size(), saved.size());
    EXPECT_EQ(raw.rows().at("repKIX[0]"), kMin);
}

TEST_F(SqlitePreferencesTest, DestructorFlushesWhatIsPending) {
    {
        auto store = SqlitePreferences::open(file().string());
        store->setInt("hazi", 3);
    }
    EXPECT_EQ(SqlitePreferences::open(file().string())->getInt("hazi"), 3);
}

TEST_F(SqlitePreferencesTest, OnlyChangedKeysArePending) {
    {
        auto store = SqlitePreferences::open(file().string());
        store->setInt("a", 5);
        store->setInt("b", 0);  // first time set: written even though it reads 0 either way
        EXPECT_EQ(store->pendingCount(), 2u);
        store->flush();
    }
    auto store = SqlitePreferences::open(file().string());
    store->setInt("a", 5);
    store->setInt("b", 0);
    EXPECT_EQ(store->pendingCount(), 0u);
    store->setInt("a", 6);
    EXPECT_EQ(store->pendingCount(), 1u);
    store->flush();
    EXPECT_EQ(RawDb(file()).rows(), (std::map<std::string, int64_t>{{"a", 6}, {"b", 0}}));
}

TEST_F(SqlitePreferencesTest, EmptyFileBecomesANewStore) {
    writeBytes(file(), "");
    {
        auto store = SqlitePreferences::open(file().string());
        EXPECT_EQ(store->getInt("bookHHH"), 0);
        store->setInt("bookHHH", 4);
        store->flush();
    }
    EXPECT_EQ(SqlitePreferences::open(file().string())->getInt("bookHHH"), 4);
}

TEST_F(SqlitePreferencesTest, InMemoryStoreWorksAndTouchesNoFile) {
    const auto before = listing(dir_);
    auto store = SqlitePreferences::open(":memory:");
    store->setInt("item22[0]", kMin);
    store->flush();
    EXPECT_EQ(store->getInt("item22[0]"), kMin);
    EXPECT_EQ(store->getInt("other"), 0);
    EXPECT_EQ(listing(dir_), before);
}

// A failure in the middle of the transaction must leave the previous save as it was,
// keep the changes pending, and a later flush must write them all.
TEST_F(SqlitePreferencesTest, FailedFlushRollsBackAndKeepsChangesPending) {
    auto store = SqlitePreferences::open(file().string());
    store->setInt("bookHHH", 1);
    store->setInt("item22[5]", 2);
    store->flush();

    RawDb raw(file());
    // Keys are written in sorted order, so the two updates run before the insert that fails.
    raw.exec("CREATE TRIGGER boom BEFORE INSERT ON progress WHEN NEW.key = 'repKIX[0]' "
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
    EXPECT_EQ(raw.rows(), (std::map<std::string, int64_t>{{"bookHHH", 1}, {"item22[5]", 2}}));
    EXPECT_EQ(store->pendingCount(), 3u);
    EXPECT_EQ(store->getInt("bookHHH"), 10);  // memory keeps what the game set

    raw.exec("DROP TRIGGER boom;");
    store->flush();
    EXPECT_EQ(store->pendingCount(), 0u);
    EXPECT_EQ(raw.rows(),
              (std::map<std::string, int64_t>{{"bookHHH", 10}, {"item22[5]", 20}, {"repKIX[0]", 30}}));
}

TEST_F(SqlitePreferencesTest, DestructorSwallowsAFailingFlush) {
    {
        auto store = SqlitePreferences::open(file().string());
        store->setInt("a", 1);
        store->flush();
        RawDb(file()).exec("CREATE TRIGGER boom BEFORE UPDATE ON progress "
                           "BEGIN SELECT RAISE(ABORT, 'no'); END;");
        store->setInt("a", 2);
    }  // must not throw or crash
    RawDb raw(file());
    EXPECT_EQ(raw.rows(), (std::map<std::string, int64_t>{{"a", 1}}));
}

// ---------------------------------------------------------------------------
// Files that are not ours, or not readable as ours, are refused and left as they were.

void makeDb(const fs::path& path, const std::string& sql) { RawDb(path).exec(sql); }

struct Refusal {
    const char* name;
    std::function<void(const fs::path&)> make;  // builds the file at the given path
    const char* reason;                          // part of the message
    bool underAFile = false;                     // open <file>/progress.db instead of <file>
};

TEST_F(SqlitePreferencesTest, RefusesFilesThatAreNotReadableProgress) {
    std::string noise(4096, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);

    const std::vector<Refusal> cases{
        {"text file", [](const fs::path& p) { writeBytes(p, "boxIN3=12\nboxIN2=13\n"); }, "not an SQLite"},
        {"binary noise", [&](const fs::path& p) { writeBytes(p, noise); }, "not an SQLite"},
        {"foreign tables only",
         [](const fs::path& p) { makeDb(p, "CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes VALUES(1,'x');"); },
         "no progress table"},
        {"foreign table beside ours",
         [](const fs::path& p) { makeDb(p, kOurTable + "CREATE TABLE notes(x); PRAGMA user_version=1;"); },
         "also holds the tables notes"},
        {"newer schema version",
         [](const fs::path& p) { makeDb(p, kOurTable + "INSERT INTO progress VALUES('a',1); PRAGMA user_version=2;"); },
         "newer version"},
        {"newer version without tables", [](const fs::path& p) { makeDb(p, "PRAGMA user_version=7;"); }, "newer version"},
        {"older file without a version", [](const fs::path& p) { makeDb(p, kOurTable); }, "unknown progress schema version 0"},
        {"other columns",
         [](const fs::path& p) { makeDb(p, "CREATE TABLE progress(k TEXT, v INTEGER); PRAGMA user_version=1;"); },
         "unexpected layout"},
        {"text value",
         [](const fs::path& p) { makeDb(p, kOurTable + "INSERT INTO progress VALUES('hazi','abc'); PRAGMA user_version=1;"); },
         "\"hazi\" is not an integer"},
        {"real value",
         [](const fs::path& p) { makeDb(p, kOurTable + "INSERT INTO progress VALUES('hazi',1.5); PRAGMA user_version=1;"); },
         "\"hazi\" is not an integer"},
        {"value above int32",
         [](const fs::path& p) { makeDb(p, kOurTable + "INSERT INTO progress VALUES('hazi',2147483648); PRAGMA user_version=1;"); },
         "out of range"},
        {"value below int32",
         [](const fs::path& p) { makeDb(p, kOurTable + "INSERT INTO progress VALUES('hazi',-2147483649); PRAGMA user_version=1;"); },
         "out of range"},
        {"damaged pages",
         [&](const fs::path& p) {
             std::string sql = "BEGIN;" + kOurTable + "PRAGMA user_version=1;";
             for (int i = 0; i < 400; ++i)
                 sql += "INSERT INTO progress VALUES('KIROpoiYOU" + std::to_string(i) + "'," + std::to_string(i) + ");";
             makeDb(p, sql + "COMMIT;");
             std::string bytes = readBytes(p);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             bytes.replace(4096, 4096, noise);  // page 2 becomes garbage
             writeBytes(p, bytes);
         },
         "damaged"},
        {"a directory", [](const fs::path& p) { fs::create_directory(p); }, "not a regular file"},
        {"parent is a file", [](const fs::path& p) { writeBytes(p, "x"); }, "cannot create the directory", true},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path made = dir_ / (std::string("case-") + std::to_string(&c - cases.data()));
        c.make(made);
        const fs::path target = c.underAFile ? made / "progress.db" : made;
        const bool regular = fs::is_regular_file(made);
        const std::string before = regular ? readBytes(made) : "";
        const auto filesBefore = listing(dir_);

        try {
            SqlitePreferences::open(target.string());
            ADD_FAILURE() << "opened";
        } catch (const StoreError& e) {
            const std::string msg = e.what();
            EXPECT_NE(msg.find(target.string()), std::string::npos) << msg;
            EXPECT_NE(msg.find(c.reason), std::string::npos) << msg;
        }
        if (regular) {
            EXPECT_EQ(readBytes(made), before);
        }
        EXPECT_EQ(listing(dir_), filesBefore);  // no journal or new file left behind
    }
}

TEST_F(SqlitePreferencesTest, RefusesFilesWithoutPermissions) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    {
        auto store = SqlitePreferences::open(file().string());
        store->setInt("a", 1);
    }
    const std::string before = readBytes(file());
    const struct {
        fs::perms perms;
        const char* reason;
    } cases[] = {{fs::perms::none, "cannot be read"}, {fs::perms::owner_read, "cannot be written"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        fs::permissions(file(), c.perms);
        try {
            SqlitePreferences::open(file().string());
            ADD_FAILURE() << "opened";
        } catch (const StoreError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(readBytes(file()), before);
    }
}

}  // namespace
