/*
 * Keeps sounds in a vector in the order they were first added and searches it linearly by name;
 * since the constructor also goes through Add, names stay unique.
 */
#include "engine/audio/SoundBank.h"

#include <algorithm>

namespace engine {

SoundBank::SoundBank(std::vector<SoundDescription> sounds) {
    for (auto& s : sounds) Add(std::move(s));
}

void SoundBank::Add(SoundDescription sound) {
    auto same = std::find_if(sounds_.begin(), sounds_.end(), [&](const auto& s) { return s.name == sound.name; });
    if (same != sounds_.end())
        *same = std::move(sound);
    else
        sounds_.push_back(std::move(sound));
}

const SoundDescription* SoundBank::Find(std::string_view name) const {
    auto found = std::find_if(sounds_.begin(), sounds_.end(), [&](const auto& s) { return s.name == name; });
    // The pointer leads into the vector, so a later Add may leave it dangling or pointing at a
    // replaced sound.
    return found == sounds_.end() ? nullptr : &*found;
}

std::vector<std::string> SoundBank::names() const {
    std::vector<std::string> out;
    out.reserve(sounds_.size());
    for (const auto& s : sounds_) out.push_back(s.name);
    return out;
}

}  // namespace engine
