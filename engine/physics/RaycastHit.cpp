/*
 * Leads from a hit's collider and body references to the object or transform behind them,
 * returning null when the references read as absent.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

GameObject* RaycastHit::gameObject() const {
    Collider* c = collider.get();
    return c ? &c->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
    if (Rigidbody* body = rigidbody.get()) return &body->transform();
    Collider* c = collider.get();
    return c ? &c->transform() : nullptr;
}

}  // namespace engine
