/*
 * Turns a sound description into a finished clip. Both the full render and the length-only path go
 * through Frames, which validates first and then fixes the clip's size, so they agree on length
 * and throw the same errors. Render then walks layers, passes and notes, has NoteRenderer
 * synthesise each note into a scratch buffer, and adds that to a mix of doubles. Volume, end fade
 * and peak scaling run on the finished mix, in that order. The one state shared between calls is
 * an atomic render counter.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <random>

#include "engine/audio/AudioError.h"
#include "engine/audio/SoundBank.h"

namespace engine {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kMinEdge = 0.001;  // shortest attack and release: a note never starts or stops on a step
constexpr double kEndFade = 0.004;  // a one-shot cut short by its duration fades out over this

// A function-local static, so the counter is set up on first use; being atomic, it can be raised
// from several threads at once.
std::atomic<long long>& Renders() {
    static std::atomic<long long> count{0};
    return count;
}

[[noreturn]] void Fail(const SoundDescription& sound, const std::string& where, const std::string& what) {
    throw AudioError("sound '" + sound.name + "': " + (where.empty() ? "" : where + ": ") + what);
}

std::string LayerName(std::size_t index) { return "layers[" + std::to_string(index) + "]"; }

// FNV-1a: the same on every platform, unlike std::hash.
std::uint32_t HashName(const std::string& text) {
    std::uint32_t h = 2166136261u;
    // Reading the bytes as unsigned keeps the hash the same where plain char is signed, for names
    // with bytes above 127.
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// Factor from the sound's units to seconds: tempo 120 gives 0.5 s a beat, and no tempo gives 1.0,
// so times pass through unchanged.
double UnitSeconds(const SoundDescription& sound) { return sound.tempo > 0.0f ? 60.0 / sound.tempo : 1.0; }

// Rests count too. Notes of 1 and 0.5 with repeat 2 give 3 units.
double NotesLength(const SoundLayer& layer) {
    double total = 0.0;
    for (const auto& n : layer.notes) total += n.length;
    return total * layer.repeat;
}

// In the sound's units (seconds or beats); nothing for a plain layer with no length of its own.
std::optional<double> LayerEnd(const SoundLayer& layer) {
    // Notes take precedence: a layer that has them ignores its own length.
    if (!layer.notes.empty()) return layer.start + NotesLength(layer);
    if (layer.length) return layer.start + *layer.length;
    return std::nullopt;
}

double DurationUnits(const SoundDescription& sound) {
    // A given duration wins even when layers run longer, and the layers' ends are then not looked
    // at, so a plain layer may go without a length.
    if (sound.duration) return *sound.duration;
    double end = 0.0;
    for (std::size_t i = 0; i < sound.layers.size(); ++i) {
        const auto layerEnd = LayerEnd(sound.layers[i]);
        if (!layerEnd) Fail(sound, LayerName(i), "a layer without notes needs a length, or the sound a duration");
        end = std::max(end, *layerEnd);
    }
    return end;
}

// Throws at the first problem found. The rendering code relies on these limits and does not repeat
// them, so a new field that can break the arithmetic needs its check here.
void Validate(const SoundDescription& sound) {
    if (sound.sampleRate < 8000 || sound.sampleRate > 192000) Fail(sound, "", "sample rate out of range");
    if (sound.layers.empty()) Fail(sound, "", "no layers");
    if (sound.tempo < 0.0f) Fail(sound, "", "negative tempo");
    // Written as a negated comparison so that NaN is refused as well; the range checks below use
    // the same form.
    if (sound.duration && !(*sound.duration > 0.0)) Fail(sound, "", "duration must be positive");
    const float nyquist = static_cast<float>(sound.sampleRate) / 2.0f;
    for (std::size_t i = 0; i < sound.layers.size(); ++i) {
        const auto& l = sound.layers[i];
        const auto where = LayerName(i);
        if (l.repeat < 1) Fail(sound, where, "repeat must be at least 1");
        if (l.start < 0.0) Fail(sound, where, "start must not be negative");
        if (l.length && !(*l.length > 0.0)) Fail(sound, where, "length must be positive");
        // Noise has no pitch, and a layer with notes takes its pitches from them, so the layer's
        // own frequency matters only for a single tone.
        if (l.wave != Waveform::Noise && l.notes.empty() && !(l.frequency > 0.0f && l.frequency < nyquist))
            Fail(sound, where, "frequency out of range");
        if (!(l.duty > 0.0f && l.duty < 1.0f)) Fail(sound, where, "duty must lie between 0 and 1");
        if (l.lowPass < 0.0f || l.lowPassEnd < 0.0f || l.highPass < 0.0f || l.noiseRate < 0.0f)
            Fail(sound, where, "negative filter or noise rate");
        const auto& e = l.envelope;
        if (e.attack < 0.0f || e.decay < 0.0f || e.release < 0.0f || e.sustain < 0.0f || e.sustain > 1.0f)
            Fail(sound, where, "envelope out of range");
        for (std::size_t n = 0; n < l.notes.size(); ++n) {
            const auto& note = l.notes[n];
            // Zero is allowed: such a note gets no frames and the renderer skips it.
            if (note.length < 0.0) Fail(sound, where + ".notes[" + std::to_string(n) + "]", "negative length");
            for (float f : note.frequencies)
                if (!(f > 0.0f && f < nyquist))
                    Fail(sound, where + ".notes[" + std::to_string(n) + "]", "frequency out of range");
        }
    }
}

// Gives the level of one note at any time. The note is held until gate_, then released: 0.1 s with
// a release of 0.02 s has its gate at 0.08 s. The release starts from the level reached at the
// gate, so there is no jump even if the decay was still under way.
class Envelopes {
public:
    Envelopes(const Envelope& e, double noteSeconds)
        : attack_(std::min(std::max<double>(e.attack, kMinEdge), noteSeconds)),
          decay_(e.decay),
          sustain_(e.sustain),
          release_(std::min(std::max<double>(e.release, kMinEdge), noteSeconds)),
          gate_(noteSeconds - release_),
          releaseFrom_(Held(gate_)) {}

    double At(double t) const {
        if (t < gate_) return Held(t);
        const double x = std::clamp((t - gate_) / release_, 0.0, 1.0);
        // The fall is squared, quick at first and gentle at the end: halfway through the release a
        // quarter of the level is left.
        return releaseFrom_ * (1.0 - x) * (1.0 - x);
    }

private:
    // Attack and decay towards the sustain level, while the note is held.
    double Held(double t) const {
        if (t < attack_) return t / attack_;
        const double d = t - attack_;
        if (decay_ > 0.0 && d < decay_) {
            const double x = 1.0 - d / decay_;
            // The same squared curve, down to the sustain level: with sustain 0.5, half the decay
            // gives 0.5 + 0.5 * 0.25 = 0.625.
            return sustain_ + (1.0 - sustain_) * x * x;
        }
        return sustain_;
    }

    // The order matters, because members are initialised as declared: gate_ needs release_, and
    // releaseFrom_ calls Held, which reads attack_, decay_ and sustain_.
    double attack_, decay_, sustain_, release_, gate_, releaseFrom_;
};

// Smooths the steps of square and saw waves so high notes do not alias (polyBLEP).
double Blep(double t, double dt) {
    // Just after the step the correction runs from -1 up to 0, just before it from 0 up to 1, and
    // elsewhere it is 0. With dt 0.1, t 0.05 gives -0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Expects phase in [0, 1); dt is the phase step per sample and only sets the width of the
// smoothing.
double Oscillator(Waveform wave, double phase, double dt, double duty) {
    switch (wave) {
        case Waveform::Sine:
            return std::sin(kTwoPi * phase);
        case Waveform::Square: {
            double v = phase < duty ? 1.0 : -1.0;
            v += Blep(phase, dt);
            // Shifts the phase so the falling edge sits at 0, where Blep expects a step: with duty
            // 0.25, phase 0.3 becomes 0.05. It is subtracted because this step goes down.
            double falling = phase + 1.0 - duty;
            if (falling >= 1.0) falling -= 1.0;
            v -= Blep(falling, dt);
            // A narrow pulse averages 2 * duty - 1; centred, it keeps no offset to thump with.
            return v - (2.0 * duty - 1.0);
        }
        case Waveform::Saw:
            // The saw drops from 1 to -1 as the phase wraps, so the correction is subtracted here
            // as well.
            return 2.0 * phase - 1.0 - Blep(phase, dt);
        case Waveform::Triangle: {
            // Starts at 0 rising, like the sine.
            double p = phase + 0.25;
            if (p >= 1.0) p -= 1.0;
            return 1.0 - 4.0 * std::abs(p - 0.5);
        }
        case Waveform::Noise:
            // NoteRenderer draws noise itself and does not come here for it.
            return 0.0;
    }
    return 0.0;
}

// Share of the gap to its input that a one-pole filter closes in one sample: 1000 Hz at 44100
// gives about 0.133. The exponential keeps it from passing 1 however high the cutoff.
double OnePole(double cutoff, double rate) { return 1.0 - std::exp(-kTwoPi * cutoff / rate); }

// Renders the notes of one layer. It keeps references, so the layer and the generator must outlive
// it. The generator runs on from note to note, so successive noise notes differ; phases and filter
// memory start afresh each time.
class NoteRenderer {
public:
    NoteRenderer(const SoundLayer& layer, int rate, std::minstd_rand& noise)
        : layer_(layer), rate_(rate), noise_(noise) {}

    // One note of `frames` frames into `out` (overwritten).
    void Render(const SoundNote& note, std::size_t frames, std::vector<float>& out) {
        out.assign(frames, 0.0f);
        if (frames == 0) return;
        const double seconds = static_cast<double>(frames) / rate_;
        const Envelopes envelope(layer_.envelope, seconds);
        const double bendRatio = std::exp2(layer_.bend / 12.0);
        const bool sweeping = layer_.bend != 0.0f;
        const bool vibrato = layer_.vibrato.depth != 0.0f && layer_.vibrato.rate > 0.0f;
        // Both ends must be above zero, since the sweep works with their ratio.
        const bool filterSweep =
            layer_.lowPass > 0.0f && layer_.lowPassEnd > 0.0f && layer_.lowPassEnd != layer_.lowPass;
        const double lowA = layer_.lowPass > 0.0f ? OnePole(layer_.lowPass, rate_) : 0.0;
        const double highA = layer_.highPass > 0.0f ? OnePole(layer_.highPass, rate_) : 0.0;
        // Dividing by the root of the note count keeps chords from growing too loud: four notes
        // are each halved. A rest would divide by zero here, so the caller must skip rests.
        const double gain = layer_.volume * note.velocity / std::sqrt(static_cast<double>(note.frequencies.size()));
        std::vector<double> phases(note.frequencies.size(), 0.0);
        std::vector<double> steps(note.frequencies.size());  // phase step per sample at the note's base pitch
        for (std::size_t k = 0; k < steps.size(); ++k) steps[k] = note.frequencies[k] / static_cast<double>(rate_);
        const double invRate = 1.0 / rate_, invFrames = 1.0 / static_cast<double>(frames);
        const double noiseStep = layer_.noiseRate > 0.0f ? layer_.noiseRate * invRate : 1.0;
        constexpr double kNoiseScale = 2.0 / static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min());
        double low1 = 0.0, low2 = 0.0, high1 = 0.0, high2 = 0.0;
        // Starting at a full cycle makes the first sample draw a value at once instead of holding
        // 0.
        double held = 0.0, holdPhase = 1.0;
        double a = lowA;
        double wobble = 1.0;  // vibrato factor, refreshed every few samples (it moves slowly)

        for (std::size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) * invRate;
            const double u = static_cast<double>(i) * invFrames;
            double x = 0.0;
            if (layer_.wave == Waveform::Noise) {
                holdPhase += noiseStep;
                if (holdPhase >= 1.0) {
                    // Drops whole cycles, so a noise rate above the sample rate still draws just
                    // once a sample.
                    holdPhase -= std::floor(holdPhase);
                    held = static_cast<double>(noise_() - std::minstd_rand::min()) * kNoiseScale - 1.0;
                }
                x = held;
            } else {
                double factor = 1.0;
                if (sweeping)
                    factor = layer_.sweep == SweepCurve::Exponential ? std::exp2(layer_.bend * u / 12.0)
                                                                     : 1.0 + (bendRatio - 1.0) * u;
                if (vibrato) {
                    if ((i & 7u) == 0)
                        wobble = std::exp2(layer_.vibrato.depth * std::sin(kTwoPi * layer_.vibrato.rate * t) / 12.0);
                    factor *= wobble;
                }
                for (std::size_t k = 0; k < phases.size(); ++k) {
                    // Validation checks only the base pitch, so a bend or vibrato could go past
                    // half the sample rate. The cap prevents that, keeps the two Blep ranges
                    // apart, and lets one subtraction wrap the phase.
                    const double dt = std::min(steps[k] * factor, 0.49);
                    x += Oscillator(layer_.wave, phases[k], dt, layer_.duty);
                    // Adding up steps, rather than computing phase from time, keeps the wave
                    // continuous while the pitch moves.
                    phases[k] += dt;
                    if (phases[k] >= 1.0) phases[k] -= 1.0;
                }
            }
            if (highA > 0.0) {
                // Each stage tracks the slow part of the signal and subtracts it; two in a row cut
                // more steeply.
                high1 += highA * (x - high1);
                x -= high1;
                high2 += highA * (x - high2);
                x -= high2;
            }
            if (lowA > 0.0) {
                // Recomputed every 16 samples to save work. The cutoff moves by equal ratios: from
                // 400 to 1600 Hz it is at 800 halfway.
                if (filterSweep && (i & 15u) == 0)
                    a = OnePole(layer_.lowPass * std::pow(layer_.lowPassEnd / layer_.lowPass, u), rate_);
                low1 += a * (x - low1);
                low2 += a * (low1 - low2);
                x = low2;
            }
            // The envelope comes after the filters, so their ringing cannot spoil the silent start
            // and end.
            out[i] = static_cast<float>(x * envelope.At(t) * gain);
        }
    }

private:
    const SoundLayer& layer_;
    int rate_;
    std::minstd_rand& noise_;
};

// Checks the description and gives its length in frames.
long long Frames(const SoundDescription& sound) {
    // Must come first: the length below is computed from values it has checked.
    Validate(sound);
    const long long frames = std::llround(DurationUnits(sound) * UnitSeconds(sound) * sound.sampleRate);
    // Also catches a positive duration so short that it rounds to zero frames.
    if (frames <= 0) Fail(sound, "", "the sound has no length");
    if (frames > static_cast<long long>(sound.sampleRate) * 600) Fail(sound, "", "longer than ten minutes");
    return frames;
}

}  // namespace

double SoundSynth::Length(const SoundDescription& sound) {
    return static_cast<double>(Frames(sound)) / sound.sampleRate;
}

long long SoundSynth::RenderCount() { return Renders().load(); }

AudioClip SoundSynth::LengthOnly(const SoundDescription& sound) {
    const long long frames = Frames(sound);
    // Must stay the same test as in Render, or the two would disagree on the channel count.
    const bool stereo =
        std::any_of(sound.layers.begin(), sound.layers.end(), [](const auto& l) { return l.pan != 0.0f; });
    return AudioClip::LengthOnly(sound.name, static_cast<std::size_t>(frames), stereo ? 2 : 1, sound.sampleRate);
}

AudioClip SoundSynth::Render(const SoundDescription& sound) {
    const long long frames = Frames(sound);
    // Counted after the checks, so a refused description does not add to it.
    Renders().fetch_add(1);
    const int rate = sound.sampleRate;
    const double unit = UnitSeconds(sound);
    const double duration = DurationUnits(sound);

    const bool stereo =
        std::any_of(sound.layers.begin(), sound.layers.end(), [](const auto& l) { return l.pan != 0.0f; });
    const int channels = stereo ? 2 : 1;
    std::vector<double> mix(static_cast<std::size_t>(frames) * channels, 0.0);
    // Each note starts and ends on the frame nearest its exact time, counted from the sound's
    // start, so rounding never piles up along a sequence.
    auto frameAt = [&](double units) { return std::llround(units * unit * rate); };

    std::vector<float> noteSamples;
    for (std::size_t li = 0; li < sound.layers.size(); ++li) {
        const SoundLayer& layer = sound.layers[li];
        // Without a seed, renaming the sound or moving the layer changes its noise; the layer's
        // place is mixed in so that noise layers of one sound differ.
        std::minstd_rand noise(
            layer.seed != 0 ? layer.seed : HashName(sound.name) ^ (static_cast<std::uint32_t>(li + 1) * 0x9E3779B9u));
        NoteRenderer renderer(layer, rate, noise);
        // Panning only turns the far side down: pan 0.5 gives left 0.5 and right 1, and the centre
        // leaves both at 1.
        const double left = std::min(1.0f, 1.0f - layer.pan), right = std::min(1.0f, 1.0f + layer.pan);

        std::vector<SoundNote> single;
        if (layer.notes.empty())
            single.push_back(SoundNote{{layer.frequency}, layer.length.value_or(duration - layer.start), 1.0f});
        const auto& notes = layer.notes.empty() ? single : layer.notes;
        const int passes = layer.notes.empty() ? 1 : layer.repeat;

        double cursor = layer.start;
        for (int pass = 0; pass < passes; ++pass) {
            for (const SoundNote& note : notes) {
                const long long begin = frameAt(cursor);
                // Moved on before the skip below, so rests still take up their time.
                cursor += note.length;
                const long long end = frameAt(cursor);
                // In a loop, a note that begins past the end is still played, wrapped round to the
                // start.
                if (note.frequencies.empty() || end <= begin || (!sound.loop && begin >= frames)) continue;
                renderer.Render(note, static_cast<std::size_t>(end - begin), noteSamples);
                for (std::size_t i = 0; i < noteSamples.size(); ++i) {
                    long long at = begin + static_cast<long long>(i);
                    if (at >= frames) {
                        if (!sound.loop) break;
                        // A remainder, not one subtraction, as a long note may pass the end
                        // several times: with 100 frames, 250 lands on 50.
                        at %= frames;
                    }
                    const double s = noteSamples[i];
                    if (stereo) {
                        mix[static_cast<std::size_t>(at) * 2] += s * left;
                        mix[static_cast<std::size_t>(at) * 2 + 1] += s * right;
                    } else {
                        mix[static_cast<std::size_t>(at)] += s;
                    }
                }
            }
        }
    }

    for (double& s : mix) s *= sound.volume;
    // A loop gets no fade, which would leave a dip at each repeat. For a one-shot at 44100 Hz it
    // covers 176 frames, counted back from the last, which becomes 0.
    if (!sound.loop) {
        const long long fade = std::min<long long>(frames, std::llround(kEndFade * rate));
        for (long long i = 0; i < fade; ++i) {
            const double g = static_cast<double>(i) / static_cast<double>(fade);
            for (int c = 0; c < channels; ++c) mix[static_cast<std::size_t>(frames - 1 - i) * channels + c] *= g;
        }
    }
    double peak = 0.0;
    for (double s : mix) peak = std::max(peak, std::abs(s));
    // One factor for the whole clip keeps the balance between its parts: a peak of 1.888 halves
    // everything. Quieter mixes are not raised.
    const double scale = peak > kPeakLimit ? kPeakLimit / peak : 1.0;

    std::vector<float> samples(mix.size());
    std::transform(mix.begin(), mix.end(), samples.begin(),
                   [scale](double s) { return static_cast<float>(s * scale); });
    return AudioClip(sound.name, std::move(samples), channels, rate);
}

std::map<std::string, std::shared_ptr<const AudioClip>> SoundSynth::RenderAll(const SoundBank& bank) {
    std::map<std::string, std::shared_ptr<const AudioClip>> clips;
    // If two sounds share a name, the later one replaces the earlier. An error in one sound ends
    // the whole call without a result.
    for (const auto& sound : bank.sounds()) clips[sound.name] = std::make_shared<const AudioClip>(Render(sound));
    return clips;
}

}  // namespace engine
