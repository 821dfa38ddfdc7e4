/*
 * Drives tweens through a real engine in fixed time steps and checks the values they write, the
 * callbacks they fire and the handles that control them. Each test animates plain floats through a
 * getter and setter pair, so a result can be read straight from the variable after a run. Time
 * moves only when a test steps the engine, which makes every expected number a hand calculation
 * from ease, duration, delay and loops. Handles are used both while their tween lives and after it
 * has died, and bulk control goes through the manager by id or by target object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::Engine;
using engine::LoopType;
using engine::Tween;
using engine::TweenManager;
using engine::Vector3;

using Log = std::vector<std::string>;

// gtest builds a new fixture for each test, so the engine, both floats and the log start fresh and
// no tween carries over from one test to the next.
class TweenFixture : public ::testing::Test {
protected:
    TweenManager& tweens() { return engine.tweens(); }

    // Both lambdas hold v by reference, so v must stay alive for as long as the tween can still
    // update. Tests that pass a loop-local float therefore kill the tween before the iteration
    // ends.
    Tween FloatTo(float& v, float end, float duration) {
        return tweens().To([&v] { return v; }, [&v](float x) { v = x; }, end, duration);
    }
    // Whole frames of `step` seconds (the default is exact in binary).
    void Run(float seconds, float step = 0.125f) {
        // Rounding matters for steps that are not exact in binary: a quotient that lands just
        // under 6, as 0.3 / 0.05 may, would lose a frame if it were truncated. A time that is not
        // a multiple of the step goes to the nearest frame count.
        const int frames = static_cast<int>(std::lround(seconds / step));
        for (int i = 0; i < frames; ++i) engine.Step(step);
    }

    Engine engine;
    float value = 0.0f;
    float other = 0.0f;
    Log log;
};

using TweenTiming = TweenFixture;
using TweenControl = TweenFixture;
using TweenCallbacks = TweenFixture;

// No ease is set, so the midpoint shows the default: OutQuad(0.5) is 1 - 0.5 x 0.5 = 0.75. The
// midpoint gets a tolerance, but the end is compared exactly because the final value must be the
// requested one, with no rounding left over.
TEST_F(TweenTiming, EasesOutQuadByDefaultAndEndsExactly) {
    auto t = FloatTo(value, 2.0f, 1.0f);
    Run(0.5f);
    EXPECT_NEAR(value, 1.5f, 1e-5f);  // 2 x OutQuad(0.5)
    EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-6f);
    Run(0.5f);
    EXPECT_EQ(value, 2.0f);
    EXPECT_FALSE(t.IsActive());  // auto-killed on completion
}

// At 0.25 s OutQuad gives 1 - 0.75 x 0.75 = 0.4375. At 1.25 s the way back is a quarter done, so
// the ease is read at 0.75 and gives 1 - 0.25 x 0.25 = 0.9375. Easing the way back afresh would
// give 1 - 0.4375 = 0.5625 instead, which is the mistake this test catches.
TEST_F(TweenTiming, YoyoPlaysTheEaseMirroredAndEndsAtTheStart) {
    auto t = FloatTo(value, 1.0f, 1.0f).SetLoops(2, LoopType::Yoyo);
    Run(0.25f, 0.25f);
    EXPECT_NEAR(value, 0.4375f, 1e-6f);
    Run(1.0f, 0.25f);  // 1.25 s
    EXPECT_NEAR(value, 0.9375f, 1e-6f);
    Run(0.5f, 0.25f);  // 1.75 s: the mirror of 0.25 s
    EXPECT_NEAR(value, 0.4375f, 1e-6f);
    EXPECT_TRUE(t.IsActive());
    Run(0.25f, 0.25f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(t.IsActive());
}

// Incremental adds the full distance for each finished loop, so 1.5 s gives 1 + 0.5 = 1.5. Yoyo at
// 11.25 s has 11 loops behind it and is on a backward one, giving 1 - 0.25 = 0.75. A Restart tween
// that has used up its loops rests at the end value and does not jump back to 0.
TEST_F(TweenTiming, LoopCountsAndTypes) {
    struct Case {
        int loops;
        LoopType type;
        float at;
        float expected;
        bool activeAfter;
    };
    // Linear 0 -> 1 over 1 s.
    const std::vector<Case> cases = {
        {0, LoopType::Restart, 1.0f, 1.0f, false},  // 0 means once
        {1, LoopType::Restart, 1.0f, 1.0f, false},     {3, LoopType::Restart, 1.25f, 0.25f, true},
        {3, LoopType::Restart, 3.0f, 1.0f, false},     {3, LoopType::Incremental, 1.5f, 1.5f, true},
        {3, LoopType::Incremental, 3.0f, 3.0f, false}, {-1, LoopType::Restart, 10.25f, 0.25f, true},  // forever
        {-1, LoopType::Yoyo, 11.25f, 0.75f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("loops " + std::to_string(c.loops) + " type " + std::to_string(static_cast<int>(c.type)) + " at " +
                     std::to_string(c.at));
        float v = 0.0f;
        auto t = FloatTo(v, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        Run(c.at);
        EXPECT_NEAR(v, c.expected, 1e-5f);
        EXPECT_EQ(t.IsActive(), c.activeAfter);
        // The setter refers to this iteration's v. The endless cases would still be running in the
        // next iteration and would write to a variable that no longer exists.
        t.Kill();
    }
}

// The total duration counts loops but not the delay: 3 x 0.5 = 1.5. Elapsed time also leaves the
// delay out. After 0.75 s of play one loop is finished and the second is 0.25 s in, which is what
// the false argument asks for.
TEST_F(TweenTiming, DurationsAndElapsedWithLoopsAndDelay) {
    auto t = FloatTo(value, 1.0f, 0.5f).SetLoops(3).SetDelay(0.25f);
    EXPECT_FLOAT_EQ(t.Duration(false), 0.5f);
    EXPECT_FLOAT_EQ(t.Duration(), 1.5f);
    EXPECT_FLOAT_EQ(t.Delay(), 0.25f);
    Run(1.0f);  // 0.25 delay + 0.75 played
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.75f);
    EXPECT_FLOAT_EQ(t.Elapsed(false), 0.25f);
    EXPECT_EQ(t.CompletedLoops(), 1);
    auto forever = FloatTo(other, 1.0f, 1.0f).SetLoops(-1);
    EXPECT_TRUE(std::isinf(forever.Duration()));
}

// With the start read as 3, halfway to 5 is 4. Had the start been captured at creation, when the
// value was 1, the same moment would give 3.
TEST_F(TweenTiming, StartValueIsReadWhenTheDelayEnds) {
    value = 1.0f;
    FloatTo(value, 5.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    Run(0.25f);
    EXPECT_EQ(value, 1.0f);  // still waiting
    value = 3.0f;            // moved by someone else during the delay
    Run(0.25f);
    EXPECT_EQ(value, 3.0f);  // starts here, from 3
    Run(0.5f);
    EXPECT_NEAR(value, 4.0f, 1e-5f);
}

// The end is worked out from the value found when the delay is over: 10 + 5 = 15. The two runs add
// up to 1.5 s, exactly the 0.5 s delay plus the 1 s duration.
TEST_F(TweenTiming, RelativeEndCountsFromTheActualStart) {
    FloatTo(value, 5.0f, 1.0f).SetRelative().SetDelay(0.5f);
    Run(0.25f);
    value = 10.0f;
    Run(1.25f);
    EXPECT_EQ(value, 15.0f);
}

TEST_F(TweenTiming, UnscaledTweensIgnoreTheTimeScale) {
    engine.time().set_timeScale(0.0f);
    auto scaled = FloatTo(value, 1.0f, 0.5f);
    auto unscaled = FloatTo(other, 1.0f, 0.5f).SetUpdate(true);
    bool scaledCall = false, unscaledCall = false;
    tweens().DelayedCall(0.25f, [&] { scaledCall = true; });
    tweens().DelayedCall(
        0.25f, [&] { unscaledCall = true; }, true);
    Run(0.5f);
    EXPECT_EQ(value, 0.0f);
    // A time scale of zero holds the tween still but does not pause it, so it still reports that
    // it is playing.
    EXPECT_TRUE(scaled.IsPlaying());
    EXPECT_EQ(other, 1.0f);
    EXPECT_FALSE(unscaled.IsActive());
    EXPECT_FALSE(scaledCall);
    EXPECT_TRUE(unscaledCall);
    engine.time().set_timeScale(2.0f);
    // One real frame at double speed covers half of the 0.5 s tween, and OutQuad(0.5) is 0.75. The
    // same 0.25 s of game time is just enough for the scaled delayed call to fall due.
    Run(0.125f);  // 0.25 s of game time
    EXPECT_NEAR(value, 0.75f, 1e-5f);
    EXPECT_TRUE(scaledCall);
}

// Each component moves on its own, including negative ones and a colour's alpha. The
// quarter-second points are exact in binary, so the halfway values can be compared without a
// tolerance.
TEST_F(TweenTiming, ValueTypes) {
    engine::Vector2 v2{};
    Vector3 v3{1, 1, 1};
    Color col{0, 0, 0, 0};
    int whole = 0;
    tweens()
        .To([&] { return v2; }, [&](engine::Vector2 v) { v2 = v; }, engine::Vector2{4, -2}, 1.0f)
        .SetEase(Ease::Linear);
    tweens().To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{3, 1, -1}, 1.0f).SetEase(Ease::Linear);
    tweens().To([&] { return col; }, [&](Color c) { col = c; }, Color{1, 0.5f, 0, 1}, 1.0f).SetEase(Ease::Linear);
    auto ints = tweens().To([&] { return whole; }, [&](int i) { whole = i; }, 10, 1.0f).SetEase(Ease::Linear);
    Run(0.25f);
    EXPECT_EQ(whole, 2);  // 2.5: halves go to the even neighbour
    Run(0.25f);
    EXPECT_EQ(v2, (engine::Vector2{2, -1}));
    EXPECT_EQ(v3, (Vector3{2, 1, 0}));
    EXPECT_EQ(col, (Color{0.5f, 0.25f, 0, 0.5f}));
    EXPECT_EQ(whole, 5);
    Run(0.25f);
    EXPECT_EQ(whole, 8);  // 7.5
    Run(0.25f);
    EXPECT_EQ(whole, 10);
}

// With overshoot 0, InBack reduces to t cubed, so 0.5 gives 0.125. For the elastic case the
// quarter-period shift is 0.15, the sine peaks at 0.3 s, and 1 + 2^-3 = 1.125. The curve runs from
// 0 to 2, so a quarter of the way gives 0.5: curve output is not limited to 1. The last case shows
// that a named ease replaces an earlier curve.
TEST_F(TweenTiming, EaseSettings) {
    struct Case {
        const char* name;
        std::function<void(Tween&)> set;
        float at;
        float expected;
    };
    const std::vector<Case> cases = {
        {"linear", [](Tween& t) { t.SetEase(Ease::Linear); }, 0.25f, 0.25f},
        {"unset is the default", [](Tween& t) { t.SetEase(Ease::Linear).SetEase(Ease::Unset); }, 0.5f, 0.75f},
        {"back with overshoot 0", [](Tween& t) { t.SetEase(Ease::InBack, 0.0f); }, 0.5f, 0.125f},
        {"elastic with amplitude and period", [](Tween& t) { t.SetEase(Ease::OutElastic, 1.0f, 0.6f); }, 0.3f, 1.125f},
        {"curve", [](Tween& t) { t.SetEase(engine::AnimationCurve::Linear(0, 0, 1, 2)); }, 0.25f, 0.5f},
        {"curve, then a named ease",
         [](Tween& t) { t.SetEase(engine::AnimationCurve::Linear(0, 0, 1, 2)).SetEase(Ease::InQuad); }, 0.5f, 0.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        float v = 0.0f;
        auto t = FloatTo(v, 1.0f, 1.0f);
        c.set(t);
        // Steps of 0.05 reach all the sample times, including 0.3, which 0.125 steps would miss.
        // They are not exact in binary, hence the looser tolerance below.
        Run(c.at, 0.05f);
        EXPECT_NEAR(v, c.expected, 1e-4f);
        t.Kill();
    }
}

// The new tween is added while the manager is in the middle of its update. It must not receive the
// time of the frame that created it, or it would already stand at 0.25 here and at 0.5 after the
// next step.
TEST_F(TweenTiming, TweensMadeInsideCallbacksStartNextFrame) {
    Tween second;
    FloatTo(value, 1.0f, 0.25f).OnComplete([&] { second = FloatTo(other, 1.0f, 1.0f).SetEase(Ease::Linear); });
    Run(0.25f, 0.25f);
    ASSERT_TRUE(second.IsActive());
    EXPECT_EQ(second.Elapsed(), 0.0f);
    EXPECT_EQ(other, 0.0f);
    Run(0.25f, 0.25f);
    EXPECT_NEAR(other, 0.25f, 1e-6f);
}

// Each 0.5 s loop takes two frames of 0.25 s, and the loop's step callback follows the update of
// the frame that ends it. On the last frame the order is update, step, complete, kill. The run
// lasts two frames longer than the tween, and those frames must add nothing to the log.
TEST_F(TweenCallbacks, FireInOrderThroughLoops) {
    FloatTo(value, 1.0f, 0.5f)
        .SetLoops(2)
        .OnStart([&] { log.push_back("start"); })
        .OnUpdate([&] { log.push_back("update"); })
        .OnStepComplete([&] { log.push_back("step"); })
        .OnComplete([&] { log.push_back("complete"); })
        .OnKill([&] { log.push_back("kill"); });
    Run(1.5f, 0.25f);
    EXPECT_EQ(log, (Log{"start", "update", "update", "step", "update", "update", "step", "complete", "kill"}));
}

// In the first half the value reaches 0.25 on the second frame and the kill fires the kill
// callback but not completion. In the second half one frame is enough: completing from inside the
// update jumps to the end value and reports completion exactly once.
TEST_F(TweenCallbacks, ATweenMayKillOrCompleteItselfFromItsCallbacks) {
    int completes = 0, kills = 0;
    Tween self = FloatTo(value, 1.0f, 1.0f).SetEase(Ease::Linear);
    self.OnUpdate([&] {
            if (value >= 0.25f) self.Kill();
        })
        .OnComplete([&] { ++completes; })
        .OnKill([&] { ++kills; });
    Run(1.5f);
    EXPECT_EQ(value, 0.25f);  // stopped where it was killed
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);

    Tween other2 = FloatTo(other, 1.0f, 1.0f);
    other2.OnUpdate([&] { other2.Complete(); }).OnComplete([&] { ++completes; });
    Run(0.125f);
    EXPECT_EQ(other, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(other2.IsActive());
}

// The victim is created second and so has its turn later in the same frame. The lambda holds the
// handle by reference, which lets it see the tween assigned after the callback was set. If kills
// waited for the end of the frame, other would already have moved.
TEST_F(TweenCallbacks, KillingALaterTweenInTheSameFrameStopsItAtOnce) {
    Tween victim;
    FloatTo(value, 1.0f, 1.0f).OnUpdate([&] { victim.Kill(); });
    victim = FloatTo(other, 1.0f, 1.0f);
    Run(0.5f);
    EXPECT_EQ(other, 0.0f);  // killed before its first update
    EXPECT_GT(value, 0.0f);
}

TEST_F(TweenCallbacks, RestartFromOwnCompletionReplays) {
    int completes = 0;
    // Auto-kill has to be off, otherwise the tween would be gone after its first completion and
    // could not stay active at the end.
    Tween t = FloatTo(value, 1.0f, 0.5f).SetEase(Ease::Linear).SetAutoKill(false);
    t.OnComplete([&] {
        if (++completes < 3) t.Restart();
    });
    // Three plays of 0.5 s take 1.5 s, so the run leaves time for a fourth completion that must
    // not come.
    Run(2.0f);
    EXPECT_EQ(completes, 3);
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
}

// After three frames the value is 0.375 x 2 = 0.75. A plain kill leaves it there, while a
// completing kill first moves it to 2 and fires completion before the kill callback. Both cases
// use the same id, so a count of 1 in the second also shows that the first tween is gone.
TEST_F(TweenControl, KillWithAndWithoutCompleting) {
    struct Case {
        bool complete;
        float valueAfter;
        Log logAfter;
    };
    const std::vector<Case> cases = {
        {false, 0.75f, {"kill"}},
        {true, 2.0f, {"complete", "kill"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.complete ? "completing" : "not completing");
        float v = 0.0f;
        Log l;
        FloatTo(v, 2.0f, 1.0f)
            .SetId("mover")
            .SetEase(Ease::Linear)
            .OnComplete([&] { l.push_back("complete"); })
            .OnKill([&] { l.push_back("kill"); });
        Run(0.375f);
        EXPECT_EQ(tweens().Kill("mover", c.complete), 1);
        EXPECT_EQ(v, c.valueAfter);
        EXPECT_EQ(l, c.logAfter);
        EXPECT_FALSE(tweens().IsTweening("mover"));
        Run(0.5f);
        EXPECT_EQ(v, c.valueAfter);  // nothing moves it any more
    }
}

// Completing during the delay still has to read the start value, because a relative end depends on
// it: 1 + 2 = 3.
TEST_F(TweenControl, CompleteBeforeStartReadsTheStartFirst) {
    value = 1.0f;
    auto t = FloatTo(value, 2.0f, 1.0f).SetRelative().SetDelay(5.0f);
    t.Complete();
    EXPECT_EQ(value, 3.0f);
    EXPECT_FALSE(t.IsActive());
}

// An endless tween has no final state to jump to. Complete leaves it playing and reports 0 tweens
// affected, while a completing kill does end it, but without the completion callback and without
// moving the value.
TEST_F(TweenControl, InfiniteLoopsCannotCompleteOnlyDie) {
    bool completed = false;
    auto t = FloatTo(value, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1).SetId("spin").OnComplete([&] {
        completed = true;
    });
    Run(0.5f);
    EXPECT_EQ(tweens().Complete("spin"), 0);
    t.Complete();
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(value, 0.5f);
    EXPECT_EQ(tweens().Kill("spin", true), 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(value, 0.5f);
}

TEST_F(TweenControl, PausePlayAndRestart) {
    engine::GameObject& go = engine.CreateGameObject("target");
    auto t = FloatTo(value, 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.25f).SetTarget(go);
    Run(0.5f);
    EXPECT_EQ(value, 0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Run(0.5f);
    EXPECT_EQ(value, 0.25f);
    EXPECT_TRUE(tweens().IsTweening(go));  // paused still counts
    t.Play();
    Run(0.25f);
    EXPECT_EQ(value, 0.5f);
    EXPECT_EQ(tweens().Pause(go), 1);
    Run(0.25f);
    EXPECT_EQ(value, 0.5f);
    EXPECT_EQ(tweens().Play(go), 1);
    t.Restart();  // back to the start value, delay included
    // No frame has run since the restart, so the start value must have been written by the call
    // itself. The next 0.25 s is the delay again, and only the run after it moves the value.
    EXPECT_EQ(value, 0.0f);
    Run(0.25f);
    EXPECT_EQ(value, 0.0f);
    Run(0.25f);
    EXPECT_EQ(value, 0.25f);
}

// Two tweens share an id but have different targets, so the returned counts show which ones each
// call reached. Killing by target a leaves one tween under the id, and completing that one
// auto-kills it, so KillAll finds nothing.
TEST_F(TweenControl, ByIdAndTarget) {
    engine::GameObject& a = engine.CreateGameObject("a");
    engine::GameObject& b = engine.CreateGameObject("b");
    FloatTo(value, 1.0f, 1.0f).SetTarget(a).SetId("x");
    FloatTo(other, 1.0f, 1.0f).SetTarget(b).SetId("x");
    EXPECT_TRUE(tweens().IsTweening("x"));
    EXPECT_FALSE(tweens().IsTweening("y"));
    EXPECT_TRUE(tweens().IsTweening(a));
    EXPECT_EQ(tweens().Pause("x"), 2);
    EXPECT_EQ(tweens().Play("x"), 2);
    EXPECT_EQ(tweens().Kill(a), 1);
    EXPECT_FALSE(tweens().IsTweening(a));
    EXPECT_TRUE(tweens().IsTweening(b));
    EXPECT_EQ(tweens().Complete("x"), 1);
    EXPECT_EQ(other, 1.0f);
    EXPECT_EQ(tweens().KillAll(), 0);
    EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(TweenControl, TargetDestroyedKillsWithoutCallbacks) {
    engine::GameObject& go = engine.CreateGameObject("doomed");
    bool called = false;
    auto t = FloatTo(value, 1.0f, 1.0f)
                 .SetTarget(go)
                 .OnComplete([&] { called = true; })
                 .OnKill([&] { called = true; })
                 .OnUpdate([&] { log.push_back("update"); });
    Run(0.25f);
    engine.Destroy(go);
    Run(0.125f);  // destruction happens at the end of this frame
    // Destroy is deferred, so the tween may still advance during the frame that carries it out.
    // The value and log size are sampled after that frame, and from here on neither may change.
    const float at = value;
    const std::size_t updates = log.size();
    Run(1.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(called);
    EXPECT_EQ(value, at);
    EXPECT_EQ(log.size(), updates);
}

// Covers two kinds of dead handle: one never attached to a tween and one whose tween has finished.
// Setters still chain, controls do nothing, and times read as 0. A callback added too late never
// fires, and Restart cannot bring the tween back.
TEST_F(TweenControl, DeadHandlesAreHarmless) {
    Tween empty;
    empty.SetEase(Ease::InQuad).SetLoops(3).SetId("z").OnComplete([] {});
    empty.Pause();
    empty.Complete();
    empty.Kill(true);
    EXPECT_FALSE(empty.IsActive());
    EXPECT_FALSE(empty);

    bool fired = false;
    auto t = FloatTo(value, 1.0f, 0.25f);
    Run(0.25f);
    ASSERT_FALSE(t.IsActive());
    t.OnComplete([&] { fired = true; }).SetLoops(5);
    t.Restart();
    t.Complete();
    t.Kill(true);
    Run(0.5f);
    EXPECT_FALSE(fired);
    EXPECT_EQ(t.Elapsed(), 0.0f);
    EXPECT_EQ(t.Duration(), 0.0f);
}

TEST_F(TweenControl, DelayedCalls) {
    int runs = 0;
    auto call = tweens().DelayedCall(0.5f, [&] { ++runs; });
    Run(0.375f);
    EXPECT_EQ(runs, 0);
    Run(0.125f);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(call.IsActive());
    Run(1.0f);
    EXPECT_EQ(runs, 1);

    // Killed, with or without completion: the action never runs.
    bool completed = false;
    // The scheduled action and the completion callback are separate: a completing kill fires the
    // callback but skips the action.
    tweens().DelayedCall(0.5f, [&] { ++runs; }).SetId("later").OnComplete([&] { completed = true; });
    auto another = tweens().DelayedCall(0.5f, [&] { ++runs; });
    EXPECT_EQ(tweens().Kill("later", true), 1);
    another.Kill();
    Run(1.0f);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(completed);

    // Zero delay: on the next update.
    tweens().DelayedCall(0.0f, [&] { ++runs; });
    // Even with no delay the action does not run inside the DelayedCall itself, so the caller can
    // finish its own work first.
    EXPECT_EQ(runs, 1);
    Run(0.125f);
    EXPECT_EQ(runs, 2);
}

}  // namespace
