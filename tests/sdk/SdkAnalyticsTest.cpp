/*
 * Exercises analytics, attribution and messaging on a local SDK run. A typical case makes a
 * temporary folder, builds a run on it from chosen settings, calls a service, and steps frames so
 * that timed answers can arrive. Callbacks write into locals, which are checked after stepping or
 * after joining the workers. Much of the evidence is the event log in the folder: LogLines parses
 * it and OfType narrows it by service and type. The folder is declared before the run that uses
 * it, so the run is destroyed first.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/JsonValue.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/AnalyticsNaming.h"
#include "sdk/analytics/Attribution.h"
#include "sdk/analytics/LocalAnalytics.h"
#include "sdk/analytics/LocalAttribution.h"
#include "sdk/analytics/LocalMessaging.h"
#include "sdk/analytics/Messaging.h"
#include "sdk/core/EventLog.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

using engine::JsonValue;
using sdk_test::CertainSettings;
using sdk_test::SdkRun;
using sdk_test::TempFolder;

// Every line of the log parsed; a line that is not JSON fails the test.
std::vector<JsonValue> LogLines(const TempFolder& dir) {
    // A line that does not parse is reported and skipped, and the rest are still read. Later
    // entries then sit at lower indexes than their lines in the file, so tests that use fixed
    // indexes assert the size first.
    std::vector<JsonValue> out;
    for (const std::string& line : dir.Lines(sdk::EventLog::kFileName)) {
        try {
            out.push_back(JsonValue::Parse(line));
        } catch (const std::exception& e) {
            ADD_FAILURE() << "not JSON: " << line << " (" << e.what() << ")";
        }
    }
    return out;
}

// Keeps the order of the input. Both fields are read through Find without a null check, so each
// line passed in must have a service and a type. The hand-written line in the crash test has no
// type and could not go through here.
std::vector<JsonValue> OfType(const std::vector<JsonValue>& lines, const std::string& service,
                              const std::string& type) {
    std::vector<JsonValue> out;
    for (const JsonValue& l : lines)
        if (l.Find("service")->AsString() == service && l.Find("type")->AsString() == type) out.push_back(l);
    return out;
}

// The same flow runs for a platform that passes the check and for one that does not. The callback
// must come in both cases, but the default app exists only after Available, and it must already be
// there when the callback runs.
TEST(SdkAnalytics, DependencyCheckContinuesOnAWorkerThread) {
    struct Case {
        sdk::DependencyStatus status;
        bool app;
    };
    for (const Case& c :
         {Case{sdk::DependencyStatus::Available, true}, Case{sdk::DependencyStatus::UnavailableMissing, false}}) {
        SCOPED_TRACE(static_cast<int>(c.status));
        TempFolder dir;
        sdk::SdkSettings s = CertainSettings();
        s.analytics.dependencyStatus = c.status;
        // The steps below fall on either side of this delay: 0.8 s is too early for an answer, and
        // 0.8 + 0.4 = 1.2 s is past it.
        s.analytics.dependencyCheckDelay = 1.0;
        SdkRun run(dir.path(), s);
        sdk::Analytics& analytics = run.sdk.analytics();
        std::atomic<bool> ran{false};
        std::thread::id continuationThread;
        // Starts at a status that neither case expects, so the comparison cannot pass unless the
        // callback wrote it.
        sdk::DependencyStatus heard = sdk::DependencyStatus::UnavailableOther;
        bool appSeen = false;
        analytics.CheckAndFixDependenciesAsync([&](sdk::DependencyStatus status) {
            continuationThread = std::this_thread::get_id();
            heard = status;
            appSeen = analytics.DefaultApp() != nullptr;
            // Set last, so that true means the three plain variables above have been written.
            ran = true;
        });
        run.StepFor(0.8);
        EXPECT_FALSE(ran);
        EXPECT_EQ(analytics.DefaultApp(), nullptr);
        run.StepFor(0.4);
        // The callback writes to locals of this loop body by reference from another thread.
        // Joining makes those writes complete and visible before they are read, and before the
        // locals go away.
        run.sdk.localAnalytics().JoinWorkers();
        // Has to stop the test before the thread comparison: an unwritten thread id also differs
        // from this thread's id and would pass.
        ASSERT_TRUE(ran);
        EXPECT_NE(continuationThread, std::this_thread::get_id());
        EXPECT_EQ(heard, c.status);
        EXPECT_EQ(appSeen, c.app);
        EXPECT_EQ(analytics.DefaultApp() != nullptr, c.app);
    }
}

TEST(SdkAnalytics, ContinuationMayStartTheOtherServices) {
    // The game's continuation registers remote-config defaults and listens to messaging
    // from the worker thread; what it starts comes back on the main thread.
    TempFolder dir;
    SdkRun run(dir.path(), CertainSettings());
    std::atomic<bool> defaultsDone{false};
    std::optional<std::string> token;
    std::thread::id tokenThread;
    // Registration is switched on before a listener exists; the one added later by the worker must
    // still hear the token.
    run.sdk.messaging().SetTokenRegistrationOnInitEnabled(true);
    run.sdk.analytics().CheckAndFixDependenciesAsync([&](sdk::DependencyStatus) {
        run.sdk.remoteConfig().SetDefaultsAsync({{"AdsEnabled", true}}, [&] { defaultsDone = true; });
        run.sdk.analytics().SetUserProperty("qoTest_AppVersion", "1.0");
        run.sdk.messaging().AddTokenReceivedListener([&](const std::string& t) {
            token = t;
            tokenThread = std::this_thread::get_id();
        });
    });
    run.StepFor(0.5);
    // Waits until the continuation has made all its calls. The frames stepped afterwards bring the
    // defaults callback and the token.
    run.sdk.localAnalytics().JoinWorkers();
    run.StepFor(1.3);
    EXPECT_TRUE(defaultsDone);
    ASSERT_TRUE(token);
    // The listener was added on the worker but has to be called by the thread that steps the run,
    // which is why token and tokenThread need no lock.
    EXPECT_EQ(tokenThread, std::this_thread::get_id());
    EXPECT_GT(token->size(), 100u);
    EXPECT_EQ(OfType(LogLines(dir), "analytics", "user_property").size(), 1u);
}

TEST(SdkAnalytics, EveryEventIsOneJsonLine) {
    TempFolder dir;
    SdkRun run(dir.path(), CertainSettings());
    sdk::Analytics& a = run.sdk.analytics();
    a.LogEvent("qoTest_monetize_novideo_inter");
    a.LogEvent("qoTest_LevelPass", "level", "12_Bonus");
    a.LogEvent("ad_impression_ironsource", {{"ad_platform", std::string("iron_source")},
                                            {"value", 0.0125},
                                            {"count", 3LL},
                                            {"quote", std::string("a \"quoted\"\nline")}});
    a.SetSessionTimeoutDuration(std::chrono::minutes(30));
    // Many threads at once: no line is torn or mixed with another.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&a, t] {
            for (int i = 0; i < 100; ++i) a.LogEvent("qoTest_Thread", "id", std::to_string(t * 1000 + i));
        });
    for (auto& t : threads) t.join();

    // The first four lines were written before the threads started, so only they have a known
    // place and are read by index. The 400 lines from the threads may be in any order.
    const std::vector<JsonValue> lines = LogLines(dir);
    // 3 events + 1 session timeout + 4 threads x 100 events = 404 lines. One value above holds a
    // line break; written unescaped it would split its event over two lines that do not parse.
    ASSERT_EQ(lines.size(), 404u);
    EXPECT_EQ(run.sdk.eventLog().linesWritten(), 404u);
    const JsonValue& pass = lines[1];
    EXPECT_EQ(pass.Find("name")->AsString(), "qoTest_LevelPass");
    EXPECT_EQ(pass.Find("params")->Find("level")->AsString(), "12_Bonus");
    EXPECT_EQ(pass.Find("time")->AsString(), "2025-06-01T12:00:00Z");
    EXPECT_TRUE(pass.Find("realtime")->isNumber());
    EXPECT_EQ(pass.Find("rejected"), nullptr);
    const JsonValue& impression = *lines[2].Find("params");
    EXPECT_DOUBLE_EQ(impression.Find("value")->AsDouble(), 0.0125);
    EXPECT_EQ(impression.Find("count")->AsInt64(), 3);
    EXPECT_EQ(impression.Find("quote")->AsString(), "a \"quoted\"\nline");
    // 30 minutes are logged as 30 x 60 = 1800 seconds. This line has another type than event, so
    // the count below is 403 and not 404.
    EXPECT_EQ(lines[3].Find("seconds")->AsInt64(), 1800);
    EXPECT_EQ(OfType(lines, "analytics", "event").size(), 403u);
}

TEST(SdkAnalytics, NamesThePlatformRefusesAreMarkedNotSent) {
    struct Case {
        std::string name;
        bool refused;
    };
    // The names of 40 and 41 characters lie on either side of the length limit. The refused names
    // after them break other rules: a space, a hyphen, a leading digit, no characters at all, a
    // reserved prefix and a reserved name.
    const Case events[] = {
        {"qoPrototype_LevelPass", false},
        {"ad_impression_ironsource", false},
        {"HuntTime_OldTown2", false},
        {std::string(40, 'a'), false},
        {std::string(41, 'a'), true},
        {"Hunt Time", true},
        {"Old-Town", true},
        {"1stLevel", true},
        {"", true},
        {"firebase_custom", true},
        {"session_start", true},
    };
    for (const Case& c : events)
        EXPECT_EQ(sdk::AnalyticsNaming::EventNameProblem(c.name).has_value(), c.refused) << c.name;
    // A user property name may have 24 characters at most.
    EXPECT_FALSE(sdk::AnalyticsNaming::UserPropertyNameProblem("qoPrototype_AppVersion"));
    // The name above has 22 characters and passes. This one has 25, one too many, although it
    // would be short enough for an event.
    EXPECT_TRUE(sdk::AnalyticsNaming::UserPropertyNameProblem("qoPrototype_LastTimeLogin"));

    TempFolder dir;
    sdk_test::LogCapture log;
    SdkRun run(dir.path(), CertainSettings());
    run.sdk.analytics().LogEvent("Hunt Time", "time", "55");
    run.sdk.analytics().LogEvent("qoTest_Ok", "bad name", "x");
    run.sdk.analytics().LogEvent("qoTest_Long", "value", std::string(150, 'x'));
    const std::vector<JsonValue> lines = LogLines(dir);
    ASSERT_EQ(lines.size(), 3u);
    // A refused event still gets its line in the log, marked with a rejected field. The first is
    // refused for its own name, the second for a parameter name although the event name is good.
    EXPECT_NE(lines[0].Find("rejected"), nullptr);
    EXPECT_NE(lines[1].Find("rejected"), nullptr);
    // A value that is too long does not get the event refused: the 150 characters are cut to 100
    // and the line carries no mark.
    EXPECT_EQ(lines[2].Find("rejected"), nullptr);
    EXPECT_EQ(lines[2].Find("params")->Find("value")->AsString().size(), 100u);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "\"Hunt Time\" not sent"));
}

TEST(SdkAnalytics, IdentifiersStayWithTheInstallation) {
    TempFolder dir;
    std::string firstId;
    std::string firstAttribution;
    {
        // This run ends with the block, before the second one opens the same folder, so the ids
        // have to outlive the run that made them. The second run also gets a different settings
        // argument.
        SdkRun run(dir.path(), CertainSettings(1));
        std::optional<std::string> id;
        run.sdk.analytics().GetAnalyticsInstanceIdAsync([&](std::optional<std::string> v) { id = v; });
        EXPECT_FALSE(id);
        run.StepFor(0.5);
        ASSERT_TRUE(id);
        EXPECT_EQ(id->size(), 32u);
        firstId = *id;
        firstAttribution = run.sdk.attribution().GetAttributionId();
        EXPECT_NE(firstAttribution.find('-'), std::string::npos);
    }
    sdk::SdkSettings unavailable = CertainSettings(2);
    unavailable.analytics.dependencyStatus = sdk::DependencyStatus::UnavailableUpdating;
    SdkRun run(dir.path(), unavailable);
    EXPECT_EQ(run.sdk.attribution().GetAttributionId(), firstAttribution);
    // A filler that is neither empty nor a real id, so the next comparison passes only if the
    // callback ran.
    std::optional<std::string> id = "unset";
    run.sdk.analytics().GetAnalyticsInstanceIdAsync([&](std::optional<std::string> v) { id = v; });
    run.StepFor(0.5);
    EXPECT_EQ(id, firstId) << "before the check has answered the id is given";
    run.sdk.analytics().CheckAndFixDependenciesAsync(nullptr);
    run.StepFor(0.5);
    // id still holds firstId from the call before, so finding it empty proves that this callback
    // ran and was given no value.
    run.sdk.analytics().GetAnalyticsInstanceIdAsync([&](std::optional<std::string> v) { id = v; });
    run.StepFor(0.5);
    EXPECT_FALSE(id) << "a platform that cannot run has none";
}

TEST(SdkAnalytics, AttributionNeedsAGoodKeyAndAStart) {
    TempFolder dir;
    sdk_test::LogCapture log;
    SdkRun run(dir.path(), CertainSettings());
    sdk::Attribution& af = run.sdk.attribution();
    const sdk::AdRevenueData revenue{"AdMob", sdk::MediationNetwork::IronSource, "USD", 0.02};
    // With a refused key StartSDK has no effect: the service stays unstarted, and revenue logged
    // in that state leaves no line.
    af.InitSDK("short-key", "");
    af.StartSDK();
    EXPECT_FALSE(run.sdk.localAttribution().started());
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "22 letters and digits"));
    af.LogAdRevenue(revenue, {});
    EXPECT_TRUE(LogLines(dir).empty());

    af.SetIsDebug(false);
    af.SetHost("", "appsflyersdk.com");
    // A refused key is not final. The same object accepts a second InitSDK with a key of 22
    // letters and digits and can then be started.
    af.InitSDK("Qh7TnWp2LxvRk9BdYc4FzJ", "");
    af.StartSDK();
    af.StartAdRevenue();
    af.LogAdRevenue(
        revenue, {{"country", "US"}, {"ad_unit", "interstitial"}, {"ad_type", "Bidding"}, {"placement", "WinLevel"}});
    const std::vector<JsonValue> lines = LogLines(dir);
    ASSERT_EQ(OfType(lines, "attribution", "start").size(), 1u);
    const std::vector<JsonValue> paid = OfType(lines, "attribution", "ad_revenue");
    // One line and not two: the revenue logged before the start was dropped, not held back and
    // written later.
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].Find("monetizationNetwork")->AsString(), "AdMob");
    EXPECT_EQ(paid[0].Find("mediationNetwork")->AsString(), "ironsource");
    EXPECT_DOUBLE_EQ(paid[0].Find("revenue")->AsDouble(), 0.02);
    EXPECT_EQ(paid[0].Find("params")->Find("placement")->AsString(), "WinLevel");
}

TEST(SdkAnalytics, MessagingWaitsForRegistrationAndTheNetwork) {
    TempFolder dir;
    sdk::SdkSettings s = CertainSettings();
    s.offline = true;
    SdkRun run(dir.path(), s);
    std::vector<std::string> tokens;
    std::vector<std::string> messages;
    // Listening alone brings no token. Registration and the network are both needed, and the test
    // lifts one obstacle at a time to show that each blocks by itself.
    run.sdk.messaging().AddTokenReceivedListener([&](const std::string& t) { tokens.push_back(t); });
    run.sdk.messaging().AddMessageReceivedListener([&](const sdk::MessagingMessage& m) { messages.push_back(m.body); });
    run.StepFor(3.0);
    EXPECT_TRUE(tokens.empty()) << "registration is off";
    run.sdk.messaging().SetTokenRegistrationOnInitEnabled(true);
    run.StepFor(3.0);
    EXPECT_TRUE(tokens.empty()) << "offline";
    // Changed in the settings of the live run. The waiting registration then goes through without
    // another call, and gives exactly one token.
    run.sdk.settings().offline = false;
    run.StepFor(2.5);
    ASSERT_EQ(tokens.size(), 1u);
    // Deliver does not call the listeners itself; they hear the message during the next Step.
    run.sdk.localMessaging().Deliver(sdk::MessagingMessage{"server", "m1", "Hi", "Come back", {}});
    EXPECT_TRUE(messages.empty());
    run.Step();
    EXPECT_EQ(messages, std::vector<std::string>{"Come back"});
}

TEST(SdkAnalytics, ALineCutShortByACrashIsDroppedAndDoesNotSpoilTheNext) {
    const std::string fine = "{\"service\":\"analytics\",\"name\":\"fine\"}\n";
    // The three starting files are a whole line followed by a torn one, a torn line alone, and a
    // whole line with nothing to repair.
    for (const std::string& before : {fine + "{\"service\":\"analy", std::string("{\"serv"), fine}) {
        TempFolder dir;
        // Written before the run exists, so the run finds it as a log left by an earlier one.
        dir.Write(sdk::EventLog::kFileName, before);
        SdkRun run(dir.path(), CertainSettings());
        run.sdk.analytics().LogEvent("qoTest_After");
        // Also checks the repair: if the torn text were still there, alone or joined to the new
        // event, parsing would fail the test.
        const std::vector<JsonValue> lines = LogLines(dir);
        ASSERT_FALSE(lines.empty()) << before;
        EXPECT_EQ(lines.back().Find("name")->AsString(), "qoTest_After") << before;
        // The inner part takes everything up to and including the last line break, and the outer
        // rfind from position 0 tests that the file starts with it. With no line break, npos + 1
        // wraps to 0 and the expected start is empty, so that case demands nothing here.
        EXPECT_EQ(dir.Read(sdk::EventLog::kFileName).rfind(before.substr(0, before.rfind('\n') + 1), 0), 0u)
            << "whole lines stay as they were: " << before;
    }
}

}  // namespace
