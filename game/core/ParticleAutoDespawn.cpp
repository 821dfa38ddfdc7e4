/*
 * Hooks the particle system's stop callback to return the object to its pool.
 */
#include "game/core/ParticleAutoDespawn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/SimplePool.h"

namespace game {

void ParticleAutoDespawn::Hook() {
    if (hooked_) return;
    auto* particles = GetComponent<engine::ParticleSystem>();
    if (!particles) return;
    // Set only once a particle system is found, so a miss in Awake leaves Start free to retry.
    hooked_ = true;
    engine::Ref<engine::GameObject> self(gameObject());
    particles->set_onStopped([self] {
        if (engine::GameObject* obj = self.get()) SimplePool::Despawn(obj);
    });
}

}  // namespace game
