/*
 * Drives scene loads through the loading manager on an engine stepped at 60 frames a second, and
 * checks what the overlay, the hub events and the per-scene actions do on the way. The fixture
 * registers two scenes whose activation bumps a counter, and logs the hub events; the first test's
 * scene action writes to the same log, so one list shows the order. A test starts a load, steps
 * until the target is active or a fixed time is over, and then checks what was logged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/ui/LoadingManager.h"
#include "game/ui/UILoading.h"
#include "tests/game/ui/PanelsTestSupport.h"

namespace {

using game::LoadingManager;
using game::SceneIndex;
using panelstest::PanelsTest;

class PanelsLoadingTest : public PanelsTest {
protected:
    PanelsLoadingTest() {
        // The build index is the enum value itself, which is what ActiveBuildIndex() is compared
        // with. BonusGameplay is not registered, and the last test depends on that.
        for (SceneIndex scene : {SceneIndex::HuntGameplay, SceneIndex::HideGameplay}) {
            engine.scenes().Register(static_cast<int>(scene), std::string(engine::EnumName(scene)),
                                     [this](engine::Engine& e, engine::Scene&) {
                                         e.CreateGameObject("level");
                                         ++activations;
                                     });
        }
        engine.scenes().set_loadFrames(10);
        Gui().Init();
        hub->OnStartLoadScene.AddListener(this, [this] { log.push_back("start"); });
        hub->OnFinishLoadScene.AddListener(this, [this] { log.push_back("finish"); });
    }

    LoadingManager& Loader() { return *LoadingManager::Instance(); }
    game::UILoading& Overlay() { return *Gui().loadingUi; }
    int ActiveBuildIndex() { return engine.scenes().activeScene().buildIndex(); }

    // Steps until the active scene is `scene`; the seconds it took (capped).
    float SecondsUntilActive(SceneIndex scene, float cap = 20.0f) {
        // An already active scene gives 0 without a step. One that never comes gives about `cap`,
        // so a stuck load fails the caller's upper bound instead of hanging the test.
        float t = 0.0f;
        while (ActiveBuildIndex() != static_cast<int>(scene) && t < cap) {
            Step();
            t += panelstest::kDt;
        }
        return t;
    }

    int activations = 0;
    std::vector<std::string> log;
};

TEST_F(PanelsLoadingTest, PanelsLoadingShowsTheOverlayFollowsTheLoadAndRunsTheActionLast) {
    // A leftover value, so that the 0 read after LoadScene shows the load resets the bar.
    Overlay().SetProgress(0.5f);
    Loader().LoadScene(
        SceneIndex::HuntGameplay, [this] { log.push_back("action"); }, false);
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    EXPECT_TRUE(Overlay().gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Overlay().progress(), 0.0f);

    // The bar creeps towards the load's progress at 0.15 per second.
    StepSeconds(0.1f);
    float last = Overlay().progress();
    for (int i = 0; i < 5; ++i) {
        Step();
        const float now = Overlay().progress();
        EXPECT_GE(now, last);
        // One frame allows 0.15 / 60 = 0.0025; the extra 1e-4 absorbs rounding.
        EXPECT_LE(now - last, 0.15f * panelstest::kDt + 1e-4f);
        last = now;
    }
    // Without this, a bar stuck at 0 would satisfy the loop above.
    EXPECT_GT(last, 0.0f);

    const float waited = SecondsUntilActive(SceneIndex::HuntGameplay);
    EXPECT_LT(waited, 1.0f);  // no opening-ad phase: activation at 90 %
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(log, std::vector<std::string>{"start"});

    // Then the bar runs to the end and, half a second later, the overlay goes.
    StepSeconds(0.45f);
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    EXPECT_GT(Overlay().progress(), 0.85f);
    // 27 frames have passed since activation and 6 more make 0.55 s, so the close has to fall
    // between 0.45 s and 0.55 s.
    StepSeconds(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "finish", "action"}));
    EXPECT_NEAR(Overlay().progress(), 1.0f, 1e-4f);
    EXPECT_FALSE(Overlay().gameObject().activeSelf());
    StepSeconds(1.0f);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(PanelsLoadingTest, PanelsLoadingWaitsForTheOpeningAdOnlyWhileAdsAreOnAndThePhaseLasts) {
    struct Case {
        const char* name;
        bool ads;
        bool phaseOver;
        bool waits;
    };
    const Case cases[] = {
        {"ads on, opening phase running", true, false, true},
        {"ads off", false, false, false},
        {"opening phase over", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Captured by copy: the hooks stay in the link after the test body and its table are gone.
        link.enableAds = [c] { return c.ads; };
        link.showedFirstOpenAd = [c] { return c.phaseOver; };
        // The target has to differ from the active scene, or SecondsUntilActive would return 0 at
        // once. The cases load HuntGameplay, HideGameplay and HuntGameplay again.
        const SceneIndex target = ActiveBuildIndex() == static_cast<int>(SceneIndex::HuntGameplay)
                                      ? SceneIndex::HideGameplay
                                      : SceneIndex::HuntGameplay;
        Loader().LoadScene(target, nullptr, false);
        const float waited = SecondsUntilActive(target);
        if (c.waits) {
            // The phase never ends in this case, so the wait has a limit of its own, a little over
            // 6 s.
            EXPECT_GT(waited, 6.0f);
            EXPECT_LT(waited, 6.5f);
        } else {
            EXPECT_LT(waited, 1.0f);
        }
        StepSeconds(1.0f);
    }
}

TEST_F(PanelsLoadingTest, PanelsLoadingTheOpeningPhaseEndingMidLoadReleasesTheScene) {
    bool over = false;
    link.enableAds = [] { return true; };
    link.showedFirstOpenAd = [&over] { return over; };
    Loader().LoadScene(SceneIndex::HuntGameplay, nullptr, false);
    // 2 s is well short of the 6 s limit, so the release below comes from the flag.
    StepSeconds(2.0f);
    EXPECT_NE(ActiveBuildIndex(), static_cast<int>(SceneIndex::HuntGameplay));
    over = true;
    EXPECT_LT(SecondsUntilActive(SceneIndex::HuntGameplay), 0.2f);
}

TEST_F(PanelsLoadingTest, PanelsLoadingSceneActionsStayRegisteredUntilReplaced) {
    std::vector<std::string> ran;
    Loader().LoadScene(
        SceneIndex::HuntGameplay, [&] { ran.push_back("first"); }, false);
    // A fixed wait, because from the second load on the scene is already active and polling for it
    // would return at once.
    StepSeconds(3.0f);
    Loader().LoadScene(SceneIndex::HuntGameplay, nullptr, false);  // no action: the registered one runs again
    StepSeconds(3.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "first"}));

    Loader().SetSceneAction(SceneIndex::HuntGameplay, [&] { ran.push_back("second"); });
    Loader().LoadScene(SceneIndex::HuntGameplay, nullptr, false);
    StepSeconds(3.0f);
    Loader().LoadScene(SceneIndex::HuntGameplay, nullptr, true);  // overriding with none clears it
    StepSeconds(3.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "first", "second"}));
    EXPECT_FALSE(Loader().HasSceneAction(SceneIndex::HuntGameplay));
    // Four loads, four activations: loading the scene that is already active runs it again.
    EXPECT_EQ(activations, 4);
}

TEST_F(PanelsLoadingTest, PanelsLoadingAnUnknownSceneLeavesTheOverlayUp) {
    panelstest::LogCapture errors;
    Loader().LoadScene(SceneIndex::BonusGameplay, nullptr, false);
    StepSeconds(2.0f);
    // The start event fires even though the load fails; no finish follows it, and the overlay
    // stays.
    EXPECT_TRUE(errors.Has("build index 4"));
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    EXPECT_TRUE(Overlay().gameObject().activeSelf());
}

}  // namespace
