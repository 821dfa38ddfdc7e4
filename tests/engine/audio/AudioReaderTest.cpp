/*
 * Checks how the JSON text of a sound bank becomes sounds with layers and notes, and how faults in
 * it are reported. Valid texts are parsed and their fields compared one by one. Faulty texts go
 * through a helper that turns the thrown AudioError into a string, which is then searched for the
 * expected field path and reason. One table covers sounds written out in full, another covers
 * sounds derived with "like". The last test writes real files to a temporary directory, because
 * there the path itself becomes part of the message.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioError.h"
#include "engine/audio/Pitch.h"
#include "engine/audio/SoundBankReader.h"

namespace {

using engine::AudioError;
using engine::Pitch;
using engine::SoundBankReader;
using engine::SweepCurve;
using engine::Waveform;

// Turns a failed parse into its message, so that cases can be compared as text. Only AudioError is
// caught: an exception of another type leaves the helper and fails the test, so a raw library
// exception cannot pass for a proper message.
std::string ErrorOf(const std::string& text, const std::string& file = "content/audio/sounds.json") {
    try {
        SoundBankReader::Parse(text, file);
    } catch (const AudioError& e) {
        return e.what();
    }
    // None of the expected messages occurs in this text, so a faulty input that is accepted fails
    // its case and shows why.
    return "(read without error)";
}

// A valid file with one sound whose single layer is `layer` and whose own fields are `fields`.
std::string WithLayer(const std::string& layer, const std::string& fields = R"("duration": 0.3,)") {
    // The fields are pasted in front of "layers", so they must be empty or end with a comma. The
    // default duration gives the sound a length even when the layer has none, which leaves the
    // layer's own fault as the only one. The cases about a missing length pass "" to take it away.
    return R"({"sounds": {"Shot": {)" + fields + R"( "layers": [)" + layer + "]}}}";
}

TEST(AudioReader, ReadsEveryField) {
    // The "comment" keys at the top and inside "Tune" are part of the test: unknown fields are
    // errors, so the text parses only if the reader accepts comments at both levels.
    const auto bank = SoundBankReader::Parse(R"({
      "comment": "the game's sounds",
      "sampleRate": 22050,
      "sounds": {
        "Tune": {
          "comment": "notes", "loop": true, "tempo": 120, "volume": 0.5, "duration": 4,
          "layers": [
            {"wave": "square", "freq": 300, "noteLength": 0.5, "repeat": 2, "duty": 0.25, "pan": -0.5,
             "notes": ["A4 - C4+E4+G4:1 | x:0.25:0.5", "220:2"],
             "vibrato": {"rate": 5, "depth": 0.2}, "lowpass": 2000, "lowpassTo": 500, "highpass": 80, "seed": 42},
            {"wave": "noise", "rate": 3000, "start": 1, "length": 0.5,
             "env": {"attack": 0.01, "decay": 0.1, "sustain": 0.3, "release": 0.2}}
          ]
        },
        "Zap": {"layers": [{"wave": "saw", "freq": 880, "to": 220, "sweep": "linear", "length": 0.2}]}
      }
    })",
                                             "test.json");
    ASSERT_EQ(bank.size(), 2u);
    const auto* tune = bank.Find("Tune");
    // Find answers with a pointer, and an ASSERT stops the test here when the sound is absent,
    // before the lines below read through null.
    ASSERT_NE(tune, nullptr);
    EXPECT_EQ(tune->sampleRate, 22050);
    EXPECT_TRUE(tune->loop);
    EXPECT_FLOAT_EQ(tune->tempo, 120.0f);
    EXPECT_FLOAT_EQ(tune->volume, 0.5f);
    // The duration is optional. With value_or(0) an absent one fails the comparison with 4 instead
    // of reading an empty optional.
    EXPECT_DOUBLE_EQ(tune->duration.value_or(0), 4.0);
    ASSERT_EQ(tune->layers.size(), 2u);

    const auto& lead = tune->layers[0];
    EXPECT_EQ(lead.wave, Waveform::Square);
    // The count is kept as written and the notes are not unrolled: the two strings hold 4 + 1
    // notes, and the list below has five entries, not ten.
    EXPECT_EQ(lead.repeat, 2);
    EXPECT_FLOAT_EQ(lead.duty, 0.25f);
    EXPECT_FLOAT_EQ(lead.pan, -0.5f);
    EXPECT_FLOAT_EQ(lead.vibrato.rate, 5.0f);
    EXPECT_FLOAT_EQ(lead.vibrato.depth, 0.2f);
    EXPECT_FLOAT_EQ(lead.lowPass, 2000.0f);
    EXPECT_FLOAT_EQ(lead.lowPassEnd, 500.0f);
    EXPECT_FLOAT_EQ(lead.highPass, 80.0f);
    EXPECT_EQ(lead.seed, 42u);
    // "A4" takes the layer's note length, "-" rests, a chord, "|" is skipped, "x" is the layer's freq.
    ASSERT_EQ(lead.notes.size(), 5u);
    EXPECT_EQ(lead.notes[0].frequencies, std::vector<float>{440.0f});
    EXPECT_DOUBLE_EQ(lead.notes[0].length, 0.5);
    // A rest is a note without frequencies. It still has a length, so it takes up time in the
    // sequence.
    EXPECT_TRUE(lead.notes[1].frequencies.empty());
    EXPECT_DOUBLE_EQ(lead.notes[1].length, 0.5);
    // A chord is one note holding its pitches in written order. The comparison is exact, so the
    // reader must arrive at the very same floats as Pitch::FromName.
    EXPECT_EQ(lead.notes[2].frequencies,
              (std::vector<float>{*Pitch::FromName("C4"), *Pitch::FromName("E4"), *Pitch::FromName("G4")}));
    EXPECT_DOUBLE_EQ(lead.notes[2].length, 1.0);
    EXPECT_EQ(lead.notes[3].frequencies, std::vector<float>{300.0f});
    EXPECT_DOUBLE_EQ(lead.notes[3].length, 0.25);
    // The parts between colons are pitch, length in beats and velocity, so "x:0.25:0.5" is the
    // layer's 300 Hz for a quarter beat at half strength.
    EXPECT_FLOAT_EQ(lead.notes[3].velocity, 0.5f);
    // This note comes from the second string: the strings of the array are joined into one
    // sequence. A bare number is a frequency in Hz.
    EXPECT_EQ(lead.notes[4].frequencies, std::vector<float>{220.0f});
    EXPECT_DOUBLE_EQ(lead.notes[4].length, 2.0);

    const auto& noise = tune->layers[1];
    EXPECT_EQ(noise.wave, Waveform::Noise);
    EXPECT_FLOAT_EQ(noise.noiseRate, 3000.0f);
    EXPECT_DOUBLE_EQ(noise.start, 1.0);
    EXPECT_DOUBLE_EQ(noise.length.value_or(0), 0.5);
    EXPECT_FLOAT_EQ(noise.envelope.attack, 0.01f);
    EXPECT_FLOAT_EQ(noise.envelope.decay, 0.1f);
    EXPECT_FLOAT_EQ(noise.envelope.sustain, 0.3f);
    EXPECT_FLOAT_EQ(noise.envelope.release, 0.2f);

    const auto& zap = bank.Find("Zap")->layers[0];
    // The text gives the end of the sweep in Hz, but the layer stores the distance in semitones:
    // 12 * log2(220 / 880) = -24. That takes a logarithm, hence the tolerance on the next line.
    EXPECT_EQ(zap.sweep, SweepCurve::Linear);
    EXPECT_NEAR(zap.bend, -24.0f, 1e-4f);  // 880 -> 220 Hz is two octaves down
    // The rate is written once at the top of the text, and both sounds carry it.
    EXPECT_EQ(bank.Find("Zap")->sampleRate, 22050);
    EXPECT_FALSE(bank.Find("Zap")->duration.has_value());
}

TEST(AudioReader, ErrorsNameTheFileAndTheField) {
    // A layer without faults, so that in the cases using it the sound's own field is the only
    // thing to complain about.
    const std::string ok = R"({"wave": "sine", "length": 0.1})";
    struct Case {
        std::string text;
        std::string message;
    };
    // Each message is a fragment to be found in the error, so it may leave out the file name or
    // the end. When a text has two faults, the case also fixes which is reported first: with a
    // rate of 44100.5 and empty sounds, the rate is named. The frequency limit of 22050 is half of
    // 44100, although these texts give no sampleRate.
    const std::vector<Case> cases = {
        {WithLayer(ok, R"("duration": "long",)"), "content/audio/sounds.json: sounds.Shot.duration: expected a number"},
        {WithLayer(ok, R"("duration": -1,)"),
         "sounds.Shot.duration: expected a number above 0 and at most 600, got -1"},
        {WithLayer(ok, R"("volume": 2,)"), "sounds.Shot.volume: expected a number from 0 to 1, got 2"},
        {WithLayer(ok, R"("loop": "yes",)"), "sounds.Shot.loop: expected true or false"},
        {WithLayer(ok, R"("lenght": 1,)"), "sounds.Shot.lenght: unknown field"},
        {R"({"sounds": {"Shot": {"layers": []}}})", "sounds.Shot.layers: no layers"},
        {R"({"sounds": {"Shot": {"duration": 1}}})", "sounds.Shot.layers: missing"},
        {R"({"sounds": {"Shot": 3}})", "sounds.Shot: expected an object"},
        {R"({"sounds": {}})", "content/audio/sounds.json: sounds: no sounds"},
        {R"({"sound": {}})", "content/audio/sounds.json: sound: unknown field"},
        {R"({"sampleRate": 44100.5, "sounds": {}})", "sampleRate: expected an integer, got 44100.5"},
        {R"({})", "content/audio/sounds.json: sounds: missing"},
        {R"([1, 2])", "content/audio/sounds.json: expected an object at the top"},
        {WithLayer(R"({"length": 0.1})"), "sounds.Shot.layers[0].wave: missing"},
        {WithLayer(R"({"wave": "sinus"})"),
         "sounds.Shot.layers[0].wave: expected one of sine, square, triangle, saw, noise, not \"sinus\""},
        {WithLayer(R"({"wave": "sine", "freqq": 2})"), "sounds.Shot.layers[0].freqq: unknown field"},
        {WithLayer(R"({"wave": "sine", "freq": 30000})"),
         "sounds.Shot.layers[0].freq: expected a number above 0 and at most 22050, got 30000"},
        {WithLayer(R"({"wave": "sine", "freq": 0})"),
         "sounds.Shot.layers[0].freq: expected a number above 0 and at most 22050, got 0"},
        {WithLayer(R"({"wave": "sine", "to": 100})"), "sounds.Shot.layers[0].to: needs freq"},
        {WithLayer(R"({"wave": "sine", "freq": 200, "to": 100, "bend": 3})"),
         "sounds.Shot.layers[0].to: give either to or bend"},
        {WithLayer(R"({"wave": "sine", "sweep": "log"})"),
         "sounds.Shot.layers[0].sweep: expected \"exp\" or \"linear\", not \"log\""},
        {WithLayer(R"({"wave": "sine", "env": {"sustain": 2}})"),
         "sounds.Shot.layers[0].env.sustain: expected a number from 0 to 1, got 2"},
        {WithLayer(R"({"wave": "sine", "env": {"hold": 2}})"), "sounds.Shot.layers[0].env.hold: unknown field"},
        {WithLayer(R"({"wave": "sine", "env": 2})"), "sounds.Shot.layers[0].env: expected an object"},
        {WithLayer(R"({"wave": "sine", "lowpassTo": 200})"), "sounds.Shot.layers[0].lowpassTo: needs lowpass"},
        {WithLayer(R"({"wave": "sine", "repeat": 1.5, "notes": "C5"})"),
         "sounds.Shot.layers[0].repeat: expected an integer, got 1.5"},
        {WithLayer(R"({"wave": "sine", "repeat": 2})"),
         "sounds.Shot.layers[0].repeat: repeats notes, and the layer has none"},
        {WithLayer(R"({"wave": "sine", "notes": "C5 H5:1"})"), "sounds.Shot.layers[0].notes: 'H5:1': not a note"},
        {WithLayer(R"({"wave": "sine", "notes": ["C5", "C5:x"]})"),
         "sounds.Shot.layers[0].notes[1]: 'C5:x': the length"},
        // Past ten minutes is named where it is written, not only as a sound too long.
        {WithLayer(R"({"wave": "sine", "start": 3600, "length": 1})"),
         "sounds.Shot.layers[0].start: expected a number from 0 to 600, got 3600"},
        {WithLayer(R"({"wave": "sine", "notes": "C5:100000"})"),
         "sounds.Shot.layers[0].notes: 'C5:100000': the length after ':' must be a number from 0 to 600"},
        {WithLayer(R"({"wave": "sine", "notes": "C5:1:3"})"),
         "sounds.Shot.layers[0].notes: 'C5:1:3': the velocity must be between 0 and 1"},
        {WithLayer(R"({"wave": "sine", "notes": "C4+Q4"})"), "sounds.Shot.layers[0].notes: 'C4+Q4': not a note"},
        {WithLayer(R"({"wave": "sine", "notes": "30000"})"),
         "sounds.Shot.layers[0].notes: '30000': the frequency must lie"},
        {WithLayer(R"({"wave": "sine", "notes": [3]})"), "sounds.Shot.layers[0].notes[0]: expected a string of notes"},
        {WithLayer(R"({"wave": "sine", "notes": " | "})"), "sounds.Shot.layers[0].notes: no notes"},
        {WithLayer(R"({"wave": "sine", "notes": "C5", "length": 1})"),
         "sounds.Shot.layers[0].length: a layer with notes"},
        {WithLayer(R"({"wave": "sine"})", ""), "sounds.Shot: layers[0]: a layer without notes needs a length"},
        {WithLayer(R"({"wave": "sine", "notes": "-:0"})", ""), "sounds.Shot: the sound has no length"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto error = ErrorOf(c.text);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// One skin's gun sound made from another's: a semitone moves every pitch by 2^(1/12).
TEST(AudioReader, ASoundMadeLikeAnotherMovesItsPitchAndStretchesItsTail) {
    const auto bank = SoundBankReader::Parse(R"({"sounds": {
      "Base": {"volume": 0.8, "layers": [
        {"wave": "noise", "length": 0.4, "lowpass": 2000, "highpass": 100, "env": {"attack": 0.01, "decay": 0.2}},
        {"wave": "sine", "notes": "440:0.1 -:0.1 880:0.2", "env": {"release": 0.05}}]},
      "Up": {"like": "Base", "pitch": 12, "tail": 1.5},
      "Quiet": {"like": "Base", "volume": 0.3}
    }})",
                                             "test.json");
    // "Up" has pitch 12, a factor of 2^(12/12) = 2, which applies to the filter cutoffs as well as
    // the notes: 2000 becomes 4000 and 100 becomes 200. Its tail of 1.5 multiplies the lengths,
    // the decay and the release, so 0.4 s becomes 0.6 s.
    const auto* base = bank.Find("Base");
    const auto* up = bank.Find("Up");
    ASSERT_TRUE(base && up);
    EXPECT_EQ(up->name, "Up");
    // A field that the derived sound does not give is taken over from the base.
    EXPECT_FLOAT_EQ(up->volume, 0.8f);
    const auto& noise = up->layers[0];
    EXPECT_FLOAT_EQ(noise.lowPass, 4000.0f);
    EXPECT_FLOAT_EQ(noise.highPass, 200.0f);
    EXPECT_DOUBLE_EQ(*noise.length, 0.6);
    EXPECT_FLOAT_EQ(noise.envelope.attack, 0.01f);  // the attack keeps its snap
    EXPECT_FLOAT_EQ(noise.envelope.decay, 0.3f);
    const auto& tone = up->layers[1];
    ASSERT_EQ(tone.notes.size(), 3u);
    EXPECT_FLOAT_EQ(tone.notes[0].frequencies[0], 880.0f);
    EXPECT_FLOAT_EQ(tone.notes[2].frequencies[0], 1760.0f);
    EXPECT_DOUBLE_EQ(tone.notes[2].length, 0.3);
    EXPECT_FLOAT_EQ(tone.envelope.release, 0.075f);
    // A volume of its own replaces the base's and is not multiplied with it, which would give 0.8
    // * 0.3 = 0.24. Without "pitch" the notes stay where they were.
    EXPECT_FLOAT_EQ(bank.Find("Quiet")->volume, 0.3f);
    EXPECT_FLOAT_EQ(bank.Find("Quiet")->layers[1].notes[0].frequencies[0], 440.0f);
}

TEST(AudioReader, ASoundMadeLikeAnotherIsCheckedToo) {
    const std::string base = R"("Base": {"layers": [{"wave": "sine", "length": 0.1}]})";
    struct Case {
        std::string sound;
        std::string message;
    };
    // In the last case "V" exists, yet "W" cannot be made from it: "like" finds sounds that are
    // written out in full, not ones that are themselves derived. That rules out chains, and with
    // them circles. A derived sound may not bring layers either, so "layers" counts as an unknown
    // field there.
    const std::vector<Case> cases = {
        {R"("V": {"like": "Nothing"})", "sounds.V.like: no sound named \"Nothing\""},
        {R"("V": {"like": 3})", "sounds.V.like: expected the name of a sound"},
        {R"("V": {"like": "Base", "pitch": 40})", "sounds.V.pitch: expected a number from -24 to 24, got 40"},
        {R"("V": {"like": "Base", "tail": 0})", "sounds.V.tail: expected a number from 0.25 to 4, got 0"},
        {R"("V": {"like": "Base", "layers": []})", "sounds.V.layers: unknown field"},
        {R"("V": {"like": "Base"}, "W": {"like": "V"})", "sounds.W.like: no sound named \"V\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sound);
        const auto error = ErrorOf(R"({"sounds": {)" + base + ", " + c.sound + "}}");
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(AudioReader, MalformedJsonIsAClearError) {
    for (const char* text : {"{", "", R"({"sounds": {"Shot": {"duration": 1,}}})", "not json"}) {
        SCOPED_TRACE(text);
        const auto error = ErrorOf(text, "sounds.json");
        // With a start position of 0, rfind can match only at the beginning, so this checks that
        // the message starts with the file name.
        EXPECT_EQ(error.rfind("sounds.json: not valid JSON: ", 0), 0u) << error;
        EXPECT_NE(error.find("line"), std::string::npos) << error;
        // The JSON library puts its own tag in front of its messages. The tag must be gone, while
        // the line where parsing stopped, checked above, must survive.
        EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
    }
}

TEST(AudioReader, ReadsFilesAndNamesThemInErrors) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("hidehunt-audio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // Succeeds when the directory is already there, and the streams below truncate old files, so
    // leftovers do not disturb the test.
    std::filesystem::create_directories(dir);
    const auto good = dir / "good.json";
    const auto bad = dir / "bad.json";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before ReadFile opens it.
    std::ofstream(good) << WithLayer(R"({"wave": "sine", "length": 0.1})");
    std::ofstream(bad) << WithLayer(R"({"wave": "sine", "length": "short"})");

    EXPECT_NE(SoundBankReader::ReadFile(good).Find("Shot"), nullptr);
    try {
        SoundBankReader::ReadFile(bad);
        ADD_FAILURE() << "read";
    } catch (const AudioError& e) {
        // Here the whole message is compared, not a fragment. generic_string gives forward
        // slashes, so the expected text has the same form on each platform.
        EXPECT_EQ(std::string(e.what()),
                  bad.generic_string() + ": sounds.Shot.layers[0].length: expected a number, got \"short\"");
    }
    const auto missing = dir / "missing.json";
    try {
        SoundBankReader::ReadFile(missing);
        ADD_FAILURE() << "read";
    } catch (const AudioError& e) {
        EXPECT_EQ(std::string(e.what()), missing.generic_string() + ": cannot open the file");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
