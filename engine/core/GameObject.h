#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Engine;
class Scene;
class Transform;

// A node of the scene: a name, a tag, a layer, an active switch, a transform
// and a list of components it owns. Made by Engine::CreateGameObject.
class GameObject final : public Object {
public:
    ~GameObject() override;

    Transform& transform() const { return *transform_; }
    Engine& engine() const { return *engine_; }
    Scene& scene() const;

    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }

    int layer() const { return layer_; }
    // Layers are 0..31; anything else is refused with an error in the log.
    void set_layer(int layer);

    bool activeSelf() const { return activeSelf_; }
    // Asked for every component of every object each frame: the kept answer is inline.
    bool activeInHierarchy() const { return activeKnown_ ? activeCached_ : DeriveActive(); }
    void SetActive(bool active);

    // Adds a component; it wakes at once when the object is active in the hierarchy.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Self first, then children depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The same walk, handing each one to `visit` without building a list.
    // `visit` must not change the hierarchy it walks.
    template <class T, class F>
    void ForEachComponentInChildren(bool includeInactive, F&& visit) const;
    // Self first, then up the parent chain.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool destroying() const { return destroying_; }

private:
    friend class Engine;
    friend class Transform;
    friend class Component;

    GameObject(Engine& engine, std::string name);
    void Attach(std::unique_ptr<Component> component);
    // Fires Awake / OnEnable / OnDisable on this subtree as its activity dictates.
    void RefreshHierarchy();
    void RefreshSelf();
    // Drops the kept activeInHierarchy of this subtree (an activation or parent changed).
    void ForgetActive();
    bool DeriveActive() const;

    Engine* engine_;
    Transform* transform_ = nullptr;  // components_[0], lives as long as the object
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // activeInHierarchy as last derived; a known object has only known objects above it.
    mutable bool activeKnown_ = false;
    mutable bool activeCached_ = false;
    bool destroying_ = false;
    bool erasing_ = false;          // set by the engine just before it lets go of the object
    int sceneHandle_ = 0;           // meaningful on root objects
    unsigned long long order_ = 0;  // place in the engine's creation order
};

}  // namespace engine

#include "engine/core/Transform.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (auto* t = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    ForEachComponentInChildren<T>(includeInactive, [&out](T* t) { out.push_back(t); });
    return out;
}

template <class T, class F>
void GameObject::ForEachComponentInChildren(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) visit(t);
    for (Transform* child : transform_->children())
        child->gameObject().template ForEachComponentInChildren<T>(includeInactive, visit);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (auto* c = t->gameObject().template GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
