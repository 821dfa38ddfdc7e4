#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace sdk {

// The in-game ad surface SDK: ad placements drawn inside the 3D scene, seen through
// the camera it is given. Main thread.
class AdSurfaces {
public:
    virtual ~AdSurfaces() = default;

    // The camera that renders the scene; the latest one given is used.
    virtual void SetCamera(engine::Ref<engine::Camera> camera) = 0;
    virtual void Init() = 0;
};

}  // namespace sdk
