#pragma once

namespace engine {
class Engine;
class Transform;
}  // namespace engine

namespace game {

class BulletTrailSkinManager;
class Gun;
struct GunModels;

// Builds the first-person gun: every skin model (sizes and colours from
// content/game/gun_models.json) with its animator, muzzle and bullet, the skin
// manager with its sync, the breathing sway, the pooled impact effect and the
// recoil shake. The gun shows the equipped skin once enabled.
class GunTemplate {
public:
    GunTemplate() = delete;

    // The looks from the content folder of the engine's GameEnvironment; plain
    // fallback guns (with an error in the log) when the file cannot be read.
    static Gun& Build(engine::Engine& engine, engine::Transform* parent);
    static Gun& Build(engine::Engine& engine, engine::Transform* parent, const GunModels& models);
    // The seven trail effects under one manager with its sync (the bullet's
    // trail; also for a shop preview). Only Default is shown until a skin is set.
    static BulletTrailSkinManager& BuildTrails(engine::Engine& engine, engine::Transform* parent,
                                               const GunModels& models);
    // The models as the engine's GameEnvironment content folder has them, or the fallback.
    static const GunModels& LoadModels(engine::Engine& engine);
};

}  // namespace game
