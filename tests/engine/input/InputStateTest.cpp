/*
 * Feeds pointer, touch, key, text and axis input to Input and checks what it reports after each
 * engine step. Queued events take effect when the next Step begins, before behaviours update, so
 * tests queue first, step once and then read. The table tests give each case a fresh Engine but
 * run its frames in order on that one engine, so a frame's expected values depend on the frames
 * before it. The script tests book whole gestures in advance and let each Step play one booked
 * frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "tests/engine/input/InputTestPrint.h"

namespace {

using engine::Component;
using engine::Engine;
using engine::Input;
using engine::KeyCode;
using engine::Vector2;

// None of the expected values below depend on this length; positions and deltas are per frame, not
// per second.
constexpr float kDt = 1.0f / 60.0f;

using Action = std::function<void(Input&)>;

// What the pointer must read after one frame's events.
struct PointerFrame {
    // Queued in this order before the frame's single Step; order matters where a release and a
    // press share a frame.
    std::vector<Action> events;
    // `down` and `up` are edges seen during this frame, while `held` is the state once its events
    // are done. A press and release in one frame therefore gives true, false, true.
    bool down, held, up;
    Vector2 position, delta;
};

// One named sequence, played from its first frame on an engine with no earlier input.
struct PointerCase {
    const char* name;
    std::vector<PointerFrame> frames;
};

// These builders capture their arguments by value and queue nothing until called, so the tables
// can be written before any Input exists.
Action Down(float x, float y) {
    return [=](Input& i) { i.QueuePointerDown({x, y}); };
}
Action Move(float x, float y) {
    return [=](Input& i) { i.QueuePointerMove({x, y}); };
}
Action Up(float x, float y) {
    return [=](Input& i) { i.QueuePointerUp({x, y}); };
}
// `f` identifies the finger, which lets a case interleave several touches.
Action TDown(long long f, float x, float y) {
    return [=](Input& i) { i.QueueTouchDown(f, {x, y}); };
}
Action TMove(long long f, float x, float y) {
    return [=](Input& i) { i.QueueTouchMove(f, {x, y}); };
}
Action TUp(long long f, float x, float y) {
    return [=](Input& i) { i.QueueTouchUp(f, {x, y}); };
}

TEST(InputPointer, FollowsEventsFrameByFrame) {
    // Delta adds up the movement within a frame, including the step to the release point: from
    // (15,12) through (16,12) to an Up at (20,12) gives 5 in x. A press restarts it, so releasing
    // at (5,5) and pressing at (40,40) reads zero rather than a jump of 35. Hovering counts too:
    // the first mouse move from the origin to (30,40) gives a delta of (30,40).
    const std::vector<PointerCase> cases = {
        {"press drag release",
         {{{Down(10, 10)}, true, true, false, {10, 10}, {0, 0}},
          {{Move(15, 12)}, false, true, false, {15, 12}, {5, 2}},
          {{Move(16, 12), Up(20, 12)}, false, false, true, {20, 12}, {5, 0}},
          {{}, false, false, false, {20, 12}, {0, 0}}}},
        {"press and release in one frame report both",
         {{{Down(5, 5), Move(8, 5), Up(8, 5)}, true, false, true, {8, 5}, {3, 0}},
          {{}, false, false, false, {8, 5}, {0, 0}}}},
        {"release, press again in one frame",
         {{{Down(5, 5)}, true, true, false, {5, 5}, {0, 0}},
          {{Up(5, 5), Down(40, 40)}, true, true, true, {40, 40}, {0, 0}}}},
        {"the first finger is the pointer; later fingers are ignored",
         {{{TDown(1, 10, 10), TDown(2, 50, 50)}, true, true, false, {10, 10}, {0, 0}},
          {{TMove(2, 60, 60), TMove(1, 12, 10)}, false, true, false, {12, 10}, {2, 0}},
          {{TUp(2, 60, 60)}, false, true, false, {12, 10}, {0, 0}},
          {{TUp(1, 12, 11)}, false, false, true, {12, 11}, {0, 1}},
          // The second finger was down before the first lifted: it never becomes the pointer.
          {{TMove(2, 70, 70), TUp(2, 70, 70)}, false, false, false, {12, 11}, {0, 0}}}},
        {"the mouse is ignored while a finger holds the pointer",
         {{{TDown(7, 10, 10), Down(100, 100)}, true, true, false, {10, 10}, {0, 0}},
          {{Move(200, 200), Up(200, 200)}, false, true, false, {10, 10}, {0, 0}},
          {{TUp(7, 10, 10)}, false, false, true, {10, 10}, {0, 0}}}},
        {"the mouse hovers, a finger never does",
         {{{Move(30, 40)}, false, false, false, {30, 40}, {30, 40}},
          {{TMove(3, 90, 90)}, false, false, false, {30, 40}, {0, 0}}}},
        {"a release with nothing pressed is ignored", {{{Up(5, 5)}, false, false, false, {0, 0}, {0, 0}}}},
        {"a second press while held is ignored", {{{Down(5, 5), Down(9, 9)}, true, true, false, {5, 5}, {0, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine per case keeps a held pointer or last position from leaking into the next
        // one.
        Engine e;
        Input& in = e.Subsystem<Input>();
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f + 1));
            const PointerFrame& want = c.frames[f];
            // The whole frame is queued before stepping, so several events land together in one
            // frame.
            for (const Action& a : want.events) a(in);
            e.Step(kDt);
            EXPECT_EQ(in.GetPointerDown(), want.down);
            EXPECT_EQ(in.GetPointer(), want.held);
            EXPECT_EQ(in.GetPointerUp(), want.up);
            EXPECT_EQ(in.pointerPosition(), want.position);
            EXPECT_EQ(in.pointerDelta(), want.delta);
        }
    }
}

TEST(InputPointer, PressPositionAndSourceFollowThePress) {
    Engine e;
    Input& in = e.Subsystem<Input>();
    in.QueueTouchDown(4, {20, 30});
    in.QueueTouchMove(4, {60, 30});
    e.Step(kDt);
    // The press position stays where the finger landed, although the same frame already moved the
    // pointer to (60,30).
    EXPECT_EQ(in.pressPosition(), Vector2(20, 30));
    EXPECT_EQ(in.pointerSource(), engine::PointerSource::Touch);
    in.QueueTouchUp(4, {60, 30});
    // This works because the finger lifts first in the queue. A mouse press queued ahead of the
    // lift would be ignored, since the finger would still hold the pointer.
    in.QueuePointerDown({1, 2});
    e.Step(kDt);
    EXPECT_EQ(in.pressPosition(), Vector2(1, 2));
    EXPECT_EQ(in.pointerSource(), engine::PointerSource::Mouse);
}

// Records what Update saw, to show events land before behaviours run.
class PointerProbe : public Component {
public:
    // Gains one entry per Update, so the index is the frame number counted from zero.
    std::vector<bool> downs;
    bool queueInUpdate = false;

protected:
    void Update() override {
        Input& in = engine().Subsystem<Input>();
        downs.push_back(in.GetPointerDown());
        if (queueInUpdate) {
            in.QueuePointerDown({1, 1});
            // Cleared after use so that the press is queued once and not again in later frames.
            queueInUpdate = false;
        }
    }
};

TEST(InputPointer, EventsLandBeforeUpdateAndLateOnesWaitForTheNextFrame) {
    Engine e;
    Input& in = e.Subsystem<Input>();
    auto& probe = e.CreateGameObject("probe").AddComponent<PointerProbe>();
    in.QueuePointerDown({1, 1});
    e.Step(kDt);
    in.QueuePointerUp({1, 1});
    probe.queueInUpdate = true;  // queued mid-frame, after input was applied
    e.Step(kDt);
    EXPECT_FALSE(in.GetPointerDown());
    e.Step(kDt);
    // Frame 1 sees the first press. Frame 2 sees the release, and its Update queues another press
    // too late to count. Frame 3 sees that press.
    EXPECT_EQ(probe.downs, (std::vector<bool>{true, false, true}));
}

// The flags run held, down, up here, not down, held, up as in PointerFrame; mixing them up still
// compiles.
struct KeyFrame {
    std::vector<std::pair<bool, KeyCode>> events;  // true = down
    bool held, down, up;
};

// The cases watch Space alone. As with the pointer, a tap inside one frame ends not held but still
// reports both edges, so a quick tap is not lost at low frame rates.
TEST(InputKeys, ReportEdgesAndHeldState) {
    const struct {
        const char* name;
        std::vector<KeyFrame> frames;
    } cases[] = {
        {"down, held, up",
         {{{{true, KeyCode::Space}}, true, true, false},
          {{}, true, false, false},
          {{{false, KeyCode::Space}}, false, false, true},
          {{}, false, false, false}}},
        {"down and up in one frame report both",
         {{{{true, KeyCode::Space}, {false, KeyCode::Space}}, false, true, true}, {{}, false, false, false}}},
        {"auto-repeat while held is not a new press",
         {{{{true, KeyCode::Space}}, true, true, false}, {{{true, KeyCode::Space}}, true, false, false}}},
        {"a release of a key not held is ignored", {{{{false, KeyCode::Space}}, false, false, false}}},
        {"other keys leave it alone", {{{{true, KeyCode::F12}, {true, KeyCode::LeftShift}}, false, false, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        Input& in = e.Subsystem<Input>();
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f + 1));
            // Events are queued in listed order, which is what separates a tap from a release
            // followed by a press.
            for (auto [down, key] : c.frames[f].events) down ? in.QueueKeyDown(key) : in.QueueKeyUp(key);
            e.Step(kDt);
            EXPECT_EQ(in.GetKey(KeyCode::Space), c.frames[f].held);
            EXPECT_EQ(in.GetKeyDown(KeyCode::Space), c.frames[f].down);
            EXPECT_EQ(in.GetKeyUp(KeyCode::Space), c.frames[f].up);
        }
    }
}

TEST(InputKeys, KeysAreIndependentAndNoneIsNeverPressed) {
    Engine e;
    Input& in = e.Subsystem<Input>();
    EXPECT_FALSE(in.anyKey());
    // None is dropped when queued: it neither reads as held nor counts as a key going down.
    in.QueueKeyDown(KeyCode::None);
    e.Step(kDt);
    EXPECT_FALSE(in.GetKey(KeyCode::None));
    EXPECT_FALSE(in.anyKeyDown());
    in.QueueKeyDown(KeyCode::A);
    in.QueueKeyDown(KeyCode::RightAlt);
    e.Step(kDt);
    in.QueueKeyUp(KeyCode::A);
    e.Step(kDt);
    EXPECT_TRUE(in.GetKeyUp(KeyCode::A));
    EXPECT_TRUE(in.GetKey(KeyCode::RightAlt));
    EXPECT_FALSE(in.GetKeyUp(KeyCode::RightAlt));
    // RightAlt alone keeps anyKey true after A lifts. It went down a frame earlier, so anyKeyDown
    // is false.
    EXPECT_TRUE(in.anyKey());
    EXPECT_FALSE(in.anyKeyDown());
    EXPECT_FALSE(in.GetKey(KeyCode::Count));  // out of range reads as not held
}

TEST(InputKeys, TextCollectsOneFrameInOrder) {
    Engine e;
    Input& in = e.Subsystem<Input>();
    in.QueueText("ab");
    // The character takes two bytes in UTF-8; joining the queued pieces must keep both bytes in
    // order.
    in.QueueText("\xC3\xA7");  // ç
    e.Step(kDt);
    EXPECT_EQ(in.inputString(), "ab\xC3\xA7");
    // Text lasts for one frame, so a step with nothing queued leaves the string empty.
    e.Step(kDt);
    EXPECT_EQ(in.inputString(), "");
}

TEST(InputAxes, UnknownReadsZeroAndValuesStay) {
    Engine e;
    Input& in = e.Subsystem<Input>();
    EXPECT_EQ(in.GetAxis("HorizontalAim"), 0.0f);
    in.SetAxis("HorizontalAim", 2.5f);
    in.SetAxis("VerticalAim", -1.0f);
    // Stepping must not reset axes: unlike key and pointer edges, they hold until someone sets
    // them again.
    e.Step(kDt);
    e.Step(kDt);
    EXPECT_EQ(in.GetAxis("HorizontalAim"), 2.5f);
    EXPECT_EQ(in.GetAxis(std::string("VerticalAim")), -1.0f);
    in.SetAxis("HorizontalAim", 0.0f);
    // No Step lies between the set and this read, so an axis write takes effect at once instead of
    // waiting in the queue.
    EXPECT_EQ(in.GetAxis("HorizontalAim"), 0.0f);
    EXPECT_EQ(in.GetAxis("horizontalaim"), 0.0f);  // names are exact
}

TEST(InputScript, PlaysOneBookedFramePerStep) {
    Engine e;
    Input& in = e.Subsystem<Input>();
    in.script().Wait(1).Press({100, 100}).DragTo({160, 70}, 3).Release().Tap({5, 5});
    // One wait, one press, three drag frames, one release and two for the tap make 8.
    EXPECT_EQ(in.script().framesLeft(), 8);
    // This is where the booked gestures end, not where the pointer is now; nothing has been played
    // yet. Later drags can thus be booked from the right starting point.
    EXPECT_EQ(in.script().position(), Vector2(5, 5));

    struct Want {
        bool down, held, up;
        Vector2 position, delta;
    };
    // Eight booked frames and an idle one after them. The drag covers (60,-30) in 3 equal steps,
    // so each moves (20,-10). The tap then presses far away at (5,5) with zero delta, because a
    // press does not count as movement.
    const Want frames[] = {
        {false, false, false, {0, 0}, {0, 0}},      {true, true, false, {100, 100}, {0, 0}},
        {false, true, false, {120, 90}, {20, -10}}, {false, true, false, {140, 80}, {20, -10}},
        {false, true, false, {160, 70}, {20, -10}}, {false, false, true, {160, 70}, {0, 0}},
        {true, true, false, {5, 5}, {0, 0}},        {false, false, true, {5, 5}, {0, 0}},
        {false, false, false, {5, 5}, {0, 0}},
    };
    for (std::size_t f = 0; f < std::size(frames); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f + 1));
        e.Step(kDt);
        EXPECT_EQ(in.GetPointerDown(), frames[f].down);
        EXPECT_EQ(in.GetPointer(), frames[f].held);
        EXPECT_EQ(in.GetPointerUp(), frames[f].up);
        EXPECT_EQ(in.pointerPosition(), frames[f].position);
        EXPECT_EQ(in.pointerDelta(), frames[f].delta);
    }
    EXPECT_TRUE(in.script().done());
}

TEST(InputScript, KeysTextAndZeroFrameDrags) {
    Engine e;
    Input& in = e.Subsystem<Input>();
    // The key press books two frames, down then up, and the text books a third. The drag has no
    // press before it, so it only moves the hovering pointer.
    in.script().KeyPress(KeyCode::Escape).Type("hi").DragTo({10, 0}, 0);
    e.Step(kDt);
    EXPECT_TRUE(in.GetKeyDown(KeyCode::Escape));
    e.Step(kDt);
    EXPECT_TRUE(in.GetKeyUp(KeyCode::Escape));
    e.Step(kDt);
    EXPECT_EQ(in.inputString(), "hi");
    e.Step(kDt);  // a drag of no frames still takes one
    EXPECT_EQ(in.pointerPosition(), Vector2(10, 0));
    // Clear discards the booked waits without playing them, so the script is done with no further
    // Step.
    in.script().Wait(3).Clear();
    EXPECT_TRUE(in.script().done());
}

}  // namespace
