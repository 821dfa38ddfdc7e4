#pragma once

#include <string>

#include "game/data/TypeSound.h"

namespace game {

// A sound effect: which clip plays for a sound type.
class Sfx {
public:
    // Clip name in the sound bank.
    std::string audioClip;
    TypeSound typeSound = TypeSound::None;

    const std::string& Audioclip() const { return audioClip; }

    friend bool operator==(const Sfx&, const Sfx&) = default;
};

}  // namespace game
