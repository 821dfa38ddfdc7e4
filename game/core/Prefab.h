#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// A template of an object tree: a builder that makes a fresh tree when run.
// Copies of a Prefab share one identity, so a prefab can key a pool; two
// prefabs made separately are different even with equal names.
class Prefab {
public:
    using Builder = std::function<engine::GameObject&(engine::Engine&)>;

    Prefab() = default;
    Prefab(std::string name, Builder builder);

    // An empty prefab (no builder) makes nothing.
    explicit operator bool() const { return shared_ != nullptr; }
    // The template's name; empty for an empty prefab.
    const std::string& name() const;

    // Runs the builder and names the new root "<name>(Clone)". Nothing for an empty prefab.
    engine::GameObject* Instantiate(engine::Engine& engine) const;
    // The same, placed at a world position and rotation, under `parent` when given.
    engine::GameObject* Instantiate(engine::Engine& engine, const engine::Vector3& position,
                                    const engine::Quaternion& rotation, engine::Transform* parent = nullptr) const;

    // Identity of the template (shared by all its copies); null when empty.
    const void* id() const { return shared_.get(); }
    friend bool operator==(const Prefab& a, const Prefab& b) { return a.shared_ == b.shared_; }

private:
    struct Shared {
        std::string name;
        Builder builder;
    };
    std::shared_ptr<const Shared> shared_;
};

}  // namespace game
