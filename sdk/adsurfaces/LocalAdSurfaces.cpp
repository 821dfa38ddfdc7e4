/*
 * Stores the latest camera and a one-time start flag; the camera may be set before or after Init,
 * whose repeat calls do nothing.
 */
#include "sdk/adsurfaces/LocalAdSurfaces.h"

#include "engine/core/Log.h"

namespace sdk {

void LocalAdSurfaces::SetCamera(engine::Ref<engine::Camera> camera) {
    camera_ = camera;
    ++cameraChanges_;
}

void LocalAdSurfaces::Init() {
    if (initialized_) return;
    if (!camera_) engine::Log::Warning("ad surfaces: started without a camera; placements stay unseen until one is set");
    initialized_ = true;
    engine::Log::Info("ad surfaces: started");
}

}  // namespace sdk
