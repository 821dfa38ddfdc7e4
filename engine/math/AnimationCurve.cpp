/*
 * Keeps keys in time order and samples a smooth value between them. Evaluate and AddKey find their
 * place by binary search, so set_keys, AddKey and MoveKey must leave keys_ sorted. The factories
 * only pick keys and tangents; the shape between keys comes from Evaluate.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float Slope(const Keyframe& from, const Keyframe& to) {
    const float dt = to.time - from.time;
    // Keys may share a time after set_keys, so a zero gap yields a flat slope instead of a
    // division by zero.
    return dt != 0.0f ? (to.value - from.value) / dt : 0.0f;
}

std::size_t CheckedIndex(int index, std::size_t size) {
    if (index < 0 || static_cast<std::size_t>(index) >= size) {
        throw std::out_of_range("AnimationCurve: key index out of range");
    }
    return static_cast<std::size_t>(index);
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { set_keys(std::move(keys)); }

void AnimationCurve::set_keys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    // Keys with equal times stay in the given order, which makes a jump: the segment before ends
    // at the first of them, the one after starts from the last.
    std::stable_sort(keys_.begin(), keys_.end(), EarlierThan);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    // Given end first, the sorted keys would otherwise carry their tangents on the wrong sides.
    if (timeStart > timeEnd) {
        std::swap(timeStart, timeEnd);
        std::swap(valueStart, valueEnd);
    }
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    // Reversed times need no swap here, since both tangents of each key are 0 and the constructor
    // sorts the keys.
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, 0.0f), Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, value)});
    return AnimationCurve({Keyframe(timeStart, value, 0.0f, 0.0f), Keyframe(timeEnd, value, 0.0f, 0.0f)});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // Written so that NaN lands on the first key instead of indexing past the ends.
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (!(time < keys_.back().time)) return keys_.back().value;

    // First key after `time`; the segment is [hi - 1, hi] with t0 <= time < t1, so dt > 0.
    const auto hi =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k0 = *std::prev(hi);
    const Keyframe& k1 = *hi;
    const float dt = k1.time - k0.time;
    // Tangents are per unit of time while u runs from 0 to 1, so they are scaled by the segment's
    // length.
    const float m0 = k0.outTangent * dt;
    const float m1 = k1.inTangent * dt;
    // Leaves before the blend, where an infinite tangent times a zero weight would give NaN.
    if (std::isinf(m0) || std::isinf(m1)) return k0.value;

    const float u = (time - k0.time) / dt;
    const float u2 = u * u;
    const float u3 = u2 * u;
    // Weights of the two values and two scaled tangents. With flat keys (0, 0) and (2, 10), time
    // 0.5 gives u = 0.25 and h01 = 0.15625, so the result is 1.5625.
    const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
    const float h10 = u3 - 2.0f * u2 + u;
    const float h01 = -2.0f * u3 + 3.0f * u2;
    const float h11 = u3 - u2;
    return h00 * k0.value + h10 * m0 + h01 * k1.value + h11 * m1;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierThan);
    if (at != keys_.end() && at->time == key.time) return -1;
    return static_cast<int>(std::distance(keys_.begin(), keys_.insert(at, key)));
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    const std::size_t i = CheckedIndex(index, keys_.size());
    // Checked before the erase so that a refused move changes nothing; the key's own time is
    // skipped, so it can be replaced in place. Moving key 0 of times 0, 1, 2 to 1.5 returns 1.
    for (std::size_t j = 0; j < keys_.size(); ++j) {
        if (j != i && keys_[j].time == key.time) return -1;
    }
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(i));
    return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(CheckedIndex(index, keys_.size())));
}

void AnimationCurve::SetLinear() {
    const std::size_t n = keys_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Slope reads only times and values, so tangents can be overwritten during the pass. For
        // keys (0, 0), (2, 10), (3, 10) the middle one gets 5 in and 0 out.
        keys_[i].inTangent = i > 0 ? Slope(keys_[i - 1], keys_[i]) : 0.0f;
        keys_[i].outTangent = i + 1 < n ? Slope(keys_[i], keys_[i + 1]) : 0.0f;
    }
}

}  // namespace engine
