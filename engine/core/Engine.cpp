/*
 * Runs frames and decides when objects live and die. Step drives Start, Update and LateUpdate over
 * one snapshot of enabled_, with hooks, routines and tweens in between, then carries out
 * destruction and scene loads. Destroy only marks and queues; RunDeferredDestruction and
 * DestroyNow later run the callbacks and free the memory. enabled_ stays sorted by object order,
 * then component order, which lets Enlist and Delist use binary search.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

Engine* g_current = nullptr;

double WallSeconds() {
    using namespace std::chrono;
    // A steady clock, so a change of the system's time cannot make real time jump.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Parents come before their children, and DestroyNow runs its callbacks in this order.
void CollectPreOrder(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    for (Transform* c : o.transform().children()) CollectPreOrder(c->gameObject(), out);
}

}  // namespace

Engine* Engine::Current() { return g_current; }

Engine::Engine(EngineOptions options) : options_(options), random_(options.seed), application_(*this) {
    // Engines may nest: the new one becomes current and remembers the one before, which the
    // destructor puts back if this engine is still current.
    previous_ = g_current;
    g_current = this;
    startWall_ = WallSeconds();
    scenes_ = std::make_unique<SceneManager>(*this);
    routines_ = std::make_unique<RoutineScheduler>(*this);
    tweens_ = std::make_unique<TweenManager>(*this);
}

Engine::~Engine() {
    // Tear down every object while the schedulers still exist: OnDisable / OnDestroy may use them.
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (!o->transform().parent()) roots.push_back(o.get());
    for (GameObject* r : roots) DestroyNow(*r);
    // Objects made during that teardown are dropped without their callbacks.
    enabled_.clear();
    objects_.clear();
    // Subsystems go in reverse order of their making: later ones may use earlier ones.
    while (!subsystems_.empty()) subsystems_.pop_back();
    tweens_.reset();
    routines_.reset();
    if (g_current == this) g_current = previous_;
}

GameObject& Engine::CreateGameObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(*this, std::move(name)));
    GameObject& o = *owned;
    o.sceneHandle_ = scenes_->activeScene().handle();
    o.order_ = NextOrder();
    objects_.push_back(std::move(owned));
    if (parent) o.transform().SetParent(parent, false);
    return o;
}

void Engine::Destroy(GameObject& object) {
    if (object.destroying_) return;
    std::vector<GameObject*> tree;
    CollectPreOrder(object, tree);
    // The whole subtree is marked now, so Find and the next passes of the frame skip it, while its
    // memory stays valid until the queue is worked off.
    for (GameObject* o : tree) {
        o->destroying_ = true;
        for (auto& c : o->components_) c->destroying_ = true;
    }
    BumpLayoutVersion();
    pendingObjects_.emplace_back(object);
}

void Engine::Destroy(Component& component) {
    // The object and its other components all hold a pointer to the transform, so it can go only
    // with the object.
    if (!component.IsBehaviour()) {
        Log::Error("a transform cannot be destroyed on its own; destroy '" + component.gameObject().name() + "'");
        return;
    }
    if (component.destroying_) return;
    component.destroying_ = true;
    BumpLayoutVersion();
    pendingComponents_.emplace_back(component);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform().root().gameObject();
    // Marking the root is enough: GameObject::scene reads the root's handle, and
    // DestroySceneObjects looks only at objects without a parent.
    root.sceneHandle_ = scenes_->dontDestroyOnLoadScene().handle();
}

void Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    hooks_[static_cast<int>(phase)].push_back(std::move(hook));
}

double Engine::RealNow() const { return WallSeconds() - startWall_; }

void Engine::RunHooks(FramePhase phase) {
    // Copy: a hook may make a subsystem that adds hooks of its own.
    const auto hooks = hooks_[static_cast<int>(phase)];
    for (const auto& h : hooks) h();
}

void Engine::Step(float dt) {
    // Clamped before it is added, so simulated real time never runs backwards: steps of 0.5, -1
    // and 0.25 add up to 0.75.
    if (dt < 0.0f) dt = 0.0f;
    simulatedReal_ += dt;
    time_.BeginFrame(dt, options_.wallClock ? RealNow() : simulatedReal_);

    RunHooks(FramePhase::Input);
    RunHooks(FramePhase::Physics);

    // Snapshot: objects made during Update start on the next frame. The enabled list
    // spares a walk over every object and component.
    std::vector<Component*> live = std::move(live_);
    live.clear();
    for (Component* c : enabled_)
        if (!c->destroying_ && !c->owner_->destroying_ && c->owner_->activeInHierarchy()) live.push_back(c);
    // isActiveAndEnabled, inline: it is asked three times a frame of every behaviour.
    const auto running = [](const Component* c) {
        return c->enabled_ && !c->destroyed_ && c->owner_ && c->owner_->activeInHierarchy() && !c->destroying_;
    };
    // Start gets a pass of its own, ahead of the Update pass. running is asked afresh before each
    // call, since an earlier callback may have disabled or destroyed a later component; the
    // pointers outlast a Destroy because it only queues.
    for (Component* c : live)
        if (!c->started_ && running(c)) c->RunStart();
    for (Component* c : live)
        if (running(c)) c->RunUpdate();

    routines_->TickAfterUpdate();
    tweens_->Update(time_.deltaTime(), time_.unscaledDeltaTime());

    RunHooks(FramePhase::Animation);

    for (Component* c : live)
        if (c->started_ && running(c)) c->RunLateUpdate();
    live.clear();  // keeps its storage for the next frame, not its pointers
    live_ = std::move(live);
    if (idleFound_) {
        idleFound_ = false;
        // An idle component leaves the list but keeps enableState_ set. Enlist turns it away if it
        // is enabled again, and Delist accepts that it is missing.
        std::erase_if(enabled_, [](const Component* c) { return c->Idle(); });
    }

    RunHooks(FramePhase::Render);

    // End-of-frame routines can still reach objects marked for destruction in this frame; scene
    // loads wait until those are gone.
    routines_->TickEndOfFrame();
    RunDeferredDestruction();
    scenes_->ProcessLoads();
}

void Engine::RunDeferredDestruction() {
    // OnDestroy may destroy more; keep going until nothing is pending.
    while (!pendingComponents_.empty() || !pendingObjects_.empty()) {
        // The queue is moved out first, so a Destroy called from a callback appends to the emptied
        // member and not to the list being walked; the outer loop then picks it up.
        auto comps = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (!c || c->destroyed_) continue;
            c->RunDestroy();
            GameObject& owner = c->gameObject();
            std::erase_if(owner.components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        auto objs = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (auto& ref : objs)
            if (GameObject* o = ref.get()) DestroyNow(*o);
    }
}

void Engine::DestroyNow(GameObject& object) {
    std::vector<GameObject*> tree;
    CollectPreOrder(object, tree);
    for (GameObject* o : tree) {
        o->destroying_ = true;
        for (auto& c : o->components_) c->destroying_ = true;
    }
    BumpLayoutVersion();
    // Whole tree disabled first, then destroyed, parents before children.
    for (GameObject* o : tree)
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->enableState_) {
                c->SetEnableState(false);
                c->OnDisable();
            }
        }
    // Walked by index, as above, because a callback may add a component and reallocate the vector.
    // Attach does not wake a component on an object being destroyed, so RunDestroy gives such a
    // latecomer no OnDestroy.
    for (GameObject* o : tree)
        for (std::size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->RunDestroy();

    // A surviving parent must drop its pointer to this transform before the object is freed below.
    if (Transform* p = object.transform().parent()) p->RemoveChild(&object.transform());
    object.transform().parent_ = nullptr;

    // Marked, then one pass: no lookup per object of the scene.
    for (GameObject* o : tree) o->erasing_ = true;
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->erasing_; });
}

void Engine::DestroySceneObjects(int sceneHandle) {
    std::vector<Ref<GameObject>> roots;
    for (const auto& o : objects_)
        if (!o->transform().parent() && o->sceneHandle_ == sceneHandle) roots.emplace_back(o.get());
    // Callbacks run between one root and the next, so each root is looked up through its Ref again
    // before it is destroyed.
    for (auto& r : roots)
        if (GameObject* o = r.get()) DestroyNow(*o);
}

// Walks objects_ and not enabled_, since idle components are missing there yet may override other
// hooks. Collecting first lets fn create objects without upsetting the walk; those are not
// visited, and a component disabled meanwhile still is.
void Engine::ForEachBehaviour(const std::function<void(Component&)>& fn) {
    std::vector<Ref<Component>> all;
    for (const auto& o : objects_) {
        if (o->destroying_ || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components_)
            if (c->IsBehaviour() && c->awoken_ && c->enabled_) all.emplace_back(c.get());
    }
    for (auto& r : all)
        if (Component* c = r.get()) fn(*c);
}

// Objects and components draw their numbers from one counter, and the object's decides first:
// component 9 on object 3 comes before component 6 on object 5. The component's number matters
// only within one object.
bool Engine::EnabledBefore(const Component* a, const Component* b) {
    const unsigned long long oa = a->owner_->order_, ob = b->owner_->order_;
    return oa != ob ? oa < ob : a->order_ < b->order_;
}

// Refresh calls this only when enableState_ turns on, so a component is not entered twice. With
// objects 1, 2 and 5 listed, one on object 3 goes in before 5. owner_ and both order numbers must
// be set by then.
void Engine::Enlist(Component& c) {
    if (c.Idle()) return;  // nothing left to call
    // Mostly enabled in the order they were made: at the back.
    if (enabled_.empty() || EnabledBefore(enabled_.back(), &c))
        enabled_.push_back(&c);
    else
        enabled_.insert(std::upper_bound(enabled_.begin(), enabled_.end(), &c, EnabledBefore), &c);
}

void Engine::Delist(Component& c) {
    // Finds the first entry not ordered before c, which is c itself if listed; the comparison
    // below covers an idle component that was already removed.
    const auto it = std::lower_bound(enabled_.begin(), enabled_.end(), &c, EnabledBefore);
    if (it != enabled_.end() && *it == &c) enabled_.erase(it);
}

// Inactive objects are passed over, and among equal names the object made first wins. Null when
// none matches.
GameObject* Engine::Find(const std::string& name) const {
    for (const auto& o : objects_)
        if (!o->destroying_ && o->activeInHierarchy() && o->name() == name) return o.get();
    return nullptr;
}

}  // namespace engine
