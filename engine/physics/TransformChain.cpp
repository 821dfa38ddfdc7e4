#include "engine/physics/TransformChain.h"

#include "engine/core/Transform.h"

namespace engine {

namespace {

// Bit-for-bit: the comparison must not hide a small move.
bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

}  // namespace

bool TransformChain::Matches(const Transform& t) const {
    if (!links_.empty() && links_.front().transform == &t && t.worldStamp() == stamp_) return true;
    // Moved, or set to the same values: compare what the world pose is made of.
    std::size_t i = 0;
    for (const Transform* p = &t; p; p = p->parent(), ++i) {
        if (i >= links_.size()) return false;
        const Link& l = links_[i];
        if (l.transform != p || !Same(l.position, p->localPosition()) || !Same(l.rotation, p->localRotation()) ||
            !Same(l.scale, p->localScale()))
            return false;
    }
    return i == links_.size();
}

void TransformChain::Capture(const Transform& t) {
    links_.clear();
    for (const Transform* p = &t; p; p = p->parent())
        links_.push_back({p, p->localPosition(), p->localRotation(), p->localScale()});
    stamp_ = t.worldStamp();
}

}  // namespace engine
