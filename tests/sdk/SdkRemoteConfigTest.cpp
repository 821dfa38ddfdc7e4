/*
 * Tests the local remote config service against a server played by a JSON file in a scratch
 * folder. Tests write that file, start an `SdkRun` on the same folder and step the engine until
 * the callbacks have come. Values fetched from the server count only after an activation, and
 * activated ones are kept in the folder for the next run, so several tests start more than one run
 * on one folder. Waiting follows engine time, while cache age and throttling follow the fixed
 * clock, which a test must advance by hand.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sdk/remoteconfig/LocalRemoteConfig.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

using sdk::FetchTaskStatus;
using sdk_test::CertainSettings;
using sdk_test::SdkRun;
using sdk_test::TempFolder;

// `parameters` is the inside of a JSON object, without its braces: passing "AdsEnabled": false
// yields "parameters": {"AdsEnabled": false}. Calling this again replaces the server's answer for
// later fetches.
void WriteServer(const TempFolder& dir, const std::string& parameters) {
    dir.Write("server.json", R"({"comment": "test server", "parameters": {)" + parameters + "}}");
}

// The one-second delay set here is why the tests step 1.2 seconds or a little more to see a fetch
// finish.
sdk::SdkSettings ServerSettings(const TempFolder& dir) {
    sdk::SdkSettings s = CertainSettings();
    s.remoteConfig.serverFile = dir / "server.json";
    s.remoteConfig.fetchDelay = 1.0;
    return s;
}

std::vector<std::pair<std::string, sdk::RemoteDefault>> GameDefaults() {
    return {{"AdsEnabled", true}, {"InterAdsCooldown", 15.0}, {"WaterfallTierCount", 3LL}, {"TryGetAOATime", -1LL}};
}

// What the game's manager does in one start: defaults, fetch, copy the active values,
// activate. Returns the copied cooldown.
long long OneStart(SdkRun& run) {
    sdk::RemoteConfig& rc = run.sdk.remoteConfig();
    bool registered = false;
    rc.SetDefaultsAsync(GameDefaults(), [&] { registered = true; });
    // The callback of SetDefaultsAsync arrives with an engine step, not inside the call.
    run.Step();
    EXPECT_TRUE(registered);
    std::optional<long long> copied;
    bool activated = false;
    rc.FetchAsync(0.0, [&](FetchTaskStatus status) {
        EXPECT_EQ(status, FetchTaskStatus::Completed);
        // The copy is taken before the activation below, so it holds the values that were active
        // before this fetch. That order is what makes a server change arrive one start late.
        copied = rc.GetValue("InterAdsCooldown").LongValue();
        if (rc.Info().lastFetchStatus == sdk::LastFetchStatus::Success)
            rc.ActivateAsync([&](bool a) { activated = a; });
    });
    // One second goes to the fetch. The rest leaves a few 0.1 second frames for the activation,
    // which is requested inside the fetch callback and answers later.
    run.StepFor(1.3);
    EXPECT_TRUE(activated);
    // -1 stands for a fetch callback that never ran; the cooldowns used in these tests are all
    // positive.
    return copied.value_or(-1);
}

TEST(SdkRemoteConfig, AServerChangeReachesTheGameOneStartLate) {
    TempFolder dir;
    WriteServer(dir, R"("InterAdsCooldown": 40)");
    {
        SdkRun first(dir.path(), ServerSettings(dir));
        // Before defaults are registered and anything is fetched, a key has no value of its own
        // and reports the static source.
        EXPECT_EQ(first.sdk.remoteConfig().GetValue("InterAdsCooldown").source(), sdk::ValueSource::StaticValue);
        EXPECT_EQ(OneStart(first), 15) << "the first start copies the defaults";
        // After the activation the service itself holds the new value.
        EXPECT_EQ(first.sdk.remoteConfig().GetValue("InterAdsCooldown").LongValue(), 40);
    }
    // The server moves on to 50 between the runs. The second start still copies 40, activated in
    // the first run, and activates 50, which the third start then copies.
    WriteServer(dir, R"("InterAdsCooldown": 50)");
    {
        SdkRun second(dir.path(), ServerSettings(dir));
        const sdk::ConfigValue before = second.sdk.remoteConfig().GetValue("InterAdsCooldown");
        EXPECT_EQ(before.LongValue(), 40) << "kept from the last run before any fetch";
        EXPECT_EQ(before.source(), sdk::ValueSource::RemoteValue);
        EXPECT_EQ(OneStart(second), 40);
        // A default DateTime would mean that no fetch time was recorded.
        EXPECT_NE(second.sdk.remoteConfig().Info().fetchTime, engine::DateTime());
    }
    SdkRun third(dir.path(), ServerSettings(dir));
    EXPECT_EQ(OneStart(third), 50);
    // Keys without a server value fall back to the defaults.
    EXPECT_EQ(third.sdk.remoteConfig().GetValue("WaterfallTierCount").source(), sdk::ValueSource::DefaultValue);
    EXPECT_EQ(third.sdk.remoteConfig().GetValue("WaterfallTierCount").LongValue(), 3);
}

TEST(SdkRemoteConfig, FetchTakesItsDelayInEngineTime) {
    TempFolder dir;
    WriteServer(dir, R"("AdsEnabled": false)");
    sdk::SdkSettings s = ServerSettings(dir);
    s.remoteConfig.fetchDelay = 2.5;
    SdkRun run(dir.path(), s);
    std::optional<FetchTaskStatus> status;
    run.sdk.remoteConfig().FetchAsync(0.0, [&](FetchTaskStatus st) { status = st; });
    EXPECT_EQ(run.sdk.remoteConfig().Info().lastFetchStatus, sdk::LastFetchStatus::Pending);
    // 2.4 seconds lie just short of the 2.5 second delay, so no callback may have come. Another
    // 0.3 brings the total to 2.7 and past it.
    run.StepFor(2.4);
    EXPECT_FALSE(status);
    run.StepFor(0.3);
    EXPECT_EQ(status, FetchTaskStatus::Completed);
    EXPECT_EQ(run.sdk.localRemoteConfig().serverFetches(), 1);
}

TEST(SdkRemoteConfig, FailedFetchesLeaveTheValuesAlone) {
    struct Case {
        sdk::FetchOutcome outcome;
        bool offline;
        FetchTaskStatus task;
        sdk::LastFetchStatus info;
        sdk::FetchFailureReason reason;
    };
    // The last row shows that being offline beats a scripted success. The canceled row leaves the
    // info at Pending, so its `reason` is never compared; the check further down looks at the
    // reason for failures alone.
    const Case cases[] = {
        {sdk::FetchOutcome::Error, false, FetchTaskStatus::Faulted, sdk::LastFetchStatus::Failure,
         sdk::FetchFailureReason::Error},
        {sdk::FetchOutcome::Throttled, false, FetchTaskStatus::Faulted, sdk::LastFetchStatus::Failure,
         sdk::FetchFailureReason::Throttled},
        {sdk::FetchOutcome::Canceled, false, FetchTaskStatus::Canceled, sdk::LastFetchStatus::Pending,
         sdk::FetchFailureReason::Invalid},
        {sdk::FetchOutcome::Success, true, FetchTaskStatus::Faulted, sdk::LastFetchStatus::Failure,
         sdk::FetchFailureReason::Error},
    };
    for (const Case& c : cases) {
        // The trace number packs both inputs: the outcome's value times ten, plus one when
        // offline.
        SCOPED_TRACE(static_cast<int>(c.outcome) * 10 + c.offline);
        TempFolder dir;
        WriteServer(dir, R"("InterAdsCooldown": 40)");
        sdk::SdkSettings s = ServerSettings(dir);
        s.remoteConfig.fetchResult = c.outcome;
        s.remoteConfig.throttleSeconds = 600;
        s.offline = c.offline;
        SdkRun run(dir.path(), s);
        sdk::RemoteConfig& rc = run.sdk.remoteConfig();
        rc.SetDefaultsAsync(GameDefaults(), nullptr);
        std::optional<FetchTaskStatus> status;
        rc.FetchAsync(0.0, [&](FetchTaskStatus st) { status = st; });
        run.StepFor(1.2);
        EXPECT_EQ(status, c.task);
        const sdk::ConfigInfo info = rc.Info();
        EXPECT_EQ(info.lastFetchStatus, c.info);
        if (c.info == sdk::LastFetchStatus::Failure) {
            EXPECT_EQ(info.lastFetchFailureReason, c.reason);
        }
        // Starts as true so that the check fails unless the callback really runs and reports
        // false.
        bool activated = true;
        rc.ActivateAsync([&](bool a) { activated = a; });
        run.Step();
        EXPECT_FALSE(activated) << "nothing was fetched";
        // With nothing activated the registered default of 15 stays in force, not the server's 40.
        EXPECT_EQ(rc.GetValue("InterAdsCooldown").LongValue(), 15);
        // The counter covers answered fetches: it stays at 0 here, though each case did ask.
        EXPECT_EQ(run.sdk.localRemoteConfig().serverFetches(), 0);
        if (c.reason == sdk::FetchFailureReason::Throttled) {
            // Stepping the engine does not move the fixed clock, so the time now is still the time
            // at which the fetch was refused.
            EXPECT_EQ(info.throttledEndTime, run.clock->UtcNow().AddSeconds(600));
            // A throttled service refuses at once, even once the server would answer.
            run.sdk.settings().remoteConfig.fetchResult = sdk::FetchOutcome::Success;
            // Cleared so that the Faulted below must come from the new fetch and not from the
            // first one.
            status.reset();
            rc.FetchAsync(0.0, [&](FetchTaskStatus st) { status = st; });
            // A single step is enough for the refusal, since it does not wait out the fetch delay.
            run.Step();
            EXPECT_EQ(status, FetchTaskStatus::Faulted);
            // One second past the 600 second throttle, the same request goes through and takes the
            // usual delay again.
            run.clock->Advance(601);
            rc.FetchAsync(0.0, [&](FetchTaskStatus st) { status = st; });
            run.StepFor(1.2);
            EXPECT_EQ(status, FetchTaskStatus::Completed);
        }
    }
}

TEST(SdkRemoteConfig, AFreshEnoughFetchAnswersFromTheCache) {
    TempFolder dir;
    WriteServer(dir, R"("InterAdsCooldown": 40)");
    SdkRun run(dir.path(), ServerSettings(dir));
    sdk::RemoteConfig& rc = run.sdk.remoteConfig();
    rc.FetchAsync(0.0, nullptr);
    run.StepFor(1.2);
    // The fetched values are now 100 seconds old by the clock. That is within the 3600 allowed by
    // the next fetch, which therefore completes in one step and leaves the server count at 1. A
    // maximum age of 0.0 goes back to the server.
    run.clock->Advance(100);
    std::optional<FetchTaskStatus> status;
    rc.FetchAsync(3600.0, [&](FetchTaskStatus st) { status = st; });
    run.Step();
    EXPECT_EQ(status, FetchTaskStatus::Completed);
    EXPECT_EQ(run.sdk.localRemoteConfig().serverFetches(), 1);
    rc.FetchAsync(0.0, nullptr);
    run.StepFor(1.2);
    EXPECT_EQ(run.sdk.localRemoteConfig().serverFetches(), 2);
}

TEST(SdkRemoteConfig, OverridesReadAsRemoteFromTheFirstStartAndAreNotKept) {
    TempFolder dir;
    WriteServer(dir, R"("AdsEnabled": true)");
    {
        sdk::SdkSettings s = ServerSettings(dir);
        // The second member turns ads off, which shows up as an override of AdsEnabled to false.
        // The first leaves the fill rates alone and the third keeps the run online, so that the
        // fetch in OneStart can complete.
        s.Apply(sdk::SdkOverrides{std::nullopt, true, false});
        SdkRun run(dir.path(), s);
        run.sdk.remoteConfig().SetDefaultsAsync(GameDefaults(), nullptr);
        const sdk::ConfigValue v = run.sdk.remoteConfig().GetValue("AdsEnabled");
        EXPECT_FALSE(v.BooleanValue());
        EXPECT_EQ(v.source(), sdk::ValueSource::RemoteValue);
        // This fetches and activates the server's true, and the override must still win
        // afterwards.
        OneStart(run);
        EXPECT_FALSE(run.sdk.remoteConfig().GetValue("AdsEnabled").BooleanValue());
    }
    // Without the override, and with neither defaults nor a fetch in this run, true comes from the
    // values activated and kept by the first run.
    SdkRun later(dir.path(), ServerSettings(dir));
    EXPECT_TRUE(later.sdk.remoteConfig().GetValue("AdsEnabled").BooleanValue());
}

TEST(SdkRemoteConfig, BadServerFileFailsTheFetchAndSaysWhere) {
    TempFolder dir;
    // A parameter has to be a plain value. The nested object here must fail the whole fetch, and
    // the log must name both the file and the path of the field.
    dir.Write("server.json", R"({"parameters": {"AdsEnabled": {"value": false}}})");
    sdk_test::LogCapture log;
    SdkRun run(dir.path(), ServerSettings(dir));
    std::optional<FetchTaskStatus> status;
    run.sdk.remoteConfig().FetchAsync(0.0, [&](FetchTaskStatus st) { status = st; });
    run.StepFor(1.2);
    EXPECT_EQ(status, FetchTaskStatus::Faulted);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "server.json: parameters.AdsEnabled: expected true, false, a number"))
        << log.All();
}

TEST(SdkRemoteConfig, ValuesConvertLikeTheService) {
    struct Case {
        const char* text;
        bool b;
        long long l;
        double d;
    };
    // Booleans accept true in either case, 1 and on, so 40 is false. Longs drop the fraction
    // toward zero: 3.7 gives 3 and -3.7 gives -3. Text that is no number gives 0, and blanks
    // around a number are ignored.
    const Case cases[] = {
        {"true", true, 0, 0.0},   {"TRUE", true, 0, 0.0},    {"1", true, 1, 1.0},     {"on", true, 0, 0.0},
        {"false", false, 0, 0.0}, {"0", false, 0, 0.0},      {"40", false, 40, 40.0}, {"-1", false, -1, -1.0},
        {"3.7", false, 3, 3.7},   {"-3.7", false, -3, -3.7}, {"0.1", false, 0, 0.1},  {"", false, 0, 0.0},
        {"abc", false, 0, 0.0},   {" 15 ", false, 15, 15.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const sdk::ConfigValue v(c.text, sdk::ValueSource::RemoteValue);
        EXPECT_EQ(v.BooleanValue(), c.b);
        EXPECT_EQ(v.LongValue(), c.l);
        EXPECT_DOUBLE_EQ(v.DoubleValue(), c.d);
    }
    // Whole doubles are written without a decimal point.
    EXPECT_EQ(sdk::ConfigValue::TextOf(30.0), "30");
    EXPECT_EQ(sdk::ConfigValue::TextOf(0.1), "0.1");
    EXPECT_EQ(sdk::ConfigValue::TextOf(true), "true");
    EXPECT_EQ(sdk::ConfigValue::TextOf(-1LL), "-1");
    // A float default widened to double reads back as the float's value.
    EXPECT_FLOAT_EQ(static_cast<float>(sdk::ConfigValue(sdk::ConfigValue::TextOf(static_cast<double>(0.1f)),
                                                        sdk::ValueSource::DefaultValue)
                                           .DoubleValue()),
                    0.1f);
}

TEST(SdkRemoteConfig, DefaultsMayBeRegisteredFromAWorkerThread) {
    TempFolder dir;
    SdkRun run(dir.path(), ServerSettings(dir));
    bool done = false;
    std::thread worker([&] { run.sdk.remoteConfig().SetDefaultsAsync(GameDefaults(), [&] { done = true; }); });
    // The join comes before `done` is read, so the two threads never touch it at once. The
    // callback still waits for a step on the main thread, which is why it is false here.
    worker.join();
    EXPECT_FALSE(done);
    run.Step();
    EXPECT_TRUE(done);
    // Keys come back sorted by name: TryGetAOATime stands before WaterfallTierCount, the reverse
    // of their order in GameDefaults.
    EXPECT_EQ(run.sdk.remoteConfig().Keys(),
              (std::vector<std::string>{"AdsEnabled", "InterAdsCooldown", "TryGetAOATime", "WaterfallTierCount"}));
}

}  // namespace
