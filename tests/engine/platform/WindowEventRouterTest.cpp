/*
 * Feeds window events to WindowEventRouter and checks what reaches Input, the Application and the
 * components of the scene. Positions come in window units from the top left and go out as render
 * target pixels from the bottom left, scaled by the two sizes last set. The fixture's Route sends
 * a batch of events and then steps one frame, so what a test reads afterwards, such as
 * GetPointerDown, describes that batch. The order inside a batch matters, because a resize or a
 * focus change affects the events after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/WindowEventRouter.h"
#include "tests/engine/platform/AppNoticeRecorder.h"

namespace {

using engine::Engine;
using engine::Input;
using engine::KeyCode;
using engine::PixelSize;
using engine::PointerSource;
using engine::WindowEvent;
using engine::WindowEventRouter;
using platform_test::AppNoticeRecorder;
using K = WindowEvent::Kind;

constexpr float kDt = 1.0f / 60.0f;

// The position is in window units with y growing downwards; the finger matters only for touch
// events.
WindowEvent At(K kind, float x, float y, long long finger = 0) {
    WindowEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.fingerId = finger;
    return e;
}

WindowEvent Key(K kind, KeyCode key, bool repeat = false) {
    WindowEvent e;
    e.kind = kind;
    e.key = key;
    e.repeat = repeat;
    return e;
}

WindowEvent Simple(K kind) {
    WindowEvent e;
    e.kind = kind;
    return e;
}

struct PlatformWindowEvents : ::testing::Test {
    // Declared first because the router and the two references below are initialised from it, and
    // destroyed last because the router refers to it.
    Engine engine;
    WindowEventRouter router{engine};
    Input& input = engine.Subsystem<Input>();
    AppNoticeRecorder& recorder = engine.CreateGameObject("recorder").AddComponent<AppNoticeRecorder>();

    void Route(std::initializer_list<WindowEvent> events) {
        for (const WindowEvent& e : events) router.Route(e);
        engine.Step(kDt);
    }
};

TEST(PlatformWindowEventMapping, MapsWindowPositionsToRenderTargetPixelsFromTheBottomLeft) {
    struct Case {
        const char* what;
        PixelSize window, target;
        float x, y;
        float wantX, wantY;
    };
    // Half a unit is added to reach the pixel's centre, then x is scaled and y is scaled and
    // flipped. For the half render scale, x is 0.5 * 270 / 540 = 0.25 and y is 480 - 959.5 * 480 /
    // 960 = 0.25.
    const Case cases[] = {
        {"top-left pixel", {540, 960}, {540, 960}, 0, 0, 0.5f, 959.5f},
        {"bottom-right pixel", {540, 960}, {540, 960}, 539, 959, 539.5f, 0.5f},
        {"centre", {540, 960}, {540, 960}, 269.5f, 479.5f, 270.0f, 480.0f},
        {"half render scale", {540, 960}, {270, 480}, 0, 959, 0.25f, 0.25f},
        {"dense screen: target larger than window units", {540, 960}, {1080, 1920}, 539, 0, 1079.0f, 1919.0f},
        {"landscape window", {1280, 720}, {1280, 720}, 100, 20, 100.5f, 699.5f},
    };
    Engine engine;
    WindowEventRouter router(engine);
    for (const Case& c : cases) {
        router.SetSizes(c.window, c.target);
        const engine::Vector2 p = router.ToTarget(c.x, c.y);
        EXPECT_FLOAT_EQ(p.x, c.wantX) << c.what;
        EXPECT_FLOAT_EQ(p.y, c.wantY) << c.what;
    }
}

TEST(PlatformWindowEventMapping, DegenerateSizesDoNotDivideByZero) {
    Engine engine;
    WindowEventRouter router(engine);
    router.SetSizes({0, 0}, {0, -5});
    // Zero and negative sizes are raised to 1 in each dimension, which keeps the scale finite.
    EXPECT_EQ(router.windowSize(), (PixelSize{1, 1}));
    EXPECT_EQ(router.targetSize(), (PixelSize{1, 1}));
    const engine::Vector2 p = router.ToTarget(0, 0);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST_F(PlatformWindowEvents, MouseButtonBecomesThePrimaryPointer) {
    router.SetSizes({540, 960}, {540, 960});
    // 99.5 + 0.5 gives x = 100, and 960 - (859.5 + 0.5) gives y = 100.
    Route({At(K::MouseDown, 99.5f, 859.5f)});
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_TRUE(input.GetPointer());
    EXPECT_EQ(input.pointerSource(), PointerSource::Mouse);
    EXPECT_FLOAT_EQ(input.pointerPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(input.pointerPosition().y, 100.0f);

    // The window y drops by 10, which is a move upwards, so the delta is positive in both axes.
    Route({At(K::MouseMove, 109.5f, 849.5f)});
    EXPECT_FLOAT_EQ(input.pointerDelta().x, 10.0f);
    EXPECT_FLOAT_EQ(input.pointerDelta().y, 10.0f);

    Route({At(K::MouseUp, 109.5f, 849.5f)});
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_FALSE(input.GetPointer());
}

TEST_F(PlatformWindowEvents, TouchesKeepTheirFingerAndSource) {
    router.SetSizes({540, 960}, {540, 960});
    Route({At(K::TouchDown, 9.5f, 949.5f, 7)});
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_EQ(input.pointerSource(), PointerSource::Touch);
    EXPECT_FLOAT_EQ(input.pointerPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(input.pointerPosition().y, 10.0f);
    Route({At(K::TouchUp, 9.5f, 949.5f, 7)});
    EXPECT_TRUE(input.GetPointerUp());
}

TEST_F(PlatformWindowEvents, ResizeInsideABatchRemapsLaterPointerEvents) {
    router.SetSizes({540, 960}, {540, 960});
    WindowEvent resize = Simple(K::Resized);
    resize.width = 270;
    resize.height = 480;
    // Same render target share as before: half the window, half the target.
    Route({resize, At(K::MouseDown, 0, 479)});
    EXPECT_EQ(router.windowSize(), (PixelSize{270, 480}));
    EXPECT_EQ(router.targetSize(), (PixelSize{270, 480}));
    EXPECT_FLOAT_EQ(input.pointerPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(input.pointerPosition().y, 0.5f);
}

TEST_F(PlatformWindowEvents, KeysAndTextReachInputAndF11TogglesFullScreenOncePerPress) {
    int toggles = 0;
    router.set_onToggleFullscreen([&] { ++toggles; });
    // F11 calls the handler and still arrives in Input as an ordinary key.
    Route({Key(K::KeyDown, KeyCode::F11), Key(K::KeyDown, KeyCode::A)});
    EXPECT_EQ(toggles, 1);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::F11));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::A));

    // The system's auto-repeat is not another press.
    Route({Key(K::KeyDown, KeyCode::F11, true)});
    EXPECT_EQ(toggles, 1);
    // A release followed by a press counts as a new press even within one frame.
    Route({Key(K::KeyUp, KeyCode::F11), Key(K::KeyDown, KeyCode::F11)});
    EXPECT_EQ(toggles, 2);

    WindowEvent text = Simple(K::Text);
    // One ASCII letter and one two-byte UTF-8 character, which must come through byte for byte.
    text.text = "h\xC3\xA9";
    // The key without a code is sent along to show that it disturbs neither the text nor the
    // release of A.
    Route({text, Key(K::KeyDown, KeyCode::None), Key(K::KeyUp, KeyCode::A)});
    EXPECT_EQ(input.inputString(), "h\xC3\xA9");
    EXPECT_TRUE(input.GetKeyUp(KeyCode::A));
}

TEST_F(PlatformWindowEvents, F11WithoutAToggleHandlerIsStillAKey) {
    Route({Key(K::KeyDown, KeyCode::F11)});
    EXPECT_TRUE(input.GetKeyDown(KeyCode::F11));
}

TEST_F(PlatformWindowEvents, FocusAndMinimiseBecomeFocusAndPauseNotificationsOnlyOnChange) {
    Route({Simple(K::FocusLost), Simple(K::FocusLost)});
    EXPECT_FALSE(engine.application().isFocused());
    Route({Simple(K::Minimized)});
    EXPECT_TRUE(engine.application().isPaused());
    EXPECT_TRUE(router.minimized());
    Route({Simple(K::Restored), Simple(K::Restored), Simple(K::FocusGained)});
    EXPECT_FALSE(engine.application().isPaused());
    EXPECT_FALSE(router.minimized());
    EXPECT_TRUE(engine.application().isFocused());
    // Six events leave four notices, since the second FocusLost and the second Restored change
    // nothing.
    EXPECT_EQ(recorder.notices, (std::vector<std::string>{"focus:0", "pause:1", "pause:0", "focus:1"}));
}

TEST_F(PlatformWindowEvents, LosingFocusReleasesWhatIsHeld) {
    router.SetSizes({540, 960}, {540, 960});
    Route({At(K::MouseDown, 10, 10), Key(K::KeyDown, KeyCode::Space)});
    // Assertions, because the release checks below mean nothing unless the button and the key are
    // held first.
    ASSERT_TRUE(input.GetPointer());
    ASSERT_TRUE(input.GetKey(KeyCode::Space));

    // The button and key go up while another window has focus: we never hear it.
    Route({Simple(K::FocusLost)});
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_FALSE(input.GetPointer());
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(input.GetKey(KeyCode::Space));

    // Nothing is released twice.
    Route({Simple(K::FocusGained), Simple(K::FocusLost)});
    EXPECT_FALSE(input.GetPointerUp());
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Space));
}

TEST_F(PlatformWindowEvents, MinimisingReleasesAHeldTouch) {
    router.SetSizes({540, 960}, {540, 960});
    Route({At(K::TouchDown, 10, 10, 3)});
    ASSERT_TRUE(input.GetPointer());
    // No FocusLost and no TouchUp is sent, so minimising alone has to release the finger.
    Route({Simple(K::Minimized)});
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_FALSE(input.GetPointer());
}

TEST_F(PlatformWindowEvents, ClosingTheWindowIsANormalQuitNotifiedOnce) {
    // Goes to the router directly and steps no frame, so the quit is seen to take effect at once.
    router.Route(Simple(K::Close));
    EXPECT_TRUE(engine.application().quitRequested());
    EXPECT_TRUE(engine.application().isQuitting());
    router.Route(Simple(K::Close));
    // Neither a second close nor a direct call may notify again, so one notice is left.
    engine.application().NotifyQuit();
    EXPECT_EQ(recorder.notices, (std::vector<std::string>{"quit"}));
}

}  // namespace
