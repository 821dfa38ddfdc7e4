/*
 * Resolves a sound type to a clip name through a map filled from listSfx.
 */
#include "game/data/SoundConfig.h"

namespace game {

std::string SoundConfig::GetAudio(TypeSound type) const {
    // Of two entries with the same type the first wins, as try_emplace keeps an existing key.
    if (_dictAudioClip.empty())
        for (const Sfx& sfx : listSfx) _dictAudioClip.try_emplace(sfx.typeSound, sfx.audioClip);
    if (auto it = _dictAudioClip.find(type); it != _dictAudioClip.end()) return it->second;
    if (auto it = _dictAudioClip.find(TypeSound::Button); it != _dictAudioClip.end()) return it->second;
    return {};
}

void SoundConfig::ResetCache() const { _dictAudioClip.clear(); }

}  // namespace game
