#pragma once

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipBinding.h"
#include "engine/core/Component.h"

namespace engine {

// Plays one clip on the bones below its object. The animation system advances it once a frame
// (after Update, routines and tweens, before LateUpdate) by the scaled frame time times `speed`.
//
// A looping clip wraps; another one stops at its end, holding its last pose. Events fire once each
// time playback crosses them, also across loops and several times when one frame spans several
// loops; setting the time or sampling by hand fires none. A disabled player, or one that the
// animation system pauses, leaves the bones alone and keeps its time.
class ClipPlayer : public Component {
public:
    const std::shared_ptr<const AnimationClip>& clip() const { return binding_.clip(); }
    // Binds the clip and rewinds to its start; a playing player keeps playing the new clip.
    void set_clip(std::shared_ptr<const AnimationClip> clip);

    // Starts playback; rewinds first when the clip had played to its end. Playing already: no change.
    void Play();
    // Switches to `clip` (unless it is the current one) and plays it.
    void Play(std::shared_ptr<const AnimationClip> clip);
    // Stops and rewinds to the start; the bones keep their pose.
    void Stop();
    bool isPlaying() const { return playing_; }

    // Multiplies time: 0 holds the pose while still playing, negative plays backward.
    float speed() const { return speed_; }
    void set_speed(float speed) { speed_ = speed; }

    // Clip seconds: wrapped for a looping clip, clamped to [0, length] otherwise.
    float time() const { return time_; }
    void set_time(float seconds);
    // time / length; 0 for a clip of length 0.
    float normalizedTime() const;

    // Applies the clip at the current time to the bones now, so a pose shows in this very frame.
    // Works whether playing, stopped or disabled; fires no events.
    void SampleNow();
    // Resolves the clip's bone paths again (after the bone tree changed).
    void Rebind() { binding_.Rebind(); }

    // One playback step of `deltaTime` seconds (times speed): moves the time, applies the pose,
    // fires crossed events. The animation system calls it every frame.
    void Advance(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ClipBinding binding_;
    float speed_ = 1.0f;
    float time_ = 0.0f;
    bool playing_ = false;
    bool ended_ = false;
    // Grows on every change a handler might make (play, stop, new clip, new time) so that an
    // event that changes playback stops the step that fired it.
    unsigned generation_ = 0;
};

}  // namespace engine
