#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

// Plays clips from an object: one clip with Play (music, loops) and any number of overlapping
// one-shots. Volume changes apply at once to everything the source is playing.
//
// Pause, UnPause and Stop act on all of the source's sounds. A disabled source plays nothing
// (a warning), and disabling or destroying it stops its sounds. With `playOnAwake` (off by
// default) the clip starts whenever the source is enabled.
class AudioSource : public Component {
public:
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A new clip stops what Play was playing; one-shots go on.
    void set_clip(std::shared_ptr<const AudioClip> clip);

    float volume() const { return volume_; }
    // Clamped to [0, 1].
    void set_volume(float volume);

    bool loop() const { return loop_; }
    // Applies to the clip playing now too: turned off, it ends at the end of the current pass.
    void set_loop(bool loop);

    bool playOnAwake() const { return playOnAwake_; }
    void set_playOnAwake(bool on) { playOnAwake_ = on; }

    // Plays the clip from its start (again, if it was playing). Nothing without a clip.
    void Play();
    // Stops every sound of the source.
    void Stop();
    void Pause();
    void UnPause();
    // True while any sound of the source plays (not while paused).
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip of Play (0 when it is not playing).
    double time() const;

    // Plays `clip` once at volume x volumeScale, over whatever else plays.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;

    // Refuses (with a warning) when the source cannot play.
    bool CanPlay(const char* what) const;

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = false;
    unsigned long long mainVoice_ = 0;  // the sound of Play, while it lasts
};

}  // namespace engine
