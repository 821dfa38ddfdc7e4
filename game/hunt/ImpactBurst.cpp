/*
 * Builds a prefab for a single spray of particles, turning the Look values into ranges and limits
 * of the particle system.
 */
#include "game/hunt/ImpactBurst.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/ParticleAutoDespawn.h"

namespace game {

Prefab ImpactBurst::Make(const std::string& name, const Look& look) {
    // The name and look are copied into the builder, which can run long after Make returns.
    return Prefab(name, [name, look](engine::Engine& e) -> engine::GameObject& {
        engine::GameObject& go = e.CreateGameObject(name);
        auto& ps = go.AddComponent<engine::ParticleSystem>();
        auto& main = ps.main();
        main.duration = 0.2f;
        main.looping = false;
        // The Look values are upper limits: the default lifetime of 0.45 gives 0.27 to 0.45, and
        // the default speed of 2 gives 0.8 to 2.
        main.startLifetime = {look.lifetime * 0.6f, look.lifetime};
        main.startSpeed = {look.speed * 0.4f, look.speed};
        main.startSize = {look.size * 0.5f, look.size};
        main.startColor = {look.colourA, look.colourB};
        main.gravityModifier = look.gravity;
        // In world space, particles already in flight stay on their paths if the object moves.
        main.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
        auto& emission = ps.emission();
        // With no continuous rate, the burst is the only source of particles.
        emission.rateOverTime = 0.0f;
        emission.bursts = {engine::ParticleSystem::Burst{0.0f, look.count, 1, 0.01f}};
        ps.shape().shapeType = engine::ParticleSystem::ShapeType::Cone;
        ps.shape().angle = look.coneAngle;
        ps.shape().radius = look.coneRadius;
        ps.colorOverLifetime().enabled = true;
        ps.sizeOverLifetime().enabled = true;
        ps.sizeOverLifetime().end = look.endSize;
        go.AddComponent<ParticleAutoDespawn>();
        return go;
    });
}

}  // namespace game
