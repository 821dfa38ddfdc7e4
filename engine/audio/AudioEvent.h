#pragma once

#include <string>

namespace engine {

// One thing that happened to a sound; the null backend keeps a list of them.
enum class AudioEventKind {
    Play,  // a sound started (Play or PlayOneShot)
    Stop,  // stopped by a call (Stop, Play again, the source disabled or destroyed)
    Pause,
    Resume,
    Volume,  // the sound's volume changed while it played
    End,     // the sound played to its end (a looping sound never does)
    Master,  // the master volume changed; no sound fields
};

const char* ToString(AudioEventKind kind);

struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Play;
    unsigned long long voice = 0;     // one playing sound; 0 for Master
    std::string clip;                 // clip name
    std::string source;               // name of the source's object
    unsigned long long sourceId = 0;  // instance id of the source component
    float volume = 0.0f;              // the sound's own volume: source volume x one-shot scale
    float masterVolume = 1.0f;        // master volume at the time
    bool oneShot = false;
    bool loop = false;
    double time = 0.0;  // engine's real time since start-up, seconds
};

}  // namespace engine
