#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What a ray or sphere cast found. The references read as absent once their objects are destroyed.
struct RaycastHit {
    // Where the ray meets the surface; for a sphere cast, the contact point on the collider.
    Vector3 point{};
    // Surface normal at the point, pointing out of the collider.
    Vector3 normal{};
    // How far the ray (or the centre of the cast sphere) travelled before the hit.
    float distance = 0.0f;
    Ref<Collider> collider;
    // The body the collider belongs to, absent for a static collider.
    Ref<Rigidbody> rigidbody;

    // The collider's own object.
    GameObject* gameObject() const;
    // The body's transform when the collider belongs to one, else the collider's own.
    Transform* transform() const;
};

}  // namespace engine
