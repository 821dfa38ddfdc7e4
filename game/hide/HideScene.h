#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace game {

// The hide gameplay scene: the main camera with its brain, CameraManager and
// obstruction fading, the environment lighting, the speed lines and the round
// controller with its bot hunter template.
class HideScene {
public:
    HideScene() = delete;

    static constexpr const char* kControllerName = "HideGameController";

    static void Build(engine::Engine& engine, engine::Scene& scene);
};

}  // namespace game
