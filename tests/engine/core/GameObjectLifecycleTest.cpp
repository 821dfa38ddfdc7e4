#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace {

using engine::Component;
using engine::Engine;
using engine::GameObject;

// Records every lifecycle call as "name:Event".
class Probe : public Component {
public:
    // The log pointer is borrowed and written on every event, so the vector must stay alive and in
    // place as long as the probe can be called.
    Probe(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    // Empty unless a test sets them. A hook runs after its own event has been logged, so whatever
    // it triggers appears later in the log.
    std::function<void(Probe&)> onAwake, onEnable, onUpdate, onDisable, onDestroy;

protected:
    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override {
        Note("OnEnable");
        if (onEnable) onEnable(*this);
    }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override {
        Note("OnDisable");
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }

private:
    void Note(const char* what) { log_->push_back(tag_ + ":" + what); }
    std::vector<std::string>* log_;
    std::string tag_;
};

using Log = std::vector<std::string>;

TEST(CoreLifecycle, RunsInOrderAndStartsOnceBeforeFirstUpdate) {
    Log log;  // outlives the engine: teardown still reports
    Engine e;
    auto& go = e.CreateGameObject("a");
    go.AddComponent<Probe>(&log, "a");
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable"}));
    e.Step(0.016f);
    e.Step(0.016f);
    e.Destroy(go);
    EXPECT_TRUE(engine::Ref<GameObject>(go));  // destruction waits for the end of the frame
    e.Step(0.016f);
    // A doomed object is no longer updated.
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate", "a:Update", "a:LateUpdate",
                        "a:OnDisable", "a:OnDestroy"}));
}

TEST(CoreLifecycle, InactiveObjectWakesOnFirstActivation) {
    Log log;  // outlives the engine: teardown still reports
    Engine e;
    auto& go = e.CreateGameObject("a");
    go.SetActive(false);
    // Adding to an inactive object holds back Awake as well as OnEnable, so even a full step
    // leaves the log empty.
    auto& p = go.AddComponent<Probe>(&log, "a");
    e.Step(0.016f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(p.awoken());
    go.SetActive(true);
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable"}));
}

TEST(CoreLifecycle, DisabledComponentAwakesButIsNotEnabledOrUpdated) {
    Log log;  // outlives the engine: teardown still reports
    Engine e;
    auto& go = e.CreateGameObject("a");
    go.SetActive(false);
    auto& p = go.AddComponent<Probe>(&log, "a");
    // This has to happen while the object is still inactive. On an active object AddComponent
    // would already have logged OnEnable.
    p.set_enabled(false);
    go.SetActive(true);
    e.Step(0.016f);
    EXPECT_EQ(log, (Log{"a:Awake"}));
    p.set_enabled(true);
    // Enabling twice in a row is one change, so the expected log holds a single OnEnable.
    p.set_enabled(true);
    // Start was still owed, because the earlier step ran while the component was disabled. It now
    // comes just before the first Update.
    e.Step(0.016f);
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST(CoreLifecycle, ActivationCascadesThroughChildrenOncePerChange) {
    Log log;  // outlives the engine: teardown still reports
    Engine e;
    auto& root = e.CreateGameObject("root");
    auto& mid = e.CreateGameObject("mid", &root.transform());
    auto& leaf = e.CreateGameObject("leaf", &mid.transform());
    root.AddComponent<Probe>(&log, "root");
    mid.AddComponent<Probe>(&log, "mid");
    leaf.AddComponent<Probe>(&log, "leaf");
    log.clear();

    leaf.SetActive(false);  // leaf off on its own
    root.SetActive(false);  // root and mid go off; leaf already was
    root.SetActive(false);  // no change, no calls
    EXPECT_EQ(log, (Log{"leaf:OnDisable", "root:OnDisable", "mid:OnDisable"}));
    EXPECT_FALSE(mid.activeInHierarchy());
    EXPECT_TRUE(mid.activeSelf());
    log.clear();

    root.SetActive(true);  // leaf stays off: its own switch is off
    EXPECT_EQ(log, (Log{"root:OnEnable", "mid:OnEnable"}));
    EXPECT_FALSE(leaf.activeInHierarchy());
}

TEST(CoreLifecycle, ReparentingUnderInactiveParentDisables) {
    Log log;  // outlives the engine: teardown still reports
    Engine e;
    auto& off = e.CreateGameObject("off");
    off.SetActive(false);
    auto& go = e.CreateGameObject("go");
    go.AddComponent<Probe>(&log, "go");
    log.clear();
    // The object's own switch stays on, but its new parent is off, so it becomes inactive in the
    // hierarchy and OnDisable fires at once.
    go.transform().SetParent(&off.transform());
    EXPECT_EQ(log, (Log{"go:OnDisable"}));
    // Back at the root nothing above holds it off, so it is enabled again without a SetActive
    // call.
    go.transform().SetParent(nullptr);
    EXPECT_EQ(log, (Log{"go:OnDisable", "go:OnEnable"}));
}

// A few children and more than a handful, since the walk keeps small families on the stack.
TEST(CoreLifecycle, ReparentingWalksTheChildrenAsTheyWereEvenWhenACallbackMovesOne) {
    for (const int count : {3, 20}) {
        SCOPED_TRACE(count);
        Log log;  // outlives the engine: teardown still reports
        Engine e;
        auto& off = e.CreateGameObject("off");
        off.SetActive(false);
        auto& parent = e.CreateGameObject("parent");
        std::vector<GameObject*> kids;
        for (int i = 0; i < count; ++i) {
            kids.push_back(&e.CreateGameObject("kid", &parent.transform()));
            kids.back()->AddComponent<Probe>(&log, std::to_string(i));
        }
        GameObject* last = kids.back();
        kids.front()->GetComponent<Probe>()->onDisable = [last](Probe&) { last->transform().SetParent(nullptr); };
        log.clear();

        parent.transform().SetParent(&off.transform());
        Log expected;
        for (int i = 0; i + 1 < count; ++i) expected.push_back(std::to_string(i) + ":OnDisable");
        EXPECT_EQ(log, expected);
        EXPECT_TRUE(last->activeInHierarchy());
    }
}

TEST(CoreLifecycle, CallbacksThatToggleStateStayBalanced) {
    Log log;  // outlives the engine: teardown still reports
    Engine e;
    auto& go = e.CreateGameObject("a");
    auto& p = go.AddComponent<Probe>(&log, "a");
    // Deactivating from inside OnEnable must not double-fire anything.
    p.onEnable = [&](Probe&) { go.SetActive(false); };
    // OnEnable already ran inside AddComponent, before the hook was set, so the hook first fires
    // on the reactivation below.
    log.clear();
    go.SetActive(false);
    // The call logs OnEnable, whose hook switches the object off and logs OnDisable. When control
    // returns to this outer call it must not enable the object again.
    go.SetActive(true);
    EXPECT_EQ(log, (Log{"a:OnDisable", "a:OnEnable", "a:OnDisable"}));
    EXPECT_FALSE(go.activeSelf());
}

TEST(CoreLifecycle, DestroyParentDestroysSubtreeAtEndOfFrame) {
    Log log;  // outlives the engine: teardown still reports
    Engine e;
    auto& root = e.CreateGameObject("root");
    auto& child = e.CreateGameObject("child", &root.transform());
    root.AddComponent<Probe>(&log, "root");
    child.AddComponent<Probe>(&log, "child");
    engine::Ref<GameObject> childRef(child);
    // Gets Start and the first Update out of the way, so that after the clear only destruction is
    // logged.
    e.Step(0.016f);
    log.clear();

    e.Destroy(root);
    e.Destroy(root);  // twice is harmless
    EXPECT_TRUE(childRef);
    // The whole subtree is disabled, parent first, before the first OnDestroy runs. Neither object
    // gets an Update in this step.
    e.Step(0.016f);
    EXPECT_FALSE(childRef);
    // Objects marked for destruction are skipped by Update.
    EXPECT_EQ(log, (Log{"root:OnDisable", "child:OnDisable", "root:OnDestroy", "child:OnDestroy"}));
    EXPECT_TRUE(e.objects().empty());
}

TEST(CoreLifecycle, DestroyFromOnDestroyAndDestroyComponent) {
    Log log;  // outlives the engine: teardown still reports
    Engine e;
    auto& a = e.CreateGameObject("a");
    auto& b = e.CreateGameObject("b");
    auto& pa = a.AddComponent<Probe>(&log, "a");
    b.AddComponent<Probe>(&log, "b");
    auto& extra = b.AddComponent<Probe>(&log, "b2");
    // Marks b while the pass that destroys a is already running.
    pa.onDestroy = [&](Probe&) { e.Destroy(b); };
    // Destroys one component and leaves its object alive. The removal also waits for the next
    // step, hence the count is checked after it.
    e.Destroy(extra);
    e.Step(0.016f);
    EXPECT_EQ(b.GetComponents<Probe>().size(), 1u);
    log.clear();
    e.Destroy(a);
    // When the step begins only a is marked, so b still gets Update and LateUpdate. Then a's
    // OnDestroy marks b, and the same pass must go on to pick it up.
    e.Step(0.016f);
    // b is destroyed in the same pass, from a's OnDestroy.
    EXPECT_EQ(log, (Log{"b:Update", "b:LateUpdate", "a:OnDisable", "a:OnDestroy", "b:OnDisable", "b:OnDestroy"}));
    EXPECT_TRUE(e.objects().empty());
}

TEST(CoreLifecycle, ComponentsAddedDuringUpdateStartNextFrame) {
    Log log;  // outlives the engine: teardown still reports
    Engine e;
    auto& go = e.CreateGameObject("a");
    auto& p = go.AddComponent<Probe>(&log, "a");
    bool added = false;
    p.onUpdate = [&](Probe&) {
        if (!added) go.AddComponent<Probe>(&log, "late");
        added = true;
    };
    e.Step(0.016f);
    e.Step(0.016f);
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "late:Awake", "late:OnEnable", "a:LateUpdate",
                        "late:Start", "a:Update", "late:Update", "a:LateUpdate", "late:LateUpdate"}));
}

TEST(CoreRef, ReadsAbsentOnceDestroyedAndCasts) {
    Log log;  // outlives the engine: teardown still reports
    Engine e;
    auto& go = e.CreateGameObject("a");
    engine::Ref<Probe> probe(go.AddComponent<Probe>(&log, "a"));
    // A reference to a derived type converts to one of its base. As then checks the real type, so
    // Probe succeeds and Transform gives an empty reference.
    engine::Ref<Component> base = probe;
    EXPECT_TRUE(base.As<Probe>());
    EXPECT_FALSE(base.As<engine::Transform>());
    EXPECT_EQ(base, probe.get());
    e.Destroy(go);
    e.Step(0.016f);
    EXPECT_FALSE(probe);
    EXPECT_EQ(probe.get(), nullptr);
    EXPECT_TRUE(base == nullptr);
    engine::Ref<Probe> empty;
    EXPECT_FALSE(empty);
}

TEST(CoreGameObject, LayerTagAndLookups) {
    Log log;  // outlives the engine: teardown still reports
    Engine e;
    auto& root = e.CreateGameObject("root");
    auto& child = e.CreateGameObject("child", &root.transform());
    auto& p = child.AddComponent<Probe>(&log, "c");
    // The highest layer accepted here. A refused value leaves the previous one in place, so the
    // layer still reads 31 afterwards.
    root.set_layer(31);
    root.set_layer(32);  // refused
    root.set_layer(-1);  // refused
    EXPECT_EQ(root.layer(), 31);
    root.set_tag("Head");
    EXPECT_TRUE(root.CompareTag("Head"));
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), &p);
    // The search begins at the object itself, so the child's own Transform is found before its
    // parent's.
    EXPECT_EQ(child.GetComponentInParent<engine::Transform>(), &child.transform());
    EXPECT_EQ(e.FindObjectOfType<Probe>(), &p);
    child.SetActive(false);
    // Lookups pass over inactive objects unless true is given.
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(true), &p);
    EXPECT_EQ(e.FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(e.FindObjectsOfType<Probe>(true).size(), 1u);
    EXPECT_EQ(root.transform().Find("child"), &child.transform());
}

}  // namespace

namespace {

// activeInHierarchy is kept between reads; after each step of the walk below it must
// equal what walking the parents gives, for every object of the tree.
bool WalkedActive(const engine::GameObject& o) {
    for (const engine::Transform* t = &o.transform(); t; t = t->parent())
        if (!t->gameObject().activeSelf()) return false;
    return true;
}

}  // namespace

TEST(CoreLifecycle, KeptActiveInHierarchyFollowsSwitchesAndParents) {
    Engine e;
    auto& a = e.CreateGameObject("a");
    auto& b = e.CreateGameObject("b", &a.transform());
    auto& c = e.CreateGameObject("c", &b.transform());
    auto& d = e.CreateGameObject("d");
    const std::vector<engine::GameObject*> all = {&a, &b, &c, &d};
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"a off", [&] { a.SetActive(false); }},
        {"c off", [&] { c.SetActive(false); }},
        {"a on", [&] { a.SetActive(true); }},
        {"c on", [&] { c.SetActive(true); }},
        {"d off", [&] { d.SetActive(false); }},
        {"b under d", [&] { b.transform().SetParent(&d.transform()); }},
        {"d on", [&] { d.SetActive(true); }},
        {"b off", [&] { b.SetActive(false); }},
        {"c to the root", [&] { c.transform().SetParent(nullptr); }},
        {"c under b", [&] { c.transform().SetParent(&b.transform(), false); }},
        {"b on", [&] { b.SetActive(true); }},
        {"d under a, a off",
         [&] {
             d.transform().SetParent(&a.transform());
             a.SetActive(false);
         }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        for (engine::GameObject* o : all) (void)o->activeInHierarchy();  // keep them all
        step();
        for (engine::GameObject* o : all) EXPECT_EQ(o->activeInHierarchy(), WalkedActive(*o)) << o->name();
    }
}

Log Only(const Log& log, const std::string& event) {
    Log out;
    for (const std::string& line : log)
        if (line.size() > event.size() && line.compare(line.size() - event.size(), event.size(), event) == 0)
            out.push_back(line);
    return out;
}

TEST(CoreLifecycle, UpdatesRunObjectByObjectInCreationOrderWhateverTheSwitches) {
    Log log;  // outlives the engine: teardown still reports
    Engine e;
    auto& a = e.CreateGameObject("a");
    auto& b = e.CreateGameObject("b");
    auto& c = e.CreateGameObject("c");
    c.AddComponent<Probe>(&log, "c1");
    auto& b1 = b.AddComponent<Probe>(&log, "b1");
    auto& a1 = a.AddComponent<Probe>(&log, "a1");  // made after b1 and c1, on the oldest object
    auto& a2 = a.AddComponent<Probe>(&log, "a2");
    e.Step(0.016f);
    // Switched off and on in an order other than the walk's, one destroyed, one added late.
    b1.set_enabled(false);
    c.SetActive(false);
    a1.set_enabled(false);
    b1.set_enabled(true);
    a1.set_enabled(true);
    c.SetActive(true);
    e.Destroy(a2);
    b.AddComponent<Probe>(&log, "b2");
    e.Step(0.016f);
    log.clear();
    e.Step(0.016f);
    EXPECT_EQ(Only(log, ":Update"), (Log{"a1:Update", "b1:Update", "b2:Update", "c1:Update"}));
    EXPECT_EQ(Only(log, ":LateUpdate"), (Log{"a1:LateUpdate", "b1:LateUpdate", "b2:LateUpdate", "c1:LateUpdate"}));
}

// Behaviours with only some of the frame hooks of their own.
class StartOnly : public Component {
public:
    int starts = 0;

protected:
    void Start() override { ++starts; }
};

class LateOnly : public Component {
public:
    int lates = 0;

protected:
    void LateUpdate() override { ++lates; }
};

TEST(CoreLifecycle, BehavioursWithoutUpdateStillStartOnceAndLateOnesKeepTheirLateUpdate) {
    Engine e;
    auto& go = e.CreateGameObject("a");
    auto& quiet = go.AddComponent<StartOnly>();
    auto& late = go.AddComponent<LateOnly>();
    for (int i = 0; i < 3; ++i) e.Step(0.016f);
    EXPECT_EQ(quiet.starts, 1);
    EXPECT_TRUE(quiet.started());
    EXPECT_EQ(late.lates, 3);
    // Off and on again: no second Start, and nothing lost for the other.
    quiet.set_enabled(false);
    go.SetActive(false);
    e.Step(0.016f);
    go.SetActive(true);
    quiet.set_enabled(true);
    e.Step(0.016f);
    EXPECT_EQ(quiet.starts, 1);
    EXPECT_EQ(late.lates, 4);
    // A quiet one made later starts in its first frame; destroying a quiet one is safe.
    auto& later = go.AddComponent<StartOnly>();
    e.Step(0.016f);
    EXPECT_EQ(later.starts, 1);
    e.Destroy(quiet);
    e.Step(0.016f);
    EXPECT_EQ(late.lates, 6);
}
