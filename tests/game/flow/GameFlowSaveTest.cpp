/*
 * Checks when the player's record is saved and what a later launch reads back. Each test runs the
 * game on its own temporary directory, changes the live data through the game manager, then raises
 * an application event or lets time pass. The result is judged from the stored record or from
 * callbacks put in place of the services. Callbacks must be installed before the moment they
 * should catch, and live data must be changed before the save under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Application.h"
#include "tests/game/flow/FlowTestSupport.h"

namespace {

using flow_test::Launch;
using flow_test::TempDir;

// The directory is declared before the launch, so it is built first and destroyed last. Swapping
// the two would use the path before it exists.
struct Started {
    TempDir dir;
    Launch launch{dir.path()};
    Started() {
        launch.LoadSplash();
        launch.StepSeconds(2.0f);
    }
    game::GameManager& gm() { return *launch.gm(); }
};

TEST(GameFlowSave, LeavingTheGameWritesTheRecord) {
    struct Case {
        const char* what;
        void (*act)(engine::Application&);
    };
    const Case cases[] = {
        {"pause", [](engine::Application& a) { a.SetPaused(true); }},
        {"focus loss", [](engine::Application& a) { a.SetFocused(false); }},
        {"quit", [](engine::Application& a) { a.NotifyQuit(); }},
    };
    for (const Case& c : cases) {
        Started s;
        // A first start has already stored a record with no money, so the 321 read back below can
        // only come from the event.
        ASSERT_EQ(s.launch.Stored()->user.money, 0);
        s.gm().data.user.money = 321;
        s.gm().data.user.level = 5;
        // A date long past, so that matching the clock afterwards proves the save stamped a new
        // logout time instead of keeping this one.
        s.gm().data.user.lastTimeLogOut = engine::DateTime(2000, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Local);
        c.act(s.launch.engine.application());
        const auto stored = s.launch.Stored();
        ASSERT_TRUE(stored.has_value()) << c.what;
        EXPECT_EQ(stored->user.money, 321) << c.what;
        EXPECT_EQ(stored->user.level, 5) << c.what;
        EXPECT_EQ(stored->user.lastTimeLogOut, flow_test::TestClock()->Now()) << c.what;
    }
}

TEST(GameFlowSave, ResumingOrRegainingFocusAloneWritesNothing) {
    Started s;
    auto& app = s.launch.engine.application();
    app.SetFocused(false);  // saved: money 0
    s.gm().data.user.money = 99;
    app.SetFocused(true);
    app.SetPaused(true);  // saved: money 99
    // Set while paused: if resuming saved, the stored money would be 100, not the 99 written by
    // the pause.
    s.gm().data.user.money = 100;
    app.SetPaused(false);
    EXPECT_EQ(s.launch.Stored()->user.money, 99);
}

TEST(GameFlowSave, SecondRunKeepsTheRecord) {
    TempDir dir;
    {
        // The inner scope ends the first launch before the second one opens the same directory.
        Launch first(dir.path());
        first.LoadSplash();
        first.StepSeconds(2.0f);
        first.gm()->AddMoney(500);
        first.gm()->data.user.level = 7;
        // Without this flag the second run could ask for consent, which the last check rules out.
        first.gm()->data.user.isConsentUpdated = true;
        first.engine.application().NotifyQuit();
    }
    Launch second(dir.path());
    bool askedConsent = false;
    second.services().showConsent = [&](std::function<void()>) { askedConsent = true; };
    second.LoadSplash();
    ASSERT_NE(second.gm(), nullptr);
    EXPECT_EQ(second.gm()->data.user.money, 500);
    EXPECT_EQ(second.gm()->data.user.level, 7);
    // Not saved: every launch starts outside a bonus.
    EXPECT_FALSE(second.gm()->isBonusLevel);
    second.StepSeconds(2.0f);
    EXPECT_FALSE(askedConsent);
}

struct Reminder {
    game::PushNotificationType type;
    std::string text;
    int seconds;
    // Lets whole vectors of reminders be compared, so an extra or missing one fails as well as a
    // wrong field.
    friend bool operator==(const Reminder&, const Reminder&) = default;
};

TEST(GameFlowSave, ComebackReminderIsScheduledFiveRealSecondsAfterStart) {
    struct Case {
        int maxOfflineRemindMinute;
        int seconds;
    };
    // Both cases fit the offline limit plus 30 minutes: 720 + 30 = 750 minutes is 45000 seconds,
    // and 0 + 30 minutes is 1800.
    for (const Case c : {Case{720, 45000}, Case{0, 1800}}) {
        TempDir dir;
        {
            engine::PlayerPrefs prefs(dir.path());
            game::GameData stored(*flow_test::TestClock());
            // Marks the permission as already asked, which leads to scheduling; a fresh record
            // leads to the request instead, as the last test shows.
            stored.setting.requestedPn = true;
            game::Database::SaveData(prefs, stored, *flow_test::TestClock());
        }
        game::GameContent content = flow_test::RealContent();
        content.gameCfg.maxOfflineRemindMinute = c.maxOfflineRemindMinute;
        Launch launch(dir.path(), content);
        std::vector<std::string> calls;
        std::vector<Reminder> scheduled;
        launch.services().cancelNotification = [&](game::PushNotificationType t) {
            calls.push_back(std::string("cancel ") + std::string(engine::EnumName(t)));
        };
        launch.services().scheduleNotification = [&](game::PushNotificationType t, const std::string& text, int s) {
            calls.push_back("schedule");
            scheduled.push_back({t, text, s});
        };
        launch.services().startPushRequest = [&] { calls.push_back("request"); };
        launch.LoadSplash();
        launch.Step();
        // Game time stopped: the delay runs on real time all the same.
        launch.engine.time().set_timeScale(0.0f);
        // The delay is bracketed: nothing may happen by about 4.8 seconds, and the next 0.5
        // carries it past five.
        launch.StepSeconds(4.8f);
        EXPECT_TRUE(calls.empty());
        launch.gm()->data.user.money = 77;
        launch.StepSeconds(0.5f);
        // The old reminder is cancelled before the new one is scheduled, and no permission request
        // appears in between.
        EXPECT_EQ(calls, (std::vector<std::string>{"cancel RemindComeback", "schedule"}));
        EXPECT_EQ(scheduled, (std::vector<Reminder>{{game::PushNotificationType::RemindComeback,
                                                     "You have received a surprise gift. Claim it now!", c.seconds}}));
        EXPECT_EQ(launch.gm()->secondToRemindComeback(), c.seconds);
        // Scheduling is a save point.
        EXPECT_EQ(launch.Stored()->user.money, 77);
    }
}

TEST(GameFlowSave, NeverAskedPermissionGoesToTheNotificationRequest) {
    Started s;
    std::vector<std::string> calls;
    s.launch.services().startPushRequest = [&] { calls.push_back("request"); };
    s.launch.services().scheduleNotification = [&](game::PushNotificationType, const std::string&, int) {
        calls.push_back("schedule");
    };
    // With the two seconds already spent in Started this makes seven, beyond the five-second
    // delay.
    s.launch.StepSeconds(5.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"request"});
    EXPECT_EQ(s.gm().secondToRemindComeback(), 45000);
}

}  // namespace
