#pragma once

#include <compare>
#include <cstdint>

namespace engine {

// The world's handle on a registered collider, body or joint. One type per kind, so a body's id
// cannot be handed where a collider's is wanted. 0 (the default) is no object.
template <class Kind>
struct PhysicsId {
    std::uint32_t value = 0;

    explicit operator bool() const { return value != 0; }
    friend auto operator<=>(const PhysicsId&, const PhysicsId&) = default;
};

using ColliderId = PhysicsId<struct ColliderKind>;
using BodyId = PhysicsId<struct BodyKind>;
using JointId = PhysicsId<struct JointKind>;

}  // namespace engine
