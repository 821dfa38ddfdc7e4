/*
 * Drives WindowLoop against a scripted window and checks how many frames run, what gets presented
 * and which notices a game component receives. The fixture joins an engine, a ScriptedWindow and a
 * recorder component; a test scripts event batches or sets options, calls Run, then reads the
 * counters and the recorder. Polls and waits take batches from one queue, so a batch's position
 * decides which turn of the loop sees it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowLoop.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/platform/AppNoticeRecorder.h"

namespace {

using engine::Engine;
using engine::PixelSize;
using engine::WindowEvent;
using engine::WindowLoop;
using engine::WindowLoopOptions;
using platform_test::AppNoticeRecorder;
using K = WindowEvent::Kind;

// A window that hands out scripted events, one batch per poll or wait.
class ScriptedWindow final : public engine::Window {
public:
    std::vector<std::vector<WindowEvent>> batches;
    PixelSize window{540, 960};
    PixelSize drawable{540, 960};
    int polls = 0, waits = 0, presents = 0;
    bool full = false;

    void PollEvents(std::vector<WindowEvent>& out) override {
        Next(out);
        ++polls;
    }
    // The timeout is ignored and the call returns at once, so a test of the minimised loop does
    // not block.
    void WaitEvents(int, std::vector<WindowEvent>& out) override {
        Next(out);
        ++waits;
    }
    PixelSize windowSize() const override { return window; }
    PixelSize drawableSize() const override { return drawable; }
    bool fullscreen() const override { return full; }
    void SetFullscreen(bool on) override { full = on; }
    void Present() override { ++presents; }

private:
    // Appends the next batch without clearing out. The cursor moves on even past the last batch,
    // so a script that has run out delivers no more events and the loop carries on with quiet
    // frames.
    void Next(std::vector<WindowEvent>& out) {
        if (next_ < batches.size()) out.insert(out.end(), batches[next_].begin(), batches[next_].end());
        ++next_;
    }
    std::size_t next_ = 0;
};

WindowEvent Ev(K kind) {
    WindowEvent e;
    e.kind = kind;
    return e;
}

struct PlatformWindowLoop : ::testing::Test {
    Engine engine;
    ScriptedWindow window;
    // Members initialise in declaration order and this initializer uses engine, so engine must
    // stay declared above it.
    AppNoticeRecorder& rec = engine.CreateGameObject("rec").AddComponent<AppNoticeRecorder>();

    // Fast frames: the pacer allows up to 1000 per second.
    void SetUp() override { engine.application().set_targetFrameRate(1000); }
};

TEST_F(PlatformWindowLoop, RunsFramesPresentsEachAndQuitsNormally) {
    WindowLoop loop(engine, window);
    std::vector<long long> seen;
    WindowLoopOptions o;
    o.frames = 3;
    // Frame numbers start at 0 and the hook runs before Present, so at frame f exactly f earlier
    // frames have been presented.
    o.afterFrame = [&](long long f) {
        seen.push_back(f);
        EXPECT_EQ(window.presents, f) << "the frame is read before it is shown";
    };
    EXPECT_EQ(loop.Run(o), 3);
    EXPECT_EQ(window.presents, 3);
    EXPECT_EQ(rec.updates, 3);
    EXPECT_EQ(seen, (std::vector<long long>{0, 1, 2}));
    EXPECT_EQ(rec.notices, (std::vector<std::string>{"quit"}));
}

TEST_F(PlatformWindowLoop, RenderTargetIsTheFramebufferTimesTheRenderScale) {
    window.window = {540, 960};
    window.drawable = {1080, 1920};  // a dense screen
    auto& render = engine.Subsystem<engine::RenderSystem>();
    // The target is 1080x1920 times 0.5, which is 540x960. The router keeps the window size apart
    // from it, since events arrive in window units.
    render.set_renderScale(0.5f);
    WindowLoop loop(engine, window);
    WindowLoopOptions o;
    o.frames = 1;
    loop.Run(o);
    EXPECT_EQ(render.screenWidth(), 540);
    EXPECT_EQ(render.screenHeight(), 960);
    EXPECT_EQ(render.lastFrame().width, 540);
    EXPECT_EQ(render.lastFrame().height, 960);
    EXPECT_EQ(loop.router().targetSize(), (PixelSize{540, 960}));
    EXPECT_EQ(loop.router().windowSize(), (PixelSize{540, 960}));
}

TEST_F(PlatformWindowLoop, PointerLandsInRenderTargetPixelsAtReducedScale) {
    engine.Subsystem<engine::RenderSystem>().set_renderScale(0.5f);
    WindowEvent down = Ev(K::MouseDown);
    // The target is 270x480. The pointer is taken at the pixel's centre and y is flipped to grow
    // upwards: x = (539 + 0.5) * 0.5 = 269.75 and y = 480 - (0 + 0.5) * 0.5 = 479.75.
    down.x = 539;
    down.y = 0;
    window.batches = {{down}};
    WindowLoop loop(engine, window);
    WindowLoopOptions o;
    o.frames = 1;
    loop.Run(o);
    auto& input = engine.Subsystem<engine::Input>();
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_FLOAT_EQ(input.pointerPosition().x, 269.75f);
    EXPECT_FLOAT_EQ(input.pointerPosition().y, 479.75f);
}

TEST(PlatformWindowLoopSize, TargetSizeRoundsAndNeverReachesZero) {
    EXPECT_EQ(WindowLoop::TargetSize({540, 960}, 1.0f), (PixelSize{540, 960}));
    // Halves round up: 270.5 becomes 271 and 480.5 becomes 481.
    EXPECT_EQ(WindowLoop::TargetSize({541, 961}, 0.5f), (PixelSize{271, 481}));
    EXPECT_EQ(WindowLoop::TargetSize({1, 1}, 0.5f), (PixelSize{1, 1}));
    EXPECT_EQ(WindowLoop::TargetSize({0, 0}, 1.0f), (PixelSize{1, 1}));
    // A scale that is not a number counts as 1, so the size passes through unchanged.
    EXPECT_EQ(WindowLoop::TargetSize({100, 100}, std::numeric_limits<float>::quiet_NaN()), (PixelSize{100, 100}));
}

TEST_F(PlatformWindowLoop, ClosingTheWindowEndsTheLoopWithOneQuitNotice) {
    window.batches = {{}, {Ev(K::Close)}, {}};
    WindowLoop loop(engine, window);
    // No frame count is set; the Close in the second batch ends the run before a second frame.
    EXPECT_EQ(loop.Run({}), 1);
    EXPECT_EQ(rec.updates, 1);
    EXPECT_EQ(rec.notices, (std::vector<std::string>{"quit"}));
    EXPECT_TRUE(engine.application().isQuitting());
}

TEST_F(PlatformWindowLoop, NothingRunsWhileMinimised) {
    // The first batch gives a normal frame and the second minimises. The next three are taken by
    // the three waits, the last of which restores the window, and the remaining two frames then
    // run.
    window.batches = {{}, {Ev(K::Minimized)}, {}, {}, {Ev(K::Restored)}, {}};
    WindowLoop loop(engine, window);
    WindowLoopOptions o;
    o.frames = 3;
    EXPECT_EQ(loop.Run(o), 3);
    EXPECT_EQ(rec.updates, 3);
    EXPECT_EQ(window.presents, 3);
    EXPECT_EQ(window.waits, 3) << "the minimised loop waits for events instead of spinning";
    EXPECT_EQ(rec.notices, (std::vector<std::string>{"pause:1", "pause:0", "quit"}));
}

TEST_F(PlatformWindowLoop, F11TogglesTheWindowsFullScreen) {
    WindowEvent f11 = Ev(K::KeyDown);
    f11.key = engine::KeyCode::F11;
    window.batches = {{f11}};
    WindowLoop loop(engine, window);
    WindowLoopOptions o;
    o.frames = 1;
    loop.Run(o);
    EXPECT_TRUE(window.full);
}

TEST_F(PlatformWindowLoop, AFixedStepReplacesTheRealFrameTime) {
    WindowLoop loop(engine, window);
    WindowLoopOptions o;
    o.frames = 4;
    // At this pace real frames would last about a millisecond, so a total of 4 * 0.25 = 1.0 can
    // come only from the fixed step.
    o.fixedStep = 0.25f;
    loop.Run(o);
    EXPECT_FLOAT_EQ(engine.time().deltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(engine.time().time(), 1.0f);
}

TEST_F(PlatformWindowLoop, ASignalStopsTheLoopBetweenFrames) {
    WindowLoop loop(engine, window);
    WindowLoopOptions o;
    int asked = 0;
    // Asked once ahead of each frame: the first two answers are false and the third is true, so
    // two frames run.
    o.shouldStop = [&] { return ++asked > 2; };
    EXPECT_EQ(loop.Run(o), 2);
    EXPECT_EQ(rec.notices, (std::vector<std::string>{"quit"}));
}

}  // namespace
