/*
 * Breaks one value at a time in the gun skin and bullet trail JSON and expects a report that names
 * the file, the path of the field and the reason. Each row pairs an edit of the parsed JSON with
 * the exact message, and ExpectEachReported works through the table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/content/ContentTestSupport.h"

namespace {

using content_test::At;
using content_test::BrokenCase;
using engine::JsonValue;

// Pasted into the expected message, so both the names and their order must match what the message
// lists.
const char* const kGunSkinNames =
    "Sniper1, Sniper2, Sniper3, Sniper4, Sniper5, Rifle1, Rifle2, Rifle3, Rifle4, Rifle5, Smg1, Smg2, Smg3, Smg4, "
    "Pistol1, Pistol2, Pistol3";

TEST(ShopContent, PricesAdCountsAndSkinIdsThatCannotSellAreNamed) {
    // A pointer from c_str() is valid only while its string lives, so the message is built before
    // the table and kept.
    static const std::string unknownSkin =
        std::string(R"(game/gun_skins.json: skinConfigs[4].id: unknown name "Sniper9" (expected one of: )") +
        kGunSkinNames + ")";
    // The index given to At is the one in the reported path. A gun skin's price has two ranges: up
    // to 1000000 as coins, up to 100 as an ad count. Zero lies inside the ad range and is caught
    // by a rule of its own, whereas a trail's range already starts at 1.
    const std::vector<BrokenCase> cases = {
        {"negative coin price", "game/gun_skins.json", [](JsonValue& r) { At(r, "skinConfigs", 1).Set("price", -5); },
         "game/gun_skins.json: skinConfigs[1].price: expected a whole number from 0 to 1000000, got -5"},
        {"negative ad count of a skin", "game/gun_skins.json",
         [](JsonValue& r) { At(r, "skinConfigs", 2).Set("price", -1); },
         "game/gun_skins.json: skinConfigs[2].price: expected a whole number from 0 to 100, got -1"},
        {"an ad skin for no ads", "game/gun_skins.json", [](JsonValue& r) { At(r, "skinConfigs", 2).Set("price", 0); },
         "game/gun_skins.json: skinConfigs[2].price: an Ads skin needs at least 1 rewarded ad"},
        {"negative ad count of a trail", "game/bullet_trails.json",
         [](JsonValue& r) { At(r, "skinConfigs", 3).Set("adsRequire", -2); },
         "game/bullet_trails.json: skinConfigs[3].adsRequire: expected a whole number from 1 to 100, got -2"},
        {"a trail for no ads", "game/bullet_trails.json",
         [](JsonValue& r) { At(r, "skinConfigs", 1).Set("adsRequire", 0); },
         "game/bullet_trails.json: skinConfigs[1].adsRequire: expected a whole number from 1 to 100, got 0"},
        {"unknown skin id", "game/gun_skins.json", [](JsonValue& r) { At(r, "skinConfigs", 4).Set("id", "Sniper9"); },
         unknownSkin.c_str()},
        {"unknown trail id", "game/bullet_trails.json",
         [](JsonValue& r) { At(r, "skinConfigs", 6).Set("id", "Trail9"); },
         "game/bullet_trails.json: skinConfigs[6].id: unknown name \"Trail9\" "
         "(expected one of: Default, Trail1, Trail2, Trail3, Trail4, Trail5, Trail6)"},
    };
    content_test::ExpectEachReported(cases);
}

}  // namespace
