/*
 * Tests how `SdkSettings::Load` builds the sdk's settings from layers: the built-in values, the
 * content folder's file, an optional file in the data folder and last the command line's
 * overrides. The real content folder of the source tree serves as the base, and scratch folders
 * supply the data folder's file. Bad input must raise a `ContentError` that leads the reader to
 * the file and the field.
 */
#include <gtest/gtest.h>

#include "engine/assets/ContentError.h"
#include "sdk/core/SdkSettings.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

using sdk::SdkSettings;
using sdk_test::TempFolder;

// The build must define HIDEHUNT_SOURCE_DIR as the root of the source tree; there is no fallback
// here.
const std::filesystem::path kContent = std::filesystem::path(HIDEHUNT_SOURCE_DIR) / "content";

TEST(SdkSettings, ContentFileHoldsTheBuiltInValues) {
    // The shipped file documents the defaults; it must not drift from the code's.
    const SdkSettings built;
    // The empty second path means no data folder, so only the content file is read over the
    // built-in values.
    const SdkSettings read = SdkSettings::Load(kContent, {});
    // These pairs cover the fields that every ad format shares. `showSeconds` is compared
    // separately below because banners do not accept it, as the table of bad files shows.
    const sdk::AdFormatSettings* pairs[][2] = {{&built.ads.rewarded, &read.ads.rewarded},
                                               {&built.ads.interstitial, &read.ads.interstitial},
                                               {&built.ads.banner, &read.ads.banner},
                                               {&built.appOpen.ad, &read.appOpen.ad}};
    for (auto& [b, r] : pairs) {
        EXPECT_DOUBLE_EQ(b->fill, r->fill);
        EXPECT_DOUBLE_EQ(b->loadDelay, r->loadDelay);
        EXPECT_DOUBLE_EQ(b->revenueMin, r->revenueMin);
        EXPECT_DOUBLE_EQ(b->revenueMax, r->revenueMax);
    }
    EXPECT_DOUBLE_EQ(built.ads.rewarded.showSeconds, read.ads.rewarded.showSeconds);
    EXPECT_DOUBLE_EQ(built.ads.interstitial.showSeconds, read.ads.interstitial.showSeconds);
    EXPECT_DOUBLE_EQ(built.appOpen.ad.showSeconds, read.appOpen.ad.showSeconds);
    EXPECT_EQ(built.ads.networks, read.ads.networks);
    EXPECT_EQ(built.remoteConfig.fetchResult, read.remoteConfig.fetchResult);
    EXPECT_DOUBLE_EQ(built.remoteConfig.fetchDelay, read.remoteConfig.fetchDelay);
    EXPECT_EQ(built.analytics.dependencyStatus, read.analytics.dependencyStatus);
    EXPECT_EQ(built.notifications.permission, read.notifications.permission);
    // The shipped file must leave the seed open and keep the services online.
    EXPECT_FALSE(read.seed.has_value());
    EXPECT_FALSE(read.offline);
    // The server file is named relative to content/ and exists there.
    EXPECT_EQ(read.remoteConfig.serverFile, kContent / "sdk/remote_config_server.json");
    EXPECT_TRUE(std::filesystem::exists(read.remoteConfig.serverFile));
}

TEST(SdkSettings, DataFolderFileChangesOnlyWhatItNames) {
    TempFolder data;
    data.Write(SdkSettings::kDataFile, R"({"seed": 7,
        "ads": {"rewarded": {"fill": 0.25}},
        "appOpen": {"unitFill": {"tier-1": 0.5}},
        "remoteConfig": {"serverFile": "my_server.json", "overrides": {"InterAdsCooldown": 40}}})");
    const SdkSettings s = SdkSettings::Load(kContent, data.path());
    EXPECT_EQ(s.seed, 7u);
    EXPECT_DOUBLE_EQ(s.ads.rewarded.fill, 0.25);
    // A field left out next to a named one keeps its value: setting the rewarded fill to 0.25 must
    // not reset its load delay, nor touch the interstitial format.
    EXPECT_DOUBLE_EQ(s.ads.rewarded.loadDelay, SdkSettings{}.ads.rewarded.loadDelay);
    EXPECT_DOUBLE_EQ(s.ads.interstitial.fill, SdkSettings{}.ads.interstitial.fill);
    EXPECT_DOUBLE_EQ(s.appOpen.unitFill.at("tier-1"), 0.5);
    // A relative path in the data folder's file is taken from the data folder.
    EXPECT_EQ(s.remoteConfig.serverFile, data.path() / "my_server.json");
    ASSERT_EQ(s.remoteConfig.overrides.size(), 1u);
    EXPECT_EQ(s.remoteConfig.overrides[0].first, "InterAdsCooldown");
}

TEST(SdkSettings, BadFilesNameTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each message is a part of the expected text, not the whole of it. The rows cover ranges,
    // unknown names, wrong types and one rule between two fields: 0.5 and 0.1 are each fine as
    // revenue, but not as minimum and maximum in that order. The last row is cut off, so its
    // message gives a line in place of a field path.
    const Case cases[] = {
        {R"({"ads": {"rewarded": {"fill": 1.5}}})", "ads.rewarded.fill: expected a rate from 0 to 1, got 1.5"},
        {R"({"ads": {"rewarded": {"fil": 0.5}}})", "ads.rewarded.fil: unknown field"},
        {R"({"ads": {"banner": {"showSeconds": 3}}})", "ads.banner.showSeconds: unknown field"},
        {R"({"ads": {"interstitial": {"loadDelay": -1}}})", "ads.interstitial.loadDelay: expected seconds, 0 or more"},
        {R"({"ads": {"rewarded": {"revenueMin": 0.5, "revenueMax": 0.1}}})",
         "ads.rewarded: revenueMin 0.5 is above revenueMax 0.1"},
        {R"({"ads": {"networks": []}})", "ads.networks: expected at least one network name"},
        {R"({"analytics": {"dependencyStatus": "Maybe"}})", "analytics.dependencyStatus"},
        {R"({"remoteConfig": {"fetchResult": "lost"}})", "remoteConfig.fetchResult"},
        {R"({"remoteConfig": {"overrides": {"AdsEnabled": [false]}}})",
         "remoteConfig.overrides.AdsEnabled: expected true, false, a number or a text"},
        {R"({"notifications": {"permission": "NotRequested"}})",
         "notifications.permission: expected the user's answer"},
        {R"({"appOpen": {"unitFill": {"a": 2}}})", "appOpen.unitFill.a: expected a rate from 0 to 1"},
        {R"({"seed": -3})", "seed:"},
        {R"({"ads": 5})", "ads: expected an object"},
        {R"({"ads": {)", "line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TempFolder data;
        data.Write(SdkSettings::kDataFile, c.text);
        // Only ContentError is caught, so an exception of another type fails the test too.
        try {
            SdkSettings::Load(kContent, data.path());
            ADD_FAILURE() << "no error";
        } catch (const engine::ContentError& e) {
            const std::string what = e.what();
            // The full path of the data folder's file must appear, to tell it apart from the
            // content file that was loaded as well.
            EXPECT_NE(what.find((data.path() / SdkSettings::kDataFile).string()), std::string::npos) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

TEST(SdkSettings, MissingContentFileIsAnError) {
    TempFolder empty;
    // The content file is required, unlike the data folder's, which may be absent.
    EXPECT_THROW(SdkSettings::Load(empty.path(), {}), engine::ContentError);
}

TEST(SdkSettings, CommandLineOverridesWinOverTheFiles) {
    TempFolder data;
    data.Write(SdkSettings::kDataFile,
               R"({"appOpen": {"unitFill": {"tier-1": 0.5}}, "remoteConfig": {"overrides": {"AdsEnabled": true}}})");
    sdk::SdkOverrides o;
    o.adsFill = 0.2;
    o.adsOff = true;
    o.offline = true;
    const SdkSettings s = SdkSettings::Load(kContent, data.path(), o);
    // The one override of 0.2 replaces the fill of every format and also the 0.5 that the file
    // gave to the single unit tier-1.
    for (double fill : {s.ads.rewarded.fill, s.ads.interstitial.fill, s.ads.banner.fill, s.appOpen.ad.fill,
                        s.appOpen.unitFill.at("tier-1")})
        EXPECT_DOUBLE_EQ(fill, 0.2);
    // The file had already set AdsEnabled to true. A size of 1 shows that turning ads off replaces
    // that entry instead of adding a second one for the same key.
    ASSERT_EQ(s.remoteConfig.overrides.size(), 1u);
    EXPECT_EQ(s.remoteConfig.overrides[0].first, "AdsEnabled");
    EXPECT_EQ(s.remoteConfig.overrides[0].second, engine::JsonValue(false));
    EXPECT_TRUE(s.offline);
}

}  // namespace
