/*
 * Pins the behaviour of the event hub: its once-per-second tick, its listener relays and its
 * survival of scene loads, plus the hub pointer that QoBehaviour caches. Most tests build a
 * Fixture, subscribe a listener to a relay, then step the engine or dispatch by hand and compare
 * what was recorded. The order matters for the tick: the listener is added before the hub's first
 * frame, because the first tick comes in that frame. Time moves by Step alone, so the expected
 * times are exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/QoBehaviour.h"

namespace {

using engine::Engine;
using game::EventGlobalManager;

// Turns each callback into a line of text, so one vector shows both which handler ran and in what
// order. The handlers write through log unchecked, so it must be set before the first dispatch.
class Listener : public engine::Component {
public:
    std::vector<std::string>* log = nullptr;
    void Tick() { log->push_back("tick@" + std::to_string(engine().time().time())); }
    void Money(const bool& changed) { log->push_back(changed ? "money:changed" : "money:refused"); }
    void GunSkin() { log->push_back("gun"); }
    void Trail() { log->push_back("trail"); }
};

class Widget : public game::QoBehaviour {};

struct Fixture {
    Engine e;
    std::vector<std::string> log;
    Listener* listener;
    Fixture() {
        listener = &e.CreateGameObject("listener").AddComponent<Listener>();
        listener->log = &log;
    }
    // Asks for the instance anew on each call, which is how a test reaches the new hub after it
    // has destroyed the old one.
    EventGlobalManager& Hub() { return *EventGlobalManager::Instance(); }
    // The default step of 0.25 is exact in binary, so four steps add up to one second with no
    // rounding at the tick boundary.
    void Steps(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) e.Step(dt);
    }
};

TEST(GameCoreEventHub, TicksAtStartThenOncePerScaledSecond) {
    Fixture f;
    f.Hub().OnEverySecondTick.AddListener(f.listener, &Listener::Tick);
    f.Steps(1);  // the hub's start step runs in this frame
    EXPECT_EQ(f.log, std::vector<std::string>{"tick@0.250000"});
    // Reaches 1.0, only 0.75 seconds after the first tick, so nothing new may appear.
    f.Steps(3);
    EXPECT_EQ(f.log.size(), 1u);
    f.Steps(1);
    EXPECT_EQ(f.log, (std::vector<std::string>{"tick@0.250000", "tick@1.250000"}));
    // Two more seconds, from 1.25 to 3.25, bring two more ticks.
    f.Steps(8);
    EXPECT_EQ(f.log, (std::vector<std::string>{"tick@0.250000", "tick@1.250000", "tick@2.250000", "tick@3.250000"}));
}

TEST(GameCoreEventHub, TheTickFollowsGameTimeAndStopsWithTheHub) {
    Fixture f;
    f.Hub().OnEverySecondTick.AddListener(f.listener, &Listener::Tick);
    f.Steps(1);
    // Drops the tick from the hub's start, so that the checks below count later ones only.
    f.log.clear();
    f.e.time().set_timeScale(0.0f);
    f.Steps(20);  // five real seconds, no game time
    EXPECT_TRUE(f.log.empty());
    // At double scale each 0.25 step is worth 0.5 seconds of game time.
    f.e.time().set_timeScale(2.0f);
    f.Steps(2);  // one second of game time
    EXPECT_EQ(f.log.size(), 1u);

    // The routine goes with its hub; a new hub runs its own tick from its start.
    f.e.Destroy(f.Hub().gameObject());
    f.Steps(8);
    f.log.clear();
    f.e.time().set_timeScale(1.0f);
    // This is the first request for the hub since the destroy took effect, so it makes the new
    // one; the old subscription went with the old hub and has to be added again.
    f.Hub().OnEverySecondTick.AddListener(f.listener, &Listener::Tick);
    f.Steps(5);
    // One tick on the first of the five frames and one a second later, on the fifth.
    EXPECT_EQ(f.log.size(), 2u);
}

TEST(GameCoreEventHub, ADuplicateListenerIsCalledOncePerDispatch) {
    Fixture f;
    auto& relay = f.Hub().OnMoneyChange;
    EXPECT_TRUE(relay.AddListener(f.listener, &Listener::Money));
    // The same owner with the same method is a duplicate; the false return says that nothing was
    // added.
    EXPECT_FALSE(relay.AddListener(f.listener, &Listener::Money));
    relay.Dispatch(true);
    EXPECT_EQ(f.log, std::vector<std::string>{"money:changed"});
}

TEST(GameCoreEventHub, AListenerRemovingItselfMidDispatchSparesTheOthers) {
    Fixture f;
    auto& relay = f.Hub().OnHiderKilled;
    int first = 0, second = 0, third = 0;
    // The address of each counter serves as the owner key, which gives a lambda something to be
    // removed by.
    relay.AddListener(&first, [&] { ++first; });
    relay.AddListener(&second, [&] {
        ++second;
        // Removes the entry whose callback is running, while the relay is still going through its
        // listeners.
        relay.RemoveListener(&second);
    });
    relay.AddListener(&third, [&] { ++third; });
    relay.Dispatch();
    relay.Dispatch();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
    // A count of 1 here would mean that the removal made the first dispatch skip the entry after
    // it.
    EXPECT_EQ(third, 2);
}

TEST(GameCoreEventHub, ARefusedPurchaseStillReachesTheMoneyCounters) {
    Fixture f;
    f.Hub().OnMoneyChange.AddListener(f.listener, &Listener::Money);
    f.Hub().OnMoneyChange.Dispatch(false);
    EXPECT_EQ(f.log, std::vector<std::string>{"money:refused"});
}

TEST(GameCoreEventHub, SkinRelaysAreSeparateAndCarryTheirMember) {
    Fixture f;
    EventGlobalManager& hub = f.Hub();
    hub.OnGunSkinUpdated.AddListener(f.listener, &Listener::GunSkin);
    hub.OnBulletTrailSkinUpdated.AddListener(f.listener, &Listener::Trail);
    hub.OnBulletTrailSkinUpdated.Dispatch();
    EXPECT_EQ(f.log, std::vector<std::string>{"trail"});

    // Both start values differ from the ones dispatched below, so the checks pass only if the
    // callbacks ran.
    game::GunSkin seenSkin = game::GunSkin::Sniper1;
    game::BulletTrailSkin seenTrail = game::BulletTrailSkin::Default;
    hub.OnSkinPreview.AddListener(&seenSkin, [&](game::GunSkin s) { seenSkin = s; });
    hub.OnBulletTrailSkinPreview.AddListener(&seenTrail, [&](game::BulletTrailSkin t) { seenTrail = t; });
    hub.OnSkinPreview.Dispatch(game::GunSkin::Pistol3);
    hub.OnBulletTrailSkinPreview.Dispatch(game::BulletTrailSkin::Trail6);
    EXPECT_EQ(seenSkin, game::GunSkin::Pistol3);
    EXPECT_EQ(seenTrail, game::BulletTrailSkin::Trail6);
}

TEST(GameCoreEventHub, SurvivesSceneLoads) {
    Fixture f;
    // The listener was made before either load and must outlive both, or there would be nobody
    // left to hear the tick.
    f.e.DontDestroyOnLoad(f.listener->gameObject());
    f.e.scenes().Register(0, "splash", [](Engine&, engine::Scene&) {});
    f.e.scenes().Register(1, "hunt", [](Engine&, engine::Scene&) {});
    f.e.scenes().LoadScene(0);
    f.Steps(1);
    EventGlobalManager* hub = &f.Hub();
    hub->OnEverySecondTick.AddListener(f.listener, &Listener::Tick);
    f.e.scenes().LoadScene(1);
    f.Steps(1);
    EXPECT_EQ(EventGlobalManager::Instance(), hub);
    f.log.clear();
    // Four quarter seconds span one full period, so one tick falls inside them wherever the hub's
    // timer stands.
    f.Steps(4);
    EXPECT_EQ(f.log.size(), 1u);  // the tick goes on
}

TEST(GameCoreQoBehaviour, ShortcutsCacheAndLookUpAgainOnceTheTargetIsGone) {
    Engine e;
    Widget& w = e.CreateGameObject("widget").AddComponent<Widget>();
    EXPECT_EQ(&w.Transform(), &w.transform());

    EventGlobalManager* hub = w.Evm();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(w.Evm(), hub);
    // A newer hub replaces the registered one, but the cache still names the old, living one.
    EventGlobalManager& newer = e.CreateGameObject("newer").AddComponent<EventGlobalManager>();
    EXPECT_EQ(w.Evm(), hub);

    e.Destroy(hub->gameObject());
    // Lets the destroy finish; the cached pointer then reads as gone and the next lookup finds the
    // newer hub.
    e.Step(0.1f);
    EXPECT_EQ(w.Evm(), &newer);
}

}  // namespace
