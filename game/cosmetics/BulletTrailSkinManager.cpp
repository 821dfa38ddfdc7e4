/*
 * Switches between trail effects by turning all of them off before playing the chosen one.
 */
#include "game/cosmetics/BulletTrailSkinManager.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void BulletTrailSkinManager::SetSkin(BulletTrailSkin skin) {
    auto chosen = skinMap.find(skin);
    // Leaving before anything is hidden keeps the present trail on show when the new one has no
    // effect.
    if (chosen == skinMap.end() || !chosen->second) return;
    for (auto& [id, effect] : skinMap)
        if (effect) effect->gameObject().SetActive(false);
    engine::ParticleSystem& effect = *chosen->second;
    effect.gameObject().SetActive(true);
    effect.Play();
    _currentSkin = skin;
}

}  // namespace game
