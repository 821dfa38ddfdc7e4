/*
 * Checks the engine's clocks, its random numbers, the application notices and the current-engine
 * pointer. The clock tests feed hand-picked step lengths and compare sums, the random tests draw
 * from fixed seeds so that a run repeats, and the application test collects callbacks in one
 * shared log.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace {

using engine::Engine;

TEST(CoreTime, ScaledAndUnscaledClocks) {
    Engine e;
    e.Step(0.3f);
    e.time().set_timeScale(0.0f);
    e.Step(0.25f);
    e.time().set_timeScale(2.0f);
    e.Step(0.1f);
    EXPECT_EQ(e.time().frameCount(), 3);
    // Game time sums each step times its scale: 0.3 * 1 + 0.25 * 0 + 0.1 * 2 = 0.5. The unscaled
    // sum is 0.3 + 0.25 + 0.1 = 0.65.
    EXPECT_FLOAT_EQ(e.time().time(), 0.5f);
    EXPECT_FLOAT_EQ(e.time().deltaTime(), 0.2f);
    EXPECT_FLOAT_EQ(e.time().unscaledTime(), 0.65f);
    EXPECT_FLOAT_EQ(e.time().unscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(e.time().realtimeSinceStartup(), 0.65f);
    e.time().set_timeScale(-1.0f);
    // A negative scale is clamped to zero, so game time cannot run backwards.
    EXPECT_FLOAT_EQ(e.time().timeScale(), 0.0f);
    // A hitch is capped in game time but real time keeps counting.
    e.time().set_timeScale(1.0f);
    e.Step(5.0f);
    EXPECT_NEAR(e.time().deltaTime(), 0.3333333f, 1e-6f);
    // The full five seconds are added to the earlier 0.65, although the game step was cut to a
    // third of a second.
    EXPECT_FLOAT_EQ(e.time().realtimeSinceStartup(), 5.65f);
}

TEST(CoreTime, AFrozenClockHoldsGameTimeButNotRealTime) {
    Engine e;
    e.Step(0.3f);
    e.time().set_frozen(true);
    e.Step(0.25f);
    e.Step(0.25f);
    // Frozen steps still count as frames, and real time adds them: 0.3 + 0.25 + 0.25 = 0.8.
    EXPECT_EQ(e.time().frameCount(), 3);
    EXPECT_FLOAT_EQ(e.time().time(), 0.3f);
    EXPECT_FLOAT_EQ(e.time().deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(e.time().unscaledTime(), 0.3f);
    EXPECT_FLOAT_EQ(e.time().unscaledDeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(e.time().realtimeSinceStartup(), 0.8f);
    e.time().set_frozen(false);
    e.Step(0.1f);
    // Game time resumes from 0.3 and gains only this step; the frozen half second is not made up.
    EXPECT_FLOAT_EQ(e.time().time(), 0.4f);
    EXPECT_FLOAT_EQ(e.time().unscaledTime(), 0.4f);
}

TEST(CoreRandom, RangesAndSeeding) {
    engine::Random r(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(0, 10);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);
        seen.insert(v);
    }
    // The upper bound is exclusive for integers, so 0 to 9 gives ten values, and 2000 draws leave
    // practically no chance of missing one.
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(r.Range(5, 5), 5);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(r.Range(5, 3), 5);
    EXPECT_EQ(r.Range(-3, -2), -3);
    for (int i = 0; i < 1000; ++i) {
        const float f = r.Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    engine::Random a(7), b(7);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    // Seeding again rewinds a, which has already drawn 50 numbers, to the state of a fresh
    // generator.
    a.InitState(7);
    engine::Random c(7);
    EXPECT_EQ(a.value(), c.value());
}

TEST(CoreRandom, FloatRangeReachesBothEnds) {
    engine::Random r(1);
    bool low = false, high = false;
    // Each end region of width 1e-4 is hit about 20 times in 200,000 draws.
    for (int i = 0; i < 200000 && !(low && high); ++i) {
        const float v = r.value();
        low |= v < 1e-4f;
        high |= v > 1.0f - 1e-4f;
    }
    EXPECT_TRUE(low);
    EXPECT_TRUE(high);
}

class AppProbe : public engine::Component {
public:
    // Null until the test sets it after AddComponent, so no notice may be sent before then.
    std::vector<std::string>* log = nullptr;

protected:
    void OnApplicationPause(bool p) override { log->push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { log->push_back(f ? "focus" : "blur"); }
    void OnApplicationQuit() override { log->push_back("quit"); }
};

TEST(CoreApplication, NotifiesOnRealChangesAndQuitsOnce) {
    std::vector<std::string> log;
    Engine e;
    auto& probe = e.CreateGameObject("p").AddComponent<AppProbe>();
    probe.log = &log;
    auto& off = e.CreateGameObject("off").AddComponent<AppProbe>();
    off.log = &log;
    // This probe writes to the same log, so a notice reaching an inactive object would show up as
    // a duplicate entry below.
    off.gameObject().SetActive(false);
    e.application().SetPaused(true);
    // Repeating the current state sends nothing, hence the single "pause" in the log.
    e.application().SetPaused(true);
    e.application().SetFocused(false);
    e.application().SetPaused(false);
    EXPECT_FALSE(e.application().isQuitting());
    e.application().NotifyQuit();
    e.application().NotifyQuit();
    EXPECT_TRUE(e.application().isQuitting());
    EXPECT_TRUE(e.application().quitRequested());
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "blur", "resume", "quit"}));
}

TEST(CoreEngine, CurrentFollowsTheLiveEngine) {
    EXPECT_EQ(Engine::Current(), nullptr);
    {
        Engine outer;
        EXPECT_EQ(Engine::Current(), &outer);
        {
            Engine inner;
            EXPECT_EQ(Engine::Current(), &inner);
        }
        // Destroying the inner engine hands the role back to the outer one instead of clearing it.
        EXPECT_EQ(Engine::Current(), &outer);
    }
    EXPECT_EQ(Engine::Current(), nullptr);
}

}  // namespace
