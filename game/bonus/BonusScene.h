#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace game {

// The bonus gameplay scene: the main camera with its brain and CameraManager,
// the environment lighting and the speed lines (when no earlier scene left
// them), and the round controller with its hunter template.
class BonusScene {
public:
    BonusScene() = delete;

    static constexpr const char* kControllerName = "BonusGameController";

    static void Build(engine::Engine& engine, engine::Scene& scene);
};

}  // namespace game
