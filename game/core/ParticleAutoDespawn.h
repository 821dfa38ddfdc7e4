#pragma once

#include "engine/core/Component.h"

namespace game {

// On pooled effect templates: once the object's particle system has stopped,
// the object goes back to SimplePool.
class ParticleAutoDespawn : public engine::Component {
protected:
    void Awake() override { Hook(); }
    // Again here, for templates that add their particle system after this component.
    void Start() override { Hook(); }

private:
    void Hook();
    bool hooked_ = false;
};

}  // namespace game
