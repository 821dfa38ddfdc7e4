/*
 * Runs the game's start-up once, from the splash scene into the first level, with the service
 * managers installed, and checks that the content's settings arrived in them. The sdk is
 * configured and the installer run before the splash loads; then the test answers the consent
 * popup and lets time pass. The checks read the managers, the sdk's local services and the game's
 * saved settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/GameManager.h"
#include "game/flow/ServicesInstaller.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticManager.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/GameServices.h"
#include "game/services/PopupConsent.h"
#include "game/services/RemoteConfigManager.h"
#include "sdk/Sdk.h"
#include "sdk/ads/LocalAdMediation.h"
#include "sdk/ads/LocalAppOpenAds.h"
#include "sdk/notifications/LocalNotifications.h"
#include "tests/game/flow/FlowTestSupport.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

// The whole start-up of the game with the managers in its seams: the real content's
// settings reach every service.
TEST(ServicesStartUp, TheGameStartsEveryServiceWithItsSettings) {
    // The app-open switches are static, and this test does not build a ServicesRun, which would
    // reset them. Values left by another test in the same process are cleared here.
    services_test::ResetAppOpenStatics();
    flow_test::TempDir dir;
    flow_test::Launch launch(dir.path());
    {
        sdk::SdkOptions o;
        o.dataDir = dir.path() / "sdk";
        o.settings = services_test::CertainSettings();
        // The remote configuration reads the server file of the game's own content instead of one
        // written by the test.
        o.settings->remoteConfig.serverFile = flow_test::ContentDir() / "sdk" / "remote_config_server.json";
        launch.engine.Subsystem<sdk::Sdk>().Configure(std::move(o));
    }
    game::ServicesInstaller::Install(launch.env());
    launch.LoadSplash();
    launch.StepSeconds(1.0f);
    // A first run: the level waits for the consent answer.
    ASSERT_TRUE(game::PopupConsent::Instance);
    game::PopupConsent::Instance->OnConsentUpdate(true);
    // 8 s cover the loading of the first level and the 5 s after it that the reminder waits for.
    launch.StepSeconds(8.0f);

    sdk::Sdk& sdk = launch.engine.Subsystem<sdk::Sdk>();
    game::GameServices* gs = game::GameServices::Instance();
    ASSERT_TRUE(gs->FirebaseInited());
    EXPECT_EQ(game::AnalyticManager::GetCorrectEventName("LevelPass"), "hidehunt_LevelPass");
    EXPECT_TRUE(game::RemoteConfigManager::Instance()->isReady);
    EXPECT_EQ(sdk.localAdMediation().appKey(), "hidehunt-local-mediation");
    EXPECT_TRUE(game::AdManager::Instance()->IsRewardAdReady());
    const std::vector<std::string>& aoa = sdk.localAppOpenAds().loadRequests();
    ASSERT_FALSE(aoa.empty());
    EXPECT_EQ(aoa[0], "hidehunt-aoa-high");
    EXPECT_TRUE(game::AppOpenAdManager::showedFirstOpenAd);

    // 5 s after the first level: the first run asks for notifications and posts the reminder.
    game::GameManager* gm = launch.gm();
    ASSERT_NE(gm, nullptr);
    EXPECT_TRUE(gm->data.setting.requestedPn);
    EXPECT_TRUE(gm->data.setting.enablePn);
    const auto& posted = sdk.localNotifications().entries();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].channel, "GameNotification");
    EXPECT_EQ(posted[0].notification.text, "You have received a surprise gift. Claim it now!");
    ASSERT_TRUE(gm->data.setting.androidPnIndexes.contains(game::PushNotificationType::RemindComeback));
    // The saved index has to be the id of the entry really posted, or the record would point at
    // some other notification.
    EXPECT_EQ(gm->data.setting.androidPnIndexes.at(game::PushNotificationType::RemindComeback), posted[0].id);
}

}  // namespace
