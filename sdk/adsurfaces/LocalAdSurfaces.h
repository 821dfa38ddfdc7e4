#pragma once

#include "sdk/adsurfaces/AdSurfaces.h"

namespace sdk {

// Keeps the camera and the start; no placements are drawn locally.
class LocalAdSurfaces final : public AdSurfaces {
public:
    void SetCamera(engine::Ref<engine::Camera> camera) override;
    void Init() override;

    // Absent when none was given or it has been destroyed.
    engine::Camera* camera() const { return camera_.get(); }
    bool initialized() const { return initialized_; }
    int cameraChanges() const { return cameraChanges_; }

private:
    engine::Ref<engine::Camera> camera_;
    bool initialized_ = false;
    int cameraChanges_ = 0;
};

}  // namespace sdk
