/*
 * Checks how a player's record is brought into line with the skin configuration, and how its skin
 * setters announce a change. VerifyData fills in missing map entries, keeps what the player
 * already has and picks the next skin to make progress on; most tests verify a record once, alter
 * its maps or the configuration, then verify again and compare. Others save and reload a verified
 * record, or count the events sent through the hub with and without a running engine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/text/FixedClock.h"
#include "game/core/EventGlobalManager.h"
#include "game/data/Database.h"
#include "game/data/GameData.h"
#include "tests/game/data/GameDataTestSupport.h"

namespace {

using game::BulletTrailSkin;
using game::Database;
using game::GunSkin;
using game::UnlockType;
using game::UserData;
using gamedata_test::ConfigOf;
using gamedata_test::TestGunSkins;
using gamedata_test::TestTrails;

// The same fixed clock builds the records and serves both directions of the JSON round trip, so
// the moment at which a test runs cannot make two equal records differ.
const engine::FixedClock kClock;

// Gives a record that has been verified once against the unchanged test configuration. Tests that
// alter maps start from here, since a newly constructed record has not yet had its entries filled
// in.
UserData Fresh() {
    UserData user(kClock);
    user.VerifyData(TestGunSkins(), TestTrails());
    return user;
}

TEST(GameDataVerify, FreshRecordOwnsOnlyTheStarterItems) {
    const game::GunSkinConfigGroup guns = TestGunSkins();
    const UserData user = Fresh();
    ASSERT_EQ(user.gunSkinUnlockedMap.size(), 17u);
    ASSERT_EQ(user.gunSkinAvailableMap.size(), 17u);
    // Entries follow the enumeration order.
    int index = 0;
    // Counting up from 0 checks two things at once: the entries are in ascending order, and no
    // enumerator between 0 and 16 is left out.
    for (const auto& [skin, unlocked] : user.gunSkinUnlockedMap) {
        EXPECT_EQ(static_cast<int>(skin), index++);
        EXPECT_EQ(unlocked, skin == GunSkin::Sniper1);
    }
    for (const game::GunSkinConfig& c : guns.skinConfigs) {
        // Skins unlocked by ads start as unavailable, and those with another unlock type are
        // available at once. The starter skin costs 0 whatever its configuration says, because it
        // is already owned.
        EXPECT_EQ(user.gunSkinAvailableMap.at(c.id), c.unlockType != UnlockType::Ads) << static_cast<int>(c.id);
        EXPECT_EQ(user.gunSkinLvRequireMap.at(c.id), c.lvRequire);
        EXPECT_EQ(user.gunSkinPriceMap.at(c.id), c.id == GunSkin::Sniper1 ? 0 : c.price);
    }
    for (const auto& [trail, unlocked] : user.bulletTrailSkinUnlockedMap)
        EXPECT_EQ(unlocked, trail == BulletTrailSkin::Default);
    // Default has no configuration, so no price entry.
    EXPECT_FALSE(user.bulletTrailSkinPriceMap.contains(BulletTrailSkin::Default));
    EXPECT_EQ(user.bulletTrailSkinPriceMap.at(BulletTrailSkin::Trail6), 6);
    // The first ads skin in enumeration order is the progress target.
    EXPECT_EQ(user.currentUnlockProgressGunSkin, GunSkin::Sniper3);
}

// Only the price map is emptied, as in a record that lacks it. The six configured trails get their
// prices back, while the Trail2 unlock made beforehand must survive the second pass.
TEST(GameDataVerify, MissingTrailPricesAreFilledFromTheConfiguration) {
    UserData user = Fresh();
    user.bulletTrailSkinPriceMap.clear();
    user.bulletTrailSkinUnlockedMap[BulletTrailSkin::Trail2] = true;
    user.VerifyData(TestGunSkins(), TestTrails());
    EXPECT_EQ(user.bulletTrailSkinPriceMap.size(), 6u);
    EXPECT_EQ(user.bulletTrailSkinPriceMap.at(BulletTrailSkin::Trail3), 3);
    EXPECT_TRUE(user.bulletTrailSkinUnlockedMap.at(BulletTrailSkin::Trail2));
}

// The record ends up with the smaller of its own price and the configured one. With 500 stored, a
// configured 300 gives 300, whereas 700 leaves 500; a configured 0 is a real price and gives 0.
TEST(GameDataVerify, GunPricesFollowALoweredConfigurationOnly) {
    const struct {
        int configured;
        int expected;
    } cases[] = {{300, 300}, {700, 500}, {500, 500}, {0, 0}};
    for (const auto& c : cases) {
        UserData user = Fresh();
        // Set after the first verification, so 500 stands for the price already in the record when
        // the new configuration arrives.
        user.gunSkinPriceMap[GunSkin::Sniper2] = 500;
        game::GunSkinConfigGroup guns = TestGunSkins();
        ConfigOf(guns, GunSkin::Sniper2).price = c.configured;
        user.VerifyData(guns, TestTrails());
        EXPECT_EQ(user.gunSkinPriceMap.at(GunSkin::Sniper2), c.expected) << c.configured;
    }
}

// Trails follow a different rule from guns: a stored count of 4 stays 4 although the configuration
// now asks for 1. Sharing one merge routine between the two maps would break one of these tests.
TEST(GameDataVerify, TrailAdCountsAreNeverLowered) {
    UserData user = Fresh();
    user.bulletTrailSkinPriceMap[BulletTrailSkin::Trail4] = 4;
    game::BulletTrailSkinConfigGroup trails = TestTrails();
    trails.skinConfigs[3].adsRequire = 1;  // Trail4
    user.VerifyData(TestGunSkins(), trails);
    EXPECT_EQ(user.bulletTrailSkinPriceMap.at(BulletTrailSkin::Trail4), 4);
}

// Gives the record some progress of its own, then removes Pistol2 from its four gun maps, as if it
// had been saved before that skin existed. Verification must add the missing entries without
// resetting the changed ones.
TEST(GameDataVerify, RecordFromBeforeANewSkinGetsItAddedAndKeepsTheRest) {
    UserData user = Fresh();
    user.gunSkinUnlockedMap[GunSkin::Sniper2] = true;
    user.gunSkinAvailableMap[GunSkin::Sniper3] = true;
    user.gunSkinLvRequireMap[GunSkin::Rifle2] = 1;
    user.currentUnlockProgressGunSkin = GunSkin::Rifle2;
    // One loop can serve both maps because they have the same type; the level and price maps are
    // handled separately below.
    for (auto* map : {&user.gunSkinUnlockedMap, &user.gunSkinAvailableMap}) map->erase(GunSkin::Pistol2);
    user.gunSkinLvRequireMap.erase(GunSkin::Pistol2);
    user.gunSkinPriceMap.erase(GunSkin::Pistol2);
    // Copied after the erasures, so this snapshot has no Pistol2 price and the loop at the end
    // compares just the entries that were there before.
    const UserData before = user;

    user.VerifyData(TestGunSkins(), TestTrails());
    EXPECT_TRUE(user.gunSkinUnlockedMap.at(GunSkin::Sniper2));
    EXPECT_TRUE(user.gunSkinAvailableMap.at(GunSkin::Sniper3));
    EXPECT_EQ(user.gunSkinLvRequireMap.at(GunSkin::Rifle2), 1);
    EXPECT_EQ(user.currentUnlockProgressGunSkin, GunSkin::Rifle2);
    // The new skin comes last, with its configured defaults.
    EXPECT_EQ(user.gunSkinAvailableMap.begin()[16], std::make_pair(GunSkin::Pistol2, false));
    // Index 16 is the last of seventeen entries. Reading by position shows where the entry was
    // put, which a lookup by key would not.
    EXPECT_EQ(user.gunSkinUnlockedMap.begin()[16], std::make_pair(GunSkin::Pistol2, false));
    EXPECT_EQ(user.gunSkinLvRequireMap.at(GunSkin::Pistol2), 3);
    EXPECT_EQ(user.gunSkinPriceMap.at(GunSkin::Pistol2), 2);
    // Everything else is as it was.
    for (const auto& [skin, value] : before.gunSkinPriceMap) EXPECT_EQ(user.gunSkinPriceMap.at(skin), value);
}

// A skin that exists in the enumeration but has no configuration gets no map entries, leaving 17 -
// 1 = 16.
TEST(GameDataVerify, SkinWithoutConfigurationIsSkipped) {
    game::GunSkinConfigGroup guns = TestGunSkins();
    std::erase_if(guns.skinConfigs, [](const game::GunSkinConfig& c) { return c.id == GunSkin::Smg1; });
    // The capture has to exist before VerifyData runs, or the warning would be missed.
    gamedata_test::LogCapture log;
    UserData user(kClock);
    user.VerifyData(guns, TestTrails());
    EXPECT_FALSE(user.gunSkinUnlockedMap.contains(GunSkin::Smg1));
    EXPECT_FALSE(user.gunSkinPriceMap.contains(GunSkin::Smg1));
    EXPECT_EQ(user.gunSkinUnlockedMap.size(), 16u);
    // One warning for the skin, even though it is left out of more than one map.
    ASSERT_EQ(log.Of(engine::LogLevel::Warning).size(), 1u);
}

TEST(GameDataVerify, NextUnlockFollowsTheMapsEntryOrder) {
    UserData user(kClock);
    // A stored map lists Rifle2 before Sniper3: its order wins over the enumeration's.
    user.gunSkinAvailableMap = {{GunSkin::Sniper1, true}, {GunSkin::Rifle2, false}, {GunSkin::Sniper3, false}};
    // The search takes the first entry that is not yet available. Sniper1 is passed over, and
    // Rifle2 comes before Sniper3 in this map.
    user.GetNextUnlockGunSkin();
    EXPECT_EQ(user.currentUnlockProgressGunSkin, GunSkin::Rifle2);

    // With nothing left to make available, the target falls back to Sniper1, the starter skin,
    // which here means "no target".
    for (auto& [skin, available] : user.gunSkinAvailableMap) available = true;
    user.GetNextUnlockGunSkin();
    EXPECT_EQ(user.currentUnlockProgressGunSkin, GunSkin::Sniper1);
}

TEST(GameDataVerify, LastAdsSkinAvailableLeavesNoTarget) {
    UserData user = Fresh();
    // Walks through the ads skins in map order. Making one available moves the target to the next,
    // and after Pistol2 there is none left.
    for (GunSkin skin : {GunSkin::Sniper3, GunSkin::Rifle2, GunSkin::Smg2, GunSkin::Pistol2}) {
        ASSERT_EQ(user.currentUnlockProgressGunSkin, skin);
        user.gunSkinAvailableMap[skin] = true;
        // Writing to the map does not move the target by itself; this call has to follow.
        user.GetNextUnlockGunSkin();
    }
    EXPECT_EQ(user.currentUnlockProgressGunSkin, GunSkin::Sniper1);
    // Verifying again finds no target either.
    user.VerifyData(TestGunSkins(), TestTrails());
    EXPECT_EQ(user.currentUnlockProgressGunSkin, GunSkin::Sniper1);
}

TEST(GameDataVerify, RecordSavedAfterVerifyLoadsAndVerifiesToTheSame) {
    const game::GameData data = [] {
        game::GameData d(kClock);
        d.user.VerifyData(TestGunSkins(), TestTrails());
        return d;
    }();
    game::GameData back = Database::FromJson(Database::ToJson(data, kClock), kClock);
    // Verification must be repeatable: a second pass over the reloaded record may not change
    // anything, or the comparison with the original fails.
    back.user.VerifyData(TestGunSkins(), TestTrails());
    EXPECT_EQ(back, data);
}

// One counter for each event, so a setter that raises the wrong one is noticed as well as one that
// raises it twice.
struct HubCounts {
    int gun = 0;
    int trail = 0;
};

TEST(GameDataVerify, SkinSettersDispatchTheirOwnRelayOnce) {
    // The engine comes first because the hub is found through the current engine; Instance() then
    // gives one even though no scene has been loaded.
    engine::Engine e;
    game::EventGlobalManager* hub = game::EventGlobalManager::Instance();
    ASSERT_NE(hub, nullptr);
    HubCounts counts;
    hub->OnGunSkinUpdated.AddListener(&counts, [&] { ++counts.gun; });
    hub->OnBulletTrailSkinUpdated.AddListener(&counts, [&] { ++counts.trail; });

    UserData user(kClock);
    user.SetCurrentBulletTrailSkin(BulletTrailSkin::Trail3);
    EXPECT_EQ(counts.trail, 1);
    EXPECT_EQ(counts.gun, 0);
    EXPECT_EQ(user.CurrentBulletTrailSkin(), BulletTrailSkin::Trail3);

    user.SetCurrentGunSkin(GunSkin::Rifle1);
    EXPECT_EQ(counts.gun, 1);
    EXPECT_EQ(counts.trail, 1);
    EXPECT_EQ(user.CurrentGunSkin(), GunSkin::Rifle1);

    // Reading a record runs the setters too.
    Database::FromJson(R"({"user":{"CurrentGunSkin":2,"CurrentBulletTrailSkin":1}})", kClock);
    // Each counter rises by exactly one, from 1 to 2. The record just read is a different object
    // from the one above, so the hub hears about changes in both.
    EXPECT_EQ(counts.gun, 2);
    EXPECT_EQ(counts.trail, 2);
}

TEST(GameDataVerify, SkinSettersWorkWithoutAHub) {
    // A precondition: an engine left over from another test would hide the case meant here.
    ASSERT_EQ(engine::Engine::Current(), nullptr);
    UserData user(kClock);
    user.SetCurrentGunSkin(GunSkin::Pistol1);
    user.SetCurrentBulletTrailSkin(BulletTrailSkin::Trail1);
    EXPECT_EQ(user.CurrentGunSkin(), GunSkin::Pistol1);
    EXPECT_EQ(user.CurrentBulletTrailSkin(), BulletTrailSkin::Trail1);

    // An engine without a hub (a tool reading a record) gets no hub made for it.
    engine::Engine e;
    // The setter now finds an engine but no hub. It has to look for one without creating it, which
    // the search below confirms.
    user.SetCurrentGunSkin(GunSkin::Rifle1);
    EXPECT_EQ(e.FindObjectOfType<game::EventGlobalManager>(), nullptr);
}

}  // namespace
