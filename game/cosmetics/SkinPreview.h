#pragma once

#include "engine/core/Ref.h"
#include "game/core/QoSingleton.h"
#include "game/data/BulletTrailSkin.h"
#include "game/data/GunSkin.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class BulletTrailSkinManager;
class GunSkinManager;

// The shop's 3-D preview: follows the shop's tab and item choices.
class SkinPreview : public QoSingleton<SkinPreview> {
public:
    // The two preview set-ups, one shown at a time while the shop is open.
    engine::Ref<engine::GameObject> gunPreview;
    engine::Ref<engine::GameObject> bulletTrailPreview;
    engine::Ref<GunSkinManager> gunSkinManager;
    engine::Ref<BulletTrailSkinManager> bulletTrailSkinManager;

    void OnPreviewSkin(GunSkin skin);
    void OnPreviewBulletTrailSkin(BulletTrailSkin skin);
    void OnSelectGunSkinTab();
    void OnSelectBulletTrailSkinTab();
    // Shows the equipped skin and trail.
    void OnOpenShop();
    // Both previews off.
    void OnCloseShop();

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
