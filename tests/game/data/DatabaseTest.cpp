/*
 * Exercises how the player record is kept under one preferences key, and what loading does when
 * the stored value is absent, unreadable or wrong in places. Tests put raw values into a store in
 * a scratch folder, load them through Database, then compare the returned record, the keys left in
 * the store and the captured log. A value that can't be read as a record moves to a "damaged" key
 * and a fresh record can start, while a record with single faulty fields is repaired and its
 * original text is copied to a "repaired" key. The clock is fixed, so the names of those keys are
 * known in advance.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/PlayerPrefs.h"
#include "engine/text/FixedClock.h"
#include "game/data/Database.h"
#include "game/data/GameConfig.h"
#include "tests/game/data/GameDataTestSupport.h"

namespace {

using engine::DateTime;
using engine::LogLevel;
using engine::PlayerPrefs;
using game::Database;
using game::GameData;
using gamedata_test::LogCapture;
using gamedata_test::TempFolder;

// The local time set here comes back in the names of the kept copies as 20250601-123005, so
// changing it means changing those strings as well.
engine::FixedClock Clock() {
    return engine::FixedClock::AtLocal(DateTime(2025, 6, 1, 12, 30, 5, 0, engine::DateTimeKind::Local), 3600);
}

// Fills in just the two skin catalogues, which verifying a record needs for its skin entries. The
// remaining settings keep their defaults.
game::GameConfig TestConfig() {
    game::GameConfig config;
    config.gunSkinConfigGroup = gamedata_test::TestGunSkins();
    config.bulletTrailSkinConfigGroup = gamedata_test::TestTrails();
    return config;
}

TEST(GameDataStore, NothingStoredGivesNothing) {
    TempFolder dir;
    PlayerPrefs prefs(dir.path());
    EXPECT_FALSE(Database::LoadData(prefs).has_value());
}

TEST(GameDataStore, SavedRecordSurvivesReopeningTheStore) {
    TempFolder dir;
    const engine::FixedClock clock = Clock();
    GameData data(clock);
    // Verifying fills the skin maps first, so the round trip covers those as well as the two plain
    // fields set below.
    data.user.VerifyData(TestConfig());
    data.user.money = 999;
    data.user.lastMapName = "Harbour";
    {
        // The inner block ends the life of this store before the folder is opened again, so the
        // record read afterwards has to come from disk.
        PlayerPrefs prefs(dir.path());
        ASSERT_TRUE(Database::SaveData(prefs, data, clock));
    }
    PlayerPrefs reopened(dir.path());
    // The stored text is compared before the loaded record, so a fault in writing can be told from
    // a fault in reading.
    EXPECT_EQ(reopened.GetString(Database::dataKey), Database::ToJson(data, clock));
    const std::optional<GameData> loaded = Database::LoadData(reopened, clock);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, data);
}

TEST(GameDataStore, FirstStartCreatesSavesAndVerifies) {
    TempFolder dir;
    const engine::FixedClock clock = Clock();
    PlayerPrefs prefs(dir.path());
    const GameData data = Database::LoadOrCreate(prefs, TestConfig(), clock);
    // The test catalogue has a configuration for every GunSkin value, so adding a skin to the enum
    // changes this count.
    EXPECT_EQ(data.user.gunSkinUnlockedMap.size(), 17u);
    EXPECT_EQ(data.user.lastTimeLogOut, clock.Now());
    // The stored copy is the one made before verifying.
    EXPECT_EQ(prefs.GetString(Database::dataKey), Database::ToJson(GameData(clock), clock));

    // The next start loads it, and verifying fills the same entries again.
    const GameData again = Database::LoadOrCreate(prefs, TestConfig(), clock);
    EXPECT_EQ(again, data);
}

TEST(GameDataStore, UnreadableTextIsKeptAsideAndAFreshRecordStarts) {
    // The samples range from cut-off JSON to valid JSON whose top level is a number, null or an
    // array. Parsing without an error isn't enough; the top level has to be an object.
    const char* const damaged[] = {R"({"setting":{"haptic":fal)", "", "42", "null", R"(["GameData"])"};
    for (const char* text : damaged) {
        TempFolder dir;
        const engine::FixedClock clock = Clock();
        PlayerPrefs prefs(dir.path());
        prefs.SetString(Database::dataKey, text);
        // Made anew for each text, so the single error expected below belongs to this load alone.
        LogCapture log;
        const GameData data = Database::LoadOrCreate(prefs, TestConfig(), clock);
        EXPECT_EQ(data.user.level, 1) << text;

        const std::string backupKey = "GameData.damaged-20250601-123005";
        ASSERT_TRUE(prefs.HasKey(backupKey)) << text;
        EXPECT_EQ(prefs.GetString(backupKey), text);
        // One error per damaged record, and it must name the backup key, so that the log tells
        // where the old text went.
        const std::vector<std::string> errors = log.Of(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << text;
        EXPECT_NE(errors[0].find(backupKey), std::string::npos) << errors[0];
        // The fresh record took the main key, and the backup is on disk too.
        EXPECT_EQ(prefs.GetString(Database::dataKey), Database::ToJson(GameData(clock), clock));
        PlayerPrefs reopened(dir.path());
        EXPECT_EQ(reopened.GetString(backupKey), text);
    }
}

// A record stored as a number is no record, but the number is kept as it was.
TEST(GameDataStore, ARecordStoredAsANumberIsKeptAsItWas) {
    TempFolder dir;
    const engine::FixedClock clock = Clock();
    PlayerPrefs prefs(dir.path());
    prefs.SetInt(Database::dataKey, 42);
    LogCapture log;
    EXPECT_EQ(Database::LoadOrCreate(prefs, TestConfig(), clock).user.level, 1);
    // The typed value is compared, so a backup that had turned the number into the text "42" would
    // fail.
    EXPECT_EQ(PlayerPrefs(dir.path()).GetValue("GameData.damaged-20250601-123005"), engine::PrefValue(42));
    ASSERT_EQ(log.Of(LogLevel::Error).size(), 1u) << log.All();
}

TEST(GameDataStore, SecondDamageInTheSameSecondKeepsBothBackups) {
    TempFolder dir;
    const engine::FixedClock clock = Clock();
    PlayerPrefs prefs(dir.path());
    LogCapture log;
    prefs.SetString(Database::dataKey, "first{");
    EXPECT_FALSE(Database::LoadData(prefs, clock).has_value());
    // The clock stands still, so the second failure asks for the same backup name. It gets the
    // suffix -2 and the first backup isn't overwritten.
    prefs.SetString(Database::dataKey, "second{");
    EXPECT_FALSE(Database::LoadData(prefs, clock).has_value());
    EXPECT_EQ(prefs.GetString("GameData.damaged-20250601-123005"), "first{");
    EXPECT_EQ(prefs.GetString("GameData.damaged-20250601-123005-2"), "second{");
    // LoadData on its own moves the damaged text away and leaves the main key empty; the fresh
    // record that takes its place is written by LoadOrCreate.
    EXPECT_FALSE(prefs.HasKey(Database::dataKey));
}

}  // namespace

namespace {

// A record stuffed with names nobody knows (a damaged or edited save) reads as
// the same record without them, and says so in one line, not one per name.
TEST(GameDataStore, AFloodOfUnknownKeysIsToldOnceAndTheKnownEntriesStay) {
    const engine::FixedClock clock = Clock();
    std::string prices = R"("Sniper2": 777)";
    for (int i = 0; i < 3000; ++i) prices += ",\"Unknown" + std::to_string(i) + "\": " + std::to_string(i);
    LogCapture log;
    const GameData data = Database::FromJson(R"({"user": {"money": 5, "gunSkinPriceMap": {)" + prices + "}}}", clock);
    EXPECT_EQ(data.user.money, 5);
    EXPECT_EQ(data.user.gunSkinPriceMap.at(game::GunSkin::Sniper2), 777);
    const std::vector<std::string> warnings = log.Of(LogLevel::Warning);
    // The first unknown name is spelled out and the rest are summed up in one line: 1 + 2999 makes
    // the 3000 added above.
    ASSERT_EQ(warnings.size(), 2u) << log.All();
    EXPECT_EQ(warnings[0], "GameData: user.gunSkinPriceMap: unknown key \"Unknown0\"");
    EXPECT_EQ(warnings[1], "GameData: user.gunSkinPriceMap: unknown key ... 2999 more like it");
}

}  // namespace

namespace {

// Loading that has to change what was stored keeps the stored text aside
// first, changes only the faulty field, and says so.
TEST(GameDataStore, ARepairedFieldKeepsTheStoredTextAsideAndTheOtherFields) {
    // The level and money here are the values expected after loading, not the ones written in the
    // text.
    struct Case {
        const char* text;
        int level;
        int money;
    };
    // Each row spoils one field. Money given as text or as -9 falls back to 0, and a level of
    // 1e300 or -5 falls back to 1, while the sound fields beside it keep their values, such as
    // level 3 in the first row.
    const Case cases[] = {
        {R"({"user": {"money": "abc", "level": 3, "score": 7}})", 3, 0},
        {R"({"user": {"money": 40, "level": 1e300, "score": 7}})", 1, 40},
        {R"({"user": {"money": 40, "level": -5, "score": 7}})", 1, 40},
        {R"({"user": {"money": -9, "level": 3, "score": 7}})", 3, 0},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        const engine::FixedClock clock = Clock();
        PlayerPrefs prefs(dir.path());
        prefs.SetString(Database::dataKey, c.text);
        LogCapture log;
        const GameData data = Database::LoadOrCreate(prefs, TestConfig(), clock);
        EXPECT_EQ(data.user.level, c.level) << c.text;
        EXPECT_EQ(data.user.money, c.money) << c.text;
        EXPECT_EQ(data.user.score, 7) << "fields that were fine stay: " << c.text;
        const std::string kept = "GameData.repaired-20250601-123005";
        EXPECT_EQ(prefs.GetString(kept), c.text);
        EXPECT_TRUE(log.Has(LogLevel::Warning, kept)) << log.All();
    }

    // A whole part stored as null is a repair too; a sound record is left alone.
    for (const char* text : {R"({"user": null})", R"({"user": {"level": 2}})"}) {
        TempFolder dir;
        const engine::FixedClock clock = Clock();
        PlayerPrefs prefs(dir.path());
        prefs.SetString(Database::dataKey, text);
        LogCapture log;
        Database::LoadOrCreate(prefs, TestConfig(), clock);
        // True for the null text and false for the other, so one flag drives both checks: a kept
        // copy with a warning, or neither.
        const bool repaired = std::string(text).find("null") != std::string::npos;
        // Fields that are simply missing don't count as a repair: a user holding nothing but a
        // level loads without a kept copy.
        EXPECT_EQ(prefs.HasKey("GameData.repaired-20250601-123005"), repaired) << text;
        EXPECT_EQ(log.Has(LogLevel::Warning, "user: expected an object, got null"), repaired) << log.All();
    }
}

}  // namespace
