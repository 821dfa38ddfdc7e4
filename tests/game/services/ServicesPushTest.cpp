/*
 * Checks that push notifications are enabled, scheduled and cancelled through a stored record of
 * ids, and that ad surfaces follow the camera started last. The push tests tie the manager to a
 * setting record they own, call it directly, and compare that record with what the local
 * notification service holds. A channel request has to come before scheduling, since nothing is
 * posted while notifications are off. The camera test works through engine steps instead, reading
 * the chosen camera after each one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "game/data/SettingData.h"
#include "game/services/GadsmeCamera.h"
#include "game/services/GadsmeController.h"
#include "game/services/PushNotificationManager.h"
#include "sdk/adsurfaces/LocalAdSurfaces.h"
#include "sdk/notifications/LocalNotifications.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

using game::PushNotificationManager;
using game::PushNotificationType;
using services_test::ServicesRun;
using services_test::TempFolder;

// The manager over a record of its own, counting saves and channel set-ups.
struct PushRun : ServicesRun {
    explicit PushRun(const TempFolder& dir) : ServicesRun(dir.path(), services_test::Settings(dir)) {
        pn = PushNotificationManager::Instance();
        // The hooks capture this run, so the manager reads and writes the test's own record, and
        // the run must not be moved while they are set.
        pn->settingData = [this] { return &setting; };
        pn->saveData = [this] { ++saves; };
        pn->onChannelReady = [this] { ++channelReady; };
    }
    const std::vector<sdk::LocalNotifications::Entry>& posted() { return sdk.localNotifications().entries(); }

    PushNotificationManager* pn = nullptr;
    game::SettingData setting;
    int saves = 0;
    int channelReady = 0;
};

constexpr const char* kText = "You have received a surprise gift. Claim it now!";

TEST(ServicesPush, TheFirstRequestRegistersTheChannelAndEnablesNotifications) {
    TempFolder dir;
    PushRun run(dir);
    run.pn->StartRequest();
    EXPECT_TRUE(run.setting.requestedPn);
    EXPECT_TRUE(run.setting.enablePn);
    // One first request saves exactly twice, so an added or dropped save shows up here.
    EXPECT_EQ(run.saves, 2);
    EXPECT_EQ(run.channelReady, 1) << "the reminder is set up once the channel exists";
    const auto& channels = run.sdk.localNotifications().channels();
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].id, "GameNotification");
    EXPECT_EQ(channels[0].name, "Quillo Channel");
    EXPECT_EQ(channels[0].description, "Generic notifications");
    EXPECT_EQ(channels[0].importance, sdk::Importance::High);
}

TEST(ServicesPush, NothingIsScheduledWhileNotificationsAreOff) {
    TempFolder dir;
    PushRun run(dir);
    // No request was made first, so enablePn is still off. The call has to stop before posting,
    // before storing an id and before saving.
    run.pn->ScheduleNotification(PushNotificationType::RemindComeback, kText, 60);
    EXPECT_TRUE(run.posted().empty());
    EXPECT_TRUE(run.setting.androidPnIndexes.empty());
    EXPECT_EQ(run.saves, 0);
}

TEST(ServicesPush, ASecondScheduleWithoutCancelKeepsTheFirstId) {
    TempFolder dir;
    PushRun run(dir);
    // Asking for the channel directly is enough to turn notifications on; the full StartRequest is
    // not needed.
    run.pn->RequestNotificationChannelForAndroid();
    // Taken before scheduling, with no step in between, so the fire time lies exactly 1800 seconds
    // after it.
    const engine::DateTime now = run.clock->Now();
    run.pn->ScheduleNotification(PushNotificationType::RemindComeback, kText, 1800);
    run.pn->ScheduleNotification(PushNotificationType::RemindComeback, kText, 3600);
    ASSERT_EQ(run.posted().size(), 2u);
    const auto& first = run.posted()[0];
    EXPECT_EQ(first.channel, "GameNotification");
    EXPECT_EQ(first.notification.text, kText);
    EXPECT_TRUE(first.notification.title.empty());
    EXPECT_EQ(first.notification.smallIcon, "icon_0");
    EXPECT_EQ(first.notification.largeIcon, "icon_1");
    EXPECT_DOUBLE_EQ(run.clock->ToUniversalTime(first.notification.fireTime) - run.clock->ToUniversalTime(now), 1800.0);
    // Both notifications are posted, but the record holds one id for each kind and the second
    // schedule does not replace it. Code that wants to reschedule has to cancel first, or the
    // later notification can no longer be reached through the record.
    ASSERT_EQ(run.setting.androidPnIndexes.size(), 1u);
    EXPECT_EQ(run.setting.androidPnIndexes.at(PushNotificationType::RemindComeback), first.id);

    // The ids are copied out before the cancel, because that call may change the list the
    // reference points into.
    const int firstId = first.id;
    const int secondId = run.posted()[1].id;
    // Cancelling looks up the stored id, withdraws that notification and erases the entry, so the
    // second one remains scheduled.
    run.pn->CancelNotification(PushNotificationType::RemindComeback);
    EXPECT_TRUE(run.setting.androidPnIndexes.empty());
    EXPECT_EQ(run.sdk.notifications().CheckScheduledNotificationStatus(firstId), sdk::NotificationStatus::Unknown);
    EXPECT_EQ(run.sdk.notifications().CheckScheduledNotificationStatus(secondId), sdk::NotificationStatus::Scheduled)
        << "the untracked one stays";
    // Cancelling a kind with nothing stored does nothing.
    run.pn->CancelNotification(PushNotificationType::RemindComeback);
}

TEST(ServicesAdSurfaces, TheCameraStartedLastIsTheOneUsed) {
    TempFolder dir;
    ServicesRun run(dir.path(), services_test::Settings(dir));
    engine::Camera& main = run.Make<engine::Camera>("Main Camera");
    game::GadsmeController& controller = *game::GadsmeController::Instance();
    // Set before the first step, because that step is when the controller starts and hands its
    // camera to the surfaces.
    controller.mainCam = &main;
    run.Step();
    const sdk::LocalAdSurfaces& surfaces = run.sdk.localAdSurfaces();
    EXPECT_TRUE(surfaces.initialized());
    EXPECT_EQ(surfaces.camera(), &main);

    engine::GameObject& scope = run.engine.CreateGameObject("Scope Camera");
    engine::Camera& scopeCam = scope.AddComponent<engine::Camera>();
    // The component is given no camera. It takes the one on its own object, so the Camera is added
    // first, and when it starts in the next step it replaces the main camera.
    scope.AddComponent<game::GadsmeCamera>();
    run.Step();
    EXPECT_EQ(surfaces.camera(), &scopeCam) << "the camera on the same object";
}

}  // namespace
