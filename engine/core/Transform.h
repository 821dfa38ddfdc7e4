#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Position, rotation and scale of an object, relative to its parent. World
// position is derived from the parent chain on every read; world rotation,
// lossy scale and the world matrix are kept until this transform or one above
// it changes, so a still subtree costs nothing to read again.
class Transform final : public Component {
public:
    Transform() = default;

    Transform* parent() const { return parent_; }
    // Keeps the world pose by default, like the phone engine.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // Child by name; a path "a/b" walks down the tree.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform& other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    const Vector3& localPosition() const { return localPosition_; }
    void set_localPosition(const Vector3& p) {
        localPosition_ = p;
        if (layoutWatched_) TouchLayout();
        TouchPose();
    }
    const Quaternion& localRotation() const { return localRotation_; }
    void set_localRotation(const Quaternion& q) {
        localRotation_ = Quaternion::Normalize(q);
        TouchPose();
    }
    const Vector3& localScale() const { return localScale_; }
    void set_localScale(const Vector3& s) {
        localScale_ = s;
        TouchPose();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void set_localEulerAngles(const Vector3& e) {
        localRotation_ = Quaternion::Euler(e);
        TouchPose();
    }

    Vector3 position() const;
    void set_position(const Vector3& p);
    Quaternion rotation() const;
    void set_rotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void set_eulerAngles(const Vector3& e) { set_rotation(Quaternion::Euler(e)); }
    // Product of the scales up the chain (ignores skew, like the phone engine's lossy scale).
    Vector3 lossyScale() const;
    // Local scale, rotation and position, then the parent's, and so on up the chain.
    const Matrix4x4& localToWorldMatrix() const;
    // Changes whenever this transform or one above it may have moved (a setter or a new
    // parent): equal stamps mean an unchanged world pose, without walking the chain.
    unsigned long long worldStamp() const {
        RefreshWorld();
        return worldStamp_;
    }

    // A system that mirrors transforms elsewhere (the physics world) tags the ones it mirrors;
    // each time a tagged transform's world pose may have changed, its tag joins the engine's
    // movedWatchTags(). A tag is listed again only once the pose was read (worldStamp() will
    // do), so the watcher reads every transform it takes from the list. 0 = not watched.
    std::uint32_t watchTag() const { return watchTag_; }
    void set_watchTag(std::uint32_t tag) { watchTag_ = tag; }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }

    // Local point -> world: scale, then rotation, then position, up the chain.
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    // Rotation only.
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    // Rotation and scale, no position.
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up());
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
        set_position(p);
        set_rotation(q);
    }
    // A UI layout reads this transform's position: its moves count as layout inputs.
    void WatchForLayout() { layoutWatched_ = true; }

protected:
    bool IsBehaviour() const override { return false; }

private:
    friend class Engine;
    friend class GameObject;
    void RemoveChild(Transform* child);
    // Any change of any transform bumps the engine's transform version.
    void Touch();
    // A pose change: also drops the kept world values of this subtree.
    void TouchPose();
    void MarkWorldDirty();
    void TouchLayout();
    void RefreshWorld() const;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    bool layoutWatched_ = false;

    // Kept world values; a dirty transform has only dirty transforms below it.
    mutable bool worldDirty_ = true;
    mutable Quaternion worldRotation_{};
    mutable Vector3 worldScale_{1, 1, 1};
    mutable Matrix4x4 worldMatrix_{};
    mutable unsigned long long worldStamp_ = 0;
    std::uint32_t watchTag_ = 0;
};

}  // namespace engine
