#pragma once

namespace game {

// What a shot can kill: a hiding character or a shooting-range target. The gun
// finds it on the hit collider's object or up its parent chain
// (GetComponentInParent<ITarget>()).
class ITarget {
public:
    virtual ~ITarget() = default;
};

}  // namespace game
