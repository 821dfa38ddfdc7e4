/*
 * Turns note names and MIDI numbers into frequencies: FromName works out a MIDI number from the
 * letter, accidental and octave, and FromMidi converts it, doubling the frequency every 12
 * semitones.
 */
#include "engine/audio/Pitch.h"

#include <charconv>
#include <cmath>

namespace engine {

float Pitch::FromMidi(double note) { return static_cast<float>(440.0 * std::pow(2.0, (note - 69.0) / 12.0)); }

std::optional<float> Pitch::FromName(std::string_view name) {
    if (name.size() < 2) return std::nullopt;
    static constexpr int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSteps[letter - 'A'];
    std::size_t at = 1;
    if (name[at] == '#') {
        ++semitone;
        ++at;
    } else if (name[at] == 'b') {
        --semitone;
        ++at;
    }
    int octave = 0;
    const char* first = name.data() + at;
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, octave);
    if (error != std::errc() || end != last || first == last || octave < -1 || octave > 9) return std::nullopt;
    // Octaves change at C: A4 is (4 + 1) * 12 + 9 = 69, hence 440 Hz, and Cb4 is 59, the same as
    // B3.
    return FromMidi((octave + 1) * 12 + semitone);
}

}  // namespace engine
