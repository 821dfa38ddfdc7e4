#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundDescription.h"

namespace engine {

class SoundBank;

// Makes clips from sound descriptions: oscillators (sine, square, triangle, saw, noise), pitch
// sweeps and vibrato, ADSR envelopes, note sequences and chords, layers mixed and panned,
// low- and high-pass filters. The same description always gives the same samples (noise is
// seeded). Lengths are exact to the frame: a 20 s loop at 44.1 kHz is 882000 frames, so it
// repeats without a gap. Mono unless a layer is panned.
class SoundSynth {
public:
    // Mixes louder than this (about -0.5 dBFS) are scaled down to it.
    static constexpr float kPeakLimit = 0.944f;

    // Throws AudioError, naming the sound and the layer, for a description that cannot be made.
    static AudioClip Render(const SoundDescription& sound);
    // Seconds the clip of this description lasts.
    static double Length(const SoundDescription& sound);
    // The clip Render would make, its length and channels only: nothing is synthesised.
    static AudioClip LengthOnly(const SoundDescription& sound);
    // Clips rendered so far in this process, on any thread (a run without a sound device
    // should never add to it).
    static long long RenderCount();
    // Every sound of the bank, by name.
    static std::map<std::string, std::shared_ptr<const AudioClip>> RenderAll(const SoundBank& bank);
};

}  // namespace engine
