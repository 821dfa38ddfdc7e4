/*
 * Renders small sound descriptions to samples and measures the result: length, peak, pitch by zero
 * crossings, roughness and single samples. Two helpers build the descriptions, and each test
 * changes the few fields it is about before rendering. Many checks compare one render with
 * another, which works because rendering the same description twice gives identical samples. Where
 * layers are compared by adding samples, the volumes are kept low, since the limiter would
 * otherwise scale the mix. The end covers refused descriptions, note names and the clip's own
 * rules.
 */
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioError.h"
#include "engine/audio/Pitch.h"
#include "engine/audio/SoundSynth.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using audiotest::Peak;
using audiotest::Seconds;
using audiotest::ZeroCrossingHz;
using engine::AudioClip;
using engine::AudioError;
using engine::Pitch;
using engine::SoundDescription;
using engine::SoundLayer;
using engine::SoundNote;
using engine::SoundSynth;
using engine::SweepCurve;
using engine::Waveform;

// The descriptions below set no sample rate, so this must equal the default one. Frame counts and
// frequencies are worked out from it.
constexpr int kRate = 44100;

SoundLayer Tone(Waveform wave, float hz, double length) {
    SoundLayer l;
    l.wave = wave;
    l.frequency = hz;
    l.length = length;
    return l;
}

// Without a duration the sound lasts until its layers end. A given duration decides the length,
// even when it is shorter than the layers.
SoundDescription Sound(std::vector<SoundLayer> layers, std::optional<double> duration = std::nullopt) {
    SoundDescription s;
    s.name = "test";
    s.layers = std::move(layers);
    s.duration = duration;
    return s;
}

// The braces hold a pair of iterators, so this copies the whole range of samples, with the
// channels interleaved if there are two.
std::vector<float> All(const AudioClip& clip) { return {clip.samples().begin(), clip.samples().end()}; }

TEST(AudioSynth, SameDescriptionGivesTheSameSamples) {
    auto noise = Tone(Waveform::Noise, 440, 0.2);
    noise.lowPass = 3000;
    auto sound = Sound({noise, Tone(Waveform::Square, 330, 0.2)});
    const auto first = All(SoundSynth::Render(sound));
    EXPECT_EQ(first, All(SoundSynth::Render(sound)));
    // The noise is seeded: another seed, other noise; no seed follows the sound's name.
    sound.layers[0].seed = 99;
    EXPECT_NE(first, All(SoundSynth::Render(sound)));
    sound.layers[0].seed = 0;
    sound.name = "other";
    EXPECT_NE(first, All(SoundSynth::Render(sound)));
}

TEST(AudioSynth, LengthIsExactToTheFrame) {
    struct Case {
        const char* what;
        SoundDescription sound;
        long long frames;
    };
    // Builds one layer of notes with lengths in beats. The fixed length from Tone is removed, so
    // the notes and the tempo alone decide how long the sound is.
    auto beats = [](float tempo, std::vector<double> lengths) {
        SoundLayer l = Tone(Waveform::Sine, 440, 0);
        l.length.reset();
        for (double b : lengths) l.notes.push_back(SoundNote{{440.0f}, b, 1.0f});
        auto s = Sound({l});
        s.tempo = tempo;
        return s;
    };
    auto late = Tone(Waveform::Sine, 440, 0.25);
    late.start = 0.5;
    auto repeated = beats(140, {0.25, 0.75});
    repeated.layers[0].repeat = 64;
    // At 140 bpm a beat is 44100 * 60 / 140 = 18900 frames, and 64 of them make 1209600. The
    // repeated pair, 0.25 + 0.75 beats played 64 times, must give the same. At 130 bpm a third of
    // a beat is 6784.6 frames: rounding each of the 21 notes up would give 142485, eight too many.
    const std::vector<Case> cases = {
        {"duration in seconds", Sound({Tone(Waveform::Sine, 440, 0.2)}, 0.5), 22050},
        {"end of the longest layer", Sound({Tone(Waveform::Sine, 440, 0.2), late}), 33075},
        {"duration shorter than the layers", Sound({Tone(Waveform::Sine, 440, 2.0)}, 0.1), 4410},
        {"64 beats at 140 bpm", beats(140, std::vector<double>(64, 1.0)), 1209600},
        {"repeated notes", repeated, 1209600},
        // 7 beats at 130 bpm is 142476.92 frames: rounded once, not note by note.
        {"odd tempo", beats(130, std::vector<double>(21, 1.0 / 3.0)), 142477},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto clip = SoundSynth::Render(c.sound);
        EXPECT_EQ(static_cast<long long>(clip.frames()), c.frames);
        // Length must agree with the rendered clip to the frame, so it has to round as Render does
        // and not return the plain sum of seconds.
        EXPECT_DOUBLE_EQ(SoundSynth::Length(c.sound), static_cast<double>(c.frames) / kRate);
        EXPECT_DOUBLE_EQ(clip.length(), static_cast<double>(c.frames) / kRate);
    }
}

TEST(AudioSynth, EveryWaveformStartsAndEndsSilentWithinFullScale) {
    for (Waveform wave : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw, Waveform::Noise}) {
        SCOPED_TRACE(static_cast<int>(wave));
        auto layer = Tone(wave, 441, 0.4);
        layer.duty = 0.25f;                         // a narrow pulse for the square
        layer.envelope = {0.0f, 0.0f, 1.0f, 0.0f};  // even asked for none, edges get a millisecond
        const auto clip = SoundSynth::Render(Sound({layer}));
        EXPECT_EQ(clip.Sample(0), 0.0f);
        EXPECT_LT(std::abs(clip.Sample(clip.frames() - 1)), 1e-3f);
        EXPECT_LT(std::abs(clip.Sample(clip.frames() - 2)), 2e-3f);
        EXPECT_GT(clip.Peak(), 0.5f);
        EXPECT_LE(clip.Peak(), SoundSynth::kPeakLimit);
        // Centred on zero: no offset (0.3 s is a whole number of cycles).
        const auto middle = Seconds(clip, 0.05, 0.35);
        double mean = 0.0;
        for (float v : middle) mean += v;
        // A plain pulse that is high for a quarter of the time averages 0.25 - 0.75 = -0.5, so the
        // square passes only if that offset is taken out.
        EXPECT_NEAR(mean / static_cast<double>(middle.size()), 0.0, 0.01);
        // Noise has no pitch to measure. For the other waves the crossings must give one cycle per
        // period, also with the narrow pulse.
        if (wave != Waveform::Noise) {
            EXPECT_NEAR(ZeroCrossingHz(middle, kRate), 441.0, 441.0 * 0.02);
        }
    }
}

TEST(AudioSynth, EnvelopeRisesDecaysHoldsAndReleases) {
    auto layer = Tone(Waveform::Sine, 1000, 1.0);
    layer.volume = 0.5f;  // under the limiter
    layer.envelope = {0.1f, 0.2f, 0.5f, 0.3f};
    const auto clip = SoundSynth::Render(Sound({layer}));
    // Looks at 5 ms around t, which is five cycles of 1000 Hz, so that a crest always falls
    // inside. Dividing by the layer's volume of 0.5 leaves the envelope by itself.
    auto level = [&](double t) { return Peak(Seconds(clip, t - 0.0025, t + 0.0025)) / 0.5f; };
    EXPECT_NEAR(level(0.05), 0.5, 0.04);    // half-way up the attack
    EXPECT_NEAR(level(0.1), 1.0, 0.04);     // top
    EXPECT_NEAR(level(0.2), 0.625, 0.04);   // decay: 0.5 + 0.5 * (1 - 0.5)^2
    EXPECT_NEAR(level(0.5), 0.5, 0.02);     // sustain
    // The release lies inside the layer's length and is not added after it: it runs from 0.7 to
    // 1.0 s, so 0.85 is half-way.
    EXPECT_NEAR(level(0.85), 0.125, 0.02);  // release: 0.5 * (1 - 0.5)^2
    EXPECT_LT(level(0.997), 0.01);
}

TEST(AudioSynth, PitchSweepsFromStartToEndAlongItsCurve) {
    struct Case {
        SweepCurve curve;
        double middle;  // Hz half-way through a 200 -> 800 Hz sweep
    };
    // 24 semitones are a factor of 4, so 200 Hz goes to 800. Half-way, the exponential sweep
    // stands at the geometric mean, sqrt(200 * 800) = 400, and the linear one at the ordinary
    // mean, 500.
    for (const Case& c : {Case{SweepCurve::Exponential, 400.0}, Case{SweepCurve::Linear, 500.0}}) {
        SCOPED_TRACE(c.middle);
        auto layer = Tone(Waveform::Sine, 200, 1.0);
        layer.bend = 24.0f;  // two octaves up
        layer.sweep = c.curve;
        const auto clip = SoundSynth::Render(Sound({layer}));
        EXPECT_NEAR(ZeroCrossingHz(Seconds(clip, 0.48, 0.52), kRate), c.middle, c.middle * 0.06);
        EXPECT_LT(ZeroCrossingHz(Seconds(clip, 0.0, 0.05), kRate), 240.0);
        // Over the last 50 ms the exponential sweep climbs from about 746 Hz and the linear one
        // from 770, so 720 leaves room for both.
        EXPECT_GT(ZeroCrossingHz(Seconds(clip, 0.95, 1.0), kRate), 720.0);
    }
}

TEST(AudioSynth, NotesLandWhereTheSequencePutsThem) {
    SoundLayer layer;
    layer.wave = Waveform::Sine;
    // At 120 bpm a beat is 0.5 s = 22050 frames: A4, a rest, A5.
    layer.notes = {SoundNote{{440.0f}, 0.5, 1.0f}, SoundNote{{}, 0.5, 1.0f}, SoundNote{{880.0f}, 0.5, 1.0f}};
    auto sound = Sound({layer});
    sound.tempo = 120;
    const auto clip = SoundSynth::Render(sound);
    ASSERT_EQ(clip.frames(), 33075u);
    EXPECT_GT(Peak(audiotest::Slice(clip, 0, 11025)), 0.5f);
    // Exactly zero: the release of the first note has to finish within the note and may not spill
    // into the rest.
    EXPECT_EQ(Peak(audiotest::Slice(clip, 11025, 22050)), 0.0f);
    EXPECT_EQ(clip.Sample(22050), 0.0f);
    // The slices leave out the first 2205 frames of each note and the last 2205, where it fades in
    // and out. 24255 is 22050 + 2205.
    EXPECT_NEAR(ZeroCrossingHz(audiotest::Slice(clip, 2205, 8820), kRate), 440.0, 10.0);
    EXPECT_NEAR(ZeroCrossingHz(audiotest::Slice(clip, 24255, 30870), kRate), 880.0, 15.0);
}

TEST(AudioSynth, LayersAndChordsAddUp) {
    auto quiet = [](float hz) {
        auto l = Tone(Waveform::Triangle, hz, 0.3);
        // Two layers at 0.2 reach 0.4 at most, which stays clear of the limiter. If the mix were
        // scaled down, the sums below would not match.
        l.volume = 0.2f;
        return l;
    };
    const auto a = All(SoundSynth::Render(Sound({quiet(440)})));
    const auto e = All(SoundSynth::Render(Sound({quiet(660)})));
    const auto layered = All(SoundSynth::Render(Sound({quiet(440), quiet(660)})));
    auto chordLayer = quiet(440);
    chordLayer.length.reset();
    // Note lengths are in beats. The tempo is left at its default, and the size check below holds
    // only if 0.3 beats take as long as the 0.3 s of the plain layers.
    chordLayer.notes = {SoundNote{{440.0f, 660.0f}, 0.3, 1.0f}};
    const auto chord = All(SoundSynth::Render(Sound({chordLayer})));
    ASSERT_EQ(layered.size(), a.size());
    ASSERT_EQ(chord.size(), a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(layered[i], a[i] + e[i], 1e-6f) << i;
        // A chord keeps its loudness: its notes are mixed at 1/sqrt(n).
        EXPECT_NEAR(chord[i], (a[i] + e[i]) / std::sqrt(2.0f), 1e-6f) << i;
    }
}

TEST(AudioSynth, FiltersShapeTheSound) {
    const auto white = SoundSynth::Render(Sound({Tone(Waveform::Noise, 440, 0.3)}));
    auto dark = Tone(Waveform::Noise, 440, 0.3);
    dark.lowPass = 800;
    const auto darkClip = SoundSynth::Render(Sound({dark}));
    // Both clips are measured over the same middle stretch, away from the fades at the edges.
    EXPECT_LT(audiotest::Roughness(Seconds(darkClip, 0.05, 0.25)),
              audiotest::Roughness(Seconds(white, 0.05, 0.25)) * 0.2);

    // A filter sweep opens up as the note goes on.
    auto opening = dark;
    opening.lowPassEnd = 12000;
    const auto openingClip = SoundSynth::Render(Sound({opening}));
    EXPECT_GT(audiotest::Roughness(Seconds(openingClip, 0.2, 0.25)),
              audiotest::Roughness(Seconds(openingClip, 0.02, 0.07)) * 3);

    auto hum = Tone(Waveform::Sine, 100, 0.3);
    const auto humClip = SoundSynth::Render(Sound({hum}));
    hum.highPass = 3000;
    const auto cut = SoundSynth::Render(Sound({hum}));
    // 100 Hz is a thirtieth of the cutoff. A first-order high pass would still let about 1/30 =
    // 0.033 through, so the bound of 0.02 asks for a steeper one.
    EXPECT_LT(Peak(Seconds(cut, 0.05, 0.25)), Peak(Seconds(humClip, 0.05, 0.25)) * 0.02);
}

TEST(AudioSynth, LoudMixesAreLimitedBelowFullScale) {
    std::vector<SoundLayer> layers;
    for (float hz : {110.0f, 220.0f, 330.0f, 440.0f}) {
        auto l = Tone(Waveform::Square, hz, 0.2);
        l.volume = 4.0f;
        layers.push_back(l);
    }
    const auto clip = SoundSynth::Render(Sound(layers));
    // Four squares at volume 4 could add up to 16 times full scale. The peak must land on the
    // limit itself, so a mix turned down further than needed fails as well.
    EXPECT_NEAR(clip.Peak(), SoundSynth::kPeakLimit, 1e-6f);
}

TEST(AudioSynth, ALoopWrapsItsTailToTheStartAndAOneShotCutsIt) {
    auto late = Tone(Waveform::Sine, 440, 0.3);
    late.start = 0.9;  // runs 0.2 s past the end of a 1 s sound
    auto sound = Sound({late}, 1.0);
    const auto cut = SoundSynth::Render(sound);
    EXPECT_EQ(Peak(Seconds(cut, 0.0, 0.85)), 0.0f);
    // The layer would sound until 1.2 s, so the end of the clip falls in the middle of it, and
    // without a fade the cut would click.
    EXPECT_EQ(cut.Sample(cut.frames() - 1), 0.0f);  // faded out where it was cut

    sound.loop = true;
    const auto loop = SoundSynth::Render(sound);
    ASSERT_EQ(loop.frames(), 44100u);
    // The 0.2 s beyond the end are laid over the start, so sound is expected up to 0.2 s and
    // silence from there to the layer's start at 0.9.
    EXPECT_GT(Peak(Seconds(loop, 0.0, 0.15)), 0.5f);
    EXPECT_EQ(Peak(Seconds(loop, 0.25, 0.85)), 0.0f);
    // Nothing faded at the loop point: the wave runs straight on into the wrapped part.
    EXPECT_GT(std::abs(loop.Sample(loop.frames() - 1)), 0.01f);
    // A full-scale 440 Hz sine moves by at most 2 * pi * 440 / 44100 = 0.063 from one frame to the
    // next. The bound of 0.1 allows that step but not a jump.
    EXPECT_LT(std::abs(loop.Sample(0) - loop.Sample(loop.frames() - 1)), 0.1f);
}

TEST(AudioSynth, APannedLayerMakesTheClipStereo) {
    auto left = Tone(Waveform::Sine, 440, 0.1);
    left.volume = 0.5f;
    const auto mono = SoundSynth::Render(Sound({left}));
    // One panned layer is enough to make the whole clip stereo. Without one it stays mono, which
    // is what the frames are compared with.
    EXPECT_EQ(mono.channels(), 1);
    left.pan = -1.0f;
    auto centre = Tone(Waveform::Sine, 660, 0.1);
    centre.volume = 0.3f;
    const auto clip = SoundSynth::Render(Sound({left, centre}));
    ASSERT_EQ(clip.channels(), 2);
    ASSERT_EQ(clip.frames(), mono.frames());
    const auto centreOnly = SoundSynth::Render(Sound({centre}));
    for (std::size_t f = 0; f < clip.frames(); ++f) {
        EXPECT_NEAR(clip.Sample(f, 1), centreOnly.Sample(f), 1e-6f) << f;  // the hard-left layer is not on the right
        // The left channel holds both layers at the level they have alone. So a hard pan takes the
        // layer off the far side without raising the near one, and a centred layer is not lowered.
        EXPECT_NEAR(clip.Sample(f, 0), mono.Sample(f) + centreOnly.Sample(f), 1e-6f) << f;
    }
}

TEST(AudioSynth, DescriptionsThatCannotBeMadeAreRefusedByName) {
    struct Case {
        const char* what;
        SoundDescription sound;
        const char* message;
    };
    auto noLength = Tone(Waveform::Sine, 440, 0);
    noLength.length.reset();
    auto tooHigh = Tone(Waveform::Sine, 30000, 0.1);
    auto badNote = Tone(Waveform::Sine, 440, 0.1);
    badNote.notes = {SoundNote{{440.0f}, 0.1, 1.0f}, SoundNote{{-5.0f}, 0.1, 1.0f}};
    auto noRepeat = badNote;
    // Removing the faulty second note leaves the repeat count as the only fault. In badNote that
    // note stays, and as part of the second layer it must be reported as layers[1].notes[1].
    noRepeat.notes.pop_back();
    noRepeat.repeat = 0;
    // A duration of 0.0 is given and refused, unlike an absent one, which means that the layers
    // decide. 30000 Hz is refused because it lies above half of 44100.
    const std::vector<Case> cases = {
        {"no layers", Sound({}), "sound 'test': no layers"},
        {"no length anywhere", Sound({noLength}), "sound 'test': layers[0]: a layer without notes needs a length"},
        {"above the Nyquist frequency", Sound({tooHigh}), "sound 'test': layers[0]: frequency out of range"},
        {"a bad note", Sound({Tone(Waveform::Sine, 440, 0.1), badNote}), "sound 'test': layers[1].notes[1]: frequency"},
        {"zero repeats", Sound({noRepeat}), "layers[0]: repeat must be at least 1"},
        {"zero duration", Sound({Tone(Waveform::Sine, 440, 0.1)}, 0.0), "duration must be positive"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            SoundSynth::Render(c.sound);
            ADD_FAILURE() << "rendered";
        } catch (const AudioError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(AudioSynth, NoteNamesGiveEqualTemperedFrequencies) {
    struct Case {
        const char* name;
        std::optional<float> hz;
    };
    // The octave number changes at C, so B#3 is the same pitch as C4. C-1 lies 69 semitones under
    // A4: 440 * 2^(-69/12) = 8.1758. Names need an upper-case letter from A to G and an octave,
    // with nothing after it.
    const std::vector<Case> cases = {
        {"A4", 440.0f},       {"A5", 880.0f},        {"C4", 261.6256f},   {"C#5", 554.3653f},
        {"Db5", 554.3653f},   {"Bb3", 233.0819f},    {"B#3", 261.6256f},  {"C-1", 8.1758f},
        {"G9", 12543.854f},   {"H5", std::nullopt},  {"C", std::nullopt}, {"C10", std::nullopt},
        {"c4", std::nullopt}, {"C4x", std::nullopt}, {"", std::nullopt},  {"C#", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hz = Pitch::FromName(c.name);
        // Stops the test when only one side has a value, so the lines below can read both
        // optionals.
        ASSERT_EQ(hz.has_value(), c.hz.has_value());
        if (hz) {
            // The tolerance grows with the pitch, since the table runs from 8 Hz to over 12000 and
            // a fixed one would suit only one end.
            EXPECT_NEAR(*hz, *c.hz, *c.hz * 1e-5f);
        }
    }
}

TEST(AudioClip, RefusesSamplesThatAreNotWholeFrames) {
    // Three samples in two channels would be one and a half frames. The rate of 0 two lines down
    // would leave the length in seconds undefined.
    EXPECT_THROW(AudioClip("x", std::vector<float>(3), 2), std::invalid_argument);
    EXPECT_THROW(AudioClip("x", std::vector<float>(4), 3), std::invalid_argument);
    EXPECT_THROW(AudioClip("x", std::vector<float>(4), 1, 0), std::invalid_argument);
    const AudioClip stereo("x", std::vector<float>{0.1f, -0.7f, 0.2f, 0.3f}, 2, 4);
    EXPECT_EQ(stereo.frames(), 2u);
    EXPECT_DOUBLE_EQ(stereo.length(), 0.5);
    // Samples are interleaved by frame: frame 0 is (0.1, -0.7) and frame 1 is (0.2, 0.3). Two
    // frames at a rate of 4 last 0.5 s, and the peak goes by magnitude over both channels, so -0.7
    // counts as 0.7.
    EXPECT_FLOAT_EQ(stereo.Sample(1, 0), 0.2f);
    EXPECT_FLOAT_EQ(stereo.Peak(), 0.7f);
}

}  // namespace
