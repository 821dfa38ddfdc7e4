#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/math/Keyframe.h"

namespace engine {

// A curve through keys sorted by time. Between two keys the value follows the cubic Hermite
// spline given by their values and tangents; before the first key and after the last it holds
// that key's value. No keys evaluates to 0, one key to its value.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time (stable for equal times).
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

    // A straight line; equal times give a single key.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat at both ends, an S between; equal times give a single key.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    // Inserts in time order and returns the new key's index, or -1 (and adds nothing) when a
    // key already sits at that time. AddKey(time, value) gives the key flat tangents.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Replaces the key at `index` and re-sorts; returns its new index, or -1 (unchanged) when
    // another key already has that time. Throws std::out_of_range for a bad index.
    int MoveKey(int index, const Keyframe& key);
    // Throws std::out_of_range for a bad index.
    void RemoveKey(int index);

    // Turns every segment into a straight line: each key's in-tangent is the slope from the
    // previous key (0 for the first), its out-tangent the slope to the next key (0 for the last).
    void SetLinear();

    const std::vector<Keyframe>& keys() const { return keys_; }
    void set_keys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int index) const { return keys_.at(static_cast<std::size_t>(index)); }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
