/*
 * Checks the order of start-up: the record, the services, the consent question and the first
 * level. Callbacks in place of the services append their names to one list, which the tests
 * compare as a whole, so a missing, extra or misplaced call fails. Most tests load the Splash
 * scene and step time; the first builds the objects by hand to listen before the manager wakes.
 * Stored settings must be saved before the launch is created, and callbacks installed before the
 * scene loads.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameFlowLink.h"
#include "game/data/ConfigManager.h"
#include "tests/game/flow/FlowTestSupport.h"

namespace {

using flow_test::Launch;
using flow_test::TempDir;
using game::SceneIndex;

// Every seam of the start-up records its call, so the order can be read back.
void RecordServices(Launch& launch, std::vector<std::string>& calls) {
    // The callbacks keep references to the list and the launch, so both must stay alive for as
    // long as the engine is stepped.
    auto& s = launch.services();
    s.initAdQuality = [&calls](const std::optional<std::string>&) { calls.push_back("adQuality"); };
    // An EventGlobalManager must exist by the time this runs, because the lookup result is used
    // without a check.
    s.initGameServices = [&calls, &launch] {
        calls.push_back("gameServices");
        // Subscribed late enough to hear only the start-up's own dispatch.
        launch.engine.FindObjectOfType<game::EventGlobalManager>()->OnUpdateSetting.AddListener(
            &calls, [&calls] { calls.push_back("OnUpdateSetting"); });
    };
    s.initAppOpenAds = [&calls] { calls.push_back("appOpenAds"); };
    s.initAdManager = [&calls] { calls.push_back("adManager"); };
    s.initRoundController = [&calls](game::GameMode, const game::MapConfigGroup&) { calls.push_back("round"); };
}

TEST(GameFlowStart, FirstRunCreatesAndSavesTheRecordBeforeAnnouncingTheGame) {
    TempDir dir;
    Launch launch(dir.path());
    std::vector<std::string> calls;
    RecordServices(launch, calls);

    // The Splash scene's objects made by hand, so a listener is there before the manager wakes.
    launch.engine.CreateGameObject("hub").AddComponent<game::EventGlobalManager>();
    // Without the Splash scene nothing else hands over the content, so it is set here before the
    // manager is added.
    launch.engine.CreateGameObject("cfg").AddComponent<game::ConfigManager>().Set(*launch.env().content);
    // Both flags are taken inside the listener, because checking after the manager is added could
    // not tell whether saving came before or after the announcement.
    bool storedWhenAnnounced = false;
    bool initedWhenAnnounced = false;
    game::EventGlobalManager::Instance()->OnGameInited.AddListener(&calls, [&] {
        calls.push_back("OnGameInited");
        storedWhenAnnounced = launch.Stored().has_value();
        initedWhenAnnounced = launch.gm() && launch.gm()->gameInited;
    });
    // Adding the component runs the manager's wake-up at once: the checks below pass without a
    // single engine step.
    game::GameManager& gm = launch.engine.CreateGameObject("gm").AddComponent<game::GameManager>();

    EXPECT_TRUE(storedWhenAnnounced);
    EXPECT_TRUE(initedWhenAnnounced);
    // Only these two belong to the wake-up; the other services wait for the next frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"OnGameInited", "adQuality"}));
    EXPECT_EQ(gm.data.user.level, 1);
    EXPECT_EQ(gm.gameSetting, launch.env().content->gameSetting);

    launch.Step();  // the start-up step
    EXPECT_EQ(calls, (std::vector<std::string>{"OnGameInited", "adQuality", "gameServices", "OnUpdateSetting",
                                               "appOpenAds", "adManager"}));
    // No loading manager here: the scene manager loads the level itself.
    launch.Step(10);
    EXPECT_EQ(launch.activeScene(), static_cast<int>(SceneIndex::HuntGameplay));
    // The round comes last, after the level has become the active scene.
    EXPECT_EQ(calls.back(), "round");
}

TEST(GameFlowStart, ConsentHoldsTheFirstLevelUntilAnswered) {
    TempDir dir;
    Launch launch(dir.path());
    std::vector<std::string> calls;
    RecordServices(launch, calls);
    std::function<void()> answer;
    // Keeps the callback instead of calling it, which leaves the question open until the test
    // answers.
    launch.services().showConsent = [&](std::function<void()> onConsentUpdated) {
        calls.push_back("consent");
        answer = std::move(onConsentUpdated);
    };
    launch.LoadSplash();
    launch.StepSeconds(2.0f);
    ASSERT_TRUE(answer);
    // Two seconds are enough to reach the level when consent is already stored, as the next test
    // shows, so still being in Splash means the question holds it back.
    EXPECT_EQ(launch.activeScene(), static_cast<int>(SceneIndex::Splash));
    // Nothing of the ads before the answer: no ad-quality monitor, no app-open ads.
    EXPECT_EQ(calls, (std::vector<std::string>{"gameServices", "OnUpdateSetting", "consent"}));

    // The answer starts the three ad services directly, with no engine step in between, and only
    // then may the level load.
    answer();
    EXPECT_EQ(calls, (std::vector<std::string>{"gameServices", "OnUpdateSetting", "consent", "adQuality", "appOpenAds",
                                               "adManager"}));
    launch.StepSeconds(2.0f);
    EXPECT_EQ(launch.activeScene(), static_cast<int>(SceneIndex::HuntGameplay));
    EXPECT_EQ(calls.back(), "round");
}

TEST(GameFlowStart, ConsentGivenOnAnEarlierRunIsNotAskedAgain) {
    TempDir dir;
    {
        engine::PlayerPrefs prefs(dir.path());
        game::GameData stored(*flow_test::TestClock());
        // Saved before the launch exists, so start-up finds the consent in the record it loads.
        stored.user.isConsentUpdated = true;
        game::Database::SaveData(prefs, stored, *flow_test::TestClock());
    }
    Launch launch(dir.path());
    bool asked = false;
    launch.services().showConsent = [&](std::function<void()>) { asked = true; };
    launch.LoadSplash();
    launch.StepSeconds(2.0f);
    EXPECT_FALSE(asked);
    EXPECT_EQ(launch.activeScene(), static_cast<int>(SceneIndex::HuntGameplay));
}

TEST(GameFlowStart, GraphicsSettingFromTheRecordIsAppliedAtStart) {
    struct Case {
        int highPerformance;
        int fps;
        float scale;
    };
    // Only 1 selects the high setting; 2 gives the same result as 0. Half of the 0.8 base scale
    // would be 0.4, but 0.5 is expected because the limit stops it there.
    for (const Case c : {Case{1, 60, 0.8f}, Case{0, 30, 0.5f}, Case{2, 30, 0.5f}}) {
        TempDir dir;
        {
            engine::PlayerPrefs prefs(dir.path());
            game::GameData stored(*flow_test::TestClock());
            stored.setting.highPerformance = c.highPerformance;
            game::Database::SaveData(prefs, stored, *flow_test::TestClock());
        }
        Launch launch(dir.path());
        launch.env().baseRenderScale = 0.8f;  // the low setting halves it, within the window's limit
        launch.LoadSplash();
        launch.Step();
        auto& render = launch.engine.Subsystem<engine::RenderSystem>();
        EXPECT_EQ(render.targetFrameRate(), c.fps) << c.highPerformance;
        EXPECT_FLOAT_EQ(render.renderScale(), c.scale) << c.highPerformance;

        // Later setting changes follow OnUpdateSetting.
        launch.gm()->data.setting.highPerformance = c.highPerformance == 1 ? 0 : 1;
        game::EventGlobalManager::Instance()->OnUpdateSetting.Dispatch();
        // The setting has been flipped: a start at 1 goes to 0 and drops to 30 frames, while 0 and
        // 2 both go to 1 and rise to 60.
        EXPECT_EQ(render.targetFrameRate(), c.highPerformance == 1 ? 30 : 60) << c.highPerformance;
    }
}

TEST(GameFlowStart, SplashObjectsSurviveTheLevelLoadAndLinkTheUi) {
    TempDir dir;
    Launch launch(dir.path());
    launch.LoadSplash();
    launch.StepSeconds(2.0f);
    ASSERT_EQ(launch.activeScene(), static_cast<int>(SceneIndex::HuntGameplay));
    // Looked up after the level has replaced Splash, so an object that was not kept across the
    // load would be missing here.
    for (const char* name :
         {"EventGlobalManager", "ConfigManager", "GUIManager", "LoadingManager", "AudioAssistant", "GameManager"})
        EXPECT_NE(launch.engine.Find(name), nullptr) << name;
    game::GameManager* gm = launch.gm();
    ASSERT_NE(gm, nullptr);
    // The level must not bring a second manager that takes over the instance.
    EXPECT_EQ(game::GameManager::Instance(), gm);
    EXPECT_EQ(game::ConfigManager::Instance()->gameCfg.mapCfgGroup.mapConfigs.size(),
              flow_test::RealContent().gameCfg.mapCfgGroup.mapConfigs.size());
    auto* link = game::GameFlowLink::Find(launch.engine);
    ASSERT_NE(link, nullptr);
    // Compares addresses: the link has to expose the manager's live data, since a copy would miss
    // later changes.
    EXPECT_EQ(link->Data(), &gm->data);
    // The record is new and holds no money, so adding 7 must leave exactly 7 in the manager's own
    // data.
    EXPECT_TRUE(link->AddMoney(7));
    EXPECT_EQ(gm->data.user.money, 7);
}

TEST(GameFlowStart, VersionAdsAndNetworkReadTheirSources) {
    TempDir dir;
    Launch launch(dir.path());
    launch.LoadSplash();
    game::GameManager* gm = launch.gm();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->GameVersion(), "1.0.1.0");
    gm->gameSetting.gameVersion = "2.3";
    gm->gameSetting.bundleVersion = 14;
    gm->gameSetting.buildVersion = 2;
    EXPECT_EQ(gm->GameVersion(), "2.3.14.2");

    // With no callback installed ads default to on; once there is one, its answer decides.
    EXPECT_TRUE(game::GameManager::EnableAds());  // no remote configuration
    for (bool show : {false, true}) {
        launch.services().shouldShowAds = [show] { return show; };
        EXPECT_EQ(game::GameManager::EnableAds(), show);
    }

    using engine::InternetReachability;
    auto& platform = launch.engine.Subsystem<engine::Platform>();
    for (auto [reach, available] : {std::pair{InternetReachability::NotReachable, false},
                                    std::pair{InternetReachability::ReachableViaCarrierDataNetwork, true},
                                    std::pair{InternetReachability::ReachableViaLocalAreaNetwork, true}}) {
        // The capture copies the value, as the probe stays installed after this iteration's
        // variables are gone.
        platform.set_reachabilityProbe([reach = reach] { return reach; });
        EXPECT_EQ(game::GameManager::NetworkAvailable(), available);
    }
}

}  // namespace
