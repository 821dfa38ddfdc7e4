#pragma once

#include <memory>
#include <vector>

#include "game/data/BulletTrailSkinConfigGroup.h"
#include "game/data/CharacterMaterialConfig.h"
#include "game/data/CharacterPoseConfig.h"
#include "game/data/ExtraFeatureConfig.h"
#include "game/data/GunSkinConfigGroup.h"
#include "game/data/MapConfigGroup.h"

namespace game {

// The game's tuning root.
class GameConfig {
public:
    MapConfigGroup mapCfgGroup;
    GunSkinConfigGroup gunSkinConfigGroup;
    BulletTrailSkinConfigGroup bulletTrailSkinConfigGroup;
    ExtraFeatureConfig extraFeatureConfig;
    // Hide mode: the player's starting pose once the tutorial has been seen,
    // the pose while it is still to come, and the colour before one is chosen.
    std::shared_ptr<const CharacterPoseConfig> defaultPose;
    std::shared_ptr<const CharacterPoseConfig> terrifyPose;
    std::shared_ptr<const CharacterMaterialConfig> defaultMat;
    // Minutes added to the comeback reminder's 30-minute base delay.
    int maxOfflineRemindMinute = 720;
    // The look speeds the settings step through, slowest first (1 is the hunter's own speed).
    std::vector<float> lookSensitivitySteps{0.25f, 0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 3.0f};
};

}  // namespace game
