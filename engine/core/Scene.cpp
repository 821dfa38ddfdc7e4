/*
 * Finds a scene's root objects by scanning the engine's objects, skipping those being destroyed;
 * an unloaded scene gives an empty list.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    if (!loaded_) return out;
    for (const auto& o : engine_->objects())
        if (!o->transform().parent() && !o->destroying() && &o->scene() == this) out.push_back(o.get());
    return out;
}

}  // namespace engine
