/*
 * Drives the analytics side of the game services against a local SDK and checks the log that SDK
 * leaves behind. The tests build a ServicesRun over a temporary folder, start GameServices where
 * they need it, step the run until the start has settled, then read the log lines back as JSON.
 * GameServices, RemoteConfigManager and AnalyticsRevenueAds are shared through statics, so the run
 * has to exist before they are touched. The ordering under test is that the dependency check comes
 * first, and events and remote configuration depend on its outcome.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/AnalyticManager.h"
#include "game/services/AnalyticsRevenueAds.h"
#include "game/services/GameServices.h"
#include "game/services/RemoteConfigManager.h"
#include "sdk/ads/AdMediationTypes.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

using engine::JsonValue;
using game::AnalyticManager;
using game::GameServices;
using services_test::ServicesRun;
using services_test::TempFolder;

// Prefix and version are set before Init so that the start already sees them: the AppVersion user
// property is expected to carry "1.4". Both callers build their ServicesRun first.
GameServices& StartServices() {
    GameServices& gs = *GameServices::Instance();
    gs.gameSetting.firebaseEventPrefix = "qoTest";
    gs.gameSetting.gameVersion = "1.4";
    gs.Init();
    return gs;
}

// Returns the first line that matches both keys, or null; a line lacking "type" or "name" is
// skipped. The pointer refers into the caller's vector, so that vector must be a named local that
// outlives the result.
const JsonValue* FindLine(const std::vector<JsonValue>& lines, const std::string& type, const std::string& name) {
    for (const JsonValue& l : lines) {
        const JsonValue* t = l.Find("type");
        const JsonValue* n = l.Find("name");
        if (t && n && t->AsString() == type && n->AsString() == name) return &l;
    }
    return nullptr;
}

TEST(ServicesAnalytics, EventsWaitForTheDependencyCheckAndCarryThePrefix) {
    TempFolder dir;
    // 1 February, local: day 32 of the year.
    auto clock = std::make_shared<engine::FixedClock>(engine::DateTime(2025, 2, 1, 3, 0, 0), 9 * 3600);
    dir.Write("server.json", R"({"parameters": {}})");
    sdk::SdkSettings s = services_test::CertainSettings();
    s.remoteConfig.serverFile = dir / "server.json";
    ServicesRun run(dir.path(), s, clock);
    GameServices& gs = StartServices();
    // Logged while the check is still pending. Its level "1" differs from the "12_Bonus" sent
    // later, so the parameter check below can tell which of the two calls got through.
    AnalyticManager::LogEvent("LevelPass", "level", "1");
    EXPECT_FALSE(gs.FirebaseInited());

    ASSERT_TRUE(run.StepUntil([&] { return gs.FirebaseInited(); }));
    ASSERT_NE(gs.firebaseApp(), nullptr);
    AnalyticManager::LogEvent("LevelPass", "level", "12_Bonus");
    AnalyticManager::LogEvent("monetize_novideo_inter");
    // Both conditions are checked again at the end of the test, so a timeout here shows up there
    // as a failed expectation.
    run.StepUntil([&] { return game::RemoteConfigManager::Instance()->isReady && !gs.firebaseMesssageToken.empty(); });

    const std::vector<JsonValue> lines = run.LogLines();
    const std::vector<std::string> names = run.EventNames();
    EXPECT_EQ(names, (std::vector<std::string>{"qoTest_LevelPass", "qoTest_monetize_novideo_inter"}))
        << "the early event is dropped, not queued";
    const JsonValue* pass = FindLine(lines, "event", "qoTest_LevelPass");
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->Find("params")->Find("level")->AsString(), "12_Bonus");

    const JsonValue* login = FindLine(lines, "user_property", "qoTest_LastTimeLogin");
    ASSERT_NE(login, nullptr) << "lines: " << lines.size();
    // The value is the day of the year: 31 days of January plus 1 gives 32.
    EXPECT_EQ(login->Find("value")->AsString(), "32");
    const JsonValue* version = FindLine(lines, "user_property", "qoTest_AppVersion");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->Find("value")->AsString(), "1.4");

    EXPECT_TRUE(game::RemoteConfigManager::Instance()->isReady) << "remote configuration starts after the check";
    EXPECT_FALSE(gs.firebaseMesssageToken.empty());
    EXPECT_FALSE(game::AnalyticsRevenueAds::appsflyerId.empty());
}

TEST(ServicesAnalytics, AFailedCheckKeepsAnalyticsAndRemoteConfigOffButStartsAttribution) {
    TempFolder dir;
    sdk::SdkSettings s = services_test::CertainSettings();
    // Makes the dependency check end in failure; the name of this status reappears at the end of
    // the error message expected below.
    s.analytics.dependencyStatus = sdk::DependencyStatus::UnavailableMissing;
    ServicesRun run(dir.path(), s);
    services_test::LogCapture log;
    GameServices& gs = StartServices();
    run.StepUntil([&] { return log.Has(engine::LogLevel::Error, "Could not resolve"); });
    // Extra time after the error, so that a remote configuration fetch started by mistake would
    // have a chance to finish and be noticed.
    run.StepFor(2.0);
    AnalyticManager::LogEvent("LevelLose", "level", "3");
    AnalyticManager::SetFirebaseUserProperties("PlayTime", "10");

    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableMissing"))
        << log.All();
    EXPECT_FALSE(gs.FirebaseInited());
    EXPECT_TRUE(run.EventNames().empty());
    EXPECT_FALSE(game::RemoteConfigManager::Instance()->isReady);
    // Attribution does not hang on the failed check, so its lines must appear in the same log that
    // holds no events.
    bool attributionStarted = false;
    for (const JsonValue& l : run.LogLines())
        if (l.Find("service")->AsString() == "attribution") attributionStarted = true;
    EXPECT_TRUE(attributionStarted);
}

TEST(ServicesAnalytics, NamesArePrefixedAndCleaned) {
    TempFolder dir;
    ServicesRun run(dir.path(), services_test::CertainSettings());
    // Set without calling Init, because building an event name needs just the setting and not a
    // started service.
    GameServices::Instance()->gameSetting.firebaseEventPrefix = "qoHide";
    EXPECT_EQ(AnalyticManager::GetCorrectEventName("LevelPass"), "qoHide_LevelPass");
    // Letters, digits and the underscore stay; spaces, punctuation and non-ASCII bytes are
    // dropped. In the third case the two UTF-8 bytes of the accented letter, the space, "#" and
    // "!" all go, which leaves "Caf1".
    const std::pair<const char*, const char*> cases[] = {
        {"Old Town-2", "OldTown2"},
        {"Snow_Field", "Snow_Field"},
        {"Caf\xc3\xa9 #1!", "Caf1"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(AnalyticManager::VerifyNaming(in), out) << in;
}

TEST(ServicesAnalytics, TheImpressionEventNeedsNoReadyPlatform) {
    TempFolder dir;
    ServicesRun run(dir.path(), services_test::CertainSettings());
    sdk::ImpressionData d;
    d.adNetwork = "AdMob";
    d.adUnit = "rewarded_video";
    d.instanceName = "Bidding";
    d.country = "VN";
    d.placement = "Scan";
    d.revenue = 0.0125;
    // GameServices has not been started in this test, so the line can reach the log only if
    // SendEvent does not wait for FirebaseInited.
    game::AnalyticsRevenueAds::SendEvent(d);

    const std::vector<JsonValue> lines = run.LogLines();
    // The event name goes out as it is, without the prefix that LogEvent adds.
    const JsonValue* line = FindLine(lines, "event", "ad_impression_ironsource");
    ASSERT_NE(line, nullptr);
    const JsonValue& p = *line->Find("params");
    EXPECT_EQ(p.Find("ad_platform")->AsString(), "iron_source");
    EXPECT_EQ(p.Find("ad_source")->AsString(), "AdMob");
    EXPECT_EQ(p.Find("ad_unit_name")->AsString(), "rewarded_video");
    EXPECT_EQ(p.Find("currency")->AsString(), "USD");
    EXPECT_DOUBLE_EQ(p.Find("value")->AsDouble(), 0.0125);
    EXPECT_EQ(p.Find("placement")->AsString(), "Scan");
    EXPECT_EQ(p.Find("country_code")->AsString(), "VN");
    // The format is taken from instanceName, not from adUnit, which is reported separately as
    // ad_unit_name.
    EXPECT_EQ(p.Find("ad_format")->AsString(), "Bidding");
}

}  // namespace
