/*
 * Covers the relay outside a running dispatch: call order, the kinds of listener it takes, and
 * which registrations count as the same. A listener is identified by object and method, by
 * function pointer, or by key and slot, and that identity decides both duplicates and removal.
 * Listeners report through a log or a counter, so each test can check the returned bool, the
 * counts and the calls that really happened. Removal in bulk, refused empty listeners and moving a
 * relay are covered as well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/relay/Relay.h"

namespace engine {
namespace {

using CallLog = std::vector<std::string>;

// A listener object whose methods log its name, a letter for the method and the argument: OnA(3)
// on a probe named p logs p.A3. The log is borrowed and has to be set before a call; it stays null
// where no call is expected.
struct Probe {
    CallLog* log = nullptr;
    std::string name;
    void OnA(int v) { log->push_back(name + ".A" + std::to_string(v)); }
    void OnB(int v) { log->push_back(name + ".B" + std::to_string(v)); }
    void OnConst(int v) const { log->push_back(name + ".C" + std::to_string(v)); }
};

// Adds nothing of its own, so &DerivedProbe::OnA names the same method as &Probe::OnA.
struct DerivedProbe : Probe {};

// Free functions cannot capture, so they report through this counter.
int& FreeCalls() {
    // Shared by the whole test program, so a test sets it to 0 before it relies on the value.
    static int calls = 0;
    return calls;
}
void FreeOne(int) { ++FreeCalls(); }
// Adds 100 where FreeOne adds 1, so the total tells which of the two ran.
void FreeTwo(int) { FreeCalls() += 100; }

TEST(Relay, PersistentLatestFirstThenOnceLatestFirst) {
    Relay<int> relay;
    CallLog log;
    int key = 0;
    // Makes a listener that logs its tag followed by the argument, such as p1:7. The log is held
    // by reference, the tag by copy, since the parameter is gone when the listener runs.
    auto note = [&log](std::string tag) { return [&log, tag](int v) { log.push_back(tag + std::to_string(v)); }; };

    // Interleave the two kinds to show order depends on kind first, then age.
    ASSERT_TRUE(relay.AddListener(&key, 1, note("p1:")));
    // One key serves all five listeners; the differing slot numbers keep them from being
    // duplicates.
    ASSERT_TRUE(relay.AddOnceListener(&key, 2, note("o1:")));
    ASSERT_TRUE(relay.AddListener(&key, 3, note("p2:")));
    ASSERT_TRUE(relay.AddOnceListener(&key, 4, note("o2:")));
    ASSERT_TRUE(relay.AddListener(&key, 5, note("p3:")));
    EXPECT_EQ(relay.ListenerCount(), 5u);
    EXPECT_EQ(relay.OnceListenerCount(), 2u);

    relay.Dispatch(7);
    EXPECT_EQ(log, (CallLog{"p3:7", "p2:7", "p1:7", "o2:7", "o1:7"}));
    // Dispatching used up both one-time listeners, and the three persistent ones remain.
    EXPECT_EQ(relay.ListenerCount(), 3u);
    EXPECT_EQ(relay.OnceListenerCount(), 0u);

    log.clear();
    relay.Dispatch(8);
    EXPECT_EQ(log, (CallLog{"p3:8", "p2:8", "p1:8"}));
}

TEST(Relay, DeliversArgumentsToEveryKindOfListener) {
    CallLog log;
    Probe probe{&log, "p"};
    // A const object can only be registered with a const method, which is a separate form of
    // member pointer.
    const Probe constProbe{&log, "k"};
    FreeCalls() = 0;

    Relay<int> relay;
    ASSERT_TRUE(relay.AddListener(&probe, &Probe::OnA));
    ASSERT_TRUE(relay.AddListener(&constProbe, &Probe::OnConst));
    ASSERT_TRUE(relay.AddListener(&FreeOne));
    // A listener may take the argument by value or const reference and return something.
    ASSERT_TRUE(relay.AddListener(&log, [&log](const int& v) {
        log.push_back("l" + std::to_string(v));
        return v;
    }));
    relay.Dispatch(3);
    // Latest first again. FreeOne was called between l3 and k.C3, but it reports through the
    // counter and leaves no log entry.
    EXPECT_EQ(log, (CallLog{"l3", "k.C3", "p.A3"}));
    EXPECT_EQ(FreeCalls(), 1);

    Relay<> plain;
    int calls = 0;
    ASSERT_TRUE(plain.AddListener(&calls, [&calls] { ++calls; }));
    plain.Dispatch();
    EXPECT_EQ(calls, 1);

    Relay<Vector3> keyCollected;
    Vector3 seen;
    ASSERT_TRUE(keyCollected.AddListener(&seen, [&seen](Vector3 p) { seen = p; }));
    keyCollected.Dispatch(Vector3(1, 2, 3));
    EXPECT_EQ(seen.x, 1.0f);
    EXPECT_EQ(seen.z, 3.0f);

    Relay<int, std::string> pair;
    std::string got;
    // Takes the string by reference although the dispatch passes a literal, so the relay has to
    // convert it to its own argument type first.
    ASSERT_TRUE(pair.AddListener(&got, [&got](int n, const std::string& s) { got = s + std::to_string(n); }));
    pair.Dispatch(5, "x");
    EXPECT_EQ(got, "x5");
}

// Each case registers twice; the second registration must be refused exactly
// when it names the same listener, and a refused one must not be called twice.
TEST(Relay, DuplicateListenersAreRefused) {
    // Both steps get the same fresh relay and two probes, so a case can register on either object.
    struct Case {
        const char* name;
        std::function<bool(Relay<int>&, Probe&, Probe&)> first;
        std::function<bool(Relay<int>&, Probe&, Probe&)> second;
        bool secondAccepted;
    };
    // Two variables just for their addresses; their values are never read.
    int keyA = 0;
    int keyB = 0;
    auto noop = [](int) {};
    // The slot is part of the identity: leaving it out means slot 0, so naming 0 explicitly is a
    // duplicate and 1 is not. Persistent and one-time registrations share one identity, so a
    // listener cannot be both at once.
    const std::vector<Case> cases = {
        {"same object, same method", [](auto& r, auto& a, auto&) { return r.AddListener(&a, &Probe::OnA); },
         [](auto& r, auto& a, auto&) { return r.AddListener(&a, &Probe::OnA); }, false},
        {"same object, other method", [](auto& r, auto& a, auto&) { return r.AddListener(&a, &Probe::OnA); },
         [](auto& r, auto& a, auto&) { return r.AddListener(&a, &Probe::OnB); }, true},
        {"other object, same method", [](auto& r, auto& a, auto&) { return r.AddListener(&a, &Probe::OnA); },
         [](auto& r, auto&, auto& b) { return r.AddListener(&b, &Probe::OnA); }, true},
        {"inherited method named through the derived class",
         [](auto& r, auto& a, auto&) { return r.AddListener(&a, &Probe::OnA); },
         [](auto& r, auto& a, auto&) { return r.AddListener(&a, &DerivedProbe::OnA); }, false},
        {"persistent, then once", [](auto& r, auto& a, auto&) { return r.AddListener(&a, &Probe::OnA); },
         [](auto& r, auto& a, auto&) { return r.AddOnceListener(&a, &Probe::OnA); }, false},
        {"once, then persistent", [](auto& r, auto& a, auto&) { return r.AddOnceListener(&a, &Probe::OnA); },
         [](auto& r, auto& a, auto&) { return r.AddListener(&a, &Probe::OnA); }, false},
        {"once, then once", [](auto& r, auto& a, auto&) { return r.AddOnceListener(&a, &Probe::OnA); },
         [](auto& r, auto& a, auto&) { return r.AddOnceListener(&a, &Probe::OnA); }, false},
        {"same free function", [](auto& r, auto&, auto&) { return r.AddListener(&FreeOne); },
         [](auto& r, auto&, auto&) { return r.AddListener(&FreeOne); }, false},
        {"other free function", [](auto& r, auto&, auto&) { return r.AddListener(&FreeOne); },
         [](auto& r, auto&, auto&) { return r.AddListener(&FreeTwo); }, true},
        {"same key, default slot", [&](auto& r, auto&, auto&) { return r.AddListener(&keyA, noop); },
         [&](auto& r, auto&, auto&) { return r.AddListener(&keyA, 0, noop); }, false},
        {"same key, other slot", [&](auto& r, auto&, auto&) { return r.AddListener(&keyA, noop); },
         [&](auto& r, auto&, auto&) { return r.AddListener(&keyA, 1, noop); }, true},
        {"other key", [&](auto& r, auto&, auto&) { return r.AddListener(&keyA, noop); },
         [&](auto& r, auto&, auto&) { return r.AddListener(&keyB, noop); }, true},
        {"keyed and member listener of one owner are distinct",
         [](auto& r, auto& a, auto&) { return r.AddListener(&a, &Probe::OnA); },
         [](auto& r, auto& a, auto&) { return r.AddListener(&a, [](int) {}); }, true},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallLog log;
        Probe a{&log, "a"};
        Probe b{&log, "b"};
        // A new relay and new probes for each case, or the registrations of one case would count
        // as duplicates in the next.
        Relay<int> relay;
        FreeCalls() = 0;
        ASSERT_TRUE(c.first(relay, a, b));
        EXPECT_EQ(c.second(relay, a, b), c.secondAccepted);
        EXPECT_EQ(relay.ListenerCount(), c.secondAccepted ? 2u : 1u);
        relay.Dispatch(1);
        if (!c.secondAccepted) {
            // The sum covers both ways of reporting. It may be 0, because the keyed cases use a
            // listener that records nothing, but a refused duplicate that ran anyway would make it
            // 2.
            EXPECT_LE(log.size() + static_cast<std::size_t>(FreeCalls()), 1u);
        }
    }
}

TEST(Relay, RemoveListenerReportsWhetherItRemoved) {
    CallLog log;
    Probe a{&log, "a"};
    Probe b{&log, "b"};
    int key = 0;
    FreeCalls() = 0;
    Relay<int> relay;
    ASSERT_TRUE(relay.AddListener(&a, &Probe::OnA));
    ASSERT_TRUE(relay.AddListener(&a, &Probe::OnB));
    // The same method as for a, but on b and one-time, so that the removals below have to tell
    // objects apart and search both lists.
    ASSERT_TRUE(relay.AddOnceListener(&b, &Probe::OnA));
    ASSERT_TRUE(relay.AddListener(&FreeOne));
    ASSERT_TRUE(relay.AddListener(&key, 2, [&log](int) { log.push_back("key2"); }));

    EXPECT_FALSE(relay.RemoveListener(&b, &Probe::OnB));  // never added
    EXPECT_FALSE(relay.RemoveListener(&FreeTwo));
    EXPECT_FALSE(relay.RemoveListener(&key));  // slot 0 was never used
    // The failed removals must not have taken anything with them.
    EXPECT_EQ(relay.ListenerCount(), 5u);

    EXPECT_TRUE(relay.RemoveListener(&a, &Probe::OnA));
    // A second removal of the same listener finds nothing, so the first one really took it out.
    EXPECT_FALSE(relay.RemoveListener(&a, &Probe::OnA));
    EXPECT_TRUE(relay.RemoveListener(&b, &Probe::OnA));  // from the one-time list
    EXPECT_TRUE(relay.RemoveListener(&FreeOne));
    EXPECT_TRUE(relay.RemoveListener(&key, 2));
    EXPECT_EQ(relay.ListenerCount(), 1u);

    relay.Dispatch(4);
    // Of the five, a with OnB is left. The free function and the keyed listener were removed, so
    // the counter stays at 0 and key2 is missing.
    EXPECT_EQ(log, (CallLog{"a.B4"}));
    EXPECT_EQ(FreeCalls(), 0);

    // Once removed, the same listener may come back.
    EXPECT_TRUE(relay.AddListener(&a, &Probe::OnA));
}

// An owner is the object behind a member listener or the address used as a key. For a that covers
// a persistent method, a one-time method and a keyed lambda, which makes three.
TEST(Relay, RemoveListenersOfDropsEverythingOfOneOwner) {
    CallLog log;
    Probe a{&log, "a"};
    Probe b{&log, "b"};
    Relay<int> relay;
    ASSERT_TRUE(relay.AddListener(&a, &Probe::OnA));
    ASSERT_TRUE(relay.AddOnceListener(&a, &Probe::OnB));
    ASSERT_TRUE(relay.AddListener(&a, 3, [&log](int) { log.push_back("a.lambda"); }));
    ASSERT_TRUE(relay.AddListener(&b, &Probe::OnA));
    ASSERT_TRUE(relay.AddListener(&FreeOne));

    EXPECT_EQ(relay.RemoveListenersOf(&a), 3u);
    EXPECT_EQ(relay.RemoveListenersOf(&a), 0u);
    // Free functions have no owner. A null owner must not match them, or this call would drop
    // FreeOne.
    EXPECT_EQ(relay.RemoveListenersOf(static_cast<const Probe*>(nullptr)), 0u);  // leaves free functions alone
    EXPECT_EQ(relay.ListenerCount(), 2u);

    FreeCalls() = 0;
    relay.Dispatch(1);
    EXPECT_EQ(log, (CallLog{"b.A1"}));
    EXPECT_EQ(FreeCalls(), 1);
}

TEST(Relay, RemoveAllVariants) {
    // The flags choose which lists are cleared. The rest is what should stay: the total count, the
    // one-time count and the calls of the next dispatch.
    struct Case {
        bool persistent;
        bool once;
        std::size_t left;
        std::size_t onceLeft;
        CallLog calls;
    };
    // Each relay starts with p1, p2 and the one-time o. Clearing just the persistent list leaves 1
    // listener, and it is the one-time one; clearing just the other leaves 2 and none.
    const std::vector<Case> cases = {
        {true, true, 0, 0, {}},
        {true, false, 1, 1, {"o"}},
        {false, true, 2, 0, {"p2", "p1"}},
        {false, false, 3, 1, {"p2", "p1", "o"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "persistent=" << c.persistent << " once=" << c.once);
        Relay<> relay;
        CallLog log;
        ASSERT_TRUE(relay.AddListener(&log, 1, [&log] { log.push_back("p1"); }));
        ASSERT_TRUE(relay.AddListener(&log, 2, [&log] { log.push_back("p2"); }));
        ASSERT_TRUE(relay.AddOnceListener(&log, 3, [&log] { log.push_back("o"); }));
        relay.RemoveAll(c.persistent, c.once);
        EXPECT_EQ(relay.ListenerCount(), c.left);
        // Read before the dispatch, which would use up the one-time listener.
        EXPECT_EQ(relay.OnceListenerCount(), c.onceLeft);
        relay.Dispatch();
        EXPECT_EQ(log, c.calls);
    }

    Relay<> defaults;
    int key = 0;
    ASSERT_TRUE(defaults.AddListener(&key, [] {}));
    // Slot 1, because slot 0 of this key is already taken by the persistent listener.
    ASSERT_TRUE(defaults.AddOnceListener(&key, 1, [] {}));
    defaults.RemoveAll();
    EXPECT_EQ(defaults.ListenerCount(), 0u);
    // The key and slot are free again after the removal.
    EXPECT_TRUE(defaults.AddListener(&key, [] {}));
}

// Each call has one missing part: the object, the method, the function, the callable or the key.
// Adding returns false and leaves the relay empty, so a dispatch never reaches a null target.
TEST(Relay, RefusesListenersThatCanNeverBeCalled) {
    Relay<int> relay;
    Probe* noProbe = nullptr;
    void (*noFunction)(int) = nullptr;
    void (Probe::*noMethod)(int) = nullptr;
    // A valid object, so that in its check the null method is the sole reason for the refusal.
    Probe probe;
    int key = 0;
    // A typed null pointer, so the call still selects the overload that takes a key.
    const int* noKey = nullptr;

    EXPECT_FALSE(relay.AddListener(noProbe, &Probe::OnA));
    EXPECT_FALSE(relay.AddListener(&probe, noMethod));
    EXPECT_FALSE(relay.AddListener(noFunction));
    EXPECT_FALSE(relay.AddOnceListener(noFunction));
    EXPECT_FALSE(relay.AddListener(&key, std::function<void(int)>{}));
    EXPECT_FALSE(relay.AddListener(noKey, [](int) {}));
    EXPECT_FALSE(relay.RemoveListener(noFunction));
    EXPECT_FALSE(relay.RemoveListener(noKey));
    EXPECT_EQ(relay.ListenerCount(), 0u);
    relay.Dispatch(1);  // nothing to call, nothing to crash on

    // An empty std::function does not block the key for a real one later.
    EXPECT_TRUE(relay.AddListener(&key, std::function<void(int)>([](int) {})));
}

// The listeners are followed through two moves, from source to moved to assigned. One counter
// rises by one for each dispatch that reaches the original listener.
TEST(Relay, MovingCarriesTheListeners) {
    Relay<> source;
    int calls = 0;
    ASSERT_TRUE(source.AddListener(&calls, [&calls] { ++calls; }));

    Relay<> moved(std::move(source));
    moved.Dispatch();
    EXPECT_EQ(calls, 1);

    Relay<> assigned;
    int other = 0;
    // Gives the target a listener of its own, so the assignment has something to replace.
    ASSERT_TRUE(assigned.AddListener(&other, [&other] { ++other; }));
    assigned = std::move(moved);
    assigned.Dispatch();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(other, 0);  // the replaced listeners are gone

    // The moved-from relays are empty and still usable.
    source.Dispatch();
    // Dispatching the moved-from relay called nothing: calls is still 2 here and reaches 3 only
    // through the listener added next.
    EXPECT_EQ(source.ListenerCount(), 0u);
    EXPECT_TRUE(source.AddListener(&calls, [&calls] { ++calls; }));
    source.Dispatch();
    EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace engine
