#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/data/Bgm.h"
#include "game/data/Sfx.h"
#include "game/data/TypeSound.h"

namespace game {

// The game's music tracks and sound effects, by clip name.
class SoundConfig {
public:
    std::vector<Bgm> listBgm;
    // Each sound type at most once (content validation checks it).
    std::vector<Sfx> listSfx;
    // Base volumes of the audio player.
    float volumeBgm = 1.0f;
    float volumeSfx = 1.0f;

    // The clip of the sound type; the Button clip for a type without one; empty
    // when Button has none either (content validation requires it). Builds the
    // lookup from listSfx on first use.
    std::string GetAudio(TypeSound type) const;
    // Forgets the lookup, so the next GetAudio rebuilds it from listSfx.
    void ResetCache() const;

private:
    // Lazily built; the configuration is otherwise read-only, hence mutable.
    mutable std::map<TypeSound, std::string> _dictAudioClip;
};

}  // namespace game
