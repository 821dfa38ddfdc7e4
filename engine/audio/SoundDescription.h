#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/EnumNames.h"

namespace engine {

// What the synthesiser makes a sound from. Times are seconds, or beats when the sound has a
// tempo (envelope times are always seconds).

enum class Waveform { Sine, Square, Triangle, Saw, Noise };
enum class SweepCurve { Exponential, Linear };

// The names sound files use.
constexpr std::array<EnumEntry<Waveform>, 5> EnumNames(Waveform) {
    return {{{Waveform::Sine, "sine"},
             {Waveform::Square, "square"},
             {Waveform::Triangle, "triangle"},
             {Waveform::Saw, "saw"},
             {Waveform::Noise, "noise"}}};
}
constexpr std::array<EnumEntry<SweepCurve>, 2> EnumNames(SweepCurve) {
    return {{{SweepCurve::Exponential, "exp"}, {SweepCurve::Linear, "linear"}}};
}

// Attack rises from silence, decay falls to the sustain level, release falls to silence at the
// very end of the note: every note starts and ends silent, so nothing clicks.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;  // level, 0..1
    float release = 0.02f;
};

struct Vibrato {
    float rate = 0.0f;   // Hz
    float depth = 0.0f;  // semitones
};

// One step of a sequence: a note, a chord (several frequencies) or a rest (none).
struct SoundNote {
    std::vector<float> frequencies;
    double length = 1.0;
    float velocity = 1.0f;
};

// One voice of a sound. Without notes it plays a single note at `frequency` for `length`
// (default: to the end of the sound).
struct SoundLayer {
    Waveform wave = Waveform::Sine;
    float volume = 1.0f;
    float pan = 0.0f;  // -1 left .. 1 right; any panned layer makes the clip stereo
    float frequency = 440.0f;
    // Pitch travels by this many semitones over every note (a sweep), along `sweep`.
    float bend = 0.0f;
    SweepCurve sweep = SweepCurve::Exponential;
    float duty = 0.5f;       // square: share of the cycle spent high
    float noiseRate = 0.0f;  // noise: new random value this many times a second; 0 = every sample
    Vibrato vibrato;
    Envelope envelope;
    float lowPass = 0.0f;     // cutoff Hz, 0 = off
    float lowPassEnd = 0.0f;  // cutoff at the end of each note (a filter sweep); 0 = same as lowPass
    float highPass = 0.0f;    // cutoff Hz, 0 = off
    double start = 0.0;
    std::optional<double> length;
    std::vector<SoundNote> notes;
    int repeat = 1;          // the notes, this many times over
    std::uint32_t seed = 0;  // noise; 0 = derived from the sound's name and the layer's place
};

struct SoundDescription {
    std::string name;
    std::optional<double> duration;  // default: where the last layer ends
    float volume = 1.0f;
    bool loop = false;   // the clip loops: layers that run past the end wrap to its start
    float tempo = 0.0f;  // beats per minute; 0 = times in seconds
    int sampleRate = 44100;
    std::vector<SoundLayer> layers;
};

}  // namespace engine
