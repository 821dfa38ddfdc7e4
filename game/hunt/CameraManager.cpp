/*
 * Makes one camera live by switching the other listed ones off and enabling it last, after the
 * requested blend has been written to the brain. Those requests overwrite the brain's default, so
 * the authored time is saved first: in Awake, in Start, or at the latest in the first switch that
 * finds a brain. A camera joins the list only by being passed to a switch.
 */
#include "game/hunt/CameraManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/VirtualCamera.h"

namespace game {

void CameraManager::Awake() {
    SingletonDestroy::Awake();
    CacheInitBlendTime();
}

void CameraManager::Start() { CacheInitBlendTime(); }

float CameraManager::InitBlendTime() const {
    // Until the cache is filled this manager has not changed the brain, so its current value can
    // be returned.
    if (_initBlendCached) return _initBlendTime;
    return cameraBrain ? cameraBrain->defaultBlend().time : -1.0f;
}

void CameraManager::CacheInitBlendTime() {
    // Read before any change: later the brain holds whatever blend was asked for last.
    if (_initBlendCached || !cameraBrain) return;
    _initBlendTime = cameraBrain->defaultBlend().time;
    _initBlendCached = true;
}

void CameraManager::ChangeActiveCamera(engine::VirtualCamera& activeVCam, float blendTime) {
    CacheInitBlendTime();
    // With 0.5 authored, a request for 1 sets 1 and a later one for -1 sets 0.5 again.
    if (cameraBrain) cameraBrain->defaultBlend().time = blendTime < 0.0f ? _initBlendTime : blendTime;

    // Empty references must go first: the loop below dereferences every entry left.
    std::erase_if(_vCams, [](const engine::Ref<engine::VirtualCamera>& cam) { return !cam; });
    const bool listed = std::any_of(_vCams.begin(), _vCams.end(),
                                    [&](const engine::Ref<engine::VirtualCamera>& cam) { return cam == &activeVCam; });
    if (!listed) _vCams.emplace_back(activeVCam);

    // The others off first, so the new one is the latest enabled and goes live.
    for (const auto& cam : _vCams)
        if (cam.get() != &activeVCam) cam->set_enabled(false);
    activeVCam.set_enabled(true);
}

void CameraManager::SetNightVision(bool enable) {
    engine().Subsystem<engine::RenderSystem>().settings().colorGrading = enable;
    if (colorGrading) colorGrading->set_enabled(enable);
}

bool CameraManager::NightVision() const { return engine().Subsystem<engine::RenderSystem>().settings().colorGrading; }

}  // namespace game
