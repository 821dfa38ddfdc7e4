/*
 * Damages a preference store in known ways and checks that PlayerPrefs sets the file aside, logs
 * one error and starts afresh, while an empty file counts as a new store. HealthyStoreBytes makes
 * a good file once, the helpers alter its bytes in memory, and the result is written into a new
 * folder for each case before a PlayerPrefs opens it. The helpers abort when the bytes aren't laid
 * out as they expect, so a case can't pass on a file that was left undamaged. The last two tests
 * go below PlayerPrefs to SqlitePrefsFile, for the naming of damaged copies and the rollback of a
 * failed commit.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <limits>
#include <regex>

#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/sqlite/SqlitePrefsFile.h"
#include "tests/engine/storage/StorageTestSupport.h"

namespace engine {
namespace {

using storage_test::EntriesStartingWith;
using storage_test::LogCapture;
using storage_test::ReadBytes;
using storage_test::TempFolder;
using storage_test::WriteBytes;

// The bytes of a healthy store with `keys` string values of `size` bytes, closed so
// that everything sits in the main file.
std::string HealthyStoreBytes(int keys, std::size_t size) {
    TempFolder dir;
    {
        PlayerPrefs prefs(dir.path());
        // The fill letter cycles through the alphabet: key 0 gets 'a', key 25 gets 'z' and key 26
        // gets 'a' again.
        for (int i = 0; i < keys; ++i) prefs.SetString("old." + std::to_string(i), std::string(size, 'a' + i % 26));
    }
    // The store was closed by the end of the scope above. A -wal still present would hold data
    // that the main file lacks, so a copy of the main file alone would be incomplete.
    if (std::filesystem::exists(dir.path() / "prefs.sqlite3-wal")) std::abort();
    return ReadBytes(dir.path() / "prefs.sqlite3");
}

// Swaps the first match for a text of the same length. A longer or shorter one would shift the
// bytes behind it and break the offsets SQLite keeps inside its pages, which would be different
// damage from the one the case is about.
std::string Replaced(std::string bytes, const std::string& from, const std::string& to) {
    const auto at = bytes.find(from);
    if (at == std::string::npos || from.size() != to.size()) std::abort();
    bytes.replace(at, from.size(), to);
    return bytes;
}

// Overwrites the first page whose type byte says "index leaf" (0x0a). A scan of the
// table never reads it, so only a real check of the file finds the damage.
std::string WithIndexPageScribbled(std::string bytes) {
    // SQLite stores the page size big-endian at offset 16, so the bytes 0x10 0x00 give 4096. The
    // casts keep a byte of 0x80 or more from turning negative where char is signed.
    const std::size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    // Starts at the second page, because the first one opens with the file header and has its type
    // byte further in.
    for (std::size_t page = pageSize; page + pageSize <= bytes.size(); page += pageSize) {
        if (bytes[page] == 0x0a) {
            // The first 8 bytes are the header of a leaf page. Keeping them leaves a page that
            // still calls itself an index leaf but has ruined cell pointers and contents.
            bytes.replace(page + 8, pageSize - 8, std::string(pageSize - 8, '\x5a'));
            return bytes;
        }
    }
    std::abort();
}

std::string Garbage(std::size_t size) {
    std::string out(size, '\0');
    // A fixed start value gives the same bytes on each run. It must not be zero, since shifting
    // and xoring zero yields zero for ever.
    std::uint32_t x = 2463534242u;
    for (char& c : out) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x & 0xff);
    }
    return out;
}

TEST(StorageDamage, UnreadableFileIsMovedAsideAndAFreshStoreStarts) {
    const std::string healthy = HealthyStoreBytes(300, 1000);
    std::string scribbled = healthy;
    // Overwrites offsets 12288 to 16383, the fourth page when pages are 4096 bytes. The length
    // stays the same, so only the contents are wrong.
    scribbled.replace(3 * 4096, 4096, std::string(4096, '\xff'));

    struct Case {
        const char* what;
        std::string bytes;
        bool withSideFiles;
    };
    const std::vector<Case> cases = {
        {"garbage bytes", Garbage(5000), true},
        {"a text file", "just some notes, not a database\n", false},
        {"header cut short", healthy.substr(0, 60), false},
        {"pages cut off", healthy.substr(0, healthy.size() / 2), false},
        {"a page overwritten", scribbled, false},
        {"an index page overwritten", WithIndexPageScribbled(healthy), false},
        {"value column renamed", Replaced(healthy, "value NOT NULL", "vxlue NOT NULL"), false},
        {"value column with text affinity", Replaced(healthy, "value NOT NULL", "value TEXT    "), false},
    };
    // regex_match has to cover the whole name, so the moved "-wal" and "-shm" files, which share
    // the prefix, don't count as damaged copies.
    const std::regex damagedName(R"(prefs\.sqlite3\.damaged-\d{8}-\d{6})");

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const auto file = dir.path() / "prefs.sqlite3";
        WriteBytes(file, c.bytes);
        if (c.withSideFiles) {
            WriteBytes(dir.path() / "prefs.sqlite3-wal", "old wal");
            WriteBytes(dir.path() / "prefs.sqlite3-shm", "old shm");
        }
        // Created before the store, because the error is logged while the constructor runs, and
        // kept until the reopen below has been checked.
        LogCapture log;
        {
            PlayerPrefs prefs(dir.path());
            EXPECT_FALSE(prefs.HasKey("old.0"));
            prefs.SetString("fresh", "works");
        }

        std::vector<std::filesystem::path> aside;
        for (const auto& p : EntriesStartingWith(dir.path(), "prefs.sqlite3.damaged-"))
            if (std::regex_match(p.filename().string(), damagedName)) aside.push_back(p);
        // An assertion, not an expectation, since aside[0] is read from here on.
        ASSERT_EQ(aside.size(), 1u);
        // Compared as a bool: a failure would otherwise print every byte.
        EXPECT_TRUE(ReadBytes(aside[0]) == c.bytes) << "the damaged copy must keep the original bytes";
        if (c.withSideFiles) {
            EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), "old wal");
            // The -shm is SQLite's index of the -wal, rewritten on every open; it only has to travel along.
            EXPECT_TRUE(std::filesystem::exists(aside[0].string() + "-shm"));
        }
        EXPECT_EQ(EntriesStartingWith(dir.path(), "prefs.sqlite3.damaged-").size(), c.withSideFiles ? 3u : 1u)
            << "side files are moved only if they were there";

        const auto errors = log.Of(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("'" + file.string() + "'"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("'" + aside[0].string() + "'"), std::string::npos) << errors[0];

        PlayerPrefs reopened(dir.path());
        EXPECT_EQ(reopened.GetString("fresh"), "works");
        EXPECT_EQ(log.Of(LogLevel::Error).size(), 1u) << "the fresh store opens cleanly";
    }
}

TEST(StorageDamage, EmptyFileIsAFreshStoreNotDamage) {
    TempFolder dir;
    WriteBytes(dir.path() / "prefs.sqlite3", "");
    LogCapture log;
    {
        PlayerPrefs prefs(dir.path());
        prefs.SetInt("x", 1);
    }
    // The temporary store lives until the end of this statement, so it's closed again before the
    // log and the folder are checked.
    EXPECT_EQ(PlayerPrefs(dir.path()).GetInt("x"), 1);
    EXPECT_TRUE(log.Of(LogLevel::Error).empty());
    EXPECT_TRUE(EntriesStartingWith(dir.path(), "prefs.sqlite3.damaged-").empty());
}

TEST(StorageDamage, DamagedNameCountsUpPastTakenNames) {
    TempFolder dir;
    const auto file = dir.path() / "prefs.sqlite3";
    // tm counts years from 1900 and months from zero, so a year of 124 and a month of 2 come out
    // as 202403 in the name.
    std::tm when{};
    when.tm_year = 2024 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 7;
    when.tm_hour = 9;
    when.tm_min = 5;
    when.tm_sec = 3;
    const std::string base = file.string() + ".damaged-20240307-090503";

    EXPECT_EQ(SqlitePrefsFile::DamagedPath(file, when), base);
    WriteBytes(base, "x");
    EXPECT_EQ(SqlitePrefsFile::DamagedPath(file, when), base + "-1");
    // A leftover side file alone also takes the name.
    WriteBytes(base + "-1-shm", "x");
    EXPECT_EQ(SqlitePrefsFile::DamagedPath(file, when), base + "-2");
}

TEST(Storage, FailedCommitLeavesTheFileUntouched) {
    TempFolder dir;
    const auto file = dir.path() / "prefs.sqlite3";
    // A Change holds a pointer to its value, so these are declared ahead of the store and outlive
    // the commits that use them.
    const PrefValue kept = std::string("kept");
    const PrefValue one = 1;
    const PrefValue nan = std::numeric_limits<float>::quiet_NaN();
    {
        PrefTable loaded;
        SqlitePrefsFile store(file, loaded);
        std::string error;
        const std::vector<SqlitePrefsFile::Change> first = {{"a", &kept}};
        ASSERT_TRUE(store.Commit(false, first, error)) << error;

        // The write of "a" and the delete-all run before the failing key; none may stick.
        const std::vector<SqlitePrefsFile::Change> broken = {{"b", &one}, {"a", nullptr}, {"bad", &nan}};
        EXPECT_FALSE(store.Commit(true, broken, error));
        EXPECT_NE(error.find("bad"), std::string::npos) << error;

        // No transaction is left open behind the failure.
        const std::vector<SqlitePrefsFile::Change> next = {{"c", &one}};
        EXPECT_TRUE(store.Commit(false, next, error)) << error;
    }
    // A second, empty table filled by opening the file again. It must hold "a" from the first
    // commit and "c" from the third, and no "b" from the failed one.
    PrefTable loaded;
    SqlitePrefsFile reopened(file, loaded);
    EXPECT_EQ(loaded, (PrefTable{{"a", std::string("kept")}, {"c", 1}}));
}

}  // namespace
}  // namespace engine
