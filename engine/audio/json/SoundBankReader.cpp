/*
 * Turns the JSON text of a sound bank into sound descriptions, checking each value as it is read.
 * Parse builds the JSON tree and hands it to a Reader, which walks it from the top: bank, sounds,
 * layers, then the note strings of a layer. The path of the current value, such as
 * sounds.zap.layers[0].freq, is passed down the calls so that a failure can name the exact spot.
 * The first problem found ends the reading with an AudioError, so a caller gets a complete bank or
 * none.
 */
#include "engine/audio/json/SoundBankReader.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "engine/audio/AudioError.h"
#include "engine/audio/Pitch.h"
#include "engine/audio/SoundSynth.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Stream formatting keeps limits short in messages: 0.5 prints as 0.5, where std::to_string would
// give 0.500000.
std::string Format(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Holds no state but the file name, so its methods are const and pass the path, the rate and the
// layer being filled as arguments.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    // Every check in the reader ends here. It does not return, so code after a failed check can
    // rely on the value being good. An empty path stands for the top of the document and leaves
    // out the second prefix.
    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw AudioError(file_ + ": " + (path.empty() ? "" : path + ": ") + what);
    }

    SoundBank Bank(const Json& root) const {
        if (!root.is_object()) Fail("", "expected an object at the top");
        Known(root, "", {"sampleRate", "sounds"});
        // The rate is read before the sounds because it is shared by the whole bank, and half of
        // it is the upper limit for the frequencies in the layers.
        const int rate = static_cast<int>(Whole(root, "sampleRate", "", 8000, 192000, 44100));
        if (!root.contains("sounds")) Fail("sounds", "missing");
        const Json& sounds = root["sounds"];
        if (!sounds.is_object()) Fail("sounds", "expected an object of sounds by name");
        if (sounds.empty()) Fail("sounds", "no sounds");
        SoundBank bank;
        // The names are free, so Known is not run on this object: a key "comment" here is read as
        // a sound, unlike in the objects with fixed fields.
        for (const auto& [name, value] : sounds.items()) bank.Add(Sound(name, value, "sounds." + name, rate));
        return bank;
    }

private:
    static std::string Join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }

    // Rejects misspelt fields, which would otherwise be ignored and leave a default in force
    // without notice. A field called "comment" is let through with any value, since JSON has no
    // comments of its own. A new field must be added to the list its caller passes, or files using
    // it are refused.
    void Known(const Json& object, const std::string& path, std::initializer_list<const char*> keys) const {
        for (const auto& [key, value] : object.items()) {
            if (key == "comment") continue;
            bool known = false;
            for (const char* k : keys) known = known || key == k;
            if (!known) Fail(Join(path, key), "unknown field");
        }
    }

    // The limits are inclusive and apply only to a value that is present. The fallback is returned
    // unchecked, so callers may pass one outside the range to mean "not given".
    double Number(const Json& object, const char* key, const std::string& path, double lo, double hi,
                  double fallback) const {
        // This test must come before the lookup: operator[] on a const Json requires the key to
        // exist.
        if (!object.contains(key)) return fallback;
        const Json& v = object[key];
        const std::string at = Join(path, key);
        if (!v.is_number()) Fail(at, "expected a number");
        const double d = v.get<double>();
        // Written as a negated "inside" test so that a NaN, for which both comparisons are false,
        // would fail too.
        if (!(d >= lo && d <= hi)) Fail(at, "must be between " + Format(lo) + " and " + Format(hi));
        return d;
    }

    std::optional<double> Optional(const Json& object, const char* key, const std::string& path, double lo,
                                   double hi) const {
        if (!object.contains(key)) return std::nullopt;
        return Number(object, key, path, lo, hi, 0.0);
    }

    // Like Number, but a value of 0 in the file is refused. The check is skipped for an absent
    // key, so a fallback of 0 passes and can mark the field as not given.
    double Positive(const Json& object, const char* key, const std::string& path, double hi, double fallback) const {
        const double d = Number(object, key, path, 0.0, hi, fallback);
        if (object.contains(key) && d <= 0.0) Fail(Join(path, key), "must be positive");
        return d;
    }

    // The number must be written as an integer: the JSON library stores 3.0 as a floating-point
    // value, so it is refused where 3 is accepted.
    long long Whole(const Json& object, const char* key, const std::string& path, long long lo, long long hi,
                    long long fallback) const {
        if (!object.contains(key)) return fallback;
        const Json& v = object[key];
        const std::string at = Join(path, key);
        if (!v.is_number_integer()) Fail(at, "expected a whole number");
        const long long n = v.get<long long>();
        if (n < lo || n > hi) Fail(at, "must be between " + std::to_string(lo) + " and " + std::to_string(hi));
        return n;
    }

    bool Flag(const Json& object, const char* key, const std::string& path, bool fallback) const {
        if (!object.contains(key)) return fallback;
        if (!object[key].is_boolean()) Fail(Join(path, key), "expected true or false");
        return object[key].get<bool>();
    }

    // Returns null for an absent key, which lets callers read an optional group inside an if. The
    // pointer leads into the caller's JSON tree and is valid only while that tree lives.
    const Json* Object(const Json& object, const char* key, const std::string& path) const {
        if (!object.contains(key)) return nullptr;
        if (!object[key].is_object()) Fail(Join(path, key), "expected an object");
        return &object[key];
    }

    // Fills the sound's own fields, then its layers in file order, and last lets the synthesiser
    // judge the whole. That final step needs the layers in place.
    SoundDescription Sound(const std::string& name, const Json& value, const std::string& path, int rate) const {
        if (!value.is_object()) Fail(path, "expected an object");
        Known(value, path, {"duration", "volume", "loop", "tempo", "layers"});
        SoundDescription s;
        s.name = name;
        s.sampleRate = rate;
        // Assigned only when present, so that an absent duration stays as SoundDescription sets it
        // and is not turned into 0.
        if (value.contains("duration")) s.duration = Positive(value, "duration", path, 600.0, 0.0);
        s.volume = static_cast<float>(Number(value, "volume", path, 0.0, 1.0, 1.0));
        s.loop = Flag(value, "loop", path, false);
        // The fallback 0 lies outside 20 to 400, so no file can state it and it can only mean that
        // no tempo was given.
        s.tempo = static_cast<float>(Number(value, "tempo", path, 20.0, 400.0, 0.0));
        if (!value.contains("layers")) Fail(Join(path, "layers"), "missing");
        const Json& layers = value["layers"];
        if (!layers.is_array()) Fail(Join(path, "layers"), "expected a list of layers");
        if (layers.empty()) Fail(Join(path, "layers"), "no layers");
        for (std::size_t i = 0; i < layers.size(); ++i)
            s.layers.push_back(Layer(layers[i], path + ".layers[" + std::to_string(i) + "]", rate));
        // What the reader cannot see field by field (a sound of no length, say) the synthesiser
        // finds; give it the file and the sound's path too.
        try {
            // Called for its exceptions alone; the length it returns is dropped.
            SoundSynth::Length(s);
        } catch (const AudioError& e) {
            const std::string why = e.what();
            // The text up to the first ": " is cut because Fail puts the fuller path in its place:
            // "zap: why" becomes "file: sounds.zap: why". A message without a colon is kept whole.
            const auto colon = why.find(": ");
            Fail(path, colon == std::string::npos ? why : why.substr(colon + 2));
        }
        return s;
    }

    // Reads one layer. Some steps depend on earlier ones: "to" needs the frequency already stored,
    // "bend" falls back on what "to" produced, and the notes come late because an "x" note copies
    // the layer's frequency.
    SoundLayer Layer(const Json& value, const std::string& path, int rate) const {
        if (!value.is_object()) Fail(path, "expected an object");
        Known(value, path,
              {"wave", "volume", "pan", "freq", "to", "bend", "sweep", "duty", "rate", "vibrato", "env", "lowpass",
               "lowpassTo", "highpass", "start", "length", "notes", "noteLength", "repeat", "seed"});
        // Half the sample rate is the highest frequency that samples at this rate can represent,
        // so it bounds the pitches and the filter cutoffs.
        const double nyquist = rate / 2.0;
        SoundLayer l;
        if (!value.contains("wave")) Fail(Join(path, "wave"), "missing");
        l.wave = Wave(value["wave"], Join(path, "wave"));
        l.volume = static_cast<float>(Number(value, "volume", path, 0.0, 4.0, 1.0));
        l.pan = static_cast<float>(Number(value, "pan", path, -1.0, 1.0, 0.0));
        l.frequency = static_cast<float>(Positive(value, "freq", path, nyquist, 440.0));
        if (value.contains("to") && value.contains("bend")) Fail(Join(path, "to"), "give either to or bend, not both");
        if (value.contains("to")) {
            // Without this the sweep would start from the 440 Hz fallback, which the file never
            // mentions.
            if (!value.contains("freq")) Fail(Join(path, "to"), "needs freq, the frequency it sweeps from");
            const double to = Positive(value, "to", path, nyquist, 0.0);
            // The target becomes a distance in semitones, 12 to the octave: 440 to 880 Hz gives
            // 12, and 440 to 110 Hz gives -24.
            l.bend = static_cast<float>(12.0 * std::log2(to / l.frequency));
        }
        // With "bend" absent the fallback keeps the value worked out from "to", and the limits of
        // 96 semitones do not apply to it. The two fields exclude each other, so neither
        // overwrites the other.
        l.bend = static_cast<float>(Number(value, "bend", path, -96.0, 96.0, l.bend));
        if (value.contains("sweep")) {
            const Json& v = value["sweep"];
            const std::string at = Join(path, "sweep");
            if (!v.is_string()) Fail(at, "expected \"exp\" or \"linear\"");
            const auto text = v.get<std::string>();
            if (text == "exp")
                l.sweep = SweepCurve::Exponential;
            else if (text == "linear")
                l.sweep = SweepCurve::Linear;
            else
                Fail(at, "expected \"exp\" or \"linear\", not \"" + text + "\"");
        }
        l.duty = static_cast<float>(Number(value, "duty", path, 0.01, 0.99, 0.5));
        l.noiseRate = static_cast<float>(Number(value, "rate", path, 0.0, rate, 0.0));
        if (const Json* v = Object(value, "vibrato", path)) {
            const std::string at = Join(path, "vibrato");
            Known(*v, at, {"rate", "depth"});
            l.vibrato.rate = static_cast<float>(Number(*v, "rate", at, 0.0, 50.0, 0.0));
            l.vibrato.depth = static_cast<float>(Number(*v, "depth", at, 0.0, 12.0, 0.0));
        }
        if (const Json* v = Object(value, "env", path)) {
            const std::string at = Join(path, "env");
            Known(*v, at, {"attack", "decay", "sustain", "release"});
            // The fallbacks are the envelope's current values, so an "env" that names only some
            // fields leaves the others at their defaults.
            l.envelope.attack = static_cast<float>(Number(*v, "attack", at, 0.0, 60.0, l.envelope.attack));
            l.envelope.decay = static_cast<float>(Number(*v, "decay", at, 0.0, 60.0, l.envelope.decay));
            l.envelope.sustain = static_cast<float>(Number(*v, "sustain", at, 0.0, 1.0, l.envelope.sustain));
            l.envelope.release = static_cast<float>(Number(*v, "release", at, 0.0, 60.0, l.envelope.release));
        }
        l.lowPass = static_cast<float>(Positive(value, "lowpass", path, nyquist, 0.0));
        if (value.contains("lowpassTo")) {
            if (!value.contains("lowpass")) Fail(Join(path, "lowpassTo"), "needs lowpass, the cutoff it sweeps from");
            // Set only when given; otherwise the field keeps its default from SoundLayer.
            l.lowPassEnd = static_cast<float>(Positive(value, "lowpassTo", path, nyquist, 0.0));
        }
        l.highPass = static_cast<float>(Positive(value, "highpass", path, nyquist, 0.0));
        l.start = Number(value, "start", path, 0.0, 100000.0, 0.0);
        if (value.contains("length")) l.length = Positive(value, "length", path, 100000.0, 0.0);
        l.repeat = static_cast<int>(Whole(value, "repeat", path, 1, 10000, 1));
        // The upper limit is the largest 32-bit unsigned value, so the cast loses nothing. A file
        // cannot ask for 0, which leaves that value to mean that no seed was given.
        l.seed = static_cast<std::uint32_t>(Whole(value, "seed", path, 1, 4294967295LL, 0));
        // Read even when the layer has no notes, so a bad value is reported either way.
        const double noteLength = Positive(value, "noteLength", path, 100000.0, 1.0);
        if (value.contains("notes")) {
            if (value.contains("length")) Fail(Join(path, "length"), "a layer with notes takes its length from them");
            Notes(value["notes"], Join(path, "notes"), l, noteLength, nyquist);
            // Reached by an empty list, or by strings holding nothing but blanks and bar lines.
            if (l.notes.empty()) Fail(Join(path, "notes"), "no notes");
        } else if (value.contains("repeat")) {
            Fail(Join(path, "repeat"), "repeats notes, and the layer has none");
        }
        return l;
    }

    // The names are matched exactly, in lower case. No return follows the last line because Fail
    // does not come back.
    Waveform Wave(const Json& v, const std::string& path) const {
        const char* expected = "expected one of sine, square, triangle, saw, noise";
        if (!v.is_string()) Fail(path, expected);
        const auto text = v.get<std::string>();
        if (text == "sine") return Waveform::Sine;
        if (text == "square") return Waveform::Square;
        if (text == "triangle") return Waveform::Triangle;
        if (text == "saw") return Waveform::Saw;
        if (text == "noise") return Waveform::Noise;
        Fail(path, std::string(expected) + ", not \"" + text + "\"");
    }

    // Accepts one string or a list of strings. A list is only a way to split a long tune: its
    // strings are appended to the same layer in order, and its index goes into the path of any
    // message.
    void Notes(const Json& v, const std::string& path, SoundLayer& layer, double noteLength, double nyquist) const {
        if (v.is_string()) {
            Tokens(v.get<std::string>(), path, layer, noteLength, nyquist);
            return;
        }
        if (!v.is_array()) Fail(path, "expected a string of notes or a list of them");
        for (std::size_t i = 0; i < v.size(); ++i) {
            const std::string at = path + "[" + std::to_string(i) + "]";
            if (!v[i].is_string()) Fail(at, "expected a string of notes");
            Tokens(v[i].get<std::string>(), at, layer, noteLength, nyquist);
        }
    }

    // The whole text must be a number: "1.5" is accepted, "1.5x" and an empty text are not.
    // from_chars ignores the locale, so the decimal point is a dot on every machine.
    static std::optional<double> ParseNumber(std::string_view text) {
        double d = 0.0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), d);
        if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
        return d;
    }

    // Splits the text at white space and turns each word into one note of the form
    // name:length:velocity, where the last two parts are optional. Notes are appended to the
    // layer, so calls for successive strings continue the tune.
    void Tokens(const std::string& text, const std::string& path, SoundLayer& layer, double noteLength,
                double nyquist) const {
        std::istringstream words(text);
        std::string token;
        while (words >> token) {
            // A bar line is skipped only when it stands alone between blanks; it does not affect
            // timing.
            if (token == "|") continue;
            const auto bad = [&](const std::string& why) { Fail(path, "'" + token + "': " + why); };
            std::string_view rest(token);
            const auto firstColon = rest.find(':');
            const std::string_view name = rest.substr(0, firstColon);
            SoundNote note;
            note.length = noteLength;
            // For "C4:0.5:0.8" the name is "C4" and the tail "0.5:0.8", giving length 0.5 and
            // velocity 0.8. With one colon, second is npos and the whole tail is the length. A
            // velocity cannot be given without a length, as "C4::0.8" leaves an empty number.
            if (firstColon != std::string_view::npos) {
                std::string_view tail = rest.substr(firstColon + 1);
                const auto second = tail.find(':');
                const auto length = ParseNumber(tail.substr(0, second));
                if (!length || *length < 0.0) bad("the length after ':' must be a number of at least 0");
                note.length = *length;
                if (second != std::string_view::npos) {
                    const auto velocity = ParseNumber(tail.substr(second + 1));
                    if (!velocity || *velocity < 0.0 || *velocity > 1.0) bad("the velocity must be between 0 and 1");
                    note.velocity = static_cast<float>(*velocity);
                }
            }
            // A rest is a note with no frequencies; it is still stored, because its length holds
            // the following notes in place.
            if (name == "-" || name == "r") {
                layer.notes.push_back(std::move(note));
                continue;
            }
            if (name == "x") {
                note.frequencies.push_back(layer.frequency);
                layer.notes.push_back(std::move(note));
                continue;
            }
            std::string_view parts = name;
            // Takes the name apart at each '+', so "C4+E4+G4" puts three frequencies into one note
            // and a plain name passes through once.
            while (true) {
                const auto plus = parts.find('+');
                const std::string_view part = parts.substr(0, plus);
                // A note name is tried first, and only a part that is not one is read as a
                // frequency in Hz.
                std::optional<float> f = Pitch::FromName(part);
                if (!f)
                    if (const auto hz = ParseNumber(part)) f = static_cast<float>(*hz);
                if (!f)
                    bad("not a note (use a name like C5, F#4 or Bb3, a chord like C4+E4+G4, a frequency in Hz, "
                        "x for the layer's freq, or - for a rest)");
                if (!(*f > 0.0f && *f < nyquist)) bad("the frequency must lie between 0 and half the sample rate");
                note.frequencies.push_back(*f);
                if (plus == std::string_view::npos) break;
                parts = parts.substr(plus + 1);
            }
            layer.notes.push_back(std::move(note));
        }
    }

    std::string file_;
};

}  // namespace

// The file argument is used only to label errors, so text from any source can be parsed.
SoundBank SoundBankReader::Parse(std::string_view text, const std::string& file) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::exception& e) {
        std::string why = e.what();
        // Drop the library's "[json.exception.parse_error.101] " tag.
        if (const auto close = why.find("] "); why.starts_with("[json.") && close != std::string::npos)
            why = why.substr(close + 2);
        throw AudioError(file + ": not valid JSON: " + why);
    }
    return Reader(file).Bank(root);
}

// Binary mode hands the bytes to the parser unchanged, and generic_string writes the path with
// forward slashes on each platform. An empty file is refused by Parse, since empty text is not
// valid JSON.
SoundBank SoundBankReader::ReadFile(const std::filesystem::path& path) {
    const std::string name = path.generic_string();
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AudioError(name + ": cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw AudioError(name + ": cannot read the file");
    return Parse(text.str(), name);
}

}  // namespace engine
