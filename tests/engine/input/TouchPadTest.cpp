/*
 * Drives touch pads with scripted and queued pointer input and checks the axes they write and the
 * notifications they send. A press that lands inside a pad captures it; from then on each Step
 * turns the pointer's movement into axis values in Input, until the lift, a forced release or
 * disabling ends the capture. The fixture owns the engine and one pad covering 200 by 400 pixels
 * from the origin, and the tests read results mostly through Input, as a game would. Scripts book
 * one frame per step, so the Step counts must match the gestures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/TouchPad.h"
#include "tests/engine/input/InputTestPrint.h"

namespace {

using engine::Component;
using engine::Engine;
using engine::Input;
using engine::PointerEvent;
using engine::ScreenRect;
using engine::TouchPad;
using engine::Vector2;

constexpr float kDt = 0.125f;  // exact in binary
using Log = std::vector<std::string>;

// Rounds to whole pixels so that log entries can be compared as plain text, without float
// formatting.
std::string At(Vector2 p) {
    return std::to_string(static_cast<int>(std::lround(p.x))) + "," +
           std::to_string(static_cast<int>(std::lround(p.y)));
}

// Extends the notifications the way the game's aim pad does: base first, then its own.
class RecordingPad : public TouchPad {
public:
    Log log;
    // Records whether an override can already rely on captured() once the base handler has run.
    bool capturedInDown = false;

    void OnPointerDown(const PointerEvent& e) override {
        // The base call must come first: it sets the capture that the next line reads.
        TouchPad::OnPointerDown(e);
        capturedInDown = captured();
        log.push_back("down@" + At(e.position));
    }
    // The event is null on a forced release, which has no position, so it must be checked before
    // use.
    void OnPointerUp(const PointerEvent* e) override {
        TouchPad::OnPointerUp(e);
        log.push_back(e ? "up@" + At(e->position) : "up@forced");
    }
};

// Reads the axes in Update, the way the camera control does.
class AxisReader : public Component {
public:
    // One value per Update, which makes the index the frame number from zero.
    std::vector<float> horizontal;

protected:
    void Update() override { horizontal.push_back(engine().Subsystem<Input>().GetAxis("HorizontalAim")); }
};

class InputTouchPad : public ::testing::Test {
protected:
    // The rectangle is x, y, width and height, so the pad spans 0 to 200 across and 0 to 400 up.
    InputTouchPad() { pad.set_rect({0, 0, 200, 400}); }
    // Adds a pad on an object of its own. The rectangle is left to the caller.
    RecordingPad& MakePad(const char* name = "pad") {
        return engine.CreateGameObject(name).AddComponent<RecordingPad>();
    }
    // Reads the shared values in Input rather than the pad's own, so tests see what other
    // components would see.
    Vector2 Axes() const { return {input.GetAxis("HorizontalAim"), input.GetAxis("VerticalAim")}; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }

    // Must stay declared before the two references below: members are initialised in declaration
    // order, and both initialisers use the engine.
    Engine engine;
    Input& input = engine.Subsystem<Input>();
    RecordingPad& pad = MakePad();
};

TEST_F(InputTouchPad, ScriptedDragGivesPixelsSincePreviousFrame) {
    auto& reader = engine.CreateGameObject("reader").AddComponent<AxisReader>();
    input.script().Press({100, 100}).DragTo({160, 70}, 3).Wait(1).DragTo({150, 70}, 1).Release().Wait(1);
    // One entry per booked frame: press, three drag steps of (60,-30) / 3, a wait, a drag back by
    // 10, the release and a wait. The axes carry movement, so a finger resting during the wait
    // gives zero.
    const Vector2 want[] = {{0, 0}, {20, -10}, {20, -10}, {20, -10}, {0, 0}, {-10, 0}, {0, 0}, {0, 0}};
    for (std::size_t f = 0; f < std::size(want); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f + 1));
        Step();
        EXPECT_NEAR(Axes().x, want[f].x, 1e-4f);
        EXPECT_NEAR(Axes().y, want[f].y, 1e-4f);
        EXPECT_EQ(pad.value(), Axes());
    }
    // Update of the same frame already sees the frame's drag.
    ASSERT_EQ(reader.horizontal.size(), std::size(want));
    // Index 1 is the first drag frame. Reading 20 there, not one frame later, shows that the pad
    // writes its axes before this Update runs.
    EXPECT_NEAR(reader.horizontal[1], 20.0f, 1e-4f);
    EXPECT_EQ(pad.log, (Log{"down@100,100", "up@150,70"}));
    EXPECT_TRUE(pad.capturedInDown);
    EXPECT_FALSE(pad.captured());
}

TEST_F(InputTouchPad, PressOutsideIsNeverCapturedEvenWhenItDragsIn) {
    const Vector2 outside[] = {{200, 100}, {-1, 100}, {100, 400}, {100, -0.5f}};  // right and top edges are outside
    for (Vector2 start : outside) {
        SCOPED_TRACE(At(start));
        input.script().Press(start).DragTo({100, 100}, 2).DragTo({150, 150}, 1).Release();
        // Five steps play the whole gesture: the press, two drag frames, one more drag frame and
        // the release.
        for (int f = 0; f < 5; ++f) {
            Step();
            EXPECT_EQ(Axes(), Vector2::zero());
            EXPECT_FALSE(pad.captured());
        }
    }
    EXPECT_TRUE(pad.log.empty());
    // The left and bottom edges belong to the pad.
    input.script().Press({0, 0});
    Step();
    // The press at (0,0) is captured while one at x = 200 or y = 400 was not, so pads placed side
    // by side never both contain a point on their shared edge.
    EXPECT_TRUE(pad.captured());
}

TEST_F(InputTouchPad, ReleaseOutsideStillFiresAndDragCountsOutside) {
    input.script().Press({190, 100}).DragTo({500, 100}, 1).DragTo({520, 90}, 1).Release();
    Step(2);
    // Capture holds beyond the edge: 500 - 190 = 310, with no clamping to the pad's width.
    EXPECT_EQ(Axes(), Vector2(310, 0));
    Step();
    EXPECT_EQ(Axes(), Vector2(20, -10));
    Step();
    EXPECT_EQ(pad.log, (Log{"down@190,100", "up@520,90"}));
    EXPECT_FALSE(pad.captured());
}

TEST_F(InputTouchPad, ForcedReleaseStopsAtOnceAndTheRealLiftIsIgnored) {
    // Inertia is on so that a forced release which let the pad coast would show as non-zero axes.
    pad.set_inertia(true);
    input.script().Press({100, 100}).DragTo({130, 100}, 1);
    Step(2);
    ASSERT_EQ(Axes(), Vector2(30, 0));

    // Null stands for a forced release; the effect must show before any further Step.
    pad.OnPointerUp(nullptr);
    EXPECT_FALSE(pad.captured());
    EXPECT_EQ(Axes(), Vector2::zero());  // no coasting after a forced release

    // Input still has the pointer down, so the gesture goes on for three frames, but the pad takes
    // it up again only on a new press. The lift therefore adds nothing to the log.
    input.script().DragTo({170, 100}, 2).Release();
    for (int f = 0; f < 3; ++f) {
        Step();
        EXPECT_EQ(Axes(), Vector2::zero());
    }
    EXPECT_EQ(pad.log, (Log{"down@100,100", "up@forced"}));
    EXPECT_FALSE(input.GetPointer());

    // A forced release on an idle pad is harmless, and the next press works.
    pad.OnPointerUp(nullptr);
    input.script().Press({50, 50}).DragTo({55, 50}, 1);
    Step(2);
    EXPECT_EQ(Axes(), Vector2(5, 0));
}

TEST_F(InputTouchPad, InertiaDecaysExponentiallyAfterTheLiftUntilRest) {
    pad.set_inertia(true);
    pad.set_damping(2.0f);
    input.script().Press({100, 100}).DragTo({130, 110}, 1).Release();
    Step(2);
    ASSERT_EQ(Axes(), Vector2(30, 10));
    // Each frame multiplies the speed by exp(-damping * dt), here exp(-0.25), about 0.779. The
    // first coasting frame thus gives about (23.4, 7.8) from (30, 10).
    const float k = std::exp(-2.0f * kDt);
    Vector2 expected(30, 10);
    for (int f = 0; f < 5; ++f) {  // the lift frame carries no movement, so it coasts too
        SCOPED_TRACE("coast frame " + std::to_string(f + 1));
        Step();
        expected *= k;
        EXPECT_NEAR(Axes().x, expected.x, 1e-3f);
        EXPECT_NEAR(Axes().y, expected.y, 1e-3f);
    }
    // A pure exponential would never reach zero, so the exact comparison below relies on the pad
    // cutting off very small values.
    Step(200);
    EXPECT_EQ(Axes(), Vector2::zero());  // rests exactly, not forever tiny

    // A touch during a coast holds the view still.
    input.script().Press({100, 100}).DragTo({140, 100}, 1).Release().Wait(1).Press({10, 10});
    // Plays the press, drag, release and wait; the second press stays booked for the next step.
    Step(4);
    EXPECT_GT(Axes().x, 0.0f);
    Step();
    EXPECT_EQ(Axes(), Vector2::zero());

    // So does a tap that lands and lifts inside one frame.
    input.script().Release().DragTo({150, 10}, 1).Press({150, 10}).DragTo({190, 10}, 1).Release().Wait(1);
    // Lifts the resting touch, moves over without pressing, then makes a new flick to start
    // another coast.
    Step(6);
    ASSERT_GT(Axes().x, 0.0f);
    input.QueuePointerDown({50, 50});
    input.QueuePointerUp({50, 50});
    Step();
    EXPECT_EQ(Axes(), Vector2::zero());
    // A second step shows that the tap ended the coast for good rather than pausing it for one
    // frame.
    Step();
    EXPECT_EQ(Axes(), Vector2::zero());
}

TEST_F(InputTouchPad, WithoutInertiaTheLiftDropsToZero) {
    input.script().Press({100, 100}).DragTo({130, 100}, 1).Release();
    Step(2);
    EXPECT_EQ(Axes(), Vector2(30, 0));
    // The release frame has no movement of its own, so without inertia it reads zero at once.
    Step();
    EXPECT_EQ(Axes(), Vector2::zero());
}

TEST_F(InputTouchPad, DownAndUpInOneFrameNotifyBothAndReportTheDrag) {
    input.QueuePointerDown({100, 100});
    input.QueuePointerMove({112, 95});
    input.QueuePointerUp({112, 95});
    Step();
    EXPECT_EQ(pad.log, (Log{"down@100,100", "up@112,95"}));
    // The movement is reported even though the capture began and ended within the step, so a very
    // fast swipe is not lost.
    EXPECT_EQ(Axes(), Vector2(12, -5));
    EXPECT_FALSE(pad.captured());
    Step();
    EXPECT_EQ(Axes(), Vector2::zero());
}

TEST_F(InputTouchPad, DisablingReleasesSilentlyAndZeroesAxes) {
    struct Case {
        const char* name;
        bool inertia;
        // Plain function pointers suffice because the lambdas capture nothing.
        void (*off)(RecordingPad&);
        void (*on)(RecordingPad&);
    };
    const Case cases[] = {
        {"component disabled mid-drag", false, [](RecordingPad& p) { p.set_enabled(false); },
         [](RecordingPad& p) { p.set_enabled(true); }},
        {"object deactivated mid-drag", false, [](RecordingPad& p) { p.gameObject().SetActive(false); },
         [](RecordingPad& p) { p.gameObject().SetActive(true); }},
        {"disabled while coasting", true, [](RecordingPad& p) { p.set_enabled(false); },
         [](RecordingPad& p) { p.set_enabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one pad, so the log is emptied to keep the entries of each case apart.
        pad.log.clear();
        pad.set_inertia(c.inertia);
        input.script().Press({100, 100}).DragTo({120, 100}, 1);
        if (c.inertia) input.script().Release();
        // The coasting case needs a third step for its release; the others stop in mid-drag, where
        // the axes are non-zero.
        Step(c.inertia ? 3 : 2);
        ASSERT_NE(Axes(), Vector2::zero());

        c.off(pad);
        EXPECT_FALSE(pad.captured());
        // No Step has run since the pad was switched off, so the zeroing must happen in the
        // disabling itself.
        EXPECT_EQ(Axes(), Vector2::zero());
        input.script().DragTo({150, 100}, 1);
        if (!c.inertia) input.script().Release();
        // Plays out what is left of the gesture, so the pointer is up again before the pad is
        // switched back on.
        Step(3);
        EXPECT_EQ(Axes(), Vector2::zero());
        // Disabling adds no entry. The coasting case has an up entry only because its real lift
        // came earlier.
        EXPECT_EQ(pad.log, (c.inertia ? Log{"down@100,100", "up@120,100"} : Log{"down@100,100"}));

        c.on(pad);
        input.script().Press({10, 10}).DragTo({14, 10}, 1).Release();
        Step(3);
        // A normal press and lift after switching back on shows that no old capture or coast was
        // left behind.
        EXPECT_EQ(pad.log.back(), "up@14,10");
    }
}

TEST_F(InputTouchPad, TopPadTakesThePressAndIdlePadsLeaveSharedAxesAlone) {
    auto& top = MakePad("top");
    top.set_rect({100, 0, 200, 400});  // overlaps the right half of `pad`
    auto& right = MakePad("right");
    right.set_rect({300, 0, 100, 400});

    input.script().Press({150, 10}).DragTo({160, 10}, 1).Release();
    Step(3);
    // The press at x = 150 lies in both rectangles, and the pad created later takes it.
    EXPECT_EQ(top.log, (Log{"down@150,10", "up@160,10"}));
    EXPECT_TRUE(pad.log.empty());

    // All three write the default axes; only the dragged one may change them,
    // whether it is settled before or after the idle ones.
    for (Vector2 start : {Vector2(350, 10), Vector2(50, 10)}) {
        // x = 350 lies only in `right`, the pad made last, and x = 50 only in `pad`, made first,
        // so both orders are covered.
        input.script().Press(start).DragTo(start + Vector2(25, 0), 1);
        Step(2);
        EXPECT_EQ(Axes(), Vector2(25, 0));
        input.script().Release();
        Step();
    }
    EXPECT_EQ(right.log, (Log{"down@350,10", "up@375,10"}));
}

TEST_F(InputTouchPad, CustomAxisNamesAndContains) {
    // Replaces the hit test with a circle of radius 50; no rectangle is set, so capture depends on
    // this override alone.
    class RoundPad : public TouchPad {
    public:
        bool Contains(Vector2 p) const override { return Vector2::Distance(p, {500, 500}) <= 50.0f; }
    };
    auto& round = engine.CreateGameObject("round").AddComponent<RoundPad>();
    round.SetAxisNames("MoveX", "MoveY");

    input.script().Press({460, 460}).Release();  // inside the square around the circle, not the circle
    Step(2);
    // (460,460) is 40 away on both axes, about 56.6 in all, which is beyond the radius of 50.
    EXPECT_FALSE(round.captured());
    input.script().Press({500, 540}).DragTo({510, 530}, 1);
    Step(2);
    EXPECT_EQ(input.GetAxis("MoveX"), 10.0f);
    EXPECT_EQ(input.GetAxis("MoveY"), -10.0f);
    // A pad with its own axis names must leave the default pair untouched.
    EXPECT_EQ(Axes(), Vector2::zero());

    round.SetAxisNames("LookX", "LookY");  // the old names are zeroed, the value moves over
    // The rename shows without a Step. If the old name kept its 10, its readers would go on
    // moving, since axes hold their last value.
    EXPECT_EQ(input.GetAxis("MoveX"), 0.0f);
    EXPECT_EQ(input.GetAxis("LookX"), 10.0f);
}

TEST_F(InputTouchPad, FirstFingerDrivesThePadAndOthersAreIgnored) {
    input.QueueTouchDown(1, {100, 100});
    Step();
    // This finger lands inside the pad too, so it is ignored for coming second, not for where it
    // is.
    input.QueueTouchDown(2, {50, 50});
    input.QueueTouchMove(2, {90, 90});
    input.QueueTouchMove(1, {104, 103});
    Step();
    EXPECT_EQ(Axes(), Vector2(4, 3));
    input.QueueTouchUp(2, {90, 90});
    Step();
    // Lifting the ignored finger must not end the first finger's capture.
    EXPECT_TRUE(pad.captured());
    input.QueueTouchUp(1, {104, 103});
    Step();
    EXPECT_EQ(pad.log, (Log{"down@100,100", "up@104,103"}));
}

TEST_F(InputTouchPad, DestroyedPadMidDragLeavesZeroAxes) {
    input.script().Press({100, 100}).DragTo({130, 100}, 1);
    Step(2);
    // From here `pad` may refer to a destroyed object, so the remaining checks go through Input
    // only.
    engine.Destroy(pad.gameObject());
    input.script().DragTo({150, 100}, 1).Release();
    Step(3);
    EXPECT_EQ(Axes(), Vector2::zero());
    EXPECT_FALSE(input.GetPointer());
}

}  // namespace
