#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {

// What every gameplay scene starts with: the main camera with its brain and
// CameraManager, and the persistent ambient light and speed lines.
class GameplayScene {
public:
    GameplayScene() = delete;

    static constexpr const char* kMainCameraTag = "MainCamera";

    // Returns the main camera's object.
    static engine::GameObject& BuildCommon(engine::Engine& engine);
};

}  // namespace game
