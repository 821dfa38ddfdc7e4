#pragma once

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

// The local poses along a transform's parent chain as they were when captured. A world pose is
// a function of exactly these values, so when they all still match, the world pose (and the
// chain's shape) cannot have changed: a cheap test that spares re-deriving world poses.
class TransformChain {
public:
    bool Matches(const Transform& t) const;
    void Capture(const Transform& t);
    void Clear() {
        links_.clear();
        stamp_ = 0;
    }
    // Parents above the transform when captured.
    int depth() const { return links_.empty() ? 0 : static_cast<int>(links_.size()) - 1; }

private:
    struct Link {
        const Transform* transform;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    std::vector<Link> links_;
    // The transform's world stamp when captured: while it holds, nothing in the chain moved.
    unsigned long long stamp_ = 0;
};

}  // namespace engine
