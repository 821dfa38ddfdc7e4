/*
 * Drives scene loads through the engine's frame step and checks what survives them. The fixture
 * registers two scene builders; a test asks for a load by build index, steps the engine so the
 * load takes effect, then looks objects up by name or through Refs. Components made by the
 * builders share one counter of OnDestroy calls, which tells a replaced object from a kept one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Ref;

class Counter : public engine::Component {
public:
    explicit Counter(int* destroyed) : destroyed_(destroyed) {}

protected:
    void OnDestroy() override { ++*destroyed_; }

private:
    int* destroyed_;
};

struct Fixture {
    // Declared before the engine so that it is destroyed after it: an OnDestroy during teardown
    // would still write through the pointer.
    int destroyed = 0;
    Engine e;
    Fixture() {
        // The builders capture this, so a Fixture must stay where it was constructed.
        e.scenes().Register(0, "Logo", [this](Engine& en, engine::Scene&) {
            en.CreateGameObject("logo").AddComponent<Counter>(&destroyed);
        });
        e.scenes().Register(1, "Splash", [this](Engine& en, engine::Scene&) {
            auto& keep = en.CreateGameObject("keeper");
            keep.AddComponent<Counter>(&destroyed);
            en.CreateGameObject("child", &keep.transform());
            en.DontDestroyOnLoad(keep);
            en.CreateGameObject("splash-only");
        });
    }
};

TEST(CoreScenes, AsyncLoadWaitsAtNinetyPercentForActivation) {
    Fixture f;
    auto op = f.e.scenes().LoadSceneAsync(1);
    ASSERT_TRUE(op);
    op->set_allowSceneActivation(false);
    bool completed = false;
    op->OnCompleted([&] { completed = true; });
    std::vector<float> progress;
    // More steps than the load needs: progress reaches 0.9 and holds there while activation is
    // disallowed.
    for (int i = 0; i < 6; ++i) {
        f.e.Step(0.016f);
        progress.push_back(op->progress());
    }
    EXPECT_FLOAT_EQ(progress.front(), 0.3f);
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(f.e.Find("keeper"), nullptr);
    op->set_allowSceneActivation(true);
    f.e.Step(0.016f);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(f.e.scenes().activeScene().buildIndex(), 1);
    EXPECT_EQ(f.e.scenes().activeScene().name(), "Splash");
}

TEST(CoreScenes, NewSceneReplacesOldButKeepsPersistentTrees) {
    Fixture f;
    f.e.scenes().LoadScene(1);
    f.e.Step(0.016f);
    Ref<GameObject> keeper(f.e.Find("keeper"));
    Ref<GameObject> child(f.e.Find("child"));
    Ref<GameObject> splashOnly(f.e.Find("splash-only"));
    ASSERT_TRUE(keeper && child && splashOnly);
    EXPECT_EQ(keeper->scene().name(), "DontDestroyOnLoad");
    // The keeper tree has moved to the persistent scene, which leaves splash-only as the one root.
    EXPECT_EQ(f.e.scenes().activeScene().GetRootGameObjects().size(), 1u);

    f.e.scenes().LoadScene(0);
    f.e.Step(0.016f);
    EXPECT_TRUE(keeper);
    EXPECT_TRUE(child);
    EXPECT_FALSE(splashOnly);
    // Splash-only carries no Counter, so its removal adds nothing here.
    EXPECT_EQ(f.destroyed, 0);
    EXPECT_NE(f.e.Find("logo"), nullptr);

    f.e.scenes().LoadScene(0);  // reloading replaces the scene's own objects
    f.e.Step(0.016f);
    EXPECT_EQ(f.destroyed, 1);
    // One Counter on the surviving keeper and one on the new logo; the old logo's made the count
    // above 1.
    EXPECT_EQ(f.e.FindObjectsOfType<Counter>().size(), 2u);
}

TEST(CoreScenes, UnknownBuildIndexIsRefused) {
    Fixture f;
    test_support::LogCapture log;
    EXPECT_EQ(f.e.scenes().LoadSceneAsync(7), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u) << log.All();
    EXPECT_NE(log.Lines()[0].text.find("7"), std::string::npos);
}

}  // namespace
