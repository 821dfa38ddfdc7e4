#pragma once

#include "game/core/Prefab.h"
#include "game/hunt/HunterConfig.h"

namespace game {

// The hunter rig as the round controllers instantiate it: a Hunter whose view
// (HunterCameraControl) carries the normal and the scope virtual cameras and
// the gun.
class HunterTemplate {
public:
    HunterTemplate() = delete;

    static constexpr const char* kName = "Hunter";
    static constexpr const char* kViewName = "View";
    static constexpr const char* kVCamName = "HunterVCam";
    static constexpr const char* kAimVCamName = "HunterAimVCam";
    // Close enough for the gun model right in front of the lens.
    static constexpr float kNearClip = 0.05f;

    static Prefab Make(const HunterConfig& config);
};

}  // namespace game
