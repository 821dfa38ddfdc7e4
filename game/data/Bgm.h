#pragma once

#include <string>

namespace game {

// A music track.
class Bgm {
public:
    // The name PlayMusic asks for ("BG").
    std::string name;
    // Clip name in the sound bank.
    std::string track;

    friend bool operator==(const Bgm&, const Bgm&) = default;
};

}  // namespace game
