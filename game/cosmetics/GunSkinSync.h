#pragma once

#include "engine/core/Ref.h"
#include "game/core/QoBehaviour.h"

namespace game {

class GunSkinManager;

// Keeps a gun on the equipped skin (UserData.CurrentGunSkin) while enabled.
class GunSkinSync : public QoBehaviour {
public:
    // The manager on the same object; found there on Awake when left empty.
    engine::Ref<GunSkinManager> skinManager;

    void UpdateSkin();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
