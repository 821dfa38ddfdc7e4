#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Note names in equal temperament, A4 = 440 Hz: "C5", "F#4", "Bb3", "C-1" .. "G9".
class Pitch {
public:
    // Frequency in Hz, or nothing for text that is not a note name.
    static std::optional<float> FromName(std::string_view name);
    // MIDI note number (A4 = 69) to Hz.
    static float FromMidi(double note);
};

}  // namespace engine
