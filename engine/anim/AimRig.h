#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

// An aim layer over the animated pose: turns a chain of bones so that each one's aim axis points
// at a target, blended by weight. The animation system applies it every frame after the animators
// and clip players. Bones are solved in the order added (root of the chain first); each turns by
// the smallest rotation that brings its axis onto the target, scaled by weight x bone weight, so
// weight 0 leaves the animated pose alone, 1 aims fully and 0.5 turns halfway.
//
// The rig reads the animated pose fresh each frame. A bone that nothing re-animated since the rig
// last turned it (a paused or missing animator) is solved from the pose the rig found before, so
// the result never compounds frame after frame.
class AimRig : public Component {
public:
    float weight() const { return weight_; }
    // Clamped to [0, 1].
    void set_weight(float weight);

    // Bone weights are clamped to [0, 1] as well.
    void AddBone(Transform& bone, float weight = 1.0f);
    void set_boneWeight(int index, float weight);
    float boneWeight(int index) const;
    int boneCount() const { return static_cast<int>(bones_.size()); }
    // Gives the bones back their animated pose and forgets them.
    void ClearBones();

    // Local axis of each bone that should point at the target; normalised. A zero axis is refused
    // with a warning in the log.
    const Vector3& aimAxis() const { return aimAxis_; }
    void set_aimAxis(const Vector3& axis);

    Transform* target() const { return target_.get(); }
    void set_target(Transform* target) { target_ = Ref<Transform>(target); }

    // Solves the chain now; the animation system calls it every frame.
    void Apply();

protected:
    // Gives the bones back their animated pose.
    void OnDisable() override;
    void OnEnable() override;

private:
    struct Bone {
        Ref<Transform> transform;
        float weight = 1.0f;
        bool solved = false;  // input/output hold the last solve
        Quaternion input;     // animated local rotation the rig started from
        Quaternion output;    // local rotation the rig wrote
    };
    // The animated pose of each bone: what it has now, unless that is still the rig's own output.
    void RestoreInputs();

    float weight_ = 1.0f;
    Vector3 aimAxis_ = Vector3::forward();
    Ref<Transform> target_;
    std::vector<Bone> bones_;
};

}  // namespace engine
