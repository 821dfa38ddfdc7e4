#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

// A clip attached to an animated object: its bone paths resolved to the transforms below that
// object, so sampling writes straight to them. Paths resolve on first use and again on Rebind();
// a path with no transform is skipped.
class ClipBinding {
public:
    ClipBinding() = default;
    ClipBinding(std::shared_ptr<const AnimationClip> clip, Transform& root);

    const std::shared_ptr<const AnimationClip>& clip() const { return clip_; }
    explicit operator bool() const { return clip_ != nullptr; }

    // Resolves the paths again (after bones were added, moved or renamed).
    void Rebind();

    // Writes the clip's values at `time` (clip seconds, already wrapped) to the bones. Below a
    // weight of 1 each bone moves from its current local values toward the clip's by that weight.
    void Apply(float time, float weight = 1.0f);

    // Calls the events that playback crosses (see AnimationClip::CollectEvents) on every component
    // of the animated object. `keepGoing` is asked after each event; false stops the rest, so a
    // handler may stop or change the player that fired it.
    void FireEvents(double from, double to, bool includeEnd, const std::function<bool()>& keepGoing);

private:
    std::shared_ptr<const AnimationClip> clip_;
    Ref<Transform> root_;
    std::vector<Ref<Transform>> bones_;  // parallel to clip_->bones()
    bool bound_ = false;
};

}  // namespace engine
