#pragma once

#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsId.h"

namespace engine {

class BulletWorld;
class Rigidbody;

// Base of the box, sphere and capsule colliders. A collider belongs to the nearest active
// Rigidbody on its own object or up its parent chain (one rigid compound with that body's other
// colliders), or else it is static. It takes part in the world while it is enabled and active
// in the hierarchy; its transform's lossy scale scales the shape.
class Collider : public Component {
public:
    ~Collider() override;

    // A trigger takes no part in collisions, and queries skip it unless asked.
    bool isTrigger() const { return isTrigger_; }
    void set_isTrigger(bool trigger);

    // The body this collider moves with; none when static or not in the world.
    Rigidbody* attachedRigidbody() const;

    // The primitive in local space, before scale.
    virtual ColliderShape shape() const = 0;

protected:
    Collider() = default;

    void OnEnable() override;
    void OnDisable() override;
    // Subclasses call this when a shape parameter changes.
    void ShapeChanged();

private:
    void Leave();

    BulletWorld* world_ = nullptr;  // set while registered; the world outlives every component
    ColliderId id_;
    bool isTrigger_ = false;
};

}  // namespace engine
