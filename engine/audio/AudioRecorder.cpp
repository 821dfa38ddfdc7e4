/*
 * Answers queries by scanning the whole event list, so results cover what was added since the last
 * Clear.
 */
#include "engine/audio/AudioRecorder.h"

#include <algorithm>
#include <iterator>

namespace engine {

std::vector<AudioEvent> AudioRecorder::Of(AudioEventKind kind) const {
    std::vector<AudioEvent> out;
    std::copy_if(events_.begin(), events_.end(), std::back_inserter(out),
                 [kind](const AudioEvent& e) { return e.kind == kind; });
    return out;
}

// One-shots count too, since only kind and clip name are compared; an unknown name gives 0.
int AudioRecorder::CountPlays(std::string_view clip) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [clip](const AudioEvent& e) {
        return e.kind == AudioEventKind::Play && e.clip == clip;
    }));
}

}  // namespace engine
