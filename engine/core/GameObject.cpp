/*
 * Works out whether an object is active and carries changes down to its components and children.
 * An object is active when it and all its ancestors have activeSelf_ set; the answer is cached
 * when asked for. SetActive forgets the cached answers of the subtree, then RefreshHierarchy
 * wakes, enables or disables the components, parents first.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <array>
#include <span>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name) : Object(std::move(name)), engine_(&engine) {
    // Put in place by hand because Attach needs transform_ to be set already.
    auto t = std::make_unique<Transform>();
    t->owner_ = this;
    t->transform_ = t.get();
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

Scene& GameObject::scene() const {
    const GameObject& root = transform_->root().gameObject();
    Scene* s = engine_->scenes().FindByHandle(root.sceneHandle_);
    // A handle that no longer names a scene falls back to the active one.
    return s ? *s : engine_->scenes().activeScene();
}

void GameObject::set_layer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("layer " + std::to_string(layer) + " for '" + name() + "' is outside 0..31");
        return;
    }
    if (layer == layer_) return;
    layer_ = layer;
    ++engine_->layerVersion_;
}

bool GameObject::DeriveActive() const {
    const Transform* parent = transform_->parent();
    activeCached_ = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy());
    activeKnown_ = true;
    return activeCached_;
}

void GameObject::ForgetActive() {
    // Stopping here misses nothing: a descendant that took its answer from its parent made the
    // parent's known too, and one with activeSelf_ off is inactive whatever its ancestors do.
    if (!activeKnown_) return;
    activeKnown_ = false;
    for (Transform* child : transform_->children()) child->gameObject().ForgetActive();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    engine_->BumpLayoutInputs();
    // Must come before the refresh, which would otherwise read the old answers and change nothing.
    ForgetActive();
    RefreshHierarchy();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    c->transform_ = transform_;
    c->order_ = engine_->NextOrder();
    components_.push_back(std::move(component));
    engine_->BumpLayoutVersion();
    // On an inactive object Awake waits until RefreshSelf finds the object active. Start is left
    // to Step in either case.
    if (activeInHierarchy() && !destroying_) {
        c->RunAwake();
        c->Refresh();
    }
}

void GameObject::RefreshSelf() {
    const bool active = activeInHierarchy();
    // Index loop: callbacks may add components, which wake on their own.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (active && !destroying_) c->RunAwake();
        c->Refresh();
        // Asked again because a callback may have switched the object off. Disabling a component
        // alone leaves its routines running; deactivating the object stops them.
        if (!activeInHierarchy()) engine_->routines().StopAll(*c);
    }
}

void GameObject::RefreshHierarchy() {
    RefreshSelf();
    // Walk a copy: callbacks may reparent children. Most objects have few, so the
    // copy lives on the stack and re-parenting a body allocates nothing.
    const auto walk = [this](std::span<Transform* const> kids) {
        for (Transform* child : kids) {
            if (child->parent() != transform_) continue;
            child->gameObject().RefreshHierarchy();
        }
    };
    const std::vector<Transform*>& live = transform_->children();
    constexpr std::size_t kOnStack = 16;
    if (live.size() <= kOnStack) {
        std::array<Transform*, kOnStack> kids{};
        std::copy(live.begin(), live.end(), kids.begin());
        // The span covers only the filled slots: three children give 3 of the 16, without the null
        // rest.
        walk(std::span<Transform* const>(kids.data(), live.size()));
    } else {
        const std::vector<Transform*> kids = live;
        walk(kids);
    }
}

}  // namespace engine
