#pragma once

#include <map>
#include <optional>

#include "engine/core/Ref.h"
#include "game/core/QoBehaviour.h"
#include "game/data/GunSkin.h"
#include "game/data/GunSkinConfig.h"

namespace game {

class GunSkinData;

// Shows one skin model of a gun at a time and keeps the skin's configuration.
class GunSkinManager : public QoBehaviour {
public:
    // Every model of the gun, by skin; filled by the gun's template.
    std::map<GunSkin, engine::Ref<GunSkinData>> skinMap;

    // With a model in skinMap: hides every model, shows the chosen one and makes
    // it the current skin. Always: the configuration becomes the skin's.
    void SetSkin(GunSkin skin);

    GunSkinData* CurrentSkin() const { return _currentSkin.get(); }
    // The configuration (from the ConfigManager's catalogue) of the last skin set;
    // empty before any SetSkin, or when the catalogue has no entry for it.
    const std::optional<GunSkinConfig>& CurrentSkinConfig() const { return _currentSkinConfig; }

private:
    engine::Ref<GunSkinData> _currentSkin;
    std::optional<GunSkinConfig> _currentSkinConfig;
};

}  // namespace game
