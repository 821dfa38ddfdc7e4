/*
 * Keeps a streak effect in front of the camera and switches it on and off. Create builds a rig
 * with the particle system as its child, hidden at first; SetCamera names the transform to follow,
 * and LateUpdate copies its pose to the rig. Only the rig is moved each frame, and the effect
 * keeps its fixed local offset.
 */
#include "game/hunt/SpeedLineController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace game {

namespace {

// Where the streaks start, ahead of the camera, and how they fly.
constexpr float kStreakDistance = 18.0f;
constexpr float kStreakSpeed = 30.0f;

}  // namespace

void SpeedLineController::SetCamera(engine::Transform* cam) {
    _camera = cam;
    // Followed at once, so the rig does not spend a frame at its old place.
    Follow();
}

void SpeedLineController::SetSpeedLineVisible(bool visible) {
    if (speedLine) speedLine->gameObject().SetActive(visible);
}

// False as well when a parent object is inactive, even if the effect itself is switched on.
bool SpeedLineController::SpeedLineVisible() const { return speedLine && speedLine->gameObject().activeInHierarchy(); }

void SpeedLineController::LateUpdate() { Follow(); }

void SpeedLineController::Follow() {
    if (!_camera) return;
    transform().SetPositionAndRotation(_camera->position(), _camera->rotation());
}

SpeedLineController& SpeedLineController::Create(engine::Engine& engine) {
    engine::GameObject& rig = engine.CreateGameObject("SpeedLineController");
    auto& controller = rig.AddComponent<SpeedLineController>();

    engine::GameObject& fx = engine.CreateGameObject("SpeedLines", &rig.transform());
    fx.transform().set_localPosition({0.0f, 0.0f, kStreakDistance});
    // Facing back at the camera: the streaks fly toward it and past it.
    fx.transform().set_localEulerAngles({0.0f, 180.0f, 0.0f});
    auto& particles = fx.AddComponent<engine::ParticleSystem>();
    auto& main = particles.main();
    main.duration = 1.0f;
    main.looping = true;
    // At the middle speed of 30 a streak covers the 18 units to the camera in 0.6 s; living 0.7 to
    // 0.9 s it travels 21 to 27 units, so it passes the view before it dies.
    main.startLifetime = engine::ParticleSystem::MinMax(0.7f, 0.9f);
    main.startSpeed = engine::ParticleSystem::MinMax(kStreakSpeed * 0.8f, kStreakSpeed * 1.2f);
    main.startSize = engine::ParticleSystem::MinMax(0.03f, 0.07f);
    main.startColor = engine::ParticleSystem::MinMaxColor(engine::Color(1.0f, 1.0f, 1.0f, 0.7f));
    // Local space carries live streaks along with the rig, so they do not trail behind when the
    // camera moves.
    main.simulationSpace = engine::ParticleSystem::SimulationSpace::Local;
    main.playOnAwake = true;
    // At 120 streaks a second living at most 0.9 s, about 108 are alive at once, well under this
    // cap.
    main.maxParticles = 300;
    // The view freezes while the bullet flies; the streaks keep rushing.
    main.useUnscaledTime = true;
    particles.emission().rateOverTime = 120.0f;
    particles.shape().shapeType = engine::ParticleSystem::ShapeType::Cone;
    particles.shape().radius = 3.5f;
    particles.shape().angle = 8.0f;
    particles.colorOverLifetime().enabled = true;
    controller.speedLine = &particles;
    fx.SetActive(false);
    return controller;
}

}  // namespace game
