#pragma once

#include "game/core/Prefab.h"
#include "game/hide/BotHunterConfig.h"

namespace game {

// The bot hunter as the hide round instantiates it at the map's spawn point: a
// sniper of primitive parts with its animator ("Lose"), an aim rig that turns
// the arms and the gun (the chest and head a little) at the aim target, the
// sniper gun with its red laser, and the three virtual cameras.
//
// The root is the spawn point (the hunter's eyes); the feet stand eyeHeight
// below it. The gun's muzzle and the laser's aim point lie on the aiming
// bone's forward axis, so the laser, and the shot along it, go through the aim
// target once the rig is fully raised.
class BotHunterTemplate {
public:
    BotHunterTemplate() = delete;

    static constexpr const char* kName = "BotHunter";
    static constexpr const char* kBodyName = "Body";
    static constexpr const char* kAimTargetName = "AimTarget";
    // The bone the rig points fully at the aim target: the arms and the gun hang on it.
    static constexpr const char* kArmsName = "Arms";
    static constexpr const char* kLaserName = "Laser";
    static constexpr const char* kLaserAimPointName = "LaserAimPoint";
    static constexpr const char* kHunterVCamName = "BotHunterVCam";
    static constexpr const char* kLookVCamName = "CharacterLookVCam";
    static constexpr const char* kSpectatorVCamName = "CharacterSpecVCam";
    static constexpr const char* kIdleState = "Idle";
    static constexpr const char* kLoseState = "Lose";

    static Prefab Make(const BotHunterConfig& config);
};

}  // namespace game
