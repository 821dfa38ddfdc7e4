/*
 * Links transforms into a tree and converts between local and world poses. Pose setters store
 * local values, bump an engine-wide version and mark the subtree dirty; the next read of rotation,
 * lossy scale or matrix rebuilds the kept values, dirty ancestors first. Position bypasses those
 * kept values and is carried up the parent chain as a point. Changes of parent or sibling order
 * are also reported to the engine's layout tracking.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would make every loop up the parent chain run forever.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("cannot parent '" + gameObject().name() + "' under its own child");
        return;
    }
    // Read before relinking, since afterwards these would derive from the new parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    GameObject& self = gameObject();
    // The handle counts only on a root, so it is taken while the chain still leads to the old one.
    const int oldSceneHandle = root().gameObject().sceneHandle_;

    if (parent_) parent_->RemoveChild(this);
    parent_ = parent;
    self.engine().BumpLayoutVersion();
    self.ForgetActive();
    // Needed even when the local pose is kept: the same local values under another parent give a
    // different world pose.
    TouchPose();
    if (parent_)
        parent_->children_.push_back(this);
    else
        self.sceneHandle_ = oldSceneHandle;  // a detached object stays in its scene

    if (worldPositionStays) {
        set_position(worldPos);
        set_rotation(worldRot);
        if (parent_) {
            const Vector3 ps = parent_->lossyScale();
            // World scale 6 under parent scale 2 gives local 3; a zero parent scale leaves the
            // world number undivided.
            auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
            set_localScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
        } else {
            set_localScale(worldScale);
        }
    }
    // Runs last so that components woken here see the final parent and pose.
    self.RefreshHierarchy();
}

// Drops only the list entry; the child's parent_ still points here until the caller changes it.
void Transform::RemoveChild(Transform* child) {
    std::erase(children_, child);
    Touch();
    gameObject().engine().BumpLayoutVersion();
}

void Transform::Touch() { ++gameObject().engine().transformVersion_; }

void Transform::TouchLayout() { gameObject().engine().BumpLayoutInputs(); }

void Transform::TouchPose() {
    Touch();
    MarkWorldDirty();
}

void Transform::MarkWorldDirty() {
    // Everything below a dirty transform is dirty already, so the walk can stop. This also lists a
    // watch tag once per change from clean to dirty.
    if (worldDirty_) return;
    worldDirty_ = true;
    if (watchTag_ != 0) gameObject().engine().movedWatchTags_.push_back(watchTag_);
    for (Transform* c : children_) c->MarkWorldDirty();
}

// Same products, in the same order, as walking the chain on each read.
void Transform::RefreshWorld() const {
    if (!worldDirty_) return;
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // The parent goes first: its kept values feed the products below, and no clean transform
        // may remain under a dirty one.
        parent_->RefreshWorld();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
        worldMatrix_ = parent_->worldMatrix_ * local;
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldMatrix_ = local;
    }
    // Every change bumps the engine's version before marking, so this differs from any
    // stamp read before the change.
    worldStamp_ = gameObject().engine().transformVersion();
    worldDirty_ = false;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    RefreshWorld();
    return worldMatrix_;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    // Siblings may share a name: for "a/b", an "a" without a "b" below it falls through to the
    // next "a".
    for (Transform* c : children_) {
        if (c->gameObject().name() != head) continue;
        if (slash == std::string::npos) return c;
        if (Transform* found = c->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    std::erase(sib, this);
    // Clamped after the removal: with 3 siblings 2 remain, so index 3 becomes 2 and appends.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    TouchLayout();  // layout groups place children in sibling order
    Touch();
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->childCount());
}

void Transform::DetachChildren() {
    // A copy, because each SetParent call erases from children_.
    const std::vector<Transform*> kids = children_;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::set_position(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    if (layoutWatched_) TouchLayout();
    TouchPose();
}

Quaternion Transform::rotation() const {
    RefreshWorld();
    return worldRotation_;
}

void Transform::set_rotation(const Quaternion& q) {
    // World rotation is parent times local, so the parent's inverse goes on the left to recover
    // the local part.
    localRotation_ = Quaternion::Normalize(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
    TouchPose();
}

Vector3 Transform::lossyScale() const {
    RefreshWorld();
    return worldScale_;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    const Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint from the outermost parent inwards: position, then rotation, then scale.
// Unrotated at x = 1 with scale 2, a parent-space x of 7 gives (7 - 1) / 2 = 3. An axis with zero
// scale cannot be inverted and gives 0.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    const Vector3 unrotated = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {div(unrotated.x, localScale_.x), div(unrotated.y, localScale_.y), div(unrotated.z, localScale_.z)};
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    const Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, v);
    return parent_ ? parent_->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformVector(v) : v;
    const Vector3 unrotated = Quaternion::Inverse(localRotation_) * inParent;
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {div(unrotated.x, localScale_.x), div(unrotated.y, localScale_.y), div(unrotated.z, localScale_.z)};
}

// A local delta is turned by the rotation but not scaled, so its length is the distance moved in
// world units.
void Transform::Translate(const Vector3& delta, bool worldSpace) {
    if (worldSpace)
        set_position(position() + delta);
    else
        set_position(position() + TransformDirection(delta));
}

// Multiplying on the left turns about the world axes, on the right about the transform's own axes.
void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
    const Quaternion r = Quaternion::Euler(eulerDegrees);
    if (worldSpace)
        set_rotation(r * rotation());
    else
        set_localRotation(localRotation_ * r);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 dir = worldPoint - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation is kept.
    if (dir.sqrMagnitude() < 1e-12f) return;
    set_rotation(Quaternion::LookRotation(dir, worldUp));
}

}  // namespace engine
