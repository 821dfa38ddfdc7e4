#include "game/cosmetics/GunSkinManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/cosmetics/GunSkinData.h"
#include "game/data/ConfigManager.h"
#include "game/data/GunSkinConfigGroup.h"

namespace game {

void GunSkinManager::SetSkin(GunSkin skin) {
    auto chosen = skinMap.find(skin);
    if (chosen != skinMap.end() && chosen->second) {
        for (auto& [id, data] : skinMap)
            if (data) data->gameObject().SetActive(false);
        chosen->second->gameObject().SetActive(true);
        _currentSkin = chosen->second;
    }
    // A skin without a model still brings its sounds (the bot's gun, previews).
    ConfigManager* cfg = Cfg();
    _currentSkinConfig = cfg ? cfg->gameCfg.gunSkinConfigGroup.GetSkinConfig(skin) : std::nullopt;
}

}  // namespace game
