/*
 * Drives sequences through a real Engine frame by frame and checks where their parts land, when
 * callbacks fire and who owns a part. Each test builds a sequence from tweens on plain floats,
 * steps the engine, then compares the floats and a log of callback names. Parts have to be added
 * before the first step, since a sequence that is playing or has been placed in another one
 * accepts no more. Most tests use steps that are exact in binary, which is what allows exact
 * comparisons of the results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace {

using engine::Ease;
using engine::Engine;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::TweenManager;

using Log = std::vector<std::string>;

// Every test gets a new engine, zeroed floats and an empty log, so no tween carries over from one
// test to another.
class TweenSequence : public ::testing::Test {
protected:
    TweenManager& tweens() { return engine.tweens(); }

    // The getter and setter hold a reference to v, so the float has to stay alive as long as the
    // tween can run. No ease is set here, which leaves the default OutQuad in force.
    Tween FloatTo(float& v, float end, float duration) {
        return tweens().To([&v] { return v; }, [&v](float x) { v = x; }, end, duration);
    }
    Tween Linear(float& v, float end, float duration) { return FloatTo(v, end, duration).SetEase(Ease::Linear); }
    // Rounding to the nearest frame count matters for steps like 0.05, where the quotient may fall
    // just below a whole number and truncation would lose a frame. The default step of 0.125 adds
    // up without rounding error.
    void Run(float seconds, float step = 0.125f) {
        const int frames = static_cast<int>(std::lround(seconds / step));
        for (int i = 0; i < frames; ++i) engine.Step(step);
    }
    std::function<void()> Note(const char* what) {
        return [this, what] { log.push_back(what); };
    }

    Engine engine;
    float a = 0.0f, b = 0.0f, c = 0.0f;
    Log log;
};

TEST_F(TweenSequence, PlacementExample) {
    // append A(1 s), join B(0.5 s), interval 0.2, callback, insert C at 0.3 for 2 s
    float calledAt = -1.0f;
    Sequence s = tweens().NewSequence();
    // A runs from 0 to 1 s and B from 0 to 0.5 s. The interval moves the end to 1.2 s, where the
    // callback sits, and C spans 0.3 to 2.3 s, which sets the duration. The callback refers to s
    // itself, so s has to outlive the run.
    s.Append(FloatTo(a, 1.0f, 1.0f))
        .Join(FloatTo(b, 1.0f, 0.5f))
        .AppendInterval(0.2f)
        .AppendCallback([&] { calledAt = s.Elapsed(); })
        .Insert(0.3f, Linear(c, 1.0f, 2.0f));
    EXPECT_NEAR(s.Duration(), 2.3f, 1e-6f);

    Run(0.25f, 0.05f);
    c = 0.5f;  // C reads its start when it starts, at 0.3 s
    Run(0.25f, 0.05f);
    EXPECT_NEAR(b, 1.0f, 1e-6f);
    EXPECT_NEAR(a, 0.75f, 1e-4f);  // A keeps its own OutQuad inside the linear sequence
    Run(0.65f, 0.05f);             // 1.15 s
    EXPECT_LT(calledAt, 0.0f);
    Run(0.1f, 0.05f);  // 1.25 s
    EXPECT_GE(calledAt, 1.2f - 1e-4f);
    EXPECT_LT(calledAt, 1.25f);
    Run(0.05f, 0.05f);  // 1.3 s: C is half way from 0.5 to 1
    EXPECT_NEAR(c, 0.75f, 1e-4f);
    // Together with the next frame this runs to 2.4 s, past the 2.3 s end, so accumulated rounding
    // of the 0.05 steps cannot leave the sequence unfinished.
    Run(1.05f, 0.05f);
    Run(0.05f, 0.05f);
    EXPECT_EQ(c, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequence, JoinFollowsTheLastAppendAndInsertAndPrependGrow) {
    Sequence s = tweens().NewSequence();
    s.Append(Linear(a, 1.0f, 1.0f)).Append(Linear(b, 1.0f, 0.5f)).Join(Linear(c, 1.0f, 0.25f));  // with B, at 1 s
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    float d = 0.0f;
    s.Insert(3.0f, Linear(d, 1.0f, 0.5f));
    EXPECT_FLOAT_EQ(s.Duration(), 3.5f);
    // Prepending shifts every part by 0.5 s: A now runs from 0.5 to 1.5, B from 1.5 to 2, C from
    // 1.5 to 1.75 and D from 3.5 to 4.
    s.PrependInterval(0.5f);
    EXPECT_FLOAT_EQ(s.Duration(), 4.0f);

    Run(1.5f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(c, 0.0f);
    Run(0.125f);
    // At 1.625 s both parts are 0.125 s in, which is half of C's 0.25 s but a quarter of B's 0.5
    // s.
    EXPECT_EQ(c, 0.5f);
    EXPECT_EQ(b, 0.25f);
    Run(1.875f);  // 3.5 s: D started at 3 + 0.5
    EXPECT_EQ(d, 0.0f);
    Run(0.25f);
    EXPECT_EQ(d, 0.5f);
}

TEST_F(TweenSequence, EachPartReadsItsStartWhenItStarts) {
    // Grow, hold, shrink: the shrink starts from wherever the grow left it.
    Sequence s = tweens().NewSequence();
    // Both tweens are created while a is 0. If the second took its start then, it would run from 0
    // to 0; reading it at 0.5 s gives a start of 1, hence 0.5 at 0.625 s.
    s.Append(Linear(a, 1.0f, 0.25f)).AppendInterval(0.25f).Append(Linear(a, 0.0f, 0.25f));
    Run(0.625f);
    EXPECT_EQ(a, 0.5f);
    Run(0.125f);
    EXPECT_EQ(a, 0.0f);
}

TEST_F(TweenSequence, LoopsReplayPartsAndCallbacks) {
    struct Case {
        LoopType type;
        float valueAt125;
        Log calls;
        float valueAtEnd;
    };
    // At 1.25 s the second pass is a quarter done: 0.25 when restarted, 0.75 when running back.
    // The backward pass meets the callbacks in reverse order, and the one at the turning point
    // fires once, not twice.
    const std::vector<Case> cases = {
        {LoopType::Restart, 0.25f, {"start", "mid", "end", "start", "mid", "end"}, 1.0f},
        {LoopType::Yoyo, 0.75f, {"start", "mid", "end", "mid", "start"}, 0.0f},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.type == LoopType::Yoyo ? "yoyo" : "restart");
        log.clear();
        float v = 0.0f;
        Sequence s = tweens().NewSequence();
        s.Append(Linear(v, 1.0f, 1.0f))
            .InsertCallback(0.0f, Note("start"))
            .InsertCallback(0.5f, Note("mid"))
            .AppendCallback(Note("end"))
            .SetLoops(2, k.type);
        Run(1.25f, 0.25f);
        EXPECT_NEAR(v, k.valueAt125, 1e-6f);
        Run(0.75f, 0.25f);
        EXPECT_EQ(log, k.calls);
        EXPECT_EQ(v, k.valueAtEnd);
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(TweenSequence, CompletingSkipsInnerCallbacksUnlessAsked) {
    for (bool withInner : {false, true}) {
        SCOPED_TRACE(withInner ? "with inner callbacks" : "without inner callbacks");
        log.clear();
        a = b = 0.0f;
        Sequence s = tweens().NewSequence();
        s.Append(FloatTo(a, 1.0f, 1.0f))
            .AppendCallback(Note("inner"))
            .Append(FloatTo(b, 2.0f, 1.0f).OnComplete(Note("part done")))
            .OnComplete(Note("sequence done"));
        Run(0.5f);
        // Completing at 0.5 s jumps over the callback at 1 s and the whole second part. The flag
        // decides whether those are reported; the sequence's own completion callback fires either
        // way.
        s.Complete(withInner);
        EXPECT_EQ(a, 1.0f);
        EXPECT_EQ(b, 2.0f);  // a part that had not started still lands on its end
        const Log expected = withInner ? Log{"inner", "part done", "sequence done"} : Log{"sequence done"};
        EXPECT_EQ(log, expected);
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(TweenSequence, KillWithCompleteByIdEndsPartsButSkipsCallbacks) {
    Sequence s = tweens().NewSequence();
    s.Append(FloatTo(a, 1.0f, 1.0f))
        .AppendCallback(Note("inner"))
        .SetId("notif")
        .OnComplete(Note("done"))
        .OnKill(Note("killed"));
    Run(0.25f);
    // The return value counts the tweens that were killed. Completion is reported before the kill,
    // and the inner callback stays silent.
    EXPECT_EQ(tweens().Kill("notif", true), 1);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(log, (Log{"done", "killed"}));
}

TEST_F(TweenSequence, PartsBelongToTheSequence) {
    Tween part = Linear(a, 1.0f, 1.0f);
    Sequence s = tweens().NewSequence();
    s.Append(part).SetDelay(0.5f);
    EXPECT_EQ(tweens().ActiveCount(), 1);  // only the sequence
    // These calls on a placed part have no effect: it stays active and still reaches 0.5 after the
    // 0.5 s delay and half its length. Only killing the sequence ends it.
    part.Kill();
    part.Pause();
    part.SetDelay(3.0f);  // timing of a placed part is fixed
    Run(0.5f);
    EXPECT_EQ(a, 0.0f);  // not run on its own during the sequence's delay
    Run(0.5f);
    EXPECT_EQ(a, 0.5f);
    EXPECT_TRUE(part.IsActive());
    s.Kill();
    EXPECT_FALSE(part.IsActive());
    Run(0.5f);
    EXPECT_EQ(a, 0.5f);
}

TEST_F(TweenSequence, RefusesPartsItCannotOwn) {
    Tween started = Linear(a, 1.0f, 1.0f);
    Run(0.125f);
    Tween fresh = Linear(b, 1.0f, 1.0f);
    Tween killed = Linear(c, 1.0f, 1.0f);
    killed.Kill();
    Sequence s = tweens().NewSequence();
    // Refused in turn are a tween that has already played, a dead one, the sequence itself, and
    // the second use of a part that is already placed.
    s.Append(started).Append(killed).Append(s).Append(fresh).Append(fresh);
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);  // only `fresh`, once
    Sequence other = tweens().NewSequence();
    other.Append(fresh);
    EXPECT_FLOAT_EQ(other.Duration(), 0.0f);
    Run(0.125f);
    float late = 0.0f;
    // One frame has passed, so neither the tween nor the interval is taken and the duration stays
    // at 1.
    s.Append(Linear(late, 1.0f, 1.0f)).AppendInterval(5.0f);  // already playing
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
}

TEST_F(TweenSequence, NestedSequencesAndInfinitePartsPlayInPlace) {
    Sequence inner = tweens().NewSequence();
    inner.Append(Linear(a, 1.0f, 0.5f)).AppendCallback(Note("inner end"));
    Sequence outer = tweens().NewSequence();
    // The inner sequence occupies 0.25 to 0.75 s, and one loop of the endless tween 0.75 to 1.25
    // s, so what follows it can still be reached.
    outer.AppendInterval(0.25f)
        .Append(inner)
        .Append(Linear(b, 1.0f, 0.5f).SetLoops(-1))
        .AppendCallback(Note("outer end"));
    inner.Append(Linear(c, 1.0f, 1.0f));  // a placed sequence is closed
    EXPECT_FLOAT_EQ(inner.Duration(), 0.5f);
    EXPECT_FLOAT_EQ(outer.Duration(), 1.25f);  // the endless part counts once
    Run(0.5f);
    EXPECT_EQ(a, 0.5f);
    Run(0.75f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(log, (Log{"inner end", "outer end"}));
}

TEST_F(TweenSequence, SequenceEaseShapesItsClock) {
    Sequence s = tweens().NewSequence();
    // Half way through, OutQuad puts the sequence's clock at 1 - 0.5 * 0.5 = 0.75, and the linear
    // part follows that clock.
    s.Append(Linear(a, 1.0f, 1.0f)).SetEase(Ease::OutQuad);
    Run(0.5f);
    EXPECT_NEAR(a, 0.75f, 1e-6f);
}

TEST_F(TweenSequence, CallbacksMayKillTheirSequence) {
    Sequence s = tweens().NewSequence();
    // The callbacks share time 0, so the kill has to stop the rest of the same frame, not just
    // later frames.
    s.AppendCallback(Note("first"))
        .AppendCallback([&] { s.Kill(); })
        .AppendCallback(Note("never"))
        .Append(Linear(a, 1.0f, 1.0f))
        .OnKill(Note("killed"));
    Run(0.5f);
    EXPECT_EQ(log, (Log{"first", "killed"}));
    EXPECT_EQ(a, 0.0f);
    EXPECT_FALSE(s.IsActive());

    // A part's own callback may kill the sequence too.
    log.clear();
    Sequence t = tweens().NewSequence();
    // Two steps of 0.125 bring b to exactly 0.25, where its update callback kills the sequence;
    // the part after it therefore does not start.
    t.Append(Linear(b, 1.0f, 1.0f).OnUpdate([&] {
         if (b >= 0.25f) t.Kill();
     })).Append(Linear(c, 1.0f, 1.0f));
    Run(2.0f);
    EXPECT_EQ(b, 0.25f);
    EXPECT_EQ(c, 0.0f);
}

}  // namespace

namespace {

TEST_F(TweenSequence, StartCallbacksFireOnEveryFreshPass) {
    // Zero length: each loop is a pass over the same instant.
    Sequence points = tweens().NewSequence();
    // A single frame plays all three loops, because no pass takes any time.
    points.AppendCallback(Note("tick")).SetLoops(3);
    Run(0.125f);
    EXPECT_EQ(log, (Log{"tick", "tick", "tick"}));
    EXPECT_FALSE(points.IsActive());

    log.clear();
    Sequence s = tweens().NewSequence();
    // Without automatic killing the finished sequence stays usable, so it can be restarted below.
    s.InsertCallback(0.0f, Note("start")).Append(Linear(a, 1.0f, 0.5f)).AppendCallback(Note("end")).SetAutoKill(false);
    Run(0.75f);
    EXPECT_TRUE(s.IsComplete());
    // Rewinding puts a back to 0 at once, before any further step, and the callback at time 0
    // fires again on the new pass.
    s.Restart();
    EXPECT_EQ(a, 0.0f);
    Run(0.25f);
    EXPECT_EQ(a, 0.5f);
    Run(0.25f);
    EXPECT_EQ(log, (Log{"start", "end", "start", "end"}));
}

}  // namespace
