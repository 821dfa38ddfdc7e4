#pragma once

#include "engine/core/Ref.h"
#include "game/core/QoBehaviour.h"

namespace game {

class BulletTrailSkinManager;

// Keeps a trail manager on the equipped trail (UserData.CurrentBulletTrailSkin) while enabled.
class BulletTrailSkinSync : public QoBehaviour {
public:
    // The manager on the same object; found there on Awake when left empty.
    engine::Ref<BulletTrailSkinManager> skinManager;

    void UpdateSkin();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
