/*
 * Pins down the JSON form of the saved game record in both directions. Writing is compared as
 * text, so member order, number format and date offsets all count. Reading is lenient inside a
 * well-formed object: missing members keep their constructor values, wrong ones do too but log a
 * warning, and unknown ones are passed over. Text that cannot be parsed throws instead. A fixed
 * clock at UTC+9 supplies both the default time stamp and the local offset for converting dates.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/JsonParseError.h"
#include "engine/text/FixedClock.h"
#include "game/data/Database.h"
#include "game/data/GameData.h"
#include "tests/game/data/GameDataTestSupport.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::LogLevel;
using game::BulletTrailSkin;
using game::Database;
using game::GameData;
using game::GunSkin;
using gamedata_test::LogCapture;

// Local 2025-06-01 12:00:00.123 at UTC+9.
engine::FixedClock Tokyo() {
    return engine::FixedClock::AtLocal(DateTime(2025, 6, 1, 12, 0, 0, 123, DateTimeKind::Local), 9 * 3600);
}

// This is matched character for character, so whole floats must keep their ".0" and the members
// must stay in this order.
const std::string kDefaultSetting =
    R"({"androidPnIndexes":{},"enablePn":false,"requestedPn":false,"haptic":true,"soundVolume":1.0,)"
    R"("musicVolume":1.0,"highPerformance":1,"iOsTrackingRequested":false})";

// Puts the given members between sessionPlayed and KeyCount. The text passed in must have no comma
// at either end, since the commas are supplied here. lastTimeLogOut is the clock's time with its
// offset, while the dates not yet set are written without one.
std::string DefaultUser(const std::string& maps) {
    return R"({"lastTimeLogOut":"2025-06-01T12:00:00.123+09:00","level":1,"money":0,"score":0,"name":"Player",)"
           R"("luckyWheelProgress":0,"isConsentUpdated":false,"lastFreeSpinTime":"0001-01-01T00:00:00",)"
           R"("dailyRewardClaimedCount":0,"lastDailyRewardClaimTime":"0001-01-01T00:00:00","lastMapName":null,)"
           R"("freeWinRewardClaimAds":true,"showHideTut":true,"showScanTut":true,"rated":false,)"
           R"("totalScoreOffset":0,"sessionPlayed":0,)" +
           maps + R"(,"KeyCount":0,"CurrentGunSkin":0,"CurrentBulletTrailSkin":0})";
}

TEST(GameDataJson, DefaultRecordIsWrittenExactly) {
    const engine::FixedClock clock = Tokyo();
    const GameData data(clock);
    // The unlock progress value stands first in this part because the record writes it just ahead
    // of the maps.
    const std::string maps =
        R"("currentUnlockProgressGunSkin":0,"gunSkinAvailableMap":{},"gunSkinUnlockedMap":{},)"
        R"("gunSkinLvRequireMap":{},"gunSkinPriceMap":{},"bulletTrailSkinUnlockedMap":{},"bulletTrailSkinPriceMap":{})";
    EXPECT_EQ(Database::ToJson(data, clock),
              R"({"setting":)" + kDefaultSetting + R"(,"user":)" + DefaultUser(maps) + "}");
}

TEST(GameDataJson, MapsWriteMemberNamesInEntryOrderAndEnumsAsNumbers) {
    const engine::FixedClock clock = Tokyo();
    GameData data(clock);
    data.setting.androidPnIndexes[game::PushNotificationType::RemindComeback] = 7;
    data.setting.soundVolume = 0.0f;
    // 0.1f has no exact binary form. The expected text is the short 0.1, not the longer digits
    // that widening it to double would show.
    data.setting.musicVolume = 0.1f;
    // Rifle2 goes in before Sniper1 although its enum value is larger, so the expected text shows
    // that maps keep insertion order and are not sorted.
    data.user.gunSkinUnlockedMap[GunSkin::Rifle2] = true;
    data.user.gunSkinUnlockedMap[GunSkin::Sniper1] = false;
    data.user.bulletTrailSkinPriceMap[BulletTrailSkin::Trail6] = 4;
    // As a value this enum is written as its number, 16, whereas the map keys above are written as
    // names.
    data.user.currentUnlockProgressGunSkin = GunSkin::Pistol3;
    data.user.SetCurrentGunSkin(GunSkin::Smg1);
    data.user.SetCurrentBulletTrailSkin(BulletTrailSkin::Trail2);
    data.user.lastMapName = "Farm";
    data.user.name.reset();
    // A local date gets the clock's offset, +09:00, and with no milliseconds set the text has no
    // fraction at all.
    data.user.lastFreeSpinTime = DateTime(2024, 12, 31, 23, 59, 59, 0, DateTimeKind::Local);

    const std::string text = Database::ToJson(data, clock);
    for (const char* part :
         {R"("androidPnIndexes":{"RemindComeback":7})", R"("soundVolume":0.0,"musicVolume":0.1,)",
          R"("gunSkinUnlockedMap":{"Rifle2":true,"Sniper1":false})", R"("bulletTrailSkinPriceMap":{"Trail6":4})",
          R"("currentUnlockProgressGunSkin":16,)", R"("CurrentGunSkin":10,"CurrentBulletTrailSkin":2})",
          R"("lastMapName":"Farm",)", R"("name":null,)", R"("lastFreeSpinTime":"2024-12-31T23:59:59+09:00",)"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n in " << text;
    // The backing fields are never written under their own names.
    EXPECT_EQ(text.find("_keyCount"), std::string::npos);
    // The search is case-sensitive and includes the underscore, so currentUnlockProgressGunSkin
    // and CurrentGunSkin do not match it.
    EXPECT_EQ(text.find("_current"), std::string::npos);
}

TEST(GameDataJson, VerifiedRecordRoundTripsMemberForMember) {
    const engine::FixedClock clock = Tokyo();
    GameData data(clock);
    // Verifying fills the skin and trail maps from the test catalogues, so the round trip covers
    // filled maps and not just empty ones.
    data.user.VerifyData(gamedata_test::TestGunSkins(), gamedata_test::TestTrails());
    data.user.money = 123456;
    data.user.level = 42;
    data.user.SetKeyCount(2);
    // Quotes, a backslash and non-ASCII letters have to survive escaping and reading back.
    data.user.name = "Zoë \"Z\" \\ 東京";
    // A tick is 100 nanoseconds, so 999 ms plus 1234 ticks gives the fraction .9991234. A format
    // that kept only milliseconds would lose the last four digits.
    data.user.lastDailyRewardClaimTime = DateTime(2025, 5, 31, 23, 59, 0, 999, DateTimeKind::Local).AddTicks(1234);
    data.setting.soundVolume = 0.3f;
    data.setting.androidPnIndexes[game::PushNotificationType::RemindComeback] = -5;

    const std::string text = Database::ToJson(data, clock);
    const GameData back = Database::FromJson(text, clock);
    EXPECT_EQ(back, data);
    // Ticks and kind are also compared one by one, so a failure tells whether the moment or the
    // kind was lost.
    EXPECT_EQ(back.user.lastDailyRewardClaimTime.ticks(), data.user.lastDailyRewardClaimTime.ticks());
    EXPECT_EQ(back.user.lastDailyRewardClaimTime.kind(), DateTimeKind::Local);
    // Writing the loaded record again must give the same text, so repeated loading and saving does
    // not slowly change a record.
    EXPECT_EQ(Database::ToJson(back, clock), text);
}

// Written by hand from the record's member list, the way the original game's
// serializer lays it out: keys by name, enum values as numbers, offsets on dates.
const char* const kOriginalRecord = R"({"setting":{"androidPnIndexes":{"RemindComeback":31},"enablePn":true,
"requestedPn":true,"haptic":false,"soundVolume":0.0,"musicVolume":1.0,"highPerformance":0,
"iOsTrackingRequested":false},"user":{"lastTimeLogOut":"2025-05-30T08:15:42.5+02:00","level":17,"money":2450,
"score":310,"name":"Kira","luckyWheelProgress":4,"isConsentUpdated":true,
"lastFreeSpinTime":"2025-05-29T21:00:00.1234567+09:00","dailyRewardClaimedCount":9,
"lastDailyRewardClaimTime":"0001-01-01T00:00:00","lastMapName":"TownSquare","freeWinRewardClaimAds":false,
"showHideTut":false,"showScanTut":false,"rated":true,"totalScoreOffset":35,"sessionPlayed":12,
"currentUnlockProgressGunSkin":6,
"gunSkinAvailableMap":{"Sniper1":true,"Sniper2":true,"Sniper3":true,"Rifle2":false},
"gunSkinUnlockedMap":{"Sniper1":true,"Sniper2":true,"Sniper3":false},
"gunSkinLvRequireMap":{"Sniper3":0,"Rifle2":2},
"gunSkinPriceMap":{"Sniper1":0,"Sniper2":500,"Sniper3":1,"Rifle2":3},
"bulletTrailSkinUnlockedMap":{"Default":true,"Trail1":true},"bulletTrailSkinPriceMap":{"Trail1":0,"Trail2":2},
"KeyCount":2,"CurrentGunSkin":1,"CurrentBulletTrailSkin":1,"retiredMember":[1,2,3]}})";

TEST(GameDataJson, RecordOfTheOriginalGameLoads) {
    const engine::FixedClock clock = Tokyo();
    LogCapture log;
    const GameData data = Database::FromJson(kOriginalRecord, clock);
    // An empty log means that even retiredMember, which the record does not know, is skipped
    // without a warning.
    EXPECT_TRUE(log.Lines().empty()) << log.All();

    EXPECT_EQ(data.setting.androidPnIndexes.at(game::PushNotificationType::RemindComeback), 31);
    EXPECT_TRUE(data.setting.enablePn);
    EXPECT_FALSE(data.setting.haptic);
    // The stored 0 must be kept. The default is 1.0, so treating zero as a missing value would
    // turn the sound back on.
    EXPECT_EQ(data.setting.soundVolume, 0.0f);
    EXPECT_EQ(data.setting.highPerformance, 0);

    const game::UserData& u = data.user;
    // 08:15:42.5 at UTC+2 is 15:15:42.5 local at UTC+9.
    EXPECT_EQ(u.lastTimeLogOut, DateTime(2025, 5, 30, 15, 15, 42, 500));
    EXPECT_EQ(u.lastTimeLogOut.kind(), DateTimeKind::Local);
    // The text's offset equals the clock's, so the hour stays at 21. The fraction .1234567 is 123
    // ms plus 4567 ticks.
    EXPECT_EQ(u.lastFreeSpinTime, DateTime(2025, 5, 29, 21, 0, 0, 123).AddTicks(4567));
    // This date has no offset in the text and must not be shifted, or it would no longer equal the
    // minimum value.
    EXPECT_EQ(u.lastDailyRewardClaimTime, DateTime::MinValue());
    EXPECT_EQ(u.level, 17);
    EXPECT_EQ(u.money, 2450);
    EXPECT_EQ(u.score, 310);
    EXPECT_EQ(u.name, "Kira");
    EXPECT_EQ(u.luckyWheelProgress, 4);
    EXPECT_TRUE(u.isConsentUpdated);
    EXPECT_EQ(u.dailyRewardClaimedCount, 9);
    EXPECT_EQ(u.lastMapName, "TownSquare");
    EXPECT_FALSE(u.freeWinRewardClaimAds);
    EXPECT_TRUE(u.rated);
    EXPECT_EQ(u.totalScoreOffset, 35);
    EXPECT_EQ(u.sessionPlayed, 12);
    // The text holds the number 6, which is Rifle2's enum value.
    EXPECT_EQ(u.currentUnlockProgressGunSkin, GunSkin::Rifle2);
    EXPECT_EQ(u.gunSkinAvailableMap.size(), 4u);
    EXPECT_FALSE(u.gunSkinAvailableMap.at(GunSkin::Rifle2));
    EXPECT_EQ(u.gunSkinLvRequireMap.at(GunSkin::Rifle2), 2);
    EXPECT_EQ(u.gunSkinPriceMap.at(GunSkin::Sniper2), 500);
    EXPECT_EQ(u.bulletTrailSkinPriceMap.at(BulletTrailSkin::Trail2), 2);
    EXPECT_EQ(u.KeyCount(), 2);
    // Stored as 1, which is Sniper2 because the numbering starts with Sniper1 at 0.
    EXPECT_EQ(u.CurrentGunSkin(), GunSkin::Sniper2);
    EXPECT_EQ(u.CurrentBulletTrailSkin(), BulletTrailSkin::Trail1);
}

TEST(GameDataJson, MissingMembersKeepTheConstructorValues) {
    const engine::FixedClock clock = Tokyo();
    const GameData fresh(clock);
    EXPECT_EQ(Database::FromJson("{}", clock), fresh);
    // The user object is present but holds a single member, so defaults must apply member by
    // member and not just when the whole object is missing.
    const GameData partial = Database::FromJson(R"({"user":{"level":7},"setting":{}})", clock);
    GameData expected(clock);
    expected.user.level = 7;
    EXPECT_EQ(partial, expected);
}

struct WrongTypeCase {
    const char* member;  // "setting.x" or "user.x"
    const char* json;    // its value in the text
};

// Each member given a value of the wrong kind keeps its default, and the
// problem is logged naming the member.
TEST(GameDataJson, WrongTypedMembersAreTreatedAsMissing) {
    // Some rows have the right JSON kind but an unusable value: 1e12 is too large for money, 42
    // matches no gun skin, 1.5 is not a whole number and "Sniper9" is no known name.
    const WrongTypeCase cases[] = {
        {"user.level", R"("high")"},
        {"user.money", "true"},
        {"user.money", "1e12"},
        {"user.name", "42"},
        {"user.lastTimeLogOut", R"("yesterday")"},
        {"user.lastFreeSpinTime", "0"},
        {"user.gunSkinUnlockedMap", "[true]"},
        {"user.currentUnlockProgressGunSkin", R"("Sniper9")"},
        {"user.currentUnlockProgressGunSkin", "42"},
        {"user.CurrentGunSkin", "null"},
        {"user.CurrentBulletTrailSkin", "1.5"},
        {"user.KeyCount", R"({"n":1})"},
        {"user.showHideTut", R"("maybe")"},
        {"setting.haptic", "[]"},
        {"setting.soundVolume", R"("loud")"},
        {"setting.androidPnIndexes", "7"},
    };
    const engine::FixedClock clock = Tokyo();
    const GameData fresh(clock);
    for (const WrongTypeCase& c : cases) {
        const std::string member = c.member;
        // The part before the dot picks the object and the rest the member, so "user.level" with
        // "high" becomes {"user":{"level":"high"}}.
        const std::string part = member.substr(0, member.find('.'));
        const std::string name = member.substr(member.find('.') + 1);
        const std::string text = R"({")" + part + R"(":{")" + name + R"(":)" + c.json + "}}";
        LogCapture log;
        const GameData data = Database::FromJson(text, clock);
        // Comparing the whole record shows that the bad value neither got in nor disturbed another
        // member.
        EXPECT_EQ(data, fresh) << text;
        const std::vector<std::string> warnings = log.Of(LogLevel::Warning);
        // One bad member gives exactly one warning. ASSERT also guards the access to warnings[0].
        ASSERT_EQ(warnings.size(), 1u) << text;
        EXPECT_NE(warnings[0].find("GameData: " + member), std::string::npos) << warnings[0];
    }
}

TEST(GameDataJson, WrongEntriesOfAMapAreSkippedAndTheRestKept) {
    const engine::FixedClock clock = Tokyo();
    LogCapture log;
    const GameData data = Database::FromJson(
        R"({"user":{"gunSkinPriceMap":{"Sniper2":"x","Sniper9":3,"Rifle1":4,"7":1,"99":5}}})", clock);
    // Three entries are dropped, one warning each: "x" is no number, "Sniper9" is no name and 99
    // is no skin's value. "Rifle1" stays, and the key "7" is read as the number of Rifle3.
    const game::OrderedMap<GunSkin, int> expected{{GunSkin::Rifle1, 4}, {GunSkin::Rifle3, 1}};
    EXPECT_EQ(data.user.gunSkinPriceMap, expected);
    EXPECT_EQ(log.Of(LogLevel::Warning).size(), 3u);
}

TEST(GameDataJson, EnumerationsReadFromNamesAnyCaseAndNumberTexts) {
    const engine::FixedClock clock = Tokyo();
    // The samples mix lower and upper case names with digits in quotes. "3" gives Trail3, and the
    // map key "4" gives Sniper5, since Sniper1 is 0.
    const GameData data = Database::FromJson(
        R"({"user":{"currentUnlockProgressGunSkin":"rifle2","CurrentGunSkin":"Smg3","CurrentBulletTrailSkin":"3",)"
        R"("gunSkinUnlockedMap":{"SNIPER2":true,"4":true},"bulletTrailSkinUnlockedMap":{"trail6":true}},)"
        R"("setting":{"androidPnIndexes":{"remindcomeback":3}}})",
        clock);
    EXPECT_EQ(data.user.currentUnlockProgressGunSkin, GunSkin::Rifle2);
    EXPECT_EQ(data.user.CurrentGunSkin(), GunSkin::Smg3);
    EXPECT_EQ(data.user.CurrentBulletTrailSkin(), BulletTrailSkin::Trail3);
    const game::OrderedMap<GunSkin, bool> unlocked{{GunSkin::Sniper2, true}, {GunSkin::Sniper5, true}};
    EXPECT_EQ(data.user.gunSkinUnlockedMap, unlocked);
    EXPECT_TRUE(data.user.bulletTrailSkinUnlockedMap.at(BulletTrailSkin::Trail6));
    EXPECT_EQ(data.setting.androidPnIndexes.at(game::PushNotificationType::RemindComeback), 3);
}

TEST(GameDataJson, KeyCountIsClampedWhenSetAndWhenLoaded) {
    // Values outside 0 to 3 move to the nearer end: 5 and 4 become 3, and -2 becomes 0.
    const struct {
        int set;
        int stored;
    } cases[] = {{5, 3}, {-2, 0}, {0, 0}, {2, 2}, {3, 3}, {4, 3}};
    const engine::FixedClock clock = Tokyo();
    for (const auto& c : cases) {
        GameData data(clock);
        data.user.SetKeyCount(c.set);
        EXPECT_EQ(data.user.KeyCount(), c.stored) << c.set;
        // The raw number goes straight into the text without passing through SetKeyCount, so
        // loading has to clamp by itself.
        const GameData loaded = Database::FromJson(R"({"user":{"KeyCount":)" + std::to_string(c.set) + "}}", clock);
        EXPECT_EQ(loaded.user.KeyCount(), c.stored) << c.set;
    }
}

// FromJson passes the parse error on to its caller and keeps nothing aside. It is
// Database::LoadData that turns damaged text into a backup and an empty result.
TEST(GameDataJson, TextThatIsNotJsonThrowsFromFromJson) {
    EXPECT_THROW(Database::FromJson(R"({"user":{"level":)"), engine::JsonParseError);
}

}  // namespace
