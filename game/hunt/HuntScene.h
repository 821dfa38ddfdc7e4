#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace game {

// The hunt gameplay scene: the main camera with its brain, CameraManager and
// colour grading, the lights, the environment lighting, the speed lines and
// the round controller with its hunter template.
class HuntScene {
public:
    HuntScene() = delete;

    static constexpr const char* kControllerName = "HuntGameController";

    static void Build(engine::Engine& engine, engine::Scene& scene);
};

}  // namespace game
