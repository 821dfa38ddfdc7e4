/*
 * Turns the JSON text of a sound file into a bank of checked descriptions. ReadFile loads the text
 * and hands it to Parse, which builds the node tree and passes its root to Bank. Bank reads the
 * sounds with layers of their own first, then makes the variants from copies of those, and both
 * kinds are tried on the synthesiser before they are added. The first fault ends the whole read:
 * it is thrown as a ContentError at the node concerned, and Parse turns it into an AudioError, so
 * no half-filled bank is returned.
 */
#include "engine/audio/SoundBankReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentNode.h"
#include "engine/assets/ContentReader.h"
#include "engine/assets/EnumNames.h"
#include "engine/audio/AudioError.h"
#include "engine/audio/Pitch.h"
#include "engine/audio/SoundSynth.h"

namespace engine {
namespace {

// Ten minutes, in seconds (or beats, which are longer only at a tempo below 60).
constexpr double kMaxUnits = 600.0;

// Stream output drops trailing zeros, so a limit reads as 600 in a message and not as 600.000000.
std::string Format(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// The reader stops at the first error, so a report never comes back.
[[noreturn]] void Fail(const ContentNode& at, const std::string& what) {
    at.Fail(what);
    throw std::logic_error("sound content read on past an error");
}

// Misspelt fields are reported before any value is read, so the misspelling is what the
// author hears about even when it also leaves a required field missing.
void Known(const ContentNode& object, std::initializer_list<std::string_view> keys) {
    // Asking for a key is what marks it as read, so the results of Has are dropped here and
    // CheckAllFieldsRead then objects to whatever was not asked for. A "comment" is let through in
    // every object checked this way.
    object.Has("comment");
    for (std::string_view key : keys) object.Has(key);
    object.CheckAllFieldsRead();
}

// A field that is there at all; a null one too, so that it is refused as the wrong type
// rather than taken as left out.
std::optional<ContentNode> Present(const ContentNode& object, std::string_view key) {
    if (!object.Has(key)) return std::nullopt;
    return object.Field(key);
}

// Numbers go through the content readers' own bounds, so their messages read like
// every other file's; the reader stops at the first, so a bad one never returns.
double Number(const ContentNode& object, std::string_view key, double lo, double hi, double fallback) {
    const auto v = Present(object, key);
    return v ? v->As<double>(ContentBounds::From(lo, hi)) : fallback;
}

// Like Number, but zero itself is refused. The fallback is not held to the bounds, so a caller can
// pass 0 to mean that the field was left out, as the filter cutoffs do.
double Positive(const ContentNode& object, std::string_view key, double hi, double fallback) {
    const auto v = Present(object, key);
    return v ? v->As<double>(ContentBounds::Above(0.0, hi)) : fallback;
}

std::int64_t Whole(const ContentNode& object, std::string_view key, std::int64_t lo, std::int64_t hi,
                   std::int64_t fallback) {
    // The bounds travel as doubles, which hold every whole number used here exactly, up to the
    // largest 32-bit seed.
    const auto v = Present(object, key);
    return v ? v->As<std::int64_t>(ContentBounds::From(static_cast<double>(lo), static_cast<double>(hi))) : fallback;
}

bool Flag(const ContentNode& object, std::string_view key, bool fallback) {
    const auto v = Present(object, key);
    if (!v) return fallback;
    // Strict about the type: a 0, a 1 or the string "true" is refused.
    if (!v->value().isBool()) Fail(*v, "expected true or false");
    return v->value().AsBool();
}

std::optional<ContentNode> Object(const ContentNode& object, std::string_view key) {
    auto v = Present(object, key);
    if (v && !v->value().isObject()) Fail(*v, "expected an object");
    return v;
}

// A member of E by its name in the file; `expected` says what the names are.
template <NamedEnum E>
E Named(const ContentNode& v, const std::string& expected) {
    if (!v.value().isString()) Fail(v, expected);
    const std::string& text = v.value().AsString();
    if (const auto found = EnumFromName<E>(text)) return *found;
    Fail(v, expected + ", not \"" + text + "\"");
}

// Built from the same table that EnumFromName searches, so the message follows the enum when a
// name is added.
template <NamedEnum E>
std::string OneOf() {
    std::string list = "expected one of ";
    bool first = true;
    for (const auto& entry : EnumNameSource<E>::Get()) {
        if (!first) list += ", ";
        list += entry.name;
        first = false;
    }
    return list;
}

// Takes the text only if all of it is a number: "440" gives 440, while "440Hz" stops early and
// gives nothing, as does empty text.
std::optional<double> ParseNumber(std::string_view text) {
    double d = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return d;
}

// Appends the notes of one string to the layer. A token is a name, then optionally a length and a
// velocity after colons: "C4+E4:0.5:0.8" is one note with two frequencies, length 0.5 and velocity
// 0.8. Without a length it takes noteLength. Notes read earlier stay in place, which is how
// several strings join into one sequence.
void Tokens(const std::string& text, const ContentNode& at, SoundLayer& layer, double noteLength, double nyquist) {
    std::istringstream words(text);
    std::string token;
    while (words >> token) {
        // Only a bar standing alone between spaces is skipped; one stuck to a note becomes part of
        // its name.
        if (token == "|") continue;
        const auto bad = [&](const std::string& why) { Fail(at, "'" + token + "': " + why); };
        std::string_view rest(token);
        const auto firstColon = rest.find(':');
        const std::string_view name = rest.substr(0, firstColon);
        SoundNote note;
        note.length = noteLength;
        if (firstColon != std::string_view::npos) {
            std::string_view tail = rest.substr(firstColon + 1);
            const auto second = tail.find(':');
            const auto length = ParseNumber(tail.substr(0, second));
            // Written as a negated range so that "nan", which from_chars accepts, is refused too.
            // An empty length, as in "C5:" or "C5::0.5", fails earlier, in ParseNumber.
            if (!length || !(*length >= 0.0 && *length <= kMaxUnits))
                bad("the length after ':' must be a number from 0 to " + Format(kMaxUnits));
            note.length = *length;
            if (second != std::string_view::npos) {
                // Everything after the second colon is taken as the velocity, so a third colon
                // makes the number unreadable and the token is refused.
                const auto velocity = ParseNumber(tail.substr(second + 1));
                if (!velocity || *velocity < 0.0 || *velocity > 1.0) bad("the velocity must be between 0 and 1");
                note.velocity = static_cast<float>(*velocity);
            }
        }
        // A rest is a note with no frequencies; it still takes up its length.
        if (name == "-" || name == "r") {
            layer.notes.push_back(std::move(note));
            continue;
        }
        if (name == "x") {
            // Copies the layer's frequency as it stands now, so "freq" has to be read before the
            // notes.
            note.frequencies.push_back(layer.frequency);
            layer.notes.push_back(std::move(note));
            continue;
        }
        // Splits a chord at each plus sign. A trailing plus, as in "C4+", leaves an empty last
        // part, which is refused as not a note.
        std::string_view parts = name;
        while (true) {
            const auto plus = parts.find('+');
            const std::string_view part = parts.substr(0, plus);
            // Note names are tried first and plain numbers second, so "440" ends up as a frequency
            // in Hz.
            std::optional<float> f = Pitch::FromName(part);
            if (!f)
                if (const auto hz = ParseNumber(part)) f = static_cast<float>(*hz);
            if (!f)
                bad("not a note (use a name like C5, F#4 or Bb3, a chord like C4+E4+G4, a frequency in Hz, "
                    "x for the layer's freq, or - for a rest)");
            // Negated for the same reason as the length: a "nan" fails both comparisons and is
            // refused.
            if (!(*f > 0.0f && *f < nyquist)) bad("the frequency must lie between 0 and half the sample rate");
            note.frequencies.push_back(*f);
            if (plus == std::string_view::npos) break;
            parts = parts.substr(plus + 1);
        }
        layer.notes.push_back(std::move(note));
    }
}

// Takes one string or a list of strings; a list is one sequence cut into lines, not several
// voices. Blank strings add nothing, and the caller refuses a layer that ends up with no notes.
void Notes(const ContentNode& v, SoundLayer& layer, double noteLength, double nyquist) {
    if (v.value().isString()) {
        Tokens(v.value().AsString(), v, layer, noteLength, nyquist);
        return;
    }
    if (!v.value().isArray()) Fail(v, "expected a string of notes or a list of them");
    for (const ContentNode& line : v.Elements()) {
        if (!line.value().isString()) Fail(line, "expected a string of notes");
        Tokens(line.value().AsString(), line, layer, noteLength, nyquist);
    }
}

SoundLayer Layer(const ContentNode& value, int rate) {
    if (!value.value().isObject()) Fail(value, "expected an object");
    Known(value,
          {"wave", "volume",  "pan",       "freq",     "to",    "bend",   "sweep", "duty",       "rate",   "vibrato",
           "env",  "lowpass", "lowpassTo", "highpass", "start", "length", "notes", "noteLength", "repeat", "seed"});
    // Half the sample rate is the highest frequency that samples can carry: 22050 Hz at a rate of
    // 44100. It bounds the pitches and filter cutoffs below.
    const double nyquist = rate / 2.0;
    SoundLayer l;
    l.wave = Named<Waveform>(value.Field("wave"), OneOf<Waveform>());
    l.volume = static_cast<float>(Number(value, "volume", 0.0, 4.0, 1.0));
    l.pan = static_cast<float>(Number(value, "pan", -1.0, 1.0, 0.0));
    l.frequency = static_cast<float>(Positive(value, "freq", nyquist, 440.0));
    if (const auto to = Present(value, "to")) {
        if (value.Has("bend")) Fail(*to, "give either to or bend, not both");
        // Without this check the sweep would silently start from the 440 Hz default.
        if (!value.Has("freq")) Fail(*to, "needs freq, the frequency it sweeps from");
        const double end = Positive(value, "to", nyquist, 0.0);
        // The end frequency is stored as a distance in semitones: 440 to 880 gives 12, and 440 to
        // 110 gives -24. Both values are above 0 by now, so the logarithm is defined.
        l.bend = static_cast<float>(12.0 * std::log2(end / l.frequency));
    }
    // The current bend is the fallback, so one worked out from "to" survives when "bend" is
    // absent.
    l.bend = static_cast<float>(Number(value, "bend", -96.0, 96.0, l.bend));
    if (const auto sweep = Present(value, "sweep"))
        l.sweep = Named<SweepCurve>(*sweep, "expected \"exp\" or \"linear\"");
    l.duty = static_cast<float>(Number(value, "duty", 0.01, 0.99, 0.5));
    l.noiseRate = static_cast<float>(Number(value, "rate", 0.0, rate, 0.0));
    if (const auto v = Object(value, "vibrato")) {
        Known(*v, {"rate", "depth"});
        l.vibrato.rate = static_cast<float>(Number(*v, "rate", 0.0, 50.0, 0.0));
        l.vibrato.depth = static_cast<float>(Number(*v, "depth", 0.0, 12.0, 0.0));
    }
    if (const auto v = Object(value, "env")) {
        Known(*v, {"attack", "decay", "sustain", "release"});
        // The fallbacks are the envelope's own defaults, so an "env" may name just the fields it
        // changes.
        l.envelope.attack = static_cast<float>(Number(*v, "attack", 0.0, 60.0, l.envelope.attack));
        l.envelope.decay = static_cast<float>(Number(*v, "decay", 0.0, 60.0, l.envelope.decay));
        l.envelope.sustain = static_cast<float>(Number(*v, "sustain", 0.0, 1.0, l.envelope.sustain));
        l.envelope.release = static_cast<float>(Number(*v, "release", 0.0, 60.0, l.envelope.release));
    }
    l.lowPass = static_cast<float>(Positive(value, "lowpass", nyquist, 0.0));
    if (const auto v = Present(value, "lowpassTo")) {
        if (!value.Has("lowpass")) Fail(*v, "needs lowpass, the cutoff it sweeps from");
        l.lowPassEnd = static_cast<float>(Positive(value, "lowpassTo", nyquist, 0.0));
    }
    l.highPass = static_cast<float>(Positive(value, "highpass", nyquist, 0.0));
    // A sound ends within ten minutes; a start or length past that is named at its own field.
    l.start = Number(value, "start", 0.0, kMaxUnits, 0.0);
    // Stays unset when not written, which Variant relies on to tell a given length from none.
    if (value.Has("length")) l.length = Positive(value, "length", kMaxUnits, 0.0);
    l.repeat = static_cast<int>(Whole(value, "repeat", 1, 10000, 1));
    // The fallback of 0 lies outside the range a file may give, so a seed left out can be told
    // from a written one.
    l.seed = static_cast<std::uint32_t>(Whole(value, "seed", 1, 4294967295LL, 0));
    // Read before the notes, because tokens without a length of their own take this one.
    const double noteLength = Positive(value, "noteLength", kMaxUnits, 1.0);
    if (const auto notes = Present(value, "notes")) {
        // Two sources for the same length could disagree, so having both is an error rather than a
        // silent choice.
        if (value.Has("length")) Fail(value.Field("length"), "a layer with notes takes its length from them");
        Notes(*notes, l, noteLength, nyquist);
        if (l.notes.empty()) Fail(*notes, "no notes");
    } else if (value.Has("repeat")) {
        Fail(value.Field("repeat"), "repeats notes, and the layer has none");
    }
    return l;
}

// Finds what the reader cannot see field by field (a sound of no length, say) through the
// synthesiser, and names the file and the sound's path too.
void CheckRenders(const SoundDescription& s, const ContentNode& value) {
    try {
        // The result is dropped; the call is made for the AudioError it throws on a description it
        // cannot accept.
        SoundSynth::Length(s);
    } catch (const AudioError& e) {
        const std::string why = e.what();
        // Cuts the synthesiser's own prefix up to the first ": ", since Fail names the place
        // itself. A message without one is kept whole.
        const auto colon = why.find(": ");
        Fail(value, colon == std::string::npos ? why : why.substr(colon + 2));
    }
}

SoundDescription Sound(const std::string& name, const ContentNode& value, int rate) {
    if (!value.value().isObject()) Fail(value, "expected an object");
    Known(value, {"duration", "volume", "loop", "tempo", "layers"});
    SoundDescription s;
    s.name = name;
    s.sampleRate = rate;
    if (value.Has("duration")) s.duration = Positive(value, "duration", kMaxUnits, 0.0);
    s.volume = static_cast<float>(Number(value, "volume", 0.0, 1.0, 1.0));
    s.loop = Flag(value, "loop", false);
    // The allowed range starts at 20, so a tempo of 0 can only mean that none was given.
    s.tempo = static_cast<float>(Number(value, "tempo", 20.0, 400.0, 0.0));
    const ContentNode layers = value.Field("layers");
    if (!layers.value().isArray()) Fail(layers, "expected a list of layers");
    if (layers.value().size() == 0) Fail(layers, "no layers");
    for (const ContentNode& layer : layers.Elements()) s.layers.push_back(Layer(layer, rate));
    CheckRenders(s, value);
    return s;
}

// A sound made from another: every pitch moved by `pitch` semitones (filters with it, so
// noise shifts too) and every time but the attacks stretched by `tail`.
SoundDescription Variant(const std::string& name, const ContentNode& value, const SoundBank& bank) {
    // Needs an object that has "like"; Bank checks both before calling.
    Known(value, {"like", "pitch", "tail", "volume"});
    const ContentNode like = value.Field("like");
    if (!like.value().isString()) Fail(like, "expected the name of a sound");
    // The bank passed in holds only sounds with layers of their own, so naming another variant
    // finds nothing.
    const SoundDescription* base = bank.Find(like.value().AsString());
    if (!base) Fail(like, "no sound named \"" + like.value().AsString() + "\" with layers of its own");
    // Works on a copy, so the base sound and its other variants are unaffected.
    SoundDescription s = *base;
    s.name = name;
    // Twelve semitones double the frequency: a pitch of 12 gives a ratio of 2, and -12 gives 0.5.
    const double ratio = std::exp2(Number(value, "pitch", -24.0, 24.0, 0.0) / 12.0);
    const double tail = Number(value, "tail", 0.25, 4.0, 1.0);
    s.volume = static_cast<float>(Number(value, "volume", 0.0, 1.0, base->volume));
    // Raised pitches are capped a little under half the sample rate, at 19845 Hz for a rate of
    // 44100, where plain scaling could carry them past the limit Layer enforces.
    const double highest = s.sampleRate * 0.45;
    const auto moved = [&](float hz) { return static_cast<float>(std::min(hz * ratio, highest)); };
    for (SoundLayer& l : s.layers) {
        // The bend needs no change, being relative: a sweep from 440 to 880 moved up by 12
        // semitones starts at 880 and still climbs an octave.
        l.frequency = moved(l.frequency);
        for (SoundNote& n : l.notes) {
            for (float& f : n.frequencies) f = moved(f);
            n.length *= tail;
        }
        // A cutoff of 0 means that the filter is not set, so only real cutoffs are moved.
        if (l.lowPass > 0.0f) l.lowPass = moved(l.lowPass);
        if (l.lowPassEnd > 0.0f) l.lowPassEnd = moved(l.lowPassEnd);
        if (l.highPass > 0.0f) l.highPass = moved(l.highPass);
        l.noiseRate = static_cast<float>(l.noiseRate * ratio);
        // Starts stretch along with the lengths, so the layers keep their places relative to each
        // other: with a tail of 2, a layer of 0.5 s starting at 0.1 s becomes 1 s starting at 0.2
        // s.
        l.start *= tail;
        if (l.length) *l.length *= tail;
        l.envelope.decay = static_cast<float>(l.envelope.decay * tail);
        l.envelope.release = static_cast<float>(l.envelope.release * tail);
    }
    if (s.duration) *s.duration *= tail;
    // Checked again although the base passed, because the times have changed since.
    CheckRenders(s, value);
    return s;
}

SoundBank Bank(const ContentNode& root) {
    if (!root.value().isObject()) Fail(root, "expected an object at the top");
    Known(root, {"sampleRate", "sounds"});
    // Read before the sounds, since the frequency limits of their layers come from it.
    const int rate = static_cast<int>(Whole(root, "sampleRate", 8000, 192000, 44100));
    const ContentNode sounds = root.Field("sounds");
    if (!sounds.value().isObject()) Fail(sounds, "expected an object of sounds by name");
    if (sounds.value().size() == 0) Fail(sounds, "no sounds");
    // By name, so the bank's order (and which of several faults is reported) does not hang
    // on the order of the file.
    auto members = sounds.Members();
    std::ranges::stable_sort(members, {}, &std::pair<std::string, ContentNode>::first);
    SoundBank bank;
    // Sounds of their own first, then the ones made like them (only ever like one of the
    // first kind, so the file's order never matters).
    for (const auto& [name, value] : members)
        if (!value.value().isObject() || !value.Has("like")) bank.Add(Sound(name, value, rate));
    // Variants look up their base in this copy and not in the growing bank. If b is like a and c
    // is like b, then c is refused whatever the names are, instead of depending on which was added
    // first.
    const SoundBank originals = bank;
    for (const auto& [name, value] : members)
        if (value.value().isObject() && value.Has("like")) bank.Add(Variant(name, value, originals));
    return bank;
}

}  // namespace

SoundBank SoundBankReader::Parse(std::string_view text, const std::string& file) {
    ContentReader reader;
    std::optional<ContentNode> root;
    // Separate from the second try block so that only syntax errors are labelled as invalid JSON;
    // a wrong field keeps its own message.
    try {
        root = reader.Parse(text, file);
    } catch (const ContentError& e) {
        // Parsing is all that can fail here; the message is "<file>: line L, column C: ...".
        std::string why = e.what();
        // The file name is put in front again below, so it is removed here to keep the message
        // from naming it twice.
        if (why.starts_with(file + ": ")) why.erase(0, file.size() + 2);
        throw AudioError(file + ": not valid JSON: " + why);
    }
    try {
        return Bank(*root);
    } catch (const ContentError& e) {
        throw AudioError(e.what());
    }
}

SoundBank SoundBankReader::ReadFile(const std::filesystem::path& path) {
    // Forward slashes on every platform, so error messages read the same everywhere.
    const std::string name = path.generic_string();
    // Binary mode hands the bytes on as they are on disk, with no translation of line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AudioError(name + ": cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw AudioError(name + ": cannot read the file");
    return Parse(text.str(), name);
}

}  // namespace engine
