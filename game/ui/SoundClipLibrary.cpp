#include "game/ui/SoundClipLibrary.h"

#include "engine/audio/SoundBankReader.h"
#include "engine/audio/SoundSynth.h"

namespace game {

SoundClipLibrary::SoundClipLibrary(engine::SoundBank bank) : bank_(std::move(bank)) {}

std::shared_ptr<SoundClipLibrary> SoundClipLibrary::Load(const std::filesystem::path& soundsJson) {
    return std::make_shared<SoundClipLibrary>(engine::SoundBankReader::ReadFile(soundsJson));
}

std::shared_ptr<const engine::AudioClip> SoundClipLibrary::Get(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    const engine::SoundDescription* sound = bank_.Find(name);
    if (!sound) return nullptr;
    auto clip = std::make_shared<const engine::AudioClip>(engine::SoundSynth::Render(*sound));
    clips_.emplace(std::string(name), clip);
    return clip;
}

void SoundClipLibrary::Add(std::shared_ptr<const engine::AudioClip> clip) {
    if (!clip) return;
    clips_.insert_or_assign(clip->name(), std::move(clip));
}

bool SoundClipLibrary::Has(std::string_view name) const {
    return clips_.find(name) != clips_.end() || bank_.Find(name) != nullptr;
}

}  // namespace game
