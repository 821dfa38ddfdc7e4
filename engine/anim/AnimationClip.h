#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Animation data: local position and rotation curves per bone, a length, a loop flag and events.
//
// Bones are named by their path below the animated object ("hips/spine/chest"; "" is the object
// itself). Rotations are stored as four quaternion component curves (x, y, z, w), normalised when
// sampled. The key builders flip each key into the same hemisphere as the one before, so a
// segment always turns the short way: Euler keys 350 -> 10 degrees pass through 0, not through
// 180. A turn of more than 180 degrees between two keys therefore needs a key in between.
class AnimationClip {
public:
    struct BoneCurves {
        std::string path;
        bool hasPosition = false;
        AnimationCurve position[3];  // x, y, z
        bool hasRotation = false;
        AnimationCurve rotation[4];  // quaternion x, y, z, w

        Vector3 PositionAt(float time) const;
        Quaternion RotationAt(float time) const;
    };
    struct VectorKey {
        float time = 0.0f;
        Vector3 value;
    };
    struct RotationKey {
        float time = 0.0f;
        Quaternion value;
    };

    explicit AnimationClip(std::string name = {}, float length = 0.0f, bool loop = false);

    // A one-frame clip (length 0) that holds each bone at a local Euler rotation in degrees.
    static AnimationClip Pose(std::string name, const std::map<std::string, Vector3>& eulerByPath);

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    float length() const { return length_; }
    // Negative lengths become 0.
    void set_length(float seconds);
    bool loop() const { return loop_; }
    void set_loop(bool loop) { loop_ = loop; }

    // The key builders give straight segments (linear tangents) and grow the length to cover the
    // last key. Setting curves of a bone again replaces them.
    void SetPositionKeys(const std::string& path, const std::vector<VectorKey>& keys);
    void SetRotationKeys(const std::string& path, const std::vector<RotationKey>& keys);
    // Euler angles in degrees, turned into quaternion keys.
    void SetEulerKeys(const std::string& path, const std::vector<VectorKey>& keys);
    // Curves as authored (any tangents). Rotation curves are quaternion components.
    void SetPositionCurves(const std::string& path, AnimationCurve x, AnimationCurve y, AnimationCurve z);
    void SetRotationCurves(const std::string& path, AnimationCurve x, AnimationCurve y, AnimationCurve z,
                           AnimationCurve w);

    const std::vector<BoneCurves>& bones() const { return bones_; }
    const BoneCurves* FindBone(const std::string& path) const;

    // Kept in time order (stable for equal times); times below 0 become 0, later ones grow the length.
    void AddEvent(float time, std::string functionName);
    const std::vector<AnimationEvent>& events() const { return events_; }

    // A play time in clip seconds: a looping clip wraps it into [0, length), another clamps it
    // into [0, length].
    float WrapTime(double time) const;
    // Whether playback loops: a clip of length 0 never does.
    bool loops() const { return loop_ && length_ > 0.0f; }

    // Appends the indices of the events that playback crosses going from `from` to `to` (clip
    // seconds, loops not wrapped), in the order they are met. Forward, an event at e is crossed
    // when from <= e < to; backward when to < e <= from. `includeEnd` also takes an event at
    // exactly `to` (playback that stops there). Looping clips count every pass, up to 1000 loops.
    void CollectEvents(double from, double to, bool includeEnd, std::vector<std::size_t>& out) const;

private:
    BoneCurves& Bone(const std::string& path);
    void Cover(float time);

    std::string name_;
    float length_ = 0.0f;
    bool loop_ = false;
    std::vector<BoneCurves> bones_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
