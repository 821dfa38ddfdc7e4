#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace game {

// The game's scenes, registered by build index (see SceneIndex): the logo page,
// the Splash scene with every persistent object, and the three gameplay scenes.
// The hunt scene is built by HuntScene; the hide and bonus scenes hold a camera
// until their round controllers join them.
class GameScenes {
public:
    GameScenes() = delete;

    static constexpr const char* kMainCameraTag = "MainCamera";

    static void RegisterAll(engine::Engine& engine);
    // RegisterAll, then the logo scene (the launch).
    static void Boot(engine::Engine& engine);

    static void BuildLogo(engine::Engine& engine, engine::Scene& scene);
    // Makes the persistent singletons in start-up order: event hub, configuration
    // (from GameEnvironment::content, else loaded from its contentDir), panel
    // manager, loading manager, audio player and last the game manager, whose
    // creation step reads the others.
    static void BuildSplash(engine::Engine& engine, engine::Scene& scene);
    static void BuildGameplay(engine::Engine& engine, engine::Scene& scene);
};

}  // namespace game
