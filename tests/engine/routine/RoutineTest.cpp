/*
 * Drives routines on a real engine one fixed step at a time and checks the exact frame and order
 * in which they resume. Host components append tagged lines such as "next@1" to a shared log, and
 * a test compares that log whole or first drops the per-frame U and L lines to leave only the
 * resumptions. Further tests count ticks to see when a stopped, failed or orphaned routine ceases
 * to run, and cover the delayed named calls and the cache of wait objects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/WaitForEndOfFrame.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/routine/WaitForSecondsRealtime.h"
#include "engine/routine/WaitUntil.h"
#include "engine/routine/WaitWhile.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Engine;
using engine::Routine;
using Log = std::vector<std::string>;

class Host : public engine::Component {
public:
    // Not owned, and null until the creator of the component sets it. Update and LateUpdate write
    // through it unchecked, so it must be set before the first Step, also for hosts a test adds
    // itself.
    Log* log = nullptr;
    // The frame count is 0 until the first Step, so whatever a routine notes while StartCoroutine
    // is still running carries "@0".
    void Note(const std::string& s) { log->push_back(s + "@" + std::to_string(engine().time().frameCount())); }

protected:
    void Update() override { log->push_back("U@" + std::to_string(engine().time().frameCount())); }
    void LateUpdate() override { log->push_back("L@" + std::to_string(engine().time().frameCount())); }
};

// Members are destroyed in reverse order, so the log outlives the engine and the components that
// point at it. Keep log declared before e.
struct Fixture {
    Log log;
    Engine e;
    Host* host;
    Fixture() {
        host = &e.CreateGameObject("host").AddComponent<Host>();
        host->log = &log;
    }
    // With the default dt a test's clock is easy to follow: three steps are 0.3 s of unscaled
    // time.
    void Steps(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) e.Step(dt);
    }
};

Routine Frames(Host& h) {
    h.Note("start");
    co_await engine::NextFrame();
    h.Note("next");
    co_await engine::WaitForEndOfFrame();
    h.Note("end");
}

// StartCoroutine runs the body up to its first co_await before it returns, hence start@0. In frame
// 1 NextFrame resumes between Update and LateUpdate, and the end-of-frame wait begun there
// completes in that same frame, after LateUpdate. Frame 2 adds only U and L because the routine
// has ended.
TEST(Routine, RunsToFirstWaitAtOnceThenAfterUpdateAndAtEndOfFrame) {
    Fixture f;
    f.host->StartCoroutine(Frames(*f.host));
    f.Steps(2);
    EXPECT_EQ(f.log, (Log{"start@0", "U@1", "next@1", "L@1", "end@1", "U@2", "L@2"}));
}

// The coroutine keeps w as a reference, not a copy, so the caller's wait object must still exist
// when the body awaits it.
Routine Timed(Host& h, const engine::WaitForSeconds& w) {
    co_await w;
    h.Note("scaled");
}
Routine RealTimed(Host& h) {
    co_await engine::WaitForSecondsRealtime(0.25f);
    h.Note("real");
}

TEST(Routine, ScaledWaitsFollowTimeScaleRealWaitsDoNot) {
    Fixture f;
    f.log.clear();
    const engine::WaitForSeconds shared(0.25f);
    f.host->StartCoroutine(Timed(*f.host, shared));
    f.host->StartCoroutine(Timed(*f.host, shared));  // one wait object, two routines
    f.host->StartCoroutine(RealTimed(*f.host));
    // With the scale at 0, three steps bring real time to 0.3, past 0.25, so only the real wait
    // ends, in frame 3. Scaled time starts to move in frame 4 and reaches 0.3 in frame 6, where
    // both routines that share one wait resume.
    f.e.time().set_timeScale(0.0f);
    f.Steps(3);
    f.e.time().set_timeScale(1.0f);
    f.Steps(3);
    // The filter goes by the first character and is case sensitive, so a note must not begin with
    // a capital U or L.
    Log resumed;
    for (auto& s : f.log)
        if (s[0] != 'U' && s[0] != 'L') resumed.push_back(s);
    EXPECT_EQ(resumed, (Log{"real@3", "scaled@6", "scaled@6"}));
}

TEST(Routine, ZeroSecondWaitStillWaitsAFrame) {
    Fixture f;
    const engine::WaitForSeconds zero(0.0f);
    f.host->StartCoroutine(Timed(*f.host, zero));
    // Timed notes something only after its wait, so an empty log proves that a wait of zero
    // seconds did not complete inside StartCoroutine.
    EXPECT_TRUE(f.log.empty());
    f.Steps(1);
    EXPECT_EQ(f.log, (Log{"U@1", "scaled@1", "L@1"}));
}

// Both lambdas read the caller's variable through the reference, so a test can flip it between
// steps, and it has to outlive the routine.
Routine Predicates(Host& h, const bool& flag) {
    co_await engine::WaitUntil([&] { return flag; });
    h.Note("until");
    co_await engine::WaitWhile([&] { return flag; });
    h.Note("while");
}

TEST(Routine, WaitUntilAndWhileCheckEachFrame) {
    Fixture f;
    bool flag = false;
    f.host->StartCoroutine(Predicates(*f.host, flag));
    // Frames 1 and 2 see false. The flag is true from frame 3, which ends WaitUntil, and WaitWhile
    // then holds through frame 4 until the flag drops before frame 5.
    f.Steps(2);
    flag = true;
    f.Steps(2);
    flag = false;
    f.Steps(1);
    Log resumed;
    for (auto& s : f.log)
        if (s[0] != 'U' && s[0] != 'L') resumed.push_back(s);
    EXPECT_EQ(resumed, (Log{"until@3", "while@5"}));
}

// Counts the live copies of a capture, so a copy destroyed twice shows.
struct Held {
    // Points at the test's counter, which all copies share. It returns to 0 when constructions and
    // destructions balance; one destruction too many leaves -1.
    int* alive;
    std::string name = std::string(40, 'n');  // on the heap: a second free is a crash under asan
    explicit Held(int* a) : alive(a) { ++*alive; }
    // Declaring a copy constructor suppresses the implicit move constructor, so moving a lambda
    // that holds a Held also comes through here and is counted.
    Held(const Held& o) : alive(o.alive), name(o.name) { ++*alive; }
    Held& operator=(const Held&) = delete;
    ~Held() { --*alive; }
};

Routine OwningPredicates(Host& h, const bool& flag, int* alive) {
    // Being named, the lambda lives in the coroutine's frame across both waits. The predicate
    // reads held.name so that each check with the flag set touches the captured string.
    const auto ready = [&flag, held = Held(alive)] { return flag && !held.name.empty(); };
    co_await engine::WaitUntil(ready);
    h.Note("until");
    co_await engine::WaitWhile(ready);
    h.Note("while");
}

TEST(Routine, PredicatesThatOwnTheirCapturesAreDestroyedOnce) {
    Fixture f;
    bool flag = false;
    int alive = 0;
    f.host->StartCoroutine(OwningPredicates(*f.host, flag, &alive));
    f.Steps(2);
    flag = true;
    f.Steps(2);
    flag = false;
    f.Steps(2);
    // The routine ends in frame 5 of 6, so by now its frame and both waits must have released
    // their copies.
    EXPECT_EQ(alive, 0);
    Log resumed;
    for (auto& s : f.log)
        if (s[0] != 'U' && s[0] != 'L') resumed.push_back(s);
    EXPECT_EQ(resumed, (Log{"until@3", "while@5"}));
}

// g++ 12 frees a lambda written inside a co_await expression twice, so the waits refuse
// one that owns its captures unless it is named first.
TEST(Routine, PredicateWaitsRefuseInPlaceLambdasThatOwnTheirCaptures) {
    int alive = 0;
    bool flag = false;
    const auto owning = [held = Held(&alive)] { return !held.name.empty(); };
    const auto byReference = [&flag] { return flag; };
    const auto byPointer = [p = &flag] { return *p; };
    using Owning = std::remove_const_t<decltype(owning)>;
    using ByReference = std::remove_const_t<decltype(byReference)>;
    using ByPointer = std::remove_const_t<decltype(byPointer)>;
    using Function = std::function<bool()>;
    struct Case {
        const char* what;
        bool until;
        bool whileToo;
        bool accepted;
    };
    // A plain type in is_constructible_v asks about a temporary, as a lambda written in place
    // would be, while a reference type asks about a named object. The const is stripped from the
    // closure types above so that they stand for ordinary temporaries.
    const Case cases[] = {
        {"owning, in place", std::is_constructible_v<engine::WaitUntil, Owning>,
         std::is_constructible_v<engine::WaitWhile, Owning>, false},
        {"owning, named", std::is_constructible_v<engine::WaitUntil, const Owning&>,
         std::is_constructible_v<engine::WaitWhile, const Owning&>, true},
        {"by reference, in place", std::is_constructible_v<engine::WaitUntil, ByReference>,
         std::is_constructible_v<engine::WaitWhile, ByReference>, true},
        {"by pointer, in place", std::is_constructible_v<engine::WaitUntil, ByPointer>,
         std::is_constructible_v<engine::WaitWhile, ByPointer>, true},
        {"std::function, in place", std::is_constructible_v<engine::WaitUntil, Function>,
         std::is_constructible_v<engine::WaitWhile, Function>, false},
        {"std::function, named", std::is_constructible_v<engine::WaitUntil, Function&>,
         std::is_constructible_v<engine::WaitWhile, Function&>, true},
        {"not a predicate", std::is_constructible_v<engine::WaitUntil, int>,
         std::is_constructible_v<engine::WaitWhile, int>, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.until, c.accepted) << c.what;
        EXPECT_EQ(c.whileToo, c.accepted) << c.what;
    }
    // Elsewhere only the types of these closures matter. Here they are called: the owning one sees
    // its 40-letter name, and the other two read the false flag.
    EXPECT_TRUE(owning() && !byReference() && !byPointer());
}

Routine Inner(Host& h) {
    h.Note("inner-start");
    co_await engine::NextFrame();
    h.Note("inner-end");
}
Routine Outer(Host& h) {
    h.Note("outer-start");
    co_await Inner(h);
    h.Note("outer-after");
    co_await Inner(h);
    h.Note("outer-end");
}

// An awaited routine starts at once, and its end resumes the outer one in the same frame. Frame 1
// therefore holds the end of the first Inner, the outer note and the start of the second Inner; no
// frame is lost between them.
TEST(Routine, AwaitingARoutineRunsItToItsEnd) {
    Fixture f;
    f.host->StartCoroutine(Outer(*f.host));
    f.Steps(2);
    Log resumed;
    for (auto& s : f.log)
        if (s[0] != 'U' && s[0] != 'L') resumed.push_back(s);
    EXPECT_EQ(resumed, (Log{"outer-start@0", "inner-start@0", "inner-end@1", "outer-after@1", "inner-start@1",
                            "inner-end@2", "outer-end@2"}));
}

// Counts before waiting, so ticks is 1 as soon as the routine starts and grows by one per frame:
// two steps give 3.
Routine Forever(Host& h, int& ticks) {
    for (;;) {
        ++ticks;
        co_await engine::NextFrame();
    }
    h.Note("never");
}

TEST(Routine, StopsOnStopDeactivationAndDestruction) {
    Fixture f;
    int a = 0, b = 0, c = 0;
    auto ha = f.host->StartCoroutine(Forever(*f.host, a));
    auto& other = f.e.CreateGameObject("other").AddComponent<Host>();
    other.log = &f.log;
    // A child of other, so that deactivating the parent alone must also stop this routine.
    auto& third = f.e.CreateGameObject("third", &other.transform()).AddComponent<Host>();
    third.log = &f.log;
    other.StartCoroutine(Forever(other, b));
    third.StartCoroutine(Forever(third, c));
    f.Steps(2);
    EXPECT_EQ(a, 3);
    f.host->StopCoroutine(ha);
    EXPECT_FALSE(f.e.routines().IsRunning(ha));
    other.gameObject().SetActive(false);  // stops its routines and its children's
    f.Steps(2);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(c, 3);
    other.gameObject().SetActive(true);  // a deactivated routine does not come back
    f.Steps(1);
    EXPECT_EQ(b, 3);

    int d = 0;
    other.StartCoroutine(Forever(other, d));
    f.e.Destroy(other.gameObject());
    f.Steps(2);
    // The single tick was made inside StartCoroutine; after Destroy the routine gets no further
    // turn.
    EXPECT_EQ(d, 1);
    EXPECT_EQ(f.e.routines().runningCount(), 0);
}

TEST(Routine, DisabledComponentKeepsItsRoutinesInactiveObjectRefusesNew) {
    Fixture f;
    int a = 0;
    f.host->StartCoroutine(Forever(*f.host, a));
    // Disabling the component is not a stop: ticks still goes from 1 to 3. Only the inactive game
    // object below refuses a new routine, with an empty handle and one log line.
    f.host->set_enabled(false);
    f.Steps(2);
    EXPECT_EQ(a, 3);
    test_support::LogCapture log;
    f.host->gameObject().SetActive(false);
    EXPECT_FALSE(f.host->StartCoroutine(Forever(*f.host, a)));
    EXPECT_EQ(log.Lines().size(), 1u) << log.All();
}

// Takes the handle by pointer because it does not exist until StartCoroutine returns. The first
// wait lets that assignment happen before *self is read. After the stop the body still runs on to
// its next co_await, which never resumes, so ticks ends at 2.
Routine StopsItself(Host& h, engine::Coroutine* self, int& ticks) {
    ++ticks;
    co_await engine::NextFrame();
    ++ticks;
    h.StopCoroutine(*self);
    co_await engine::NextFrame();
    ++ticks;
}

TEST(Routine, StoppingItselfFromInsideIsSafe) {
    Fixture f;
    int ticks = 0;
    engine::Coroutine self;
    self = f.host->StartCoroutine(StopsItself(*f.host, &self, ticks));
    f.Steps(3);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(f.e.routines().runningCount(), 0);
}

// Waits a frame first, so that the exception arises during a Step and not inside StartCoroutine.
Routine Throws(Host&) {
    co_await engine::NextFrame();
    throw std::runtime_error("boom");
}

TEST(Routine, AFailingRoutineIsLoggedAndEnds) {
    Fixture f;
    test_support::LogCapture log;
    f.host->StartCoroutine(Throws(*f.host));
    // The second step shows that the failed routine is neither resumed nor logged again.
    f.Steps(2);
    ASSERT_EQ(log.Lines().size(), 1u) << log.All();
    EXPECT_NE(log.Lines()[0].text.find("boom"), std::string::npos);
    EXPECT_EQ(f.e.routines().runningCount(), 0);
}

TEST(RoutineInvoke, NamedDelayedCallsRunCancelAndDieWithTheirComponent) {
    Fixture f;
    int fired = 0;
    f.host->DefineMethod("Fire", [&] { ++fired; });
    f.host->Invoke("Fire", 0.25f);
    f.host->Invoke("Fire", 0.45f);
    EXPECT_TRUE(f.host->IsInvoking("Fire"));
    EXPECT_FALSE(f.host->IsInvoking("Other"));
    // The call due at 0.25 has fired and the one due at 0.45 is still pending, so CancelInvoke has
    // something to remove. The next three steps pass 0.45 without a call.
    f.Steps(3);  // t = 0.3
    EXPECT_EQ(fired, 1);
    f.host->CancelInvoke("Fire");
    f.Steps(3);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(f.host->IsInvoking());

    f.host->Invoke("Fire", 0.1f);
    f.e.time().set_timeScale(0.0f);  // scaled time: frozen game, no call
    f.Steps(3);
    EXPECT_EQ(fired, 1);
    f.e.time().set_timeScale(1.0f);
    f.Steps(1);
    EXPECT_EQ(fired, 2);

    f.host->Invoke("Fire", 0.1f);
    // Destroys the component alone, not its game object, so f.host must not be used after this.
    f.e.Destroy(*f.host);
    f.Steps(3);
    EXPECT_EQ(fired, 2);
}

TEST(RoutineInvoke, UnknownMethodIsAnError) {
    Fixture f;
    test_support::LogCapture log;
    // The capture covers both the Invoke and the step, so the test asks for exactly one line
    // without fixing which of the two writes it.
    f.host->Invoke("Nope", 0.0f);
    f.Steps(1);
    ASSERT_EQ(log.Lines().size(), 1u) << log.All();
    EXPECT_NE(log.Lines()[0].text.find("Nope"), std::string::npos);
}

}  // namespace

#include "engine/routine/WaitCache.h"

namespace {

// The times 1.0 and 1.001 share key 100, 1.01 gets 101 and 0.333 gets 33, which makes the three
// entries counted below. Sharing is checked by address: an equal wait in a separate object would
// not do.
TEST(RoutineWaitCache, SharesOneWaitPerHundredth) {
    engine::WaitCache cache;
    EXPECT_EQ(&cache.Get(1.0f), &cache.Get(1.001f));
    EXPECT_NE(&cache.Get(1.0f), &cache.Get(1.01f));
    EXPECT_FLOAT_EQ(cache.Get(0.333f).seconds(), 0.33f);
    EXPECT_EQ(cache.size(), 3u);
    // Halves go to the even hundredth (0.125 is exact in binary).
    EXPECT_EQ(engine::WaitCache::KeyOf(0.125f), 12);
    // Here 37.5 goes up to 38, while 12.5 above went down to 12. Rounding halves up would give 13
    // and 38, so both lines are needed to pin the rule.
    EXPECT_EQ(engine::WaitCache::KeyOf(0.375f), 38);
}

}  // namespace
