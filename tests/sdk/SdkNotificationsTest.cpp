/*
 * Checks scheduling, delivery and permission for local notifications, including what one run
 * leaves for the next. Each block with its own run stands for one start of the game, and runs on
 * the same folder share the saved channels, entries, ids and permission answer. Due times follow
 * the test clock, while callbacks and the service's own checks follow the stepping of the run, so
 * a test has to move both for a notification to be delivered.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/assets/JsonValue.h"
#include "sdk/notifications/LocalNotifications.h"
#include "sdk/notifications/Notifications.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

using sdk::NotificationStatus;
using sdk_test::CertainSettings;
using sdk_test::SdkRun;
using sdk_test::TempFolder;

const sdk::NotificationChannel kChannel{"GameNotification", "Quillo Channel", "Generic notifications",
                                        sdk::Importance::High};

// The due time is built from the clock's local time, which is why a later comparison converts it
// to UTC first.
sdk::Notification Reminder(const engine::Clock& clock, double seconds) {
    sdk::Notification n;
    n.text = "You have received a surprise gift. Claim it now!";
    n.smallIcon = "icon_0";
    n.largeIcon = "icon_1";
    n.fireTime = clock.Now().AddSeconds(seconds);
    return n;
}

TEST(SdkNotifications, ScheduledNotificationsOutliveTheRunUntilCancelled) {
    TempFolder dir;
    int first = 0;
    int second = 0;
    {
        SdkRun run(dir.path(), CertainSettings());
        sdk::Notifications& n = run.sdk.notifications();
        n.RegisterChannel(kChannel);
        // The delays are 12.5 and 25 hours, far enough off that neither notification falls due
        // while the test goes on.
        first = n.SendNotification(Reminder(*run.clock, 45000), "GameNotification");
        second = n.SendNotification(Reminder(*run.clock, 90000), "GameNotification");
        EXPECT_NE(first, second);
        EXPECT_EQ(n.CheckScheduledNotificationStatus(first), NotificationStatus::Scheduled);
    }
    // The file is whole JSON, and no temporary file is left beside it.
    const engine::JsonValue saved = engine::JsonValue::Parse(dir.Read(sdk::LocalNotifications::kFileName));
    EXPECT_EQ(saved.Find("notifications")->size(), 2u);
    EXPECT_EQ(saved.Find("channels")->AsArray()[0].Find("importance")->AsString(), "High");
    EXPECT_TRUE(dir.Named("notifications.json.tmp").empty());
    {
        SdkRun run(dir.path(), CertainSettings());
        sdk::LocalNotifications& n = run.sdk.localNotifications();
        ASSERT_EQ(n.entries().size(), 2u);
        const sdk::LocalNotifications::Entry& e = n.entries()[0];
        EXPECT_EQ(e.id, first);
        EXPECT_EQ(e.channel, "GameNotification");
        EXPECT_EQ(e.notification.text, "You have received a surprise gift. Claim it now!");
        EXPECT_EQ(e.notification.largeIcon, "icon_1");
        // Both runs start their clocks at the same instant, so the restored time must still lie
        // exactly 45000 s ahead; a time zone slip in saving or loading would show here.
        EXPECT_EQ(run.clock->ToUniversalTime(e.notification.fireTime), run.clock->UtcNow().AddSeconds(45000));
        ASSERT_EQ(n.channels().size(), 1u);
        EXPECT_EQ(n.channels()[0].name, "Quillo Channel");
        n.CancelNotification(first);
        // A cancelled entry is removed altogether, so its id is answered as unknown, just like an
        // id that was never given out.
        EXPECT_EQ(n.CheckScheduledNotificationStatus(first), NotificationStatus::Unknown);
        EXPECT_EQ(n.CheckScheduledNotificationStatus(second), NotificationStatus::Scheduled);
        // Ids go on from where the last run stopped.
        EXPECT_GT(n.SendNotification(Reminder(*run.clock, 10), "GameNotification"), second);
    }
    {
        SdkRun run(dir.path(), CertainSettings());
        // Two again: the second notification of the first run and the one added after the
        // cancellation.
        EXPECT_EQ(run.sdk.localNotifications().entries().size(), 2u);
        run.sdk.notifications().CancelAllNotifications();
    }
    // A fourth start proves that cancelling everything was saved too and did not merely empty the
    // list in memory.
    SdkRun run(dir.path(), CertainSettings());
    EXPECT_TRUE(run.sdk.localNotifications().entries().empty());
}

TEST(SdkNotifications, DueNotificationsAreDelivered) {
    TempFolder dir;
    int id = 0;
    {
        SdkRun run(dir.path(), CertainSettings());
        run.sdk.notifications().RegisterChannel(kChannel);
        id = run.sdk.notifications().SendNotification(Reminder(*run.clock, 30), "GameNotification");
        // Stepping does not move this clock. If it did, 29 s plus 1.5 s would pass the 30 s mark
        // and the notification would already be delivered.
        run.clock->Advance(29);
        run.StepFor(1.5);
        EXPECT_EQ(run.sdk.notifications().CheckScheduledNotificationStatus(id), NotificationStatus::Scheduled);
        run.clock->Advance(1);
        // Being due is not enough: the service needs some frames to notice, and 1.5 s of stepping
        // gives it those.
        run.StepFor(1.5);
        EXPECT_EQ(run.sdk.notifications().CheckScheduledNotificationStatus(id), NotificationStatus::Delivered);
        run.sdk.notifications().SendNotification(Reminder(*run.clock, 3600), "GameNotification");
    }
    // One fired while the game was not running.
    auto later = sdk_test::MakeClock();
    // The second notification was sent 30 s into the first run and is due 3600 s later, at 3630 s.
    // Starting this clock at 7200 s puts that moment in the past.
    later->Advance(7200);
    SdkRun run(dir.path(), CertainSettings(), later);
    const auto& entries = run.sdk.localNotifications().entries();
    ASSERT_EQ(entries.size(), 2u);
    // Delivered entries stay in the list with their flag set. The run has not been stepped, so
    // what was missed is settled during start-up.
    EXPECT_TRUE(entries[0].delivered && entries[1].delivered);
}

TEST(SdkNotifications, WhatTheSystemWouldNotPostIsNotKept) {
    TempFolder dir;
    sdk_test::LogCapture log;
    sdk::SdkSettings denied = CertainSettings();
    // Permission is never requested in this test; the denied setting alone is enough to stop a
    // send.
    denied.notifications.permission = sdk::PermissionStatus::Denied;
    SdkRun run(dir.path(), denied);
    sdk::Notifications& n = run.sdk.notifications();
    // Sent before the channel exists, so it is turned down for the channel. The second send has
    // its channel and is turned down for the permission, which gives each reason its own warning.
    const int unknownChannel = n.SendNotification(Reminder(*run.clock, 60), "GameNotification");
    n.RegisterChannel(kChannel);
    const int whileDenied = n.SendNotification(Reminder(*run.clock, 60), "GameNotification");
    // Refused sends still return ids, and different ones, so a caller cannot tell a refusal from
    // the id alone and has to ask for the status.
    EXPECT_NE(unknownChannel, whileDenied);
    EXPECT_EQ(n.CheckScheduledNotificationStatus(unknownChannel), NotificationStatus::Unknown);
    EXPECT_EQ(n.CheckScheduledNotificationStatus(whileDenied), NotificationStatus::Unknown);
    EXPECT_TRUE(run.sdk.localNotifications().entries().empty());
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "no channel \"GameNotification\""));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "permission denied"));
}

TEST(SdkNotifications, PermissionIsAskedOnceAndRemembered) {
    TempFolder dir;
    {
        sdk::SdkSettings s = CertainSettings();
        s.notifications.permission = sdk::PermissionStatus::Denied;
        s.notifications.permissionDelay = 2.0;
        SdkRun run(dir.path(), s);
        std::vector<sdk::PermissionStatus> answers;
        // The setting is the answer the user is going to give, so before anyone has asked the
        // status is not yet Denied.
        EXPECT_EQ(run.sdk.notifications().permission(), sdk::PermissionStatus::NotRequested);
        run.sdk.notifications().RequestPermission([&](sdk::PermissionStatus p) { answers.push_back(p); });
        // Asked while the first request is still open. Both callbacks must hear the one answer,
        // which comes between 1.9 s and 2.2 s.
        run.sdk.notifications().RequestPermission([&](sdk::PermissionStatus p) { answers.push_back(p); });
        run.StepFor(1.9);
        EXPECT_TRUE(answers.empty());
        run.StepFor(0.3);
        EXPECT_EQ(answers, (std::vector<sdk::PermissionStatus>(2, sdk::PermissionStatus::Denied)));
    }
    // The user said no; a later run that would say yes hears the first answer.
    SdkRun run(dir.path(), CertainSettings());
    std::optional<sdk::PermissionStatus> answer;
    run.sdk.notifications().RequestPermission([&](sdk::PermissionStatus p) { answer = p; });
    // Even a remembered answer is not given from within the call; it arrives on the next step,
    // with no delay to wait out.
    EXPECT_FALSE(answer);
    run.Step();
    EXPECT_EQ(answer, sdk::PermissionStatus::Denied);
}

}  // namespace
