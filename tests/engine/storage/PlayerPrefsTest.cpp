/*
 * Checks a typed key-value store kept in an SQLite file: what reads back, when changes reach the
 * disk, how deletes and failures behave, and which folder is the default. The usual pattern is to
 * write through one PlayerPrefs and read through another on the same temporary folder, because
 * only a fresh instance shows what the file holds and not what the first has in memory. Where a
 * test needs values the store would not write, or wants to see the raw rows, it goes to the file
 * directly through Sql.
 */
#include "engine/storage/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include "tests/engine/storage/StorageTestSupport.h"

namespace engine {
namespace {

using storage_test::EnvOverride;
using storage_test::LogCapture;
using storage_test::TempFolder;

// Runs `sql` on the file as another program would; the first column of the last
// row as text, or "error: ..." when a statement fails.
std::string Sql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string last;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and that handle still has to be
        // closed.
        sqlite3_close(db);
        return "error: cannot open";
    }
    char* message = nullptr;
    // Captures nothing, so it converts to the plain function pointer sqlite3_exec expects; the
    // result string arrives through the void pointer instead. Each row overwrites the one before,
    // which is why the last row wins. A column holding SQL NULL comes as a null pointer and is
    // turned into text.
    const auto onRow = [](void* out, int columns, char** values, char**) {
        if (columns > 0) *static_cast<std::string*>(out) = values[0] ? values[0] : "NULL";
        // Anything other than zero would make sqlite3_exec abort the query.
        return 0;
    };
    if (sqlite3_exec(db, sql.c_str(), onRow, &last, &message) != SQLITE_OK) {
        // The message is copied before it is released. SQLite allocated it, so it must go back
        // through sqlite3_free.
        last = std::string("error: ") + (message ? message : "?");
        sqlite3_free(message);
    }
    sqlite3_close(db);
    return last;
}

// Every element carries a single quote, escaped double quotes and a multi-byte character, so
// faulty quoting or a cut inside the text would show. The loop stops once the text reaches 3000
// bytes, so the result is slightly longer than that.
std::string ThreeKilobyteJson() {
    std::string json = "{\"owned\":[";
    for (int i = 0; json.size() < 3000; ++i) {
        if (i) json += ',';
        json += "{\"id\":" + std::to_string(i) + ",\"name\":\"O'Brien \\\"the\\\" ✓ hider\",\"on\":true}";
    }
    return json + "]}";
}

TEST(Storage, RoundTripsEachTypeBeforeAndAfterReopen) {
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"empty", ""},
        {"unicode", "héllo wörld ✓ 🎯 日本"},
        {"quotes", "it's \"quoted\"; DROP TABLE prefs; --"},
        {"controls", "line\nbreak\ttab\r\x01\x7f end"},
        {"json", ThreeKilobyteJson()},
        {"", "empty key"},
        {"key with 'quote' and ✓", "odd key"},
    };
    // The two limits of int show that nothing is narrowed or wrapped on the way to the file and
    // back.
    const std::vector<std::pair<std::string, int>> ints = {
        {"zero", 0}, {"minus", -1}, {"min", INT_MIN}, {"max", INT_MAX}, {"money", 125000}};
    // These are values that a detour through decimal text or a flush to zero could alter. NaN is
    // left out because SetFloat refuses it, which has its own test.
    const std::vector<std::pair<std::string, float>> floats = {
        {"f.zero", 0.f},
        {"f.negzero", -0.f},
        {"f.tenth", 0.1f},
        {"f.max", std::numeric_limits<float>::max()},
        {"f.denorm", std::numeric_limits<float>::denorm_min()},
        {"f.inf", std::numeric_limits<float>::infinity()},
        {"f.neginf", -std::numeric_limits<float>::infinity()},
    };
    // The defaults "missing", 7 and 7.f occur in none of the tables, so a lost key cannot pass for
    // a stored value. Floats are compared by their bits because -0.f == 0.f is true and would hide
    // a lost sign.
    auto expectAll = [&](const PlayerPrefs& prefs) {
        for (const auto& [key, value] : strings) EXPECT_EQ(prefs.GetString(key, "missing"), value) << key;
        for (const auto& [key, value] : ints) EXPECT_EQ(prefs.GetInt(key, 7), value) << key;
        for (const auto& [key, value] : floats)
            EXPECT_EQ(std::bit_cast<std::uint32_t>(prefs.GetFloat(key, 7.f)), std::bit_cast<std::uint32_t>(value))
                << key;
    };

    TempFolder dir;
    {
        PlayerPrefs prefs(dir.path());
        for (const auto& [key, value] : strings) prefs.SetString(key, value);
        for (const auto& [key, value] : ints) prefs.SetInt(key, value);
        for (const auto& [key, value] : floats) prefs.SetFloat(key, value);
        // This pass runs before Save and sees the values as just set; the pass after reopening
        // sees what was read from the file.
        expectAll(prefs);
        EXPECT_TRUE(prefs.Save());
    }
    PlayerPrefs reopened(dir.path());
    expectAll(reopened);
    EXPECT_EQ(reopened.filePath(), dir.path() / "prefs.sqlite3");
}

TEST(Storage, ReadingWithAnotherTypeGivesTheDefault) {
    TempFolder dir;
    // Run on the writing instance and again on a reopened one, so the type rule has to hold in
    // memory and after loading alike.
    auto check = [](const PlayerPrefs& prefs) {
        // "42" and 42 look alike to a loosely typed store; each must keep its own type.
        EXPECT_EQ(prefs.GetString("s", "d"), "42");
        // The defaults -5 and 2.5 differ from 42, so a silent conversion of the stored value would
        // be noticed.
        EXPECT_EQ(prefs.GetInt("s", -5), -5);
        EXPECT_EQ(prefs.GetFloat("s", 2.5f), 2.5f);
        EXPECT_EQ(prefs.GetInt("i", -5), 42);
        EXPECT_EQ(prefs.GetString("i", "d"), "d");
        EXPECT_EQ(prefs.GetFloat("i", 2.5f), 2.5f);
        EXPECT_EQ(prefs.GetFloat("f", 2.5f), 42.f);
        EXPECT_EQ(prefs.GetInt("f", -5), -5);
        EXPECT_EQ(prefs.GetString("f", "d"), "d");
        EXPECT_EQ(prefs.GetString("missing"), "");
        EXPECT_EQ(prefs.GetInt("missing"), 0);
        EXPECT_EQ(prefs.GetFloat("missing"), 0.f);
        EXPECT_FALSE(prefs.HasKey("missing"));
        // Setting another type replaces the old one.
        EXPECT_EQ(prefs.GetInt("retyped", -5), 3);
        EXPECT_EQ(prefs.GetString("retyped", "d"), "d");
    };
    {
        PlayerPrefs prefs(dir.path());
        prefs.SetString("s", "42");
        prefs.SetInt("i", 42);
        prefs.SetFloat("f", 42.f);
        // The same key is set twice with different types before any save, and only the int may
        // survive.
        prefs.SetString("retyped", "three");
        prefs.SetInt("retyped", 3);
        check(prefs);
    }
    PlayerPrefs reopened(dir.path());
    check(reopened);
}

TEST(Storage, ChangesReachTheFileOnlyOnSaveOrDestruction) {
    TempFolder dir;
    // Held by pointer so that the test can choose the moment of destruction with reset().
    auto prefs = std::make_unique<PlayerPrefs>(dir.path());
    prefs->SetInt("coins", 10);
    prefs->SetString("name", "first");
    ASSERT_TRUE(prefs->Save());

    // One changed, one new and one deleted key stay pending together, so all three kinds of change
    // are checked as absent from the file and then as present.
    prefs->SetInt("coins", 20);
    prefs->SetString("skin", "red");
    prefs->DeleteKey("name");
    EXPECT_EQ(prefs->GetInt("coins"), 20) << "a set is visible at once";
    {
        // Opened while the first instance is still alive, so two instances on the same folder must
        // be able to coexist.
        PlayerPrefs other(dir.path());
        EXPECT_EQ(other.GetInt("coins"), 10);
        EXPECT_EQ(other.GetString("name"), "first");
        EXPECT_FALSE(other.HasKey("skin"));
    }
    ASSERT_TRUE(prefs->Save());
    {
        PlayerPrefs other(dir.path());
        EXPECT_EQ(other.GetInt("coins"), 20);
        EXPECT_FALSE(other.HasKey("name"));
        EXPECT_EQ(other.GetString("skin"), "red");
    }

    prefs->SetInt("coins", 30);
    // No Save was called after the last set; the destructor alone has to write the 30.
    prefs.reset();
    PlayerPrefs afterQuit(dir.path());
    EXPECT_EQ(afterQuit.GetInt("coins"), 30);
    EXPECT_TRUE(afterQuit.Save()) << "nothing pending is still a successful save";
}

TEST(Storage, DeleteKeyAndDeleteAllArePersisted) {
    TempFolder dir;
    {
        PlayerPrefs prefs(dir.path());
        prefs.SetInt("a", 1);
        prefs.SetInt("b", 2);
        prefs.SetString("c", "3");
        prefs.SetInt("revived", 4);
        ASSERT_TRUE(prefs.Save());
        prefs.DeleteKey("a");
        // Deleting a key that does not exist must not make the following Save fail.
        prefs.DeleteKey("never-there");
        // For one key in one save the later call wins: deleted and then set again, it must come
        // back as 5, neither missing nor the old 4.
        prefs.DeleteKey("revived");
        prefs.SetInt("revived", 5);
        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_EQ(prefs.GetInt("a", -1), -1);
        ASSERT_TRUE(prefs.Save());
    }
    {
        PlayerPrefs prefs(dir.path());
        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_EQ(prefs.GetInt("b"), 2);
        EXPECT_EQ(prefs.GetString("c"), "3");
        EXPECT_EQ(prefs.GetInt("revived"), 5);

        // Keys set after DeleteAll in the same save survive it.
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("b"));
        // If the pending DeleteAll were applied after this set, the key would be lost, and the
        // next block would not find its 4.
        prefs.SetInt("d", 4);
        ASSERT_TRUE(prefs.Save());
    }
    {
        PlayerPrefs prefs(dir.path());
        EXPECT_FALSE(prefs.HasKey("b"));
        EXPECT_FALSE(prefs.HasKey("c"));
        EXPECT_EQ(prefs.GetInt("d"), 4);
        prefs.DeleteAll();  // left for the destructor
    }
    PlayerPrefs prefs(dir.path());
    EXPECT_FALSE(prefs.HasKey("d"));
}

TEST(Storage, NaNFloatIsRefusedAndTheOldValueKept) {
    TempFolder dir;
    LogCapture log;
    {
        PlayerPrefs prefs(dir.path());
        prefs.SetFloat("volume", 0.5f);
        prefs.SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
        // 0.5 has an exact binary form, so plain equality is enough here.
        EXPECT_EQ(prefs.GetFloat("volume"), 0.5f);
        EXPECT_TRUE(prefs.Save());
    }
    EXPECT_EQ(PlayerPrefs(dir.path()).GetFloat("volume"), 0.5f);
    // The capture spans both instances, so the refused set must give the only warning, and saving
    // or reopening must add none.
    ASSERT_EQ(log.Of(LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.Of(LogLevel::Warning)[0].find("volume"), std::string::npos);
}

TEST(Storage, UnusableFolderIsAnErrorNamingThePath) {
    TempFolder dir;
    storage_test::WriteBytes(dir.path() / "plain-file", "x");
    // Puts a folder where the database file belongs, for the last case.
    std::filesystem::create_directories(dir.path() / "has-dir-as-file" / "prefs.sqlite3");
    // The error must contain the path in named, in single quotes, and also the text in says.
    struct Case {
        const char* what;
        std::filesystem::path dataDir;
        std::filesystem::path named;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"parent is a regular file", dir.path() / "plain-file" / "save", dir.path() / "plain-file" / "save", ""},
        {"folder is a regular file", dir.path() / "plain-file", dir.path() / "plain-file", "is not a folder"},
        {"prefs file is a folder", dir.path() / "has-dir-as-file", dir.path() / "has-dir-as-file" / "prefs.sqlite3",
         "is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            PlayerPrefs prefs(c.dataDir);
            // Reached only if the constructor did not throw. An exception of another type is not
            // caught below and fails the test through gtest.
            ADD_FAILURE() << "opened " << c.dataDir;
        } catch (const StorageError& e) {
            EXPECT_NE(std::string(e.what()).find("'" + c.named.string() + "'"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    // The failed attempts must leave the file that stood in the way untouched.
    EXPECT_EQ(storage_test::ReadBytes(dir.path() / "plain-file"), "x");
}

// A real full disk: a small tmpfs, which needs root; skipped elsewhere.
TEST(Storage, AFullDiskIsCalledAFullDisk) {
    TempFolder dir;
    const std::filesystem::path mount = dir.path() / "small";
    std::filesystem::create_directories(mount);
    const std::string mountCmd = "mount -t tmpfs -o size=96k tmpfs '" + mount.string() + "' 2>/dev/null";
    // The user id is checked first, so without root the mount command is not even tried. With
    // root, a failed mount also skips the test.
    if (::geteuid() != 0 || std::system(mountCmd.c_str()) != 0) GTEST_SKIP() << "needs root to mount a small tmpfs";
    {
        // The block closes this instance before the unmount below, since a file system with open
        // files is busy.
        PlayerPrefs prefs(mount);
        prefs.SetString("a", "small");
        ASSERT_TRUE(prefs.Save());
        LogCapture log;
        // 512 KiB cannot fit on a 96 KiB disk, whatever SQLite needs for itself.
        prefs.SetString("big", std::string(512 * 1024, 'x'));
        EXPECT_FALSE(prefs.Save());
        EXPECT_TRUE(log.Has(LogLevel::Error, "the disk is full")) << log.All();
    }
    EXPECT_EQ(PlayerPrefs(mount).GetString("a"), "small") << "what was saved before stays";
    // The mount lies inside the temporary folder, so it has to be gone before that folder is
    // removed.
    EXPECT_EQ(std::system(("umount '" + mount.string() + "'").c_str()), 0);
}

// Values of a type this store never writes (put there by hand or by another
// program) read as missing, and are kept aside as they were before their key is
// written.
TEST(Storage, AValueOfUnknownTypeIsKeptAsideBeforeItsKeyIsWritten) {
    TempFolder dir;
    const std::filesystem::path file = dir.path() / "prefs.sqlite3";
    {
        // Saving an ordinary key first creates the prefs table that the direct INSERT needs.
        PlayerPrefs prefs(dir.path());
        prefs.SetString("other", "x");
        ASSERT_TRUE(prefs.Save());
    }
    // One value is a blob, the other an integer above INT_MAX (2147483647), so neither is
    // something SetString or SetInt stores. The closing SELECT gives Sql a row to return, so
    // success reads "ok" and a failure reads as an error text.
    ASSERT_EQ(Sql(file, "INSERT INTO prefs VALUES('GameData', X'00FF7B'), ('big', 9000000000); SELECT 'ok'"), "ok");
    {
        LogCapture log;
        PlayerPrefs prefs(dir.path());
        EXPECT_FALSE(prefs.HasKey("GameData"));
        EXPECT_FALSE(prefs.HasKey("big"));
        prefs.SetString("GameData", "{}");
        prefs.SetInt("big", 1);
        ASSERT_TRUE(prefs.Save());
        EXPECT_TRUE(log.Has(LogLevel::Warning, "kept under 'GameData.unreadable'")) << log.All();
        // A second write to the same key, now holding a readable string, must not set anything
        // aside again.
        prefs.SetString("GameData", "{\"a\":1}");
        ASSERT_TRUE(prefs.Save());
    }
    EXPECT_EQ(Sql(file, "SELECT hex(value) FROM prefs WHERE key = 'GameData.unreadable'"), "00FF7B");
    EXPECT_EQ(Sql(file, "SELECT value FROM prefs WHERE key = 'big.unreadable'"), "9000000000");
    // The trailing % would also match a second copy under a longer name, so a count of 1 rules
    // that out.
    EXPECT_EQ(Sql(file, "SELECT count(*) FROM prefs WHERE key LIKE 'GameData.unreadable%'"), "1")
        << "kept once, not again at the next write";
    PlayerPrefs reopened(dir.path());
    EXPECT_EQ(reopened.GetString("GameData"), "{\"a\":1}");
    EXPECT_EQ(reopened.GetInt("big"), 1);
}

TEST(Storage, CreatesMissingDataFolders) {
    TempFolder dir;
    const auto nested = dir.path() / "a" / "b" / "hidehunt";
    {
        PlayerPrefs prefs(nested);
        // There is no Save here: both the folders and the file must exist once the destructor has
        // run.
        prefs.SetInt("x", 1);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(nested / "prefs.sqlite3"));
    EXPECT_EQ(PlayerPrefs(nested).GetInt("x"), 1);
}

TEST(Storage, DefaultDataDirFollowsXdgDataHome) {
    struct Case {
        const char* what;
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"xdg set", "/srv/data", "/home/ann", "/srv/data/hidehunt"},
        {"xdg with trailing slash", "/srv/data/", "/home/ann", "/srv/data/hidehunt"},
        {"xdg unset", std::nullopt, "/home/ann", "/home/ann/.local/share/hidehunt"},
        {"xdg empty", "", "/home/ann", "/home/ann/.local/share/hidehunt"},
        {"xdg relative is ignored", "data", "/home/ann", "/home/ann/.local/share/hidehunt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both variables are overridden in each case, so the result does not depend on the
        // environment of whoever runs the test.
        EnvOverride xdg("XDG_DATA_HOME", c.xdg);
        EnvOverride home("HOME", c.home);
        // lexically_normal works on the text of the path alone, so none of these folders has to
        // exist.
        EXPECT_EQ(PlayerPrefs::DefaultDataDir().lexically_normal(), std::filesystem::path(c.expected));
    }
}

}  // namespace
}  // namespace engine
