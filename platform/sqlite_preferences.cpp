#include "sqlite_preferences.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/text.h"

namespace mansion {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTable = "progress";
// The files SQLite may make beside the save.
constexpr const char* kBeside[] = {"-wal", "-shm", "-journal"};
// The statement new files are made with; SQLite keeps it as written, so a file
// made any other way is not ours.
constexpr const char* kCreateTable =
    "CREATE TABLE progress(key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID";

struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

std::string columnText(sqlite3_stmt* s, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, col)));
}

// Says what an SQLite failure means for the player's save file; `doing` names what was being read,
// `sysErrno` what the system said when SQLite does not keep it.
std::string describe(sqlite3* db, int rc, const char* doing = nullptr, int sysErrno = 0) {
    // The connection's message belongs to its latest failure, which may not be this one. It may
    // quote the file (a damaged schema names what it read).
    const std::string detail = visible(sqlite3_extended_errcode(db) == rc ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    switch (rc & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_FULL: {
        // What the system said tells a full disk from a size limit or a failing drive.
        const int e = sqlite3_system_errno(db) != 0 ? sqlite3_system_errno(db) : sysErrno;
        return e != 0 ? detail + " (" + std::strerror(e) + ")" : detail;
    }
    case SQLITE_NOTADB:
        return "not a progress database (not an SQLite file)";
    case SQLITE_CORRUPT:
        return "the database is damaged" + (doing ? ": " + std::string(doing) + " failed" : std::string()) + " (" +
               detail + ")";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "the file is in use by another copy of the game or another program";
    default:
        return detail;
    }
}

bool inUse(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// The verdict of PRAGMA integrity_check on a damaged file, in one line: how many problems, and the first.
std::string damageReport(const std::string& verdict) {
    std::vector<std::string> problems;
    std::size_t start = 0;
    while (start <= verdict.size()) {
        const std::size_t end = std::min(verdict.find('\n', start), verdict.size());
        const std::string line = verdict.substr(start, end - start);
        if (!line.empty() && line.rfind("*** in database", 0) != 0) problems.push_back(visible(line));
        start = end + 1;
    }
    if (problems.empty()) return "the database is damaged: checking its pages failed";
    if (problems.size() == 1) return "the database is damaged: checking its pages found " + problems.front();
    return "the database is damaged: checking its pages found " + std::to_string(problems.size()) +
           " problems, the first: " + problems.front();
}

// A file: URI for `path`, so that SQLite's query parameters can be added.
std::string uriFor(const std::string& path) {
    std::error_code ec;
    std::string abs = fs::absolute(path, ec).string();
    if (ec) abs = path;
    std::string out = "file://";
    for (char c : abs) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* hex = "0123456789ABCDEF";
            out += '%';
            out += hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            out += hex[static_cast<unsigned char>(c) & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

// Names read from the file, as a message shows them.
std::string joinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + excerpt(n);
    return out;
}

uint32_t bigEndian32(const unsigned char* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

uint32_t littleEndian32(const unsigned char* p) {
    return uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | uint32_t{p[0]};
}

// The pages a write-ahead log holds up to its last commit, and the size of the database in pages
// after that commit (0 when it holds none). A frame counts only as SQLite counts it: with the
// salts of the log's header and the checksum that runs on from there.
struct LogPages {
    std::set<uint32_t> pages;
    uint32_t size = 0;
};

LogPages committedInLog(const std::string& log, uint32_t pageSize) {
    LogPages out;
    std::ifstream in(log, std::ios::binary);
    unsigned char head[32];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return out;
    const uint32_t magic = bigEndian32(head);
    if ((magic & ~1u) != 0x377f0682 || bigEndian32(head + 8) != pageSize) return out;
    const bool bigEndianWords = (magic & 1) != 0;
    uint32_t s0 = 0, s1 = 0;
    auto sum = [&](const unsigned char* p, std::size_t n) {
        const auto word = bigEndianWords ? bigEndian32 : littleEndian32;
        for (std::size_t i = 0; i + 8 <= n; i += 8) {
            s0 += word(p + i) + s1;
            s1 += word(p + i + 4) + s0;
        }
    };
    sum(head, 24);
    if (s0 != bigEndian32(head + 24) || s1 != bigEndian32(head + 28)) return out;
    std::vector<unsigned char> frame(24 + std::size_t{pageSize});
    std::set<uint32_t> uncommitted;
    while (in.read(reinterpret_cast<char*>(frame.data()), static_cast<std::streamsize>(frame.size()))) {
        const uint32_t page = bigEndian32(frame.data());
        if (page == 0 || std::memcmp(frame.data() + 8, head + 16, 8) != 0) break;
        sum(frame.data(), 8);
        sum(frame.data() + 24, pageSize);
        if (s0 != bigEndian32(frame.data() + 16) || s1 != bigEndian32(frame.data() + 20)) break;
        uncommitted.insert(page);
        if (const uint32_t size = bigEndian32(frame.data() + 4); size != 0) {
            out.pages.merge(uncommitted);
            uncommitted.clear();
            out.size = size;
        }
    }
    return out;
}

// Why a file that holds something is too short to hold even an SQLite header, or "".
std::string shorterThanAHeader(const std::string& file) {
    static constexpr char kMagic[] = "SQLite format 3";  // and its NUL: 16 bytes
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size == 0 || size >= 100) return {};
    char head[100] = {};
    std::ifstream(file, std::ios::binary).read(head, static_cast<std::streamsize>(size));
    if (std::memcmp(head, kMagic, std::min<std::size_t>(size, sizeof kMagic)) != 0)
        return "not a progress database (not an SQLite file)";
    return "the database is damaged: it is cut short (" + std::to_string(size) + (size == 1 ? " byte" : " bytes") +
           ", less than its header)";
}

// Why the database in `file` lacks some of its pages, or "": every page of it is in the file or
// in the log beside it. A copy cut short drops the last bytes, which SQLite would read as zeros
// (a key's text gone, a value changed); a fold that a kill stopped leaves the file short too, but
// its log holds every page the file lacks. The file is read through SQLite's own handle: on Linux,
// closing any other descriptor of it would drop the locks that keep a second copy of the game out.
std::string shortfall(sqlite3* db, const std::string& file) {
    sqlite3_file* handle = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &handle) != SQLITE_OK || handle == nullptr ||
        handle->pMethods == nullptr)
        return {};
    sqlite3_int64 fileSize = 0;
    unsigned char head[100];
    if (handle->pMethods->xFileSize(handle, &fileSize) != SQLITE_OK ||
        handle->pMethods->xRead(handle, head, sizeof head, 0) != SQLITE_OK)
        return {};
    const auto size = static_cast<std::uintmax_t>(fileSize);
    uint32_t pageSize = uint32_t{head[16]} << 8 | head[17];
    if (pageSize == 1) pageSize = 65536;
    uint32_t pages = bigEndian32(head + 28);
    // As SQLite reads it: a size left by a writer that does not keep it is no size.
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0 || pages == 0 || std::memcmp(head + 24, head + 92, 4) != 0)
        return {};
    if (size >= std::uintmax_t{pages} * pageSize) return {};
    const LogPages log = committedInLog(file + "-wal", pageSize);
    if (log.size != 0) pages = log.size;
    for (std::uintmax_t page = size / pageSize + 1; page <= pages; ++page)
        if (log.pages.count(static_cast<uint32_t>(page)) == 0)
            return "the database is damaged: it is cut short (" + std::to_string(size) + " bytes of " +
                   std::to_string(std::uintmax_t{pages} * pageSize) + "), and no log beside it holds the rest";
    return {};
}

// What a connection finds in a file, read only: whether it is ours and what it holds.
struct Inspection {
    std::string refusal;    // empty when the file is a usable progress database
    bool fresh = false;     // nothing in it yet
    bool unfilled = false;  // our table with no rows: a launch of an older build stopped before its first save
    int code = SQLITE_OK;   // the SQLite failure behind the refusal, if any
    std::map<std::string, int32_t, std::less<>> values;
};

// What a whole save is: the file its pages are in ("" for one in memory) and its keys.
struct Whole {
    std::string file;
    const std::set<std::string, std::less<>>& keys;
};

// Without `whole`, stops once the file's tables are known to be ours, before the pages and rows.
Inspection inspect(sqlite3* db, const Whole* whole = nullptr) {
    Inspection out;
    auto failed = [&](int rc, const char* doing) {
        out.code = rc;
        out.refusal = describe(db, rc, doing);
        return out;
    };
    auto prepare = [&](const char* sql, Stmt& into) {
        into.reset();  // before the new one, whose failure message the old one's end would wipe out
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
        into.reset(raw);
        return rc;
    };
    auto refuse = [&](std::string why) {
        out.refusal = std::move(why);
        return out;
    };

    constexpr const char* kHeader = "reading its header";
    constexpr const char* kTables = "reading its list of tables";
    constexpr const char* kColumns = "reading the columns of its progress table";
    constexpr const char* kCheck = "checking its pages";
    constexpr const char* kRows = "reading the saved values";
    Stmt s;
    int rc = prepare("PRAGMA user_version", s);
    if (rc == SQLITE_OK) rc = sqlite3_step(s.get());
    // Once SQLite has read the file, and rolled back what a stopped transaction left; a file cut
    // short may have failed that read.
    const std::string cut =
        whole != nullptr && !whole->file.empty() && !inUse(rc) ? shortfall(db, whole->file) : std::string();
    if (rc != SQLITE_ROW) return cut.empty() ? failed(rc, kHeader) : refuse(cut);
    const int version = sqlite3_column_int(s.get(), 0);

    // Everything in the file besides SQLite's own tables, by kind.
    std::map<std::string, std::vector<std::string>> others;
    bool ours = false;
    std::string ourSql;
    int objects = 0;
    if ((rc = prepare("SELECT type, name, sql FROM sqlite_master", s)) != SQLITE_OK) return failed(rc, kTables);
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        ++objects;
        const std::string type = columnText(s.get(), 0);
        const std::string name = columnText(s.get(), 1);
        if (type == "table" && name == kTable) {
            ours = true;
            ourSql = columnText(s.get(), 2);
        } else if (name.rfind("sqlite_", 0) != 0) {  // SQLite's own tables and key indexes
            others[type].push_back(name);
        }
    }
    if (rc != SQLITE_DONE) return cut.empty() ? failed(rc, kTables) : refuse(cut);
    // A first page that holds nothing yet loses nothing, cut short or not.
    if (!cut.empty() && (objects != 0 || version != 0)) return refuse(cut);

    if (version > SqlitePreferences::kSchemaVersion)
        return refuse("saved by a newer version of the game (schema version " + std::to_string(version) +
                      ", this build reads up to " + std::to_string(SqlitePreferences::kSchemaVersion) + ")");
    if (objects == 0) {
        if (version != 0)
            return refuse("not a progress database (schema version " + std::to_string(version) +
                          " but no progress table)");
        out.fresh = true;
        return out;
    }
    if (!ours) {
        const auto tables = others.find("table");
        return refuse("not a progress database (it holds " +
                      (tables == others.end() ? std::string("no tables") : "the tables " + joinNames(tables->second)) +
                      " and no progress table)");
    }
    if (!others.empty()) {
        // A trigger or a view could change what a flush does; an index could make it fail.
        std::string what;
        for (const auto& [type, names] : others)
            what += (what.empty() ? "the " : " and the ") + type + (type == "index" ? "es " : "s ") + joinNames(names);
        return refuse("not a progress database (it also holds " + what + ")");
    }
    if (version != SqlitePreferences::kSchemaVersion)
        return refuse("unknown progress schema version " + std::to_string(version));

    struct Column {
        std::string name, type;
        int notNull, pk;
    };
    std::vector<Column> columns;
    if ((rc = prepare("PRAGMA table_info(progress)", s)) != SQLITE_OK) return failed(rc, kColumns);
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW)
        columns.push_back({columnText(s.get(), 1), columnText(s.get(), 2), sqlite3_column_int(s.get(), 3),
                           sqlite3_column_int(s.get(), 5)});
    if (rc != SQLITE_DONE) return failed(rc, kColumns);
    const bool named = columns.size() == 2 && columns[0].name == "key" && columns[1].name == "value";
    if (!named) return refuse("the progress table has an unexpected layout");
    // Right names, wrong kinds: every later launch would refuse what a flush wrote.
    if (columns[0].type != "TEXT" || columns[0].pk != 1)
        return refuse("the progress table has an unexpected layout (the key column is not a TEXT primary key)");
    if (columns[1].type != "INTEGER" || columns[1].notNull != 1 || columns[1].pk != 0)
        return refuse("the progress table has an unexpected layout (the value column is not INTEGER NOT NULL)");
    if (ourSql != kCreateTable) return refuse("the progress table has an unexpected layout");
    if (whole == nullptr) return out;

    if ((rc = prepare("PRAGMA integrity_check", s)) != SQLITE_OK) return failed(rc, kCheck);
    std::string verdict;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW)
        verdict += (verdict.empty() ? "" : "\n") + columnText(s.get(), 0);
    // What it found tells more than how it stopped.
    if (!verdict.empty() && verdict != "ok") return refuse(damageReport(verdict));
    if (rc != SQLITE_DONE) return failed(rc, kCheck);

    if ((rc = prepare("SELECT key, value FROM progress", s)) != SQLITE_OK) return failed(rc, kRows);
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(s.get(), 0) != SQLITE_TEXT) return refuse("a progress key is not text");
        std::string key = columnText(s.get(), 0);
        if (sqlite3_column_type(s.get(), 1) != SQLITE_INTEGER)
            return refuse("the value of \"" + excerpt(key) + "\" is not an integer");
        const sqlite3_int64 v = sqlite3_column_int64(s.get(), 1);
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            return refuse("the value of \"" + excerpt(key) + "\" (" + std::to_string(v) + ") is out of range");
        // A row the game never writes: a key's text changed on the disk, or not our file.
        if (whole->keys.count(key) == 0)
            return refuse("the database is damaged: it holds \"" + excerpt(key) + "\", which is no saved key");
        out.values.emplace(std::move(key), static_cast<int32_t>(v));
    }
    if (rc != SQLITE_DONE) return failed(rc, kRows);
    if (out.values.empty()) {
        out.unfilled = true;
        return out;
    }
    // Every save holds every key: one missing was lost, and reading it as 0 would lose it for good.
    if (out.values.size() != whole->keys.size()) {
        std::vector<std::string> missing;
        for (const auto& key : whole->keys)
            if (out.values.count(key) == 0) missing.push_back(key);
        return refuse("the database is damaged: it lacks the saved key" +
                      (missing.size() == 1
                           ? " \"" + missing.front() + "\""
                           : "s \"" + missing.front() + "\" and " + std::to_string(missing.size() - 1) + " more"));
    }
    return out;
}

// Whether a rollback journal is the one SQLite writes while it makes the first page of a new
// file: its header says the file was empty, so rolling it back only empties the file again.
bool journalOfACreation(const std::string& journal) {
    static constexpr unsigned char kMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    unsigned char head[20] = {};
    std::ifstream in(journal, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    const uint32_t pagesBefore = bigEndian32(head + 16);
    return std::equal(std::begin(kMagic), std::end(kMagic), head) && pagesBefore == 0;
}

// A rollback journal beside the file may hold another program's unfinished
// transaction; SQLite would roll it back at the first read. Look first, read
// only, and let the store go ahead only when the file underneath is ours (then
// the rollback is the recovery of our own interrupted save), or when it is a new
// file whose making was cut short (then the rollback leaves it empty).
void refuseForeignUnfinished(const std::string& path) {
    auto openAs = [&](const std::string& uri) {
        sqlite3* db = nullptr;
        const int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc != SQLITE_OK) {
            const std::string why = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            sqlite3_close_v2(db);
            throw StoreError(visible(path) + ": cannot open: " + why);
        }
        sqlite3_extended_result_codes(db, 1);
        return std::unique_ptr<sqlite3, int (*)(sqlite3*)>(db, sqlite3_close_v2);
    };
    {
        auto db = openAs(uriFor(path) + "?mode=ro");
        sqlite3_exec(db.get(), "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
        const int rc = sqlite3_exec(db.get(), "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (rc != SQLITE_READONLY_ROLLBACK) return;  // no transaction left unfinished
    }
    // Only the main file, as it stands, with no locks and no journal. Its pages may be half
    // written, so only its tables are judged here; the rows are checked after the rollback.
    auto db = openAs(uriFor(path) + "?immutable=1");
    const Inspection seen = inspect(db.get());
    if (seen.fresh && journalOfACreation(path + "-journal")) return;
    if (!seen.refusal.empty() || seen.fresh)
        throw StoreError(visible(path) + ": another program left a transaction unfinished in it (" +
                         visible(path + "-journal") + "), and it is not a progress database");
}

}  // namespace

SqlitePreferences::SqlitePreferences(std::string path, sqlite3* db) : path_(std::move(path)), db_(db) {}

SqlitePreferences::~SqlitePreferences() {
    try {
        flush();
    } catch (...) {
        // Nothing sensible to do while going away; the last save on disk stays whole.
    }
    sqlite3_finalize(begin_);
    sqlite3_finalize(update_);
    sqlite3_finalize(commit_);
    sqlite3_close_v2(db_);
}

void SqlitePreferences::fail(const std::string& why) const { throw StoreError(visible(path_) + ": " + why); }

std::unique_ptr<SqlitePreferences> SqlitePreferences::open(const std::string& path,
                                                           const std::vector<std::string>& keys) {
    if (path.empty()) throw StoreError("the save file path is empty");
    const bool onDisk = path != ":memory:";
    const std::string shown = visible(path);
    std::vector<std::string> besideBefore;  // SQLite's files beside the save that were there before
    if (onDisk) {
        const fs::path p(path);
        std::error_code ec;
        const auto st = fs::status(p, ec);
        if (fs::exists(st)) {
            if (!fs::is_regular_file(st)) throw StoreError(shown + ": not a regular file");
            // SQLite would quietly fall back to read-only; say so plainly instead.
            if (::access(path.c_str(), R_OK) != 0)
                throw StoreError(shown + ": cannot be read: " + std::strerror(errno));
            if (::access(path.c_str(), W_OK) != 0)
                throw StoreError(shown + ": cannot be written: " + std::strerror(errno));
            // SQLite reads a file of one byte as an empty one; the game never writes less than a page.
            if (const std::string tooShort = shorterThanAHeader(path); !tooShort.empty())
                throw StoreError(shown + ": " + tooShort);
        } else if (p.has_parent_path()) {
            fs::create_directories(p.parent_path(), ec);
            if (ec)
                throw StoreError(shown + ": cannot create the directory " + visible(p.parent_path().string()) + ": " +
                                 ec.message());
        }
        // Every save writes the log beside the file: a folder that takes no new
        // files would otherwise be found out at the first save, mid-game.
        const std::string folder = p.has_parent_path() ? p.parent_path().string() : std::string(".");
        if (::access(folder.c_str(), W_OK | X_OK) != 0)
            throw StoreError(shown + ": the folder " + visible(folder) +
                             " cannot be written, so progress could not be saved: " + std::strerror(errno));
        for (const char* suffix : kBeside)
            if (fs::exists(path + suffix, ec)) besideBefore.push_back(path + suffix);
        if (fs::exists(path + "-journal", ec)) refuseForeignUnfinished(path);
    }

    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const std::string why = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        throw StoreError(shown + ": cannot open: " + why);
    }
    std::unique_ptr<SqlitePreferences> store(new SqlitePreferences(path, db));
    const auto wasBeside = [&](const std::string& name) {
        return std::find(besideBefore.begin(), besideBefore.end(), name) != besideBefore.end();
    };
    try {
        std::error_code ec;
        store->load(keys, wasBeside(path + "-wal") && fs::file_size(path + "-wal", ec) > 0);
    } catch (const StoreError&) {
        // SQLite makes an empty log at the first read of a file in log mode; a refused file keeps
        // nothing new beside it. Removed while the file is still held, so the log is nobody else's.
        if (onDisk && store->held_) {
            std::error_code ec;
            for (const char* suffix : kBeside)
                if (const std::string name = path + suffix; !wasBeside(name) && fs::file_size(name, ec) == 0)
                    fs::remove(name, ec);
        }
        throw;
    }
    return store;
}

void SqlitePreferences::load(const std::vector<std::string>& keys, bool logLeft) {
    sqlite3_extended_result_codes(db_, 1);
    // A second copy of the game is told at once rather than after a wait.
    sqlite3_busy_timeout(db_, 100);
    // What fails once the file is known to be ours fails to save, but for another copy holding it.
    bool saving = false;
    auto failed = [&](int rc, int sysErrno) {
        const std::string why = describe(db_, rc, nullptr, sysErrno);
        if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        fail(saving && !inUse(rc) ? "cannot save progress: " + why : why);
    };
    auto exec = [&](const std::string& sql) {
        errno = 0;
        if (const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK)
            failed(rc, errno);
    };
    const std::set<std::string, std::less<>> keySet(keys.begin(), keys.end());

    // Until the file is known to be ours, only read: closing must not checkpoint
    // a log that is not ours, and nothing may be written.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Held from the first read to the close; with it the log needs no shared-memory file.
    exec("PRAGMA locking_mode=EXCLUSIVE");
    const Whole whole{path_ == ":memory:" ? std::string() : path_, keySet};
    Inspection seen = inspect(db_, &whole);
    held_ = !inUse(seen.code);
    if (!seen.refusal.empty()) fail(seen.refusal);
    values_ = std::move(seen.values);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    saving = true;

    // Before the switch to the log, which writes: the switch then pays only the syncs it needs.
    // With the log, NORMAL still keeps every commit through a kill; a power cut
    // can lose the last ones, never the file.
    exec("PRAGMA synchronous=NORMAL");
    if (seen.fresh) {
        // The whole save fits in a page or two; small pages keep each logged commit small.
        exec("PRAGMA page_size=1024");
        // The switch writes the first page of a new file. With nothing to roll back to it needs
        // no journal file, and so a kill leaves none beside the file.
        if (!inLogMode()) exec("PRAGMA journal_mode=MEMORY");
    }
    exec("PRAGMA journal_mode=WAL");
    // A rollback journal left from before is spent once the file is read in log mode (SQLite
    // rolled it back at the first read if it had to); later launches need not look at it again.
    if (path_ != ":memory:" && inLogMode()) {
        std::error_code ec;
        fs::remove(path_ + "-journal", ec);
    }
    // Takes the write lock now, so that a second copy is refused at its start.
    exec("BEGIN IMMEDIATE");
    if (seen.fresh) exec(std::string(kCreateTable) + ";PRAGMA user_version=1");
    if (seen.fresh || seen.unfilled) {
        // Every key, from the transaction that makes the table: no save lacks one.
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db_, "INSERT INTO progress(key, value) VALUES(?1, 0)", -1, &raw, nullptr);
        const Stmt insert(raw);
        for (auto key = keySet.begin(); rc == SQLITE_OK && key != keySet.end(); ++key) {
            sqlite3_bind_text(insert.get(), 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
            errno = 0;
            rc = sqlite3_step(insert.get());
            if (rc == SQLITE_DONE) rc = sqlite3_reset(insert.get());
            values_.emplace(*key, 0);
        }
        if (rc != SQLITE_OK) failed(rc, errno);
    }
    exec("COMMIT");
    static_assert(kSchemaVersion == 1, "the creation above writes version 1");
    prepareStatements();
    // In place of SQLite's automatic checkpoint, which would run inside a save now and then.
    sqlite3_wal_hook(
        db_,
        [](void* self, sqlite3*, const char*, int pages) {
            static_cast<SqlitePreferences*>(self)->logPages_ = pages;
            return SQLITE_OK;
        },
        this);
    // A launch that was stopped left its log; this one starts with a short one.
    if (logLeft) fold();
}

bool SqlitePreferences::inLogMode() const {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode", -1, &raw, nullptr) != SQLITE_OK) return false;
    Stmt s(raw);
    return sqlite3_step(s.get()) == SQLITE_ROW && columnText(s.get(), 0) == "wal";
}

void SqlitePreferences::prepareStatements() {
    auto prepare = [this](const char* sql, sqlite3_stmt*& into) {
        const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &into, nullptr);
        if (rc != SQLITE_OK) fail(describe(db_, rc));
    };
    prepare("BEGIN IMMEDIATE", begin_);
    prepare("UPDATE progress SET value = ?2 WHERE key = ?1", update_);
    prepare("COMMIT", commit_);
}

int32_t SqlitePreferences::getInt(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void SqlitePreferences::setInt(const std::string& key, int32_t value) {
    const auto it = values_.find(key);
    if (it == values_.end()) throw std::invalid_argument(visible(path_) + ": \"" + excerpt(key) + "\" is no saved key");
    if (it->second == value) return;
    it->second = value;
    dirty_.insert(key);
}

void SqlitePreferences::flush() {
    if (dirty_.empty() || update_ == nullptr) return;
    std::string error;
    auto run = [&](sqlite3_stmt* s) {
        errno = 0;
        const int rc = sqlite3_step(s);
        // Before the reset, which may leave another failure on the connection.
        if (rc != SQLITE_DONE) error = describe(db_, rc, nullptr, errno);
        sqlite3_reset(s);
        return rc == SQLITE_DONE;
    };
    if (run(begin_)) {
        for (const auto& key : dirty_) {
            sqlite3_bind_text(update_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(update_, 2, values_.find(key)->second);
            if (!run(update_)) break;
        }
        sqlite3_clear_bindings(update_);
        if (error.empty()) run(commit_);
    }
    if (!error.empty()) {
        if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        fail("cannot save progress: " + error);
    }
    dirty_.clear();
}

bool SqlitePreferences::checkpointDue() const { return logPages_ - foldedAt_ >= kCheckpointPages; }

void SqlitePreferences::checkpoint() {
    if (logPages_ > foldedAt_) fold();
}

void SqlitePreferences::fold() {
    errno = 0;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // The next log starts here, so that the sync of its header is paid now and not by the next save.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db_, ("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str(), nullptr, nullptr,
                          nullptr);
    const int sysErrno = errno;
    if (rc != SQLITE_OK) fail("cannot fold the log into the save: " + describe(db_, rc, nullptr, sysErrno));
    foldedAt_ = logPages_;
}

}  // namespace mansion
