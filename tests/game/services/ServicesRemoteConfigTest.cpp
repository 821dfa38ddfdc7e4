/*
 * Tests how the remote configuration manager brings values from a server file into its own fields
 * and into the static switches of the app-open manager. A test writes the server's parameters into
 * a temporary folder, builds a ServicesRun on that folder and steps frames past the delayed fetch.
 * Fetched values are expected only at the next start, so the tests for them run two ServicesRun
 * objects, one after the other, on the same folder, which carries the activated values across. The
 * other tests pin the defaults, the timing of the fetch and its failures.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "game/core/GameManager.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/RemoteConfigManager.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

using game::AppOpenAdManager;
using game::RemoteConfigManager;
using services_test::ServicesRun;
using services_test::TempFolder;

// Takes the inside of the parameters object without its braces, so an empty string still gives a
// valid file that sets nothing.
void WriteServer(const TempFolder& dir, const std::string& parameters) {
    dir.Write("server.json", R"({"parameters": {)" + parameters + "}}");
}

// The fetch takes 1 s of stepped time, which lets a test look at the manager while the fetch is
// still pending.
sdk::SdkSettings ServerSettings(const TempFolder& dir, sdk::FetchOutcome outcome = sdk::FetchOutcome::Success) {
    sdk::SdkSettings s = services_test::CertainSettings();
    s.remoteConfig.serverFile = dir / "server.json";
    s.remoteConfig.fetchDelay = 1.0;
    s.remoteConfig.fetchResult = outcome;
    return s;
}

// One start: the manager registers, fetches, copies and activates.
RemoteConfigManager& StartOnce(ServicesRun& run) {
    RemoteConfigManager& rc = *RemoteConfigManager::Instance();
    rc.StartAsync();
    // 2 s cover the frame before the fetch, its 1 s delay and the copying that follows.
    run.StepFor(2.0);
    return rc;
}

TEST(ServicesRemoteConfig, ConstructorValuesAreTheDefaults) {
    TempFolder dir;
    ServicesRun run(dir.path(), services_test::CertainSettings());
    const RemoteConfigManager& rc = *RemoteConfigManager::Instance();
    EXPECT_FALSE(rc.isReady);
    EXPECT_TRUE(rc.shouldShowAds);
    EXPECT_EQ(rc.configMaxDaySendRevenue, 1);
    EXPECT_FLOAT_EQ(rc.minValueRevenue, 0.1f);
    EXPECT_FLOAT_EQ(rc.interAdsShowInterval, 30.0f);
    EXPECT_FLOAT_EQ(rc.interAdsCooldown, 15.0f);
    EXPECT_FLOAT_EQ(rc.idleInterAdsShowInterval, 20.0f);
    EXPECT_TRUE(game::GameManager::EnableAds());
}

TEST(ServicesRemoteConfig, ServerValuesReachTheGameAtTheNextStart) {
    TempFolder dir;
    // InterAdsShowInterval is absent from this list, so it must still be 30 after the second
    // start.
    WriteServer(dir, R"("InterAdsCooldown": 40, "AdsEnabled": false, "AppResumeAds": false,
                        "WaterfallTierCount": 2, "TryGetAOATime": 7, "IdleInterAdsShowInterval": 25,
                        "min_value_revenue": 0.5, "TestFillAOA": true)");
    {
        // The inner scope ends the first run before the second one is built on the same folder.
        ServicesRun first(dir.path(), ServerSettings(dir));
        services_test::LogCapture log;
        RemoteConfigManager& rc = StartOnce(first);
        EXPECT_TRUE(rc.isReady);
        // The first start copies the registered defaults.
        EXPECT_FLOAT_EQ(rc.interAdsCooldown, 15.0f);
        EXPECT_TRUE(rc.shouldShowAds);
        EXPECT_TRUE(AppOpenAdManager::shouldShowResumeAds);
        EXPECT_EQ(AppOpenAdManager::tryGetAoaTime, -1);
        EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Fetch completed successfully!")) << log.All();
        EXPECT_TRUE(log.Has(engine::LogLevel::Info, "AdsEnabled True"));
        EXPECT_TRUE(log.Has(engine::LogLevel::Info, "InterAdsCooldown 15"));
        EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Remote data loaded and ready (last fetch time "));
    }
    // The ServicesRun constructor resets the app-open statics, so the values checked below come
    // from this start and are not left over from the first run.
    ServicesRun second(dir.path(), ServerSettings(dir));
    RemoteConfigManager& rc = StartOnce(second);
    EXPECT_FLOAT_EQ(rc.interAdsCooldown, 40.0f);
    EXPECT_FALSE(rc.shouldShowAds);
    EXPECT_FALSE(game::GameManager::EnableAds()) << "the ads switch is read live by the game";
    EXPECT_FLOAT_EQ(rc.idleInterAdsShowInterval, 25.0f);
    EXPECT_FLOAT_EQ(rc.interAdsShowInterval, 30.0f);
    EXPECT_FLOAT_EQ(rc.minValueRevenue, 0.5f);
    EXPECT_TRUE(AppOpenAdManager::shouldShowOpenAds);
    EXPECT_FALSE(AppOpenAdManager::shouldShowResumeAds);
    EXPECT_EQ(AppOpenAdManager::waterfallTierCount, 2);
    EXPECT_EQ(AppOpenAdManager::tryGetAoaTime, 7);
}

TEST(ServicesRemoteConfig, TheFetchStartsOneFrameAfterTheDefaults) {
    TempFolder dir;
    WriteServer(dir, "");
    ServicesRun run(dir.path(), ServerSettings(dir));
    RemoteConfigManager& rc = *RemoteConfigManager::Instance();
    rc.StartAsync();
    EXPECT_FALSE(rc.fetcheCompleted());
    // Five frames of 0.1 s are at most 0.5 s, less than the fetch delay of 1 s. The flag therefore
    // turns true while the fetch is still pending, and isReady must still be false.
    run.StepUntil([&] { return rc.fetcheCompleted(); }, 5);
    EXPECT_TRUE(rc.fetcheCompleted());
    EXPECT_FALSE(rc.isReady);
    // Another 1.5 s passes the 1 s delay whichever frame the loop stopped on.
    run.StepFor(1.5);
    EXPECT_TRUE(rc.isReady);
}

TEST(ServicesRemoteConfig, AFailedFetchKeepsTheValuesAndSaysWhy) {
    struct Case {
        sdk::FetchOutcome outcome;
        bool copied;
        const char* taskLine;
        const char* infoLine;
    };
    // Error and Throttled share their task line, so only the info line tells these two apart.
    const Case cases[] = {
        {sdk::FetchOutcome::Error, false, "Fetch encountered an error.", "Fetch failed for unknown reason"},
        {sdk::FetchOutcome::Throttled, false, "Fetch encountered an error.", "Fetch throttled until "},
        {sdk::FetchOutcome::Canceled, false, "Fetch canceled.", "Latest Fetch call still pending."},
        {sdk::FetchOutcome::Success, true, "Fetch completed successfully!", "Remote data loaded and ready"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.infoLine);
        // Each case has its own folder, so values activated by one case cannot reach the next.
        TempFolder dir;
        WriteServer(dir, R"("InterAdsCooldown": 40)");
        ServicesRun run(dir.path(), ServerSettings(dir, c.outcome));
        services_test::LogCapture log;
        RemoteConfigManager& rc = *RemoteConfigManager::Instance();
        // A field changed before the start is what it registers as the default.
        rc.interAdsCooldown = 12.0f;
        rc.StartAsync();
        run.StepFor(2.0);
        EXPECT_EQ(rc.isReady, c.copied);
        // 12 holds in every case, also after a success: the server's 40 would arrive only at a
        // second start, and this start copies the registered default.
        EXPECT_FLOAT_EQ(rc.interAdsCooldown, 12.0f);
        EXPECT_TRUE(log.Has(engine::LogLevel::Info, c.taskLine)) << log.All();
        EXPECT_TRUE(log.Has(engine::LogLevel::Info, c.infoLine)) << log.All();
    }
}

}  // namespace

namespace {

// A server typo must not stall the game: -1 s between breaks once asked for
// a break every frame from the second start on.
TEST(ServicesRemoteConfig, ServerValuesOutsideTheirRangeKeepTheDefaultAndSaySo) {
    TempFolder dir;
    // Three values lie outside their range and one inside it, which gives the three warnings
    // counted at the end.
    WriteServer(dir, R"("InterAdsShowInterval": -1, "InterAdsCooldown": 100000, "WaterfallTierCount": 9,
                        "IdleInterAdsShowInterval": 45)");
    {
        ServicesRun first(dir.path(), ServerSettings(dir));
        StartOnce(first);
    }
    ServicesRun second(dir.path(), ServerSettings(dir));
    // Capturing begins after the first run has ended, so the warnings counted below belong to the
    // second start alone.
    services_test::LogCapture log;
    RemoteConfigManager& rc = StartOnce(second);
    EXPECT_FLOAT_EQ(rc.interAdsShowInterval, 30.0f);
    EXPECT_FLOAT_EQ(rc.interAdsCooldown, 15.0f);
    EXPECT_EQ(AppOpenAdManager::waterfallTierCount, 3);
    EXPECT_FLOAT_EQ(rc.idleInterAdsShowInterval, 45.0f) << "values in range still arrive";
    EXPECT_TRUE(
        log.Has(engine::LogLevel::Warning, "remote value InterAdsShowInterval -1 is outside 1..3600; keeping 30"))
        << log.All();
    EXPECT_EQ(log.Of(engine::LogLevel::Warning).size(), 3u) << log.All();
}

}  // namespace
