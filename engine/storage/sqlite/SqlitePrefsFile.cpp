/*
 * Opens, checks and loads a key-value table in one SQLite file, and later writes batches of
 * changes to it. The constructor calls OpenAndLoad; if that throws Damaged, MoveAside renames the
 * file and a second call starts a fresh one, while StorageError goes straight to the caller.
 * OpenAndLoad leaves the checked connection in db_ with its statements prepared, and Commit reuses
 * them for one transaction per call. Keys whose rows could not be read wait in unreadable_, and
 * KeepAside copies such a row to a spare key before Commit overwrites or deletes it.
 */
#include "engine/storage/sqlite/SqlitePrefsFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/StorageError.h"

namespace engine {
namespace {

constexpr int kBusyTimeoutMs = 5000;
constexpr std::array<const char*, 2> kSideSuffixes = {"-wal", "-shm"};

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// The file is there but is not something we can use as our table; the caller moves
// it aside instead of failing.
struct Damaged {
    std::string reason;
};

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += std::string(suffix);
    return result;
}

// The link itself is looked at, so a dangling symlink counts as taken. So does a path whose status
// cannot be read, since only a definite not_found means free.
bool PathTaken(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

std::string Upper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

bool Contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// Column affinity from a declared type, by SQLite's own rules.
bool HasTextAffinity(const std::string& declared) {
    const std::string t = Upper(declared);
    // INT is tested first because it wins over the other words: VARCHAR(20) has text affinity, but
    // a type such as CHARINT is an integer one.
    return !Contains(t, "INT") && (Contains(t, "CHAR") || Contains(t, "CLOB") || Contains(t, "TEXT"));
}
// Without affinity a value keeps the storage class it was bound with, which is how
// we know its type again on read.
bool HasNoAffinity(const std::string& declared) {
    const std::string t = Upper(declared);
    // An empty type is what our own value column has. Under NUMERIC affinity, by contrast, the
    // string "12" would be stored as the integer 12 and come back as an int.
    return t.empty() || (Contains(t, "BLOB") && !Contains(t, "INT") && !HasTextAffinity(t));
}

void SetKeepFilesOnClose(sqlite3* db, bool keep) {
    // Two switches are needed: the first stops the checkpoint run when the last connection closes,
    // the second the removal of the -wal file.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep ? 1 : 0, nullptr);
    int persist = keep ? 1 : 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
}

// SQLite's own words, except for a full disk, which it may call an I/O error.
std::string Describe(sqlite3* db, int rc) {
    // Extended result codes carry the primary code in their low byte: SQLITE_IOERR_WRITE is 778,
    // and 778 & 0xff is 10, SQLITE_IOERR.
    const int primary = rc & 0xff;
    const bool full = primary == SQLITE_FULL || (db && sqlite3_system_errno(db) == ENOSPC);
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (full) text = "the disk is full (" + text + ")";
    return text;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    // sqlite3_column_text comes before sqlite3_column_bytes, as it may convert the value and so
    // change its length. Using that length keeps zero bytes inside a string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

}  // namespace

struct SqlitePrefsFile::Connection {
    std::filesystem::path file;
    // Declared first so that it is closed after every statement is finalized.
    std::unique_ptr<sqlite3, DbCloser> db;
    Stmt begin, commit, rollback, upsert, erase, eraseAll, exists, copy;
    // While the table layout is being checked, a plain SQL error means the file holds
    // someone else's table rather than a broken disk.
    bool checkingLayout = false;

    explicit Connection(std::filesystem::path f) : file(std::move(f)) {}

    [[noreturn]] void Fail(int rc, const std::string& what) const {
        const int primary = rc & 0xff;
        std::string message = what + ": " + Describe(db.get(), rc);
        // Decides the fate of the file: Damaged gets it moved aside, StorageError leaves it in
        // place. So a lock, a permission problem or an I/O error must not end up as Damaged, or
        // sound preferences would be set aside.
        if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || (checkingLayout && primary == SQLITE_ERROR))
            throw Damaged{std::move(message)};
        throw StorageError("cannot open preference file " + Quoted(file) + ": " + message);
    }

    Stmt Prepare(const char* sql) const {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        Stmt stmt(raw);
        if (rc != SQLITE_OK) Fail(rc, std::string("preparing \"") + sql + "\"");
        return stmt;
    }

    // Runs a statement to the end, handing each row to `onRow`.
    template <typename OnRow>
    void Query(const char* sql, OnRow&& onRow) const {
        Stmt stmt = Prepare(sql);
        int rc;
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) onRow(stmt.get());
        if (rc != SQLITE_DONE) Fail(rc, std::string("running \"") + sql + "\"");
    }

    void Exec(const char* sql) const {
        Query(sql, [](sqlite3_stmt*) {});
    }

    // Steps a prepared write once and leaves it ready for reuse.
    bool Step(sqlite3_stmt* stmt, std::string& error) const {
        const int rc = sqlite3_step(stmt);
        const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
        if (!ok) error = Describe(db.get(), rc);
        sqlite3_reset(stmt);
        // Commit and KeepAside bind with SQLITE_STATIC, so the statement would otherwise keep
        // pointers to strings that may be gone.
        sqlite3_clear_bindings(stmt);
        return ok;
    }
};

SqlitePrefsFile::SqlitePrefsFile(std::filesystem::path file, PrefTable& loaded) : file_(std::move(file)) {
    // Side files that SQLite makes while looking at a damaged file hold nothing of the
    // player's, so only the ones found here travel with it.
    SideFiles found{};
    for (std::size_t i = 0; i < found.size(); ++i) found[i] = PathTaken(WithSuffix(file_, kSideSuffixes[i]));
    try {
        OpenAndLoad(loaded);
        return;
    } catch (const Damaged& damaged) {
        db_.reset();
        loaded.clear();
        // The connection was local to OpenAndLoad and closed as the exception left it, so nothing
        // here holds the file open during the rename.
        const std::filesystem::path aside = MoveAside(found);
        Log::Error("preference file " + Quoted(file_) + " could not be read (" + damaged.reason + "); moved it to " +
                   Quoted(aside) + " and started with empty preferences");
    }
    try {
        OpenAndLoad(loaded);
    } catch (const Damaged& damaged) {
        db_.reset();
        throw StorageError("cannot start a fresh preference file " + Quoted(file_) + ": " + damaged.reason);
    }
}

// Defined here because unique_ptr needs the complete Connection to delete it.
SqlitePrefsFile::~SqlitePrefsFile() = default;

void SqlitePrefsFile::OpenAndLoad(PrefTable& loaded) {
    std::error_code ec;
    if (std::filesystem::is_directory(file_, ec))
        throw StorageError("preference file " + Quoted(file_) + " is a folder; move it away to keep playing");
    auto conn = std::make_unique<Connection>(file_);
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite can return a handle even when opening fails; owning it before the check lets Fail
    // read its message and gets it closed.
    conn->db.reset(raw);
    if (rc != SQLITE_OK) conn->Fail(rc, "opening");
    sqlite3_extended_result_codes(raw, 1);
    // SQLITE_OPEN_READWRITE can fall back to read-only on a write-protected file without an error,
    // so the result has to be asked for.
    if (sqlite3_db_readonly(raw, "main") == 1)
        throw StorageError("preference file " + Quoted(file_) + " can only be opened read-only");
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // Until the file is known to be ours, closing must neither fold the -wal into it
    // nor delete the -wal: a damaged file is moved aside as it was found.
    SetKeepFilesOnClose(raw, true);

    // The first statement is the first read of the file, so this is where a file that
    // is not a database shows.
    std::string mode;
    conn->Query("PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) { mode = ColumnText(s, 0); });
    if (mode != "wal")
        Log::Warning("preference file " + Quoted(file_) + " runs in journal mode '" + mode + "' instead of WAL");
    // In WAL mode FULL syncs the log at each commit; with NORMAL the last commits could be lost in
    // a power failure.
    conn->Exec("PRAGMA synchronous=FULL");

    // Reading only the rows could miss a broken page that a later write trips over.
    std::string check;
    conn->Query("PRAGMA quick_check(1)", [&](sqlite3_stmt* s) { check = ColumnText(s, 0); });
    if (check != "ok") throw Damaged{"integrity check: " + check};

    conn->checkingLayout = true;
    conn->Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value NOT NULL)");
    bool keyOk = false, valueOk = false;
    int columns = 0, keyColumns = 0;
    conn->Query("PRAGMA table_info(prefs)", [&](sqlite3_stmt* s) {
        ++columns;
        const std::string name = ColumnText(s, 1);
        const std::string type = ColumnText(s, 2);
        // table_info gives the column's position in the primary key, from 1, or 0 outside it.
        // PRIMARY KEY(key, value) would thus make keyColumns 2 and be rejected; ON CONFLICT(key)
        // needs key to be unique alone.
        const bool primaryKey = sqlite3_column_int(s, 5) != 0;
        if (primaryKey) ++keyColumns;
        if (name == "key") keyOk = primaryKey && HasTextAffinity(type);
        if (name == "value") valueOk = !primaryKey && HasNoAffinity(type);
    });
    if (columns != 2 || keyColumns != 1 || !keyOk || !valueOk)
        throw Damaged{"table prefs does not have the layout (key TEXT PRIMARY KEY, value NOT NULL)"};

    // IMMEDIATE takes the write lock at once, so waiting for another writer, up to kBusyTimeoutMs,
    // happens at the start and not halfway through the changes.
    conn->begin = conn->Prepare("BEGIN IMMEDIATE");
    conn->commit = conn->Prepare("COMMIT");
    conn->rollback = conn->Prepare("ROLLBACK");
    conn->upsert = conn->Prepare(
        "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    conn->erase = conn->Prepare("DELETE FROM prefs WHERE key = ?1");
    conn->eraseAll = conn->Prepare("DELETE FROM prefs");
    conn->exists = conn->Prepare("SELECT 1 FROM prefs WHERE key = ?1");
    // Copying inside SQL keeps the value's storage class and bytes, so a type this code cannot
    // read survives unchanged.
    conn->copy = conn->Prepare("INSERT INTO prefs(key, value) SELECT ?2, value FROM prefs WHERE key = ?1");
    conn->checkingLayout = false;
    SetKeepFilesOnClose(raw, false);

    loaded.clear();
    unreadable_.clear();
    conn->Query("SELECT key, value FROM prefs", [&](sqlite3_stmt* s) {
        std::string key = ColumnText(s, 0);
        switch (sqlite3_column_type(s, 1)) {
            case SQLITE_TEXT:
                loaded.insert_or_assign(std::move(key), ColumnText(s, 1));
                return;
            case SQLITE_INTEGER: {
                const sqlite3_int64 v = sqlite3_column_int64(s, 1);
                // A wider integer, such as 3000000000 against an INT_MAX of 2147483647, would
                // change in the cast, so it goes to the warning below and into unreadable_.
                if (v >= INT_MIN && v <= INT_MAX) {
                    loaded.insert_or_assign(std::move(key), static_cast<int>(v));
                    return;
                }
                break;
            }
            case SQLITE_FLOAT:
                // A float widens to double without loss when it is written, so narrowing here
                // gives back the value that was set.
                loaded.insert_or_assign(std::move(key), static_cast<float>(sqlite3_column_double(s, 1)));
                return;
            default:
                break;
        }
        // Never written by us; leave the row alone rather than guess its meaning, and
        // keep it aside before the key is written.
        Log::Warning("preference file " + Quoted(file_) + ": ignoring key '" + key +
                     "' with a value of a type it does not read");
        unreadable_.insert(std::move(key));
    });
    db_ = std::move(conn);
}

bool SqlitePrefsFile::Commit(bool clearAll, std::span<const Change> changes, std::string& error) {
    Connection& c = *db_;
    if (!c.Step(c.begin.get(), error)) {
        error = "cannot start a transaction: " + error;
        return false;
    }
    auto abandon = [&](std::string why) {
        error = std::move(why);
        // A full disk or an I/O error can make SQLite roll back by itself. Autocommit is then on
        // again, and a ROLLBACK would only fail.
        if (sqlite3_get_autocommit(c.db.get()) == 0) {
            std::string ignored;
            c.Step(c.rollback.get(), ignored);
        }
        return false;
    };
    std::string stepError;
    if (clearAll && !c.Step(c.eraseAll.get(), stepError)) return abandon("cannot delete all keys: " + stepError);

    // Held back until the commit succeeds; after a rollback the original rows are back, and
    // unreadable_ must still list them.
    std::vector<std::pair<std::string, std::string>> keptAside;
    for (const Change& change : changes) {
        // Nothing is copied after a clear, as the rows are gone. A delete is covered as well as a
        // write.
        if (clearAll || unreadable_.find(change.key) == unreadable_.end()) continue;
        std::string aside;
        if (!KeepAside(change.key, aside, stepError))
            return abandon("cannot keep key '" + std::string(change.key) + "' aside: " + stepError);
        keptAside.emplace_back(change.key, std::move(aside));
    }
    for (const Change& change : changes) {
        sqlite3_stmt* stmt = change.value ? c.upsert.get() : c.erase.get();
        // The key and value outlive the step, so SQLite need not copy them.
        sqlite3_bind_text64(stmt, 1, change.key.data(), change.key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (change.value) {
            if (const auto* s = std::get_if<std::string>(change.value)) {
                sqlite3_bind_text64(stmt, 2, s->data(), s->size(), SQLITE_STATIC, SQLITE_UTF8);
            } else if (const auto* i = std::get_if<int>(change.value)) {
                sqlite3_bind_int(stmt, 2, *i);
            } else {
                const float f = std::get<float>(*change.value);
                // SQLite turns NaN into NULL, which would silently lose the type.
                if (std::isnan(f)) {
                    // Step, which normally does this, is not reached, so the bound key must be
                    // released here.
                    sqlite3_reset(stmt);
                    sqlite3_clear_bindings(stmt);
                    return abandon("value of key '" + std::string(change.key) + "' is NaN, which cannot be stored");
                }
                sqlite3_bind_double(stmt, 2, static_cast<double>(f));
            }
        }
        if (!c.Step(stmt, stepError))
            return abandon("cannot write key '" + std::string(change.key) + "': " + stepError);
    }
    if (!c.Step(c.commit.get(), stepError)) return abandon("cannot commit: " + stepError);
    if (clearAll) unreadable_.clear();
    for (const auto& [key, aside] : keptAside) {
        Log::Warning("preference file " + Quoted(file_) + ": the value of a type it does not read that key '" + key +
                     "' held is kept under '" + aside + "'");
        // Save sends each key at most once, so the key is still in the set and find does not
        // return end().
        unreadable_.erase(unreadable_.find(key));
    }
    return true;
}

bool SqlitePrefsFile::KeepAside(std::string_view key, std::string& aside, std::string& error) {
    Connection& c = *db_;
    const std::string base = std::string(key) + ".unreadable";
    for (int n = 1;; ++n) {
        // For key volume the names tried are volume.unreadable, volume.unreadable-2,
        // volume.unreadable-3. The query runs inside the open transaction, so rows copied earlier
        // in this commit count as taken.
        aside = n == 1 ? base : base + "-" + std::to_string(n);
        sqlite3_bind_text64(c.exists.get(), 1, aside.data(), aside.size(), SQLITE_STATIC, SQLITE_UTF8);
        const int rc = sqlite3_step(c.exists.get());
        sqlite3_reset(c.exists.get());
        sqlite3_clear_bindings(c.exists.get());
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            error = Describe(c.db.get(), rc);
            return false;
        }
    }
    sqlite3_bind_text64(c.copy.get(), 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_text64(c.copy.get(), 2, aside.data(), aside.size(), SQLITE_STATIC, SQLITE_UTF8);
    return c.Step(c.copy.get(), error);
}

std::filesystem::path SqlitePrefsFile::DamagedPath(const std::filesystem::path& file, const std::tm& localTime) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &localTime);
    const std::filesystem::path base = WithSuffix(file, std::string(".damaged-") + stamp);
    auto taken = [](const std::filesystem::path& p) {
        // All three names are tested because rename replaces an existing file without asking, and
        // MoveAside may move all three.
        return PathTaken(p) || PathTaken(WithSuffix(p, kSideSuffixes[0])) || PathTaken(WithSuffix(p, kSideSuffixes[1]));
    };
    std::filesystem::path candidate = base;
    // The number is added to base, not to the last candidate, which gives -1 and then -2 rather
    // than -1-2.
    for (int n = 1; taken(candidate); ++n) candidate = WithSuffix(base, "-" + std::to_string(n));
    return candidate;
}

std::filesystem::path SqlitePrefsFile::MoveAside(const SideFiles& found) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::filesystem::path aside = DamagedPath(file_, local);

    auto move = [](const std::filesystem::path& from, const std::filesystem::path& to) {
        std::error_code ec;
        std::filesystem::rename(from, to, ec);
        if (ec)
            throw StorageError("cannot move damaged preference file " + Quoted(from) + " to " + Quoted(to) + ": " +
                               ec.message());
    };
    if (PathTaken(file_)) move(file_, aside);
    // Neither side file may stay: a fresh file would replay a stale log.
    for (std::size_t i = 0; i < found.size(); ++i) {
        const std::filesystem::path side = WithSuffix(file_, kSideSuffixes[i]);
        if (!PathTaken(side)) continue;
        if (found[i]) {
            // A -wal that was there before may hold commits not yet in the main file. Under the
            // moved file's name plus the same suffix, SQLite finds it again when that copy is
            // opened.
            move(side, WithSuffix(aside, kSideSuffixes[i]));
        } else {
            std::error_code ec;
            if (!std::filesystem::remove(side, ec) || ec)
                throw StorageError("cannot remove " + Quoted(side) + ": " + ec.message());
        }
    }
    return aside;
}

}  // namespace engine
