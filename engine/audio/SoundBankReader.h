#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/audio/SoundBank.h"

namespace engine {

// Reads sound descriptions from JSON (content/audio/sounds.json). Anything wrong is an
// AudioError whose message names the file and the field, e.g.
// "content/audio/sounds.json: sounds.Shot.duration: expected a number".
//
// The file: {"sampleRate": 44100, "sounds": {"Name": sound, ...}}. A sound: duration, volume,
// loop, tempo (beats per minute; then times are in beats), layers. A layer: wave (sine, square,
// triangle, saw, noise), volume, pan, freq, to (end of a pitch sweep, Hz) or bend (semitones),
// sweep (exp, linear), duty, rate (noise), vibrato {rate, depth}, env {attack, decay, sustain,
// release}, lowpass, lowpassTo, highpass, start, length, notes, noteLength, repeat, seed.
// Notes are a string or a list of strings of tokens "NAME[:LENGTH[:VELOCITY]]": NAME is a note
// (C5, F#4, Bb3), a chord (C4+E4+G4), a frequency in Hz, x (the layer's freq) or - (a rest);
// "|" marks bars and is skipped. Every object may carry a "comment".
// A sound may instead be made like another: {"like": "Name", "pitch": semitones, "tail": factor,
// "volume": v} moves every pitch (and filter) and stretches every time but the attacks.
class SoundBankReader {
public:
    static SoundBank ReadFile(const std::filesystem::path& path);
    // `file` names the text in error messages.
    static SoundBank Parse(std::string_view text, const std::string& file);
};

}  // namespace engine
