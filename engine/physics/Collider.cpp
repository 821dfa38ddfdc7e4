/*
 * Registers a collider with the physics world while it is enabled and reports shape and trigger
 * changes to it; a null world_ means unregistered, which makes repeated Leave calls harmless.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BulletWorld.h"

namespace engine {

Collider::~Collider() { Leave(); }

void Collider::set_isTrigger(bool trigger) {
    // Setting the same value again sends the world no change notice.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const { return world_ ? world_->AttachedBody(id_) : nullptr; }

void Collider::OnEnable() {
    world_ = &engine().Subsystem<PhysicsWorld>().backend();
    id_ = world_->AddCollider(*this);
}

void Collider::OnDisable() { Leave(); }

void Collider::ShapeChanged() {
    if (world_) world_->ColliderChanged();
}

void Collider::Leave() {
    if (!world_) return;
    world_->RemoveCollider(id_);
    world_ = nullptr;
    id_ = {};
}

}  // namespace engine
