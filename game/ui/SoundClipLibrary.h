#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundBank.h"

namespace game {

// The game's clips by name, synthesised from the sound bank the first time
// each is asked for, then shared.
class SoundClipLibrary {
public:
    SoundClipLibrary() = default;
    explicit SoundClipLibrary(engine::SoundBank bank);

    // Reads content/audio/sounds.json (throws engine::AudioError naming the file and field).
    static std::shared_ptr<SoundClipLibrary> Load(const std::filesystem::path& soundsJson);

    // The clip of that name; null for a name the bank lacks (an empty name too).
    std::shared_ptr<const engine::AudioClip> Get(std::string_view name);
    // A clip made elsewhere, under its own name (replaces a bank sound of that name).
    void Add(std::shared_ptr<const engine::AudioClip> clip);
    bool Has(std::string_view name) const;
    std::size_t renderedCount() const { return clips_.size(); }

private:
    engine::SoundBank bank_;
    std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> clips_;
};

}  // namespace game
