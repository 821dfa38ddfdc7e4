/*
 * Checks the limits on numbers throughout the content with a table of rows, each pairing one edit
 * with the exact problem line it must cause. The edits are all applied to a single copy, which is
 * then loaded once, and each row's line is looked up in the result. Because the total must equal
 * the number of rows, a new row has to change a value that no other row changes, and its value
 * must break one rule only.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/JsonValue.h"
#include "game/flow/ContentCatalog.h"
#include "tests/content/ContentTestSupport.h"

namespace {

using content_test::At;
using content_test::ContentCopy;
using content_test::Lines;
using engine::JsonValue;
using game::ContentCatalog;

// One row of the table. `file` is the path under the copy's content folder and `change` gets that
// file's parsed root. `message` repeats the path and has to match the reported line character for
// character, including how the number is printed.
struct RangeCase {
    const char* what;
    const char* file;
    std::function<void(JsonValue&)> change;
    const char* message;  // after "content/"
};

// Values a designer would never mean, one per row, in files all over the
// content: each is named by file and field, and none hides another.
TEST(ContentRanges, AbsurdValuesAreNamedByFileAndField) {
    // Indexes in the messages count from 0, as they do in the edits. The limit can depend on the
    // rest of the entry: in gun_skins.json the prices at skinConfigs[1] and [4] may go up to
    // 1000000, but the one at [2], counted in ads, only up to 100, so 1000 is refused there.
    const std::vector<RangeCase> cases = {
        {"a billion confetti pieces", "game/progression.json",
         [](JsonValue& r) { r.Set("confettiPieces", 1000000000); },
         "game/progression.json: confettiPieces: expected a whole number from 0 to 1000, got 1000000000"},
        {"a prop part as big as a planet", "game/maps/Farm.json",
         [](JsonValue& r) {
             // Only the first component is out of range: 1.0 and 240.0 are within the limit of
             // 1000, so the problem names scale[0] alone. The number comes back in the message as
             // 1E+30, not as it is written here.
             At(At(r, "props", 0), "parts", 0).Set("scale", JsonValue::Array{1e30, 1.0, 240.0});
         },
         "game/maps/Farm.json: props[0].parts[0].scale[0]: expected a number above 0 and at most 1000, got 1E+30"},
        {"a prop part of no size", "game/maps/Farm.json",
         [](JsonValue& r) {
             // The lower limit is itself excluded, so a scale of exactly 0 is refused while the
             // 1.0 on either side passes.
             At(At(r, "props", 1), "parts", 0).Set("scale", JsonValue::Array{1.0, 0, 1.0});
         },
         "game/maps/Farm.json: props[1].parts[0].scale[1]: expected a number above 0 and at most 1000, got 0"},
        {"a hiding spot far off the map", "game/maps/Park.json",
         [](JsonValue& r) {
             // Positions may be negative, so the range runs both ways from 0; 18.0 and 0.0 pass
             // and only the third component, [2], is named.
             At(r, "characters", 0).Set("position", JsonValue::Array{18.0, 0.0, 50000});
         },
         "game/maps/Park.json: characters[0].position[2]: expected a number from -1000 to 1000, got 50000"},
        {"a pose bone turned a thousand degrees", "game/poses.json",
         [](JsonValue& r) {
             // This bone's name contains slashes and a dot, so the message puts it in brackets and
             // quotes instead of joining it to the path with a dot.
             At(r, "poses", 0).Find("bones")->Set("pelvis/chest/upperArm.L", JsonValue::Array{0, 0, 1000});
         },
         "game/poses.json: poses[0].bones[\"pelvis/chest/upperArm.L\"][2]: expected a number from -360 to 360, got "
         "1000"},
        {"a negative recoil duration", "game/gun_models.json",
         [](JsonValue& r) { r.Find("recoil")->Set("duration", -0.25); },
         "game/gun_models.json: recoil.duration: expected a number above 0 and at most 10, got -0.25"},
        {"a million sparks per hit", "game/gun_models.json",
         [](JsonValue& r) { r.Find("hitFx")->Set("count", 1000000); },
         "game/gun_models.json: hitFx.count: expected a whole number from 1 to 500, got 1000000"},
        {"a trail spawning ten million particles a second", "game/gun_models.json",
         [](JsonValue& r) { At(r, "trails", 0).Set("rate", 10000000); },
         "game/gun_models.json: trails[0].rate: expected a number above 0 and at most 1000, got 10000000"},
        {"a gun part a kilometre long", "game/gun_models.json",
         [](JsonValue& r) {
             // Gun types are found by name, not by index, which is why the path reads
             // types.Sniper. A gun part may measure at most 5, far less than the 1000 allowed for
             // a map's prop part.
             At(*r.Find("types")->Find("Sniper"), "parts", 0).Set("scale", JsonValue::Array{0.05, 0.09, 1000});
         },
         "game/gun_models.json: types.Sniper.parts[0].scale[2]: expected a number above 0 and at most 5, got 1000"},
        {"a price below 0", "game/gun_skins.json", [](JsonValue& r) { At(r, "skinConfigs", 1).Set("price", -500); },
         "game/gun_skins.json: skinConfigs[1].price: expected a whole number from 0 to 1000000, got -500"},
        {"a price of a billion coins", "game/gun_skins.json",
         [](JsonValue& r) { At(r, "skinConfigs", 4).Set("price", 1000000000); },
         "game/gun_skins.json: skinConfigs[4].price: expected a whole number from 0 to 1000000, got 1000000000"},
        {"a thousand ads for a skin", "game/gun_skins.json",
         [](JsonValue& r) { At(r, "skinConfigs", 2).Set("price", 1000); },
         "game/gun_skins.json: skinConfigs[2].price: expected a whole number from 0 to 100, got 1000"},
        {"a thousand ads for a trail", "game/bullet_trails.json",
         [](JsonValue& r) { At(r, "skinConfigs", 2).Set("adsRequire", 1000); },
         "game/bullet_trails.json: skinConfigs[2].adsRequire: expected a whole number from 1 to 100, got 1000"},
        {"a sound at five times full volume", "audio/sounds.json",
         [](JsonValue& r) { r.Find("sounds")->Find("Shot")->Set("volume", 5); },
         "audio/sounds.json: sounds.Shot.volume: expected a number from 0 to 1, got 5"},
        {"a level of a thousand hiders", "game/level_plan.json",
         [](JsonValue& r) { At(At(r, "mapConfigs", 0), "levelConfigs", 1).Set("hiderCount", 1000); },
         "game/level_plan.json: mapConfigs[0].levelConfigs[1].hiderCount: expected a whole number from 1 to 50, got "
         "1000"},
        {"a free spin every minus second", "game/extra_features.json",
         [](JsonValue& r) { r.Set("freeSpinInterval", -1); },
         "game/extra_features.json: freeSpinInterval: expected a whole number from 0 to 604800, got -1"},
        {"a tier paying a billion coins", "game/extra_features.json",
         [](JsonValue& r) { At(r, "tierConfigs", 1).Set("coinRewardValue", 1000000000); },
         "game/extra_features.json: tierConfigs[1].coinRewardValue: expected a whole number from 0 to 1000000, got "
         "1000000000"},
        {"a blood drop a hundred metres wide", "game/hider.json", [](JsonValue& r) { r.Set("bloodSize", 100); },
         "game/hider.json: bloodSize: expected a number above 0 and at most 1, got 100"},
        {"a hider head as big as a house", "game/hider.json", [](JsonValue& r) { r.Set("headRadius", 10); },
         "game/hider.json: headRadius: expected a number above 0 and at most 0.5, got 10"},
        {"a bot hunter camera far off", "game/bot_hunter.json",
         [](JsonValue& r) {
             // The limit applies to each component: -0.9 and 0.6 lie within 50 of 0, and only the
             // middle value, 500, is reported.
             r.Find("lookCamera")->Set("position", JsonValue::Array{-0.9, 500, 0.6});
         },
         "game/bot_hunter.json: lookCamera.position[1]: expected a number from -50 to 50, got 500"},
        {"a pose button a million units wide", "game/hide_screens.json",
         [](JsonValue& r) { r.Set("buttonSize", 1000000); },
         "game/hide_screens.json: buttonSize: expected a number above 0 and at most 1000, got 1000000"},
        {"a target's rail ten kilometres long", "game/bonus_maps/ShootingRange.json",
         [](JsonValue& r) {
             // Only one end of the rail is replaced. Its x of 10000 is checked as a number in its
             // own right against the limit of 100, and the zeros pass.
             At(r, "targets", 0).Set("max", JsonValue::Array{10000, 0, 0});
         },
         "game/bonus_maps/ShootingRange.json: targets[0].max[0]: expected a number from -100 to 100, got 10000"},
        {"a spot of difficulty a thousand", "game/maps/Harbour.json",
         [](JsonValue& r) { At(r, "characters", 0).Set("difficulty", 1000); },
         "game/maps/Harbour.json: characters[0].difficulty: expected a whole number from 0 to 10, got 1000"},
        {"a sun turned round and round", "game/maps/Harbour.json",
         [](JsonValue& r) {
             // 3600 degrees is ten full turns and would point the same way as 0, but the check is
             // on the number as written, not on the direction it gives.
             r.Find("day")->Set("lightRotation", JsonValue::Array{45, 3600, 0});
         },
         "game/maps/Harbour.json: day.lightRotation[1]: expected a number from -360 to 360, got 3600"},
        {"the hunter's gun a hundred metres ahead", "game/hunter.json",
         [](JsonValue& r) {
             // The first two components are ordinary offsets within 10 of 0, so the problem must
             // point at [2].
             r.Set("gunOffset", JsonValue::Array{0.25, -0.3, 100});
         },
         "game/hunter.json: gunOffset[2]: expected a number from -10 to 10, got 100"},
        {"a gun swaying thirty metres", "game/gun_models.json",
         [](JsonValue& r) { r.Find("breathing")->Set("amplitude", 30); },
         "game/gun_models.json: breathing.amplitude: expected a number from 0 to 0.5, got 30"},
        {"a reminder after a year away", "game/game_config.json",
         [](JsonValue& r) { r.Set("maxOfflineRemindMinute", 525600); },
         "game/game_config.json: maxOfflineRemindMinute: expected a whole number from 0 to 43200, got 525600"},
        {"an ad paying a million dollars", "sdk/settings.json",
         [](JsonValue& r) { r.Find("appOpen")->Set("revenueMax", 1000000); },
         "sdk/settings.json: appOpen.revenueMax: expected an amount of dollars, 0 or more and at most 100, got "
         "1000000"},
        {"an ad that shows for years", "sdk/settings.json",
         [](JsonValue& r) { r.Find("ads")->Find("rewarded")->Set("showSeconds", 100000000); },
         "sdk/settings.json: ads.rewarded.showSeconds: expected seconds, 0 or more and at most 86400, got 100000000"},
    };

    ContentCopy copy;
    // Each Edit reads the file, changes it and writes it back, so rows for the same file add up:
    // gun_models.json ends with five bad values. Load runs after the last edit and has to report
    // them all, which shows that one bad value does not stop the reading of its file.
    for (const RangeCase& c : cases) copy.Edit(c.file, c.change);
    const std::vector<std::string> problems = ContentCatalog::Load(copy.dir()).problems;
    for (const RangeCase& c : cases) {
        // Adds the row's description to a failure below, which would otherwise not say which row
        // it came from.
        SCOPED_TRACE(c.what);
        const std::string expected = std::string("content/") + c.message;
        // The whole line is compared, so a wrong limit, index or number format fails just as a
        // missing problem does.
        EXPECT_NE(std::find(problems.begin(), problems.end(), expected), problems.end())
            << "wanted " << expected << "\ngot\n"
            << Lines(problems);
    }
    // A value out of range is told once and leads to no second, misleading problem.
    EXPECT_EQ(problems.size(), cases.size()) << Lines(problems);
}

}  // namespace
