/*
 * Turns a list of bones towards a target on top of whatever pose they already have. Each Apply
 * first undoes its own last result where nothing has overwritten it, then solves the bones in
 * order and remembers what it wrote. Enabling registers the rig with the animation system, which
 * drives Apply.
 */
#include "engine/anim/AimRig.h"

#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Compared exactly, with no tolerance, so that even a tiny change by an animator counts as a new
// pose.
bool Same(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

float Weight01(float w) { return w > 0.0f ? Mathf::Min(w, 1.0f) : 0.0f; }  // NaN -> 0

}  // namespace

void AimRig::set_weight(float weight) { weight_ = Weight01(weight); }

void AimRig::AddBone(Transform& bone, float weight) {
    Bone b;
    b.transform = Ref<Transform>(bone);
    b.weight = Weight01(weight);
    bones_.push_back(b);
}

void AimRig::set_boneWeight(int index, float weight) {
    // at() throws std::out_of_range for a bad index; a negative one becomes a huge size_t and
    // throws too.
    bones_.at(static_cast<std::size_t>(index)).weight = Weight01(weight);
}

float AimRig::boneWeight(int index) const { return bones_.at(static_cast<std::size_t>(index)).weight; }

void AimRig::ClearBones() {
    RestoreInputs();
    bones_.clear();
}

void AimRig::set_aimAxis(const Vector3& axis) {
    if (axis.sqrMagnitude() < 1e-12f) {
        Log::Warning("aim rig on '" + gameObject().name() + "': a zero aim axis is refused");
        return;
    }
    aimAxis_ = axis.normalized();
}

void AimRig::RestoreInputs() {
    for (auto& b : bones_) {
        Transform* t = b.transform.get();
        if (!t) continue;
        const Quaternion now = t->localRotation();
        if (b.solved && Same(now, b.output))
            t->set_localRotation(b.input);
        else
            b.input = now;
        b.solved = false;
    }
}

void AimRig::Apply() {
    // Done before the early return, so losing the target or dropping the weight to 0 gives the
    // bones their pose back.
    RestoreInputs();
    Transform* target = target_.get();
    if (!target || weight_ <= 0.0f) return;
    const Vector3 aimAt = target->position();
    for (auto& b : bones_) {
        Transform* t = b.transform.get();
        const float w = weight_ * b.weight;
        if (!t) continue;
        b.solved = true;
        // Read inside the loop because turning an earlier bone also moves the bones below it.
        const Quaternion world = t->rotation();
        const Vector3 toTarget = aimAt - t->position();
        if (w > 0.0f && toTarget.sqrMagnitude() > 1e-12f) {
            const Quaternion full = Quaternion::FromToRotation(world * aimAxis_, toTarget) * world;
            t->set_rotation(Quaternion::Slerp(world, full, w));
        }
        // Read back from the transform, so the next RestoreInputs compares like with like.
        b.output = t->localRotation();
    }
}

void AimRig::OnEnable() { engine().Subsystem<AnimationSystem>().Add(*this); }

void AimRig::OnDisable() {
    RestoreInputs();
    if (auto* system = engine().FindSubsystem<AnimationSystem>()) system->Remove(*this);
}

}  // namespace engine
