/*
 * Registers the light with the render system while it is enabled and reads its direction from the
 * transform's forward axis.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Vector3 Light::direction() const { return transform().forward(); }

void Light::OnEnable() { engine().Subsystem<RenderSystem>().Add(*this); }

void Light::OnDisable() {
    if (auto* rs = engine().FindSubsystem<RenderSystem>()) rs->Remove(*this);
}

}  // namespace engine
