/*
 * Runs the Logo scene frame by frame through its fade, checks that it gives way to Splash and then
 * to the first hunt, and confirms that the scenes are registered under consecutive build indexes.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/core/LogoSceneController.h"
#include "tests/game/flow/FlowTestSupport.h"

namespace {

using flow_test::Launch;
using flow_test::TempDir;
using game::SceneIndex;

TEST(GameFlowLogo, FadesInHoldsFadesOutThenLoadsSplashAndTheFirstLevel) {
    TempDir dir;
    Launch launch(dir.path());
    launch.engine.scenes().LoadScene(static_cast<int>(SceneIndex::Logo));
    launch.Step();
    auto* logo = launch.engine.FindObjectOfType<game::LogoSceneController>();
    ASSERT_NE(logo, nullptr);
    ASSERT_TRUE(logo->fadeImage);
    // This reference belongs to the Logo scene, so it must not be used once Splash has replaced
    // that scene below.
    engine::Image& fade = *logo->fadeImage;
    EXPECT_NEAR(fade.color().a, 1.0f, 1e-3f);
    EXPECT_EQ(fade.color().r, 0.0f);

    launch.StepSeconds(0.4f);  // faded in
    EXPECT_NEAR(fade.color().a, 0.0f, 1e-3f);
    // Step times add up: 0.4 s and 3.0 s make 3.4 s, when the fade out has begun but Splash has
    // not yet been requested. Another 0.3 s goes past its end.
    launch.StepSeconds(3.0f);  // 3.4 s: fading back out
    EXPECT_GT(fade.color().a, 0.0f);
    EXPECT_FALSE(logo->splashRequested());
    EXPECT_EQ(launch.gm(), nullptr);

    launch.StepSeconds(0.3f);  // 3.7 s: the page is black and Splash loads
    EXPECT_EQ(launch.engine.FindObjectOfType<game::LogoSceneController>(), nullptr);
    EXPECT_EQ(launch.activeScene(), static_cast<int>(SceneIndex::Splash));
    ASSERT_NE(launch.gm(), nullptr);
    EXPECT_TRUE(launch.gm()->gameInited);

    launch.StepSeconds(2.0f);
    EXPECT_EQ(launch.activeScene(), static_cast<int>(SceneIndex::HuntGameplay));
}

TEST(GameFlowLogo, ScenesAreRegisteredByBuildIndex) {
    engine::Engine engine;
    game::GameScenes::RegisterAll(engine);
    EXPECT_EQ(engine.scenes().sceneCountInBuildSettings(), 5);
    for (int i = 0; i <= 4; ++i) EXPECT_TRUE(engine.scenes().IsRegistered(i)) << i;
}

}  // namespace
