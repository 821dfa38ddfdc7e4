/*
 * Builds object trees from a template whose name and builder sit in one immutable shared block, so
 * copying a Prefab copies a pointer and keeps its identity. The placing overload runs the plain
 * one first.
 */
#include "game/core/Prefab.h"

#include "engine/core/Engine.h"

namespace game {

Prefab::Prefab(std::string name, Builder builder) {
    if (builder) shared_ = std::make_shared<const Shared>(Shared{std::move(name), std::move(builder)});
}

const std::string& Prefab::name() const {
    static const std::string empty;
    return shared_ ? shared_->name : empty;
}

engine::GameObject* Prefab::Instantiate(engine::Engine& engine) const {
    if (!shared_) return nullptr;
    engine::GameObject& made = shared_->builder(engine);
    made.set_name(shared_->name + "(Clone)");
    return &made;
}

engine::GameObject* Prefab::Instantiate(engine::Engine& engine, const engine::Vector3& position,
                                        const engine::Quaternion& rotation, engine::Transform* parent) const {
    engine::GameObject* made = Instantiate(engine);
    if (!made) return nullptr;
    if (parent) made->transform().SetParent(parent, false);
    // Comes after SetParent because the pose is in world space and has to hold under the new
    // parent.
    made->transform().SetPositionAndRotation(position, rotation);
    return made;
}

}  // namespace game
