/*
 * Pins down what happens when listeners change the relay, dispatch again or throw while a dispatch
 * is running. Most tests fill a Board with five named listeners, attach an action to one of them,
 * dispatch, and compare the log of names with the expected call order. A second dispatch then
 * often shows what stayed registered. The rules that emerge: a removal takes effect at once, an
 * addition waits for the next dispatch to start, and a one-time listener is used up before it
 * runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/relay/Relay.h"

namespace engine {
namespace {

using CallLog = std::vector<std::string>;
using Action = std::function<void(Relay<>&)>;

// Persistent p1, p2, p3 and one-time o1, o2, added in that order, so a
// dispatch calls p3 p2 p1 o2 o1. Each listener logs its name and then runs its
// action, if it has one. The names themselves are the listener keys.
struct Board {
    // The listeners hold a pointer to their Board, and the keys are addresses inside it, so a
    // filled Board must not be copied or moved.
    Relay<> relay;
    CallLog log;
    std::map<std::string, Action> actions;
    const std::string names[5] = {"p1", "p2", "p3", "o1", "o2"};

    // Returns the address of the stored name, not of the argument, since that address is what the
    // listener was registered under. A name outside the five gives null.
    const std::string* Key(const std::string& name) const {
        for (const auto& n : names)
            if (n == name) return &n;
        return nullptr;
    }

    std::function<void()> Listener(const std::string& name) {
        return [this, name] {
            log.push_back(name);
            // The action is looked up at call time, so tests can set or clear actions after Fill
            // without registering the listeners again.
            if (auto it = actions.find(name); it != actions.end()) it->second(relay);
        };
    }

    void Fill() {
        for (const auto& n : names) {
            // The first letter decides the kind: p is persistent, anything else one-time.
            bool added = n[0] == 'p' ? relay.AddListener(&n, Listener(n)) : relay.AddOnceListener(&n, Listener(n));
            EXPECT_TRUE(added) << n;
        }
    }
};

TEST(RelayDispatch, RemovalDuringDispatch) {
    // The actor runs the action during the first dispatch. The two lists are the names expected
    // from the first and the second dispatch.
    struct Case {
        const char* name;
        std::string actor;
        std::function<void(Board&, Relay<>&)> action;
        CallLog first;
        CallLog second;
    };
    // Builds an action that removes the named listener. The key is looked up only when the action
    // runs, because each case gets its own Board.
    auto remove = [](const char* victim) {
        return [victim](Board& b, Relay<>& r) { r.RemoveListener(b.Key(victim)); };
    };
    const std::vector<Case> cases = {
        {"listener removes itself", "p2", remove("p2"), {"p3", "p2", "p1", "o2", "o1"}, {"p3", "p1"}},
        {"removes one not yet called", "p3", remove("p1"), {"p3", "p2", "o2", "o1"}, {"p3", "p2"}},
        {"removes one already called", "p1", remove("p3"), {"p3", "p2", "p1", "o2", "o1"}, {"p2", "p1"}},
        {"persistent removes a one-time", "p3", remove("o1"), {"p3", "p2", "p1", "o2"}, {"p3", "p2", "p1"}},
        {"one-time removes a one-time", "o2", remove("o1"), {"p3", "p2", "p1", "o2"}, {"p3", "p2", "p1"}},
        {"one-time removes a persistent", "o2", remove("p2"), {"p3", "p2", "p1", "o2", "o1"}, {"p3", "p1"}},
        {"remove all", "p2", [](Board&, Relay<>& r) { r.RemoveAll(); }, {"p3", "p2"}, {}},
        {"remove all one-time",
         "p2",
         [](Board&, Relay<>& r) { r.RemoveAll(false, true); },
         {"p3", "p2", "p1"},
         {"p3", "p2", "p1"}},
        {"remove all persistent", "p3", [](Board&, Relay<>& r) { r.RemoveAll(true, false); }, {"p3", "o2", "o1"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board board;
        board.Fill();
        board.actions[c.actor] = [&board, action = c.action](Relay<>& r) { action(board, r); };
        board.relay.Dispatch();
        EXPECT_EQ(board.log, c.first);
        // After the first dispatch the one-time listeners are used up or removed, so those still
        // registered are exactly the ones the second dispatch calls.
        EXPECT_EQ(board.relay.ListenerCount(), c.second.size());
        board.log.clear();
        // Without this the actor would repeat its removal in the second round and blur what the
        // first one left behind.
        board.actions.clear();
        board.relay.Dispatch();
        EXPECT_EQ(board.log, c.second);
    }
}

TEST(RelayDispatch, OneTimeListenerIsGoneWhileItRuns) {
    Board board;
    board.Fill();
    bool removedAgain = true;
    std::size_t countInside = 0;
    // o2 is the first one-time listener to run, so o1 is still waiting and counted. Removing o2
    // from inside itself finds nothing and returns false.
    board.actions["o2"] = [&](Relay<>& r) {
        removedAgain = r.RemoveListener(board.Key("o2"));
        countInside = r.ListenerCount();
    };
    board.relay.Dispatch();
    EXPECT_FALSE(removedAgain);
    EXPECT_EQ(countInside, 4u);  // p1 p2 p3 o1
}

TEST(RelayDispatch, ListenersAddedDuringDispatchWaitForTheNextOne) {
    Board board;
    board.Fill();
    const std::string p4 = "p4";
    const std::string o3 = "o3";
    std::vector<bool> results;
    // The results are collected over both rounds, so the list ends with two entries per dispatch.
    board.actions["p2"] = [&](Relay<>& r) {
        results.push_back(r.AddListener(&p4, board.Listener("p4")));
        results.push_back(r.AddOnceListener(&o3, board.Listener("o3")));
    };
    board.relay.Dispatch();
    EXPECT_EQ(board.log, (CallLog{"p3", "p2", "p1", "o2", "o1"}));
    EXPECT_EQ(results, (std::vector<bool>{true, true}));

    board.log.clear();
    board.relay.Dispatch();
    // In the second round both are still registered when p2 runs, so its adds are duplicates.
    EXPECT_EQ(board.log, (CallLog{"p4", "p3", "p2", "p1", "o3"}));
    EXPECT_EQ(results, (std::vector<bool>{true, true, false, false}));
}

TEST(RelayDispatch, RemovedAndReAddedDuringDispatchIsNotCalledTwice) {
    Board board;
    board.Fill();
    // p3 runs before p1 has had its turn. The old p1 is removed and so skipped, and the new one
    // counts as an addition, which waits even though its key is the same.
    board.actions["p3"] = [&](Relay<>& r) {
        EXPECT_TRUE(r.RemoveListener(board.Key("p1")));
        EXPECT_TRUE(r.AddListener(board.Key("p1"), [&board] { board.log.push_back("new p1"); }));
    };
    board.relay.Dispatch();
    EXPECT_EQ(board.log, (CallLog{"p3", "p2", "o2", "o1"}));
    board.log.clear();
    board.actions.clear();
    board.relay.Dispatch();
    // The new p1 is now the latest persistent listener, so it moves from last place to first.
    EXPECT_EQ(board.log, (CallLog{"new p1", "p3", "p2"}));
}

TEST(RelayDispatch, OneTimeListenerCanRenewItself) {
    Relay<int> relay;
    std::vector<int> seen;
    int key = 0;
    std::function<void(int)> renew = [&](int v) {
        seen.push_back(v);
        // Adding under the same key succeeds only because the running listener has already been
        // taken out. The new entry waits for the next dispatch; otherwise the first one would call
        // it again with 1.
        EXPECT_TRUE(relay.AddOnceListener(&key, renew));
    };
    ASSERT_TRUE(relay.AddOnceListener(&key, renew));
    relay.Dispatch(1);
    relay.Dispatch(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(relay.OnceListenerCount(), 1u);
}

TEST(RelayDispatch, NestedDispatch) {
    // p2 dispatches again from inside its first call: the inner dispatch runs
    // everyone, consumes o1 and o2, and the outer one does not call them again.
    Board board;
    board.Fill();
    int depth = 0;
    board.actions["p2"] = [&](Relay<>& r) {
        // Only the first call of p2 dispatches again, or the recursion would never end.
        if (depth++ == 0) r.Dispatch();
    };
    board.relay.Dispatch();
    // The outer dispatch calls p3 and p2, the inner one calls all five, and then the outer one
    // resumes with p1 alone.
    EXPECT_EQ(board.log, (CallLog{"p3", "p2", "p3", "p2", "p1", "o2", "o1", "p1"}));
    EXPECT_EQ(board.relay.ListenerCount(), 3u);
}

TEST(RelayDispatch, NestedDispatchSeesChangesOfTheOuterOne) {
    Board board;
    board.Fill();
    const std::string p4 = "p4";
    int depth = 0;
    board.actions["p3"] = [&](Relay<>& r) {
        // The inner dispatch calls p3 again; this return keeps it from repeating the changes.
        if (depth++ > 0) return;
        r.AddListener(&p4, board.Listener("p4"));
        r.RemoveListener(board.Key("p2"));
        r.Dispatch();  // a new dispatch: p4 is in, p2 is out
    };
    board.relay.Dispatch();
    // After the outer p3, the inner dispatch gives p4 p3 p1 o2 o1. The outer one then has just p1
    // left: p2 is removed, the one-time listeners are spent, and p4 was added too late for it.
    EXPECT_EQ(board.log, (CallLog{"p3", "p4", "p3", "p1", "o2", "o1", "p1"}));
}

TEST(RelayDispatch, ThrowingListenerLeavesTheRelayConsistent) {
    Board board;
    board.Fill();
    board.actions["p2"] = [](Relay<>& r) {
        // Changes the relay before throwing, so the test covers a removal made in a dispatch that
        // never finishes normally.
        r.RemoveAll(false, true);
        throw std::runtime_error("listener failed");
    };
    EXPECT_THROW(board.relay.Dispatch(), std::runtime_error);
    EXPECT_EQ(board.log, (CallLog{"p3", "p2"}));
    EXPECT_EQ(board.relay.ListenerCount(), 3u);

    // The relay is no longer "inside a dispatch": removal is immediate and a
    // fresh add is called by the next dispatch.
    board.actions.clear();
    EXPECT_TRUE(board.relay.RemoveListener(board.Key("p3")));
    EXPECT_TRUE(board.relay.AddOnceListener(board.Key("o1"), board.Listener("o1")));
    board.log.clear();
    board.relay.Dispatch();
    // p3 was removed just now and o2 went with the RemoveAll, so o1 is the one one-time listener
    // left.
    EXPECT_EQ(board.log, (CallLog{"p2", "p1", "o1"}));
}

TEST(RelayDispatch, ThrowingOneTimeListenerIsStillConsumed) {
    Relay<> relay;
    int key = 0;
    int calls = 0;
    ASSERT_TRUE(relay.AddOnceListener(&key, [&calls] {
        ++calls;
        throw std::runtime_error("once failed");
    }));
    EXPECT_THROW(relay.Dispatch(), std::runtime_error);
    // Would throw out of the test if the listener were still registered.
    relay.Dispatch();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(relay.ListenerCount(), 0u);
}

}  // namespace
}  // namespace engine
