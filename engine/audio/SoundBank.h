#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundDescription.h"

namespace engine {

// The game's sound descriptions, by name (read from content/audio/sounds.json).
class SoundBank {
public:
    SoundBank() = default;
    explicit SoundBank(std::vector<SoundDescription> sounds);

    // Adds a sound, replacing one of the same name.
    void Add(SoundDescription sound);
    const std::vector<SoundDescription>& sounds() const { return sounds_; }
    const SoundDescription* Find(std::string_view name) const;
    std::vector<std::string> names() const;
    bool empty() const { return sounds_.empty(); }
    std::size_t size() const { return sounds_.size(); }

private:
    std::vector<SoundDescription> sounds_;
};

}  // namespace engine
