#pragma once

#include <functional>

namespace engine {
class Engine;
class Transform;
}  // namespace engine

namespace game {

class GunSkinManager;
class SkinPreview;

// Places the shop's 3-D preview in a gameplay scene: a SkinPreview with a gun
// set-up holding every skin model (made by `makeGun` under the parent it is
// given) and an empty trail set-up. The world camera never draws the models:
// the shop's SkinModelView projects the current one into its preview box.
class SkinPreviewRig {
public:
    SkinPreviewRig() = delete;

    using GunMaker = std::function<GunSkinManager&(engine::Transform& parent)>;

    static SkinPreview& Build(engine::Engine& engine, const GunMaker& makeGun);
};

}  // namespace game
