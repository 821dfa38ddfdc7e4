/*
 * Stores per-bone position and rotation curves with timed events, and answers the questions a
 * player asks: where a play time falls in the clip, and which events a step crossed. The key
 * builders split their keys into one linear curve per component and hand them to the curve
 * setters, which find or create the bone. Keys and events can lengthen the clip but never shorten
 * it.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// A runaway step (a tiny looping clip and a long frame) fires at most this many passes.
constexpr long long kMaxLoopsPerStep = 1000;

AnimationCurve LinearCurve(std::vector<Keyframe> keys) {
    AnimationCurve curve(std::move(keys));
    curve.SetLinear();
    return curve;
}

}  // namespace

Vector3 AnimationClip::BoneCurves::PositionAt(float time) const {
    return {position[0].Evaluate(time), position[1].Evaluate(time), position[2].Evaluate(time)};
}

// The four components are interpolated separately, which leaves the result shorter than unit
// length between keys, so it is normalised before use as a rotation.
Quaternion AnimationClip::BoneCurves::RotationAt(float time) const {
    return Quaternion::Normalize({rotation[0].Evaluate(time), rotation[1].Evaluate(time), rotation[2].Evaluate(time),
                                  rotation[3].Evaluate(time)});
}

AnimationClip::AnimationClip(std::string name, float length, bool loop) : name_(std::move(name)), loop_(loop) {
    set_length(length);
}

AnimationClip AnimationClip::Pose(std::string name, const std::map<std::string, Vector3>& eulerByPath) {
    AnimationClip clip(std::move(name), 0.0f, false);
    // A key at time 0 doesn't lengthen the clip, so the pose keeps length 0.
    for (const auto& [path, euler] : eulerByPath) clip.SetEulerKeys(path, {{0.0f, euler}});
    return clip;
}

// Written so that NaN also becomes 0.
void AnimationClip::set_length(float seconds) { length_ = seconds > 0.0f ? seconds : 0.0f; }

void AnimationClip::Cover(float time) {
    if (time > length_) length_ = time;
}

// Finds the bone or appends an empty one. The reference holds only until another bone is added,
// since the vector may then move its elements.
AnimationClip::BoneCurves& AnimationClip::Bone(const std::string& path) {
    for (auto& b : bones_)
        if (b.path == path) return b;
    bones_.push_back(BoneCurves{});
    bones_.back().path = path;
    return bones_.back();
}

const AnimationClip::BoneCurves* AnimationClip::FindBone(const std::string& path) const {
    for (const auto& b : bones_)
        if (b.path == path) return &b;
    return nullptr;
}

void AnimationClip::SetPositionKeys(const std::string& path, const std::vector<VectorKey>& keys) {
    std::vector<Keyframe> k[3];
    for (const auto& key : keys) {
        for (int axis = 0; axis < 3; ++axis) k[axis].emplace_back(key.time, key.value[axis]);
        Cover(key.time);
    }
    SetPositionCurves(path, LinearCurve(std::move(k[0])), LinearCurve(std::move(k[1])), LinearCurve(std::move(k[2])));
}

void AnimationClip::SetRotationKeys(const std::string& path, const std::vector<RotationKey>& keys) {
    // Sorted first because the sign choice below compares each key with its neighbour in time; the
    // stable sort keeps keys of equal time in the order given.
    std::vector<RotationKey> sorted = keys;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const RotationKey& a, const RotationKey& b) { return a.time < b.time; });
    std::vector<Keyframe> k[4];
    Quaternion previous;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        // Turns of 350 and 10 degrees about one axis have half angles of 175 and 5, so their dot
        // product is cos 170, about -0.98, and the second key is negated.
        Quaternion q = Quaternion::Normalize(sorted[i].value);
        // q and -q are the same rotation; the one nearer the previous key makes the short way round.
        if (i > 0 && Quaternion::Dot(previous, q) < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
        const float t = sorted[i].time;
        k[0].emplace_back(t, q.x);
        k[1].emplace_back(t, q.y);
        k[2].emplace_back(t, q.z);
        k[3].emplace_back(t, q.w);
        // Keeps the value after any flip, so the chosen signs carry on from key to key.
        previous = q;
        Cover(t);
    }
    SetRotationCurves(path, LinearCurve(std::move(k[0])), LinearCurve(std::move(k[1])), LinearCurve(std::move(k[2])),
                      LinearCurve(std::move(k[3])));
}

void AnimationClip::SetEulerKeys(const std::string& path, const std::vector<VectorKey>& keys) {
    std::vector<RotationKey> rotations;
    rotations.reserve(keys.size());
    for (const auto& key : keys) rotations.push_back({key.time, Quaternion::Euler(key.value)});
    SetRotationKeys(path, rotations);
}

void AnimationClip::SetPositionCurves(const std::string& path, AnimationCurve x, AnimationCurve y, AnimationCurve z) {
    BoneCurves& b = Bone(path);
    b.hasPosition = true;
    b.position[0] = std::move(x);
    b.position[1] = std::move(y);
    b.position[2] = std::move(z);
}

void AnimationClip::SetRotationCurves(const std::string& path, AnimationCurve x, AnimationCurve y, AnimationCurve z,
                                      AnimationCurve w) {
    BoneCurves& b = Bone(path);
    b.hasRotation = true;
    b.rotation[0] = std::move(x);
    b.rotation[1] = std::move(y);
    b.rotation[2] = std::move(z);
    b.rotation[3] = std::move(w);
}

void AnimationClip::AddEvent(float time, std::string functionName) {
    // The negated test also turns NaN into 0, which keeps the time order sound for the search
    // below.
    if (!(time > 0.0f)) time = 0.0f;
    Cover(time);
    // upper_bound places the event after those of equal time. Inserting shifts the later events,
    // so indices collected earlier no longer match.
    auto at = std::upper_bound(events_.begin(), events_.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, AnimationEvent{time, std::move(functionName)});
}

float AnimationClip::WrapTime(double time) const {
    // Also keeps fmod from being called with a zero length.
    if (length_ <= 0.0f) return 0.0f;
    if (loop_) {
        double t = std::fmod(time, static_cast<double>(length_));
        // fmod keeps the sign of the time: with length 2, -0.5 stays -0.5 and becomes 1.5 here.
        if (t < 0.0) t += length_;
        // fmod of a value just below a multiple may round up to the length itself.
        const float f = static_cast<float>(t);
        return f >= length_ ? 0.0f : f;
    }
    return static_cast<float>(std::clamp(time, 0.0, static_cast<double>(length_)));
}

void AnimationClip::CollectEvents(double from, double to, bool includeEnd, std::vector<std::size_t>& out) const {
    // A step that goes nowhere crosses nothing, unless the end point itself is asked for.
    if (events_.empty() || (from == to && !includeEnd)) return;
    const bool forward = to >= from;
    auto crossed = [&](double t) {
        if (includeEnd && t == to) return true;
        return forward ? (t >= from && t < to) : (t > to && t <= from);
    };
    // loops() is false for a zero length, so the divisions below can't divide by 0.
    if (!loops()) {
        if (forward)
            for (std::size_t i = 0; i < events_.size(); ++i) {
                if (crossed(events_[i].time)) out.push_back(i);
            }
        else
            for (std::size_t i = events_.size(); i-- > 0;) {
                // Backward playback meets the later events first, hence the descending index.
                if (crossed(events_[i].time)) out.push_back(i);
            }
        return;
    }
    const double length = length_;
    // One pass more on the near side catches an event at the very end of the previous loop.
    const long long a = static_cast<long long>(std::floor(from / length));
    // floor, not truncation, so times below 0 land in the right pass. With length 2, going from
    // 1.5 to 4.5 gives a = 0 and b = 2, and an event at 0.25 is met at 2.25 and 4.25.
    const long long b = static_cast<long long>(std::floor(to / length));
    if (forward) {
        // Starts one pass early: with length 2 and `from` 2, a is 1, and an event at time 2 is
        // found in pass 0. The cap allows 1000 passes beyond that early one.
        const long long last = std::min(b, a - 1 + kMaxLoopsPerStep);
        for (long long k = a - 1; k <= last; ++k)
            for (std::size_t i = 0; i < events_.size(); ++i)
                if (crossed(static_cast<double>(k) * length + events_[i].time)) out.push_back(i);
    } else {
        // Goes one pass below b, since an event at the clip's end in that pass lies exactly at
        // `to` when `to` is a loop boundary.
        const long long last = std::max(b - 1, a - kMaxLoopsPerStep);
        for (long long k = a; k >= last; --k)
            for (std::size_t i = events_.size(); i-- > 0;)
                if (crossed(static_cast<double>(k) * length + events_[i].time)) out.push_back(i);
    }
}

}  // namespace engine
