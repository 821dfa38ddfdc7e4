#pragma once

#include <functional>

namespace engine {
class Engine;
class Transform;
}  // namespace engine

namespace game {

class BulletTrailSkinManager;
class GunSkinManager;
class SkinPreview;

// Places the shop's 3-D preview in a gameplay scene: a SkinPreview with a gun
// set-up holding every skin model and a trail set-up holding every trail
// effect (made by `makeGun` and `makeTrails` under the parent each is given).
// The world never draws or runs them: the shop's SkinModelView draws the
// current one into its preview box.
class SkinPreviewRig {
public:
    SkinPreviewRig() = delete;

    using GunMaker = std::function<GunSkinManager&(engine::Transform& parent)>;
    using TrailMaker = std::function<BulletTrailSkinManager&(engine::Transform& parent)>;

    static SkinPreview& Build(engine::Engine& engine, const GunMaker& makeGun, const TrailMaker& makeTrails);
};

}  // namespace game
