#include "sdk/adsurfaces/LocalAdSurfaces.h"

#include "engine/core/Log.h"

namespace sdk {

void LocalAdSurfaces::SetCamera(engine::Ref<engine::Camera> camera) {
    camera_ = camera;
    ++cameraChanges_;
}

void LocalAdSurfaces::Init() {
    if (initialized_) return;
    initialized_ = true;
    // A game may start the SDK before any 3D scene has a camera; placements stay unseen until one is set.
    engine::Log::Info(camera_ ? "ad surfaces: started" : "ad surfaces: started, no camera yet");
}

}  // namespace sdk
