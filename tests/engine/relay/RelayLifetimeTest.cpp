/*
 * Checks what happens to listeners when an object they belong to, or the relay itself, is
 * destroyed or replaced. A relay drops the listeners of a destroyed Object without being told,
 * whereas plain addresses such as an int serve as keys with no lifetime tracking. The tests end
 * lifetimes at chosen moments, before or during a dispatch, then compare counters, logs and
 * ListenerCount.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/relay/Relay.h"

namespace engine {
namespace {

struct Target : Object {
    explicit Target(int* calls) : calls_(calls) {}
    void OnHit(int amount) { *calls_ += amount; }
    // The factor of ten keeps these calls apart from OnHit's in the shared counter.
    void OnPeek(int amount) const { *calls_ += amount * 10; }
    // Points at a counter owned by the test, which can still be read after the Target is
    // destroyed.
    int* calls_;
};

TEST(RelayLifetime, ListenerOfDestroyedObjectIsDroppedSilently) {
    int calls = 0;
    int others = 0;
    int key = 0;
    std::optional<Target> target(std::in_place, &calls);
    Relay<int> relay;
    ASSERT_TRUE(relay.AddListener(&*target, &Target::OnHit));
    // The const pointer matches the const method OnPeek.
    ASSERT_TRUE(relay.AddOnceListener(&std::as_const(*target), &Target::OnPeek));
    ASSERT_TRUE(relay.AddListener(&key, [&others](int) { ++others; }));

    target.reset();
    // Dead owners are already left out of the count, before any dispatch has run.
    EXPECT_EQ(relay.ListenerCount(), 1u);
    relay.Dispatch(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(others, 1);
}

TEST(RelayLifetime, NewObjectAtTheAddressOfADeadOneIsANewListener) {
    int calls = 0;
    std::optional<Target> slot(std::in_place, &calls);
    Target* first = &*slot;
    Relay<int> relay;
    ASSERT_TRUE(relay.AddListener(first, &Target::OnHit));

    slot.reset();
    slot.emplace(&calls);
    // An optional builds its value inside itself, so the new Target gets the old address.
    // Comparing addresses alone would make the next add look like a duplicate.
    ASSERT_EQ(&*slot, first);  // same storage, different object
    EXPECT_TRUE(relay.AddListener(&*slot, &Target::OnHit));
    EXPECT_EQ(relay.ListenerCount(), 1u);
    relay.Dispatch(1);
    EXPECT_EQ(calls, 1);
}

TEST(RelayLifetime, LambdaKeyedByAnObjectDiesWithIt) {
    int calls = 0;
    auto owner = std::make_unique<Object>("owner");
    int plainKey = 0;
    Relay<> relay;
    ASSERT_TRUE(relay.AddListener(owner.get(), [&calls] { calls += 1; }));
    // Increments of 1, 10 and 100 show which listeners ran: a total of 10 means only the one with
    // the plain key did.
    ASSERT_TRUE(relay.AddOnceListener(owner.get(), 1, [&calls] { calls += 100; }));
    ASSERT_TRUE(relay.AddListener(&plainKey, [&calls] { calls += 10; }));

    owner.reset();
    relay.Dispatch();
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(relay.ListenerCount(), 1u);
}

TEST(RelayLifetime, ObjectDestroyedByAnEarlierListenerIsNotCalled) {
    int calls = 0;
    std::optional<Target> victim(std::in_place, &calls);
    Relay<int> relay;
    ASSERT_TRUE(relay.AddListener(&*victim, &Target::OnHit));
    // Added last, so it runs first.
    ASSERT_TRUE(relay.AddListener(&victim, [&victim](int) { victim.reset(); }));
    relay.Dispatch(1);
    EXPECT_EQ(calls, 0);
    // The remaining listener is keyed by the optional itself, which is not an Object and outlives
    // its content.
    EXPECT_EQ(relay.ListenerCount(), 1u);
}

TEST(RelayLifetime, RelayDestroyedByItsOwnListener) {
    auto relay = std::make_unique<Relay<>>();
    std::vector<std::string> log;
    int key = 0;
    ASSERT_TRUE(relay->AddListener(&key, 1, [&log] { log.push_back("after"); }));
    ASSERT_TRUE(relay->AddOnceListener(&key, 2, [&log] { log.push_back("once"); }));
    // The captured string is read after the relay is gone: the running
    // listener must not have been freed under it.
    ASSERT_TRUE(relay->AddListener(&key, 3, [&relay, &log, tag = std::string("destroyer")] {
        relay.reset();
        log.push_back(tag);
    }));
    // The destroyer was added last among the persistent listeners, so it runs first. Dispatch must
    // then stop without touching the freed relay, leaving "after" and "once" uncalled.
    relay->Dispatch();
    EXPECT_EQ(relay, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"destroyer"}));
}

TEST(RelayLifetime, RelayReplacedDuringDispatchStopsTheOldListeners) {
    Relay<> relay;
    std::vector<std::string> log;
    int key = 0;
    ASSERT_TRUE(relay.AddListener(&key, 1, [&log] { log.push_back("old"); }));
    ASSERT_TRUE(relay.AddListener(&key, 2, [&relay, &log] {
        Relay<> fresh;
        fresh.AddListener(&log, [&log] { log.push_back("fresh"); });
        // The assignment drops both old listeners while this one is still running. The running
        // dispatch calls neither "old" nor "fresh"; the moved-in listener first runs on the next
        // Dispatch.
        relay = std::move(fresh);
        log.push_back("replacer");
    }));
    relay.Dispatch();
    EXPECT_EQ(log, (std::vector<std::string>{"replacer"}));
    log.clear();
    relay.Dispatch();
    EXPECT_EQ(log, (std::vector<std::string>{"fresh"}));
}

}  // namespace
}  // namespace engine
