/*
 * Plays a single clip on one object: each step moves the time, stops a non-looping clip at its
 * end, writes the pose and then fires the crossed events. Calls that change playback raise a
 * generation count, which makes a step in progress drop its remaining events.
 */
#include "engine/anim/ClipPlayer.h"

#include <utility>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"

namespace engine {

void ClipPlayer::set_clip(std::shared_ptr<const AnimationClip> clip) {
    binding_ = clip ? ClipBinding(std::move(clip), transform()) : ClipBinding();
    time_ = 0.0f;
    ended_ = false;
    ++generation_;
}

void ClipPlayer::Play() {
    if (playing_) return;
    // After a clip has run out, playing restarts it from the side it runs from: the end for
    // negative speed, otherwise 0.
    if (ended_ && clip()) time_ = speed_ < 0.0f ? clip()->length() : 0.0f;
    ended_ = false;
    playing_ = true;
    ++generation_;
}

void ClipPlayer::Play(std::shared_ptr<const AnimationClip> clip) {
    // Passing the clip already set keeps its time, so repeated calls do not restart it.
    if (clip != this->clip()) set_clip(std::move(clip));
    Play();
}

void ClipPlayer::Stop() {
    playing_ = false;
    ended_ = false;
    time_ = 0.0f;
    ++generation_;
}

void ClipPlayer::set_time(float seconds) {
    time_ = clip() ? clip()->WrapTime(seconds) : 0.0f;
    ended_ = false;
    ++generation_;
}

float ClipPlayer::normalizedTime() const { return clip() && clip()->length() > 0.0f ? time_ / clip()->length() : 0.0f; }

void ClipPlayer::SampleNow() {
    if (clip()) binding_.Apply(clip()->WrapTime(time_));
}

void ClipPlayer::Advance(float deltaTime) {
    if (!playing_ || !clip()) return;
    const std::shared_ptr<const AnimationClip> c = clip();
    const double step = static_cast<double>(deltaTime) * speed_;
    const double from = time_;
    double to = from + step;
    bool ends = false;
    if (!c->loops()) {
        const double length = c->length();
        // With length 1, time 0.95 and step 0.1 the target 1.05 is cut to 1 and playback ends.
        if (step > 0.0 && to >= length) {
            to = length;
            ends = true;
        } else if (step < 0.0 && to <= 0.0) {
            to = 0.0;
            ends = true;
        }
    }
    time_ = c->WrapTime(to);
    binding_.Apply(time_);
    if (ends) {
        // Cleared before the events fire, so that a handler calling Play really restarts the clip.
        playing_ = false;
        ended_ = true;
    }
    if (step == 0.0) return;
    const unsigned generation = ++generation_;
    const Ref<ClipPlayer> self(this);
    // The unwrapped target is passed on, so a loop running from 0.9 to 1.1 still shows that it
    // crossed the end.
    binding_.FireEvents(from, to, ends, [&] { return self && generation_ == generation; });
}

void ClipPlayer::OnEnable() { engine().Subsystem<AnimationSystem>().Add(*this); }

void ClipPlayer::OnDisable() {
    if (auto* system = engine().FindSubsystem<AnimationSystem>()) system->Remove(*this);
}

}  // namespace engine
