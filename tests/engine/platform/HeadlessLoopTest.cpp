/*
 * Runs an Engine through HeadlessLoop without a window and checks what ends the loop: a frame
 * count, a quit request from a component, or the shouldStop callback. Run returns the number of
 * frames it stepped. A recorder component in the scene shows that the quit notification arrives
 * once, even after no frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/HeadlessLoop.h"
#include "tests/engine/platform/AppNoticeRecorder.h"

namespace {

using engine::Engine;
using engine::HeadlessLoop;
using engine::HeadlessLoopOptions;
using platform_test::AppNoticeRecorder;

// Asks the application to quit from its Update on a given frame.
class QuitOnFrame : public engine::Component {
public:
    explicit QuitOnFrame(long long frame) : frame_(frame) {}

protected:
    void Update() override {
        // Counting starts at 1 for the first Update, and the frame that calls Quit is still
        // finished and counted, so a value of 5 makes Run return 5.
        if (engine().frameCount() == frame_) engine().application().Quit();
    }

private:
    long long frame_;
};

TEST(PlatformHeadlessLoop, RunsTheAskedFramesWithTheFixedStepThenNotifiesQuit) {
    Engine engine;
    auto& rec = engine.CreateGameObject("rec").AddComponent<AppNoticeRecorder>();
    HeadlessLoopOptions o;
    o.frames = 12;
    o.fixedStep = 0.05f;
    EXPECT_EQ(HeadlessLoop::Run(engine, o), 12);
    EXPECT_EQ(rec.updates, 12);
    // 12 frames of 0.05 s make 0.6 s of engine time.
    EXPECT_NEAR(engine.time().time(), 0.6f, 1e-5f);
    EXPECT_EQ(rec.notices, (std::vector<std::string>{"quit"}));
    EXPECT_TRUE(engine.application().isQuitting());
}

TEST(PlatformHeadlessLoop, EndsAfterTheFrameThatAskedToQuit) {
    Engine engine;
    engine.CreateGameObject("q").AddComponent<QuitOnFrame>(5);
    HeadlessLoopOptions o;
    EXPECT_EQ(HeadlessLoop::Run(engine, o), 5);
}

TEST(PlatformHeadlessLoop, StopsWhenTold) {
    Engine engine;
    int checks = 0;
    HeadlessLoopOptions o;
    // The callback is asked before each frame: three calls answer false and let a frame run, and
    // the fourth ends the loop.
    o.shouldStop = [&] { return ++checks > 3; };
    EXPECT_EQ(HeadlessLoop::Run(engine, o), 3);
}

TEST(PlatformHeadlessLoop, ZeroFramesRunsNothingButStillQuitsNormally) {
    Engine engine;
    auto& rec = engine.CreateGameObject("rec").AddComponent<AppNoticeRecorder>();
    HeadlessLoopOptions o;
    o.frames = 0;
    EXPECT_EQ(HeadlessLoop::Run(engine, o), 0);
    EXPECT_EQ(rec.updates, 0);
    EXPECT_EQ(rec.notices, (std::vector<std::string>{"quit"}));
}

}  // namespace
