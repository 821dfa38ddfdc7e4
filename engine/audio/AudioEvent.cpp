/*
 * Gives each kind of sound event a fixed name as a string literal, so the caller has nothing to
 * free.
 */
#include "engine/audio/AudioEvent.h"

namespace engine {

const char* ToString(AudioEventKind kind) {
    switch (kind) {
        case AudioEventKind::Play:
            return "Play";
        case AudioEventKind::Stop:
            return "Stop";
        case AudioEventKind::Pause:
            return "Pause";
        case AudioEventKind::Resume:
            return "Resume";
        case AudioEventKind::Volume:
            return "Volume";
        case AudioEventKind::End:
            return "End";
        case AudioEventKind::Master:
            return "Master";
    }
    // Reached only by a value cast from outside the enum.
    return "?";
}

}  // namespace engine
