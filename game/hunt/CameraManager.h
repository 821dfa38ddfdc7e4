#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/core/SingletonDestroy.h"

namespace engine {
class CameraBrain;
class Component;
class VirtualCamera;
}  // namespace engine

namespace game {

// Switches the scene's virtual cameras: one live at a time, blended by the brain.
// Night vision is the render settings' colour grading.
class CameraManager : public SingletonDestroy<CameraManager> {
public:
    engine::Ref<engine::CameraBrain> cameraBrain;
    // Optional: a component switched on and off together with the night vision.
    engine::Ref<engine::Component> colorGrading;

    // `activeVCam` becomes the only enabled camera of the list (joining it when
    // new), blended over `blendTime` seconds; negative: the brain's authored blend.
    void ChangeActiveCamera(engine::VirtualCamera& activeVCam, float blendTime);
    // The night-vision colour grading on the main view.
    void SetNightVision(bool enable);
    bool NightVision() const;

    // The brain's default blend time as authored (kept from before the first
    // change); -1 without a brain.
    float InitBlendTime() const;
    const std::vector<engine::Ref<engine::VirtualCamera>>& VCams() const { return _vCams; }

protected:
    void Awake() override;
    // Again here: the brain is usually filled in after the manager was added.
    void Start() override;

private:
    void CacheInitBlendTime();

    float _initBlendTime = -1.0f;
    bool _initBlendCached = false;
    std::vector<engine::Ref<engine::VirtualCamera>> _vCams;
};

}  // namespace game
