/*
 * Writes a clip's curves to the transforms of one object and delivers its events to that object's
 * components. Bones are resolved once and then matched to curves by position in the list, so both
 * lists must keep the same order and length.
 */
#include "engine/anim/ClipBinding.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

ClipBinding::ClipBinding(std::shared_ptr<const AnimationClip> clip, Transform& root)
    : clip_(std::move(clip)), root_(root) {}

void ClipBinding::Rebind() {
    bones_.clear();
    // Set even when there is no clip or root, so Apply does not try again each time; a later
    // attempt needs an explicit Rebind.
    bound_ = true;
    Transform* root = root_.get();
    if (!clip_ || !root) return;
    bones_.reserve(clip_->bones().size());
    // An empty path means the root itself. Paths that are not found still take a slot, which keeps
    // the indices in step with the curves.
    for (const auto& b : clip_->bones()) bones_.emplace_back(b.path.empty() ? root : root->Find(b.path));
}

void ClipBinding::Apply(float time, float weight) {
    if (!clip_ || !(weight > 0.0f)) return;
    if (!bound_) Rebind();
    const auto& curves = clip_->bones();
    const bool blend = weight < 1.0f;
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        Transform* bone = bones_[i].get();
        if (!bone) continue;
        const auto& c = curves[i];
        if (c.hasPosition) {
            const Vector3 p = c.PositionAt(time);
            // Blending starts from the bone's present value: x = 0 toward 4 at weight 0.25 gives
            // 1. Calls for several clips therefore depend on their order.
            bone->set_localPosition(blend ? Vector3::Lerp(bone->localPosition(), p, weight) : p);
        }
        if (c.hasRotation) {
            const Quaternion q = c.RotationAt(time);
            bone->set_localRotation(blend ? Quaternion::Slerp(bone->localRotation(), q, weight) : q);
        }
    }
}

void ClipBinding::FireEvents(double from, double to, bool includeEnd, const std::function<bool()>& keepGoing) {
    if (!clip_ || clip_->events().empty()) return;
    std::vector<std::size_t> crossed;
    clip_->CollectEvents(from, to, includeEnd, crossed);
    if (crossed.empty()) return;
    // A handler may rebind or even drop this binding: work from local copies only.
    const std::shared_ptr<const AnimationClip> clip = clip_;
    const Ref<Transform> rootRef = root_;
    for (std::size_t index : crossed) {
        Transform* root = rootRef.get();
        if (!root) return;
        const AnimationEvent& event = clip->events()[index];
        std::vector<Ref<Component>> receivers;
        // Receivers are gathered before the first call because a handler may add or remove
        // components, which would upset a loop over the live list.
        for (const auto& c : root->gameObject().components()) receivers.emplace_back(c.get());
        bool received = false;
        for (auto& r : receivers) {
            Component* c = r.get();
            if (c && !c->destroying() && c->CallMethod(event.functionName)) received = true;
        }
        // Read again, as a handler may have destroyed the object whose name the warning uses.
        root = rootRef.get();
        if (!received && root)
            Log::Warning("animation event '" + event.functionName + "' of clip '" + clip->name() +
                         "' has no receiver on '" + root->gameObject().name() + "'");
        if (!keepGoing()) return;
    }
}

}  // namespace engine
