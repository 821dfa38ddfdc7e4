#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/AudioEvent.h"

namespace engine {

// The list of every sound event the null backend received, in order; read by tests.
class AudioRecorder {
public:
    void Add(AudioEvent event) { events_.push_back(std::move(event)); }
    void Clear() { events_.clear(); }

    const std::vector<AudioEvent>& events() const { return events_; }
    // Events of one kind, in order.
    std::vector<AudioEvent> Of(AudioEventKind kind) const;
    std::vector<AudioEvent> Plays() const { return Of(AudioEventKind::Play); }
    // How many times a clip of that name started.
    int CountPlays(std::string_view clip) const;

private:
    std::vector<AudioEvent> events_;
};

}  // namespace engine
