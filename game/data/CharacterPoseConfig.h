#pragma once

#include <string>

#include "engine/anim/AnimationClip.h"

namespace game {

// A pose a character can hold: a one-frame clip of bone rotations. Characters
// share pose configurations and compare them by identity (the fitting poses of
// a spot), so they are held through shared pointers.
class CharacterPoseConfig {
public:
    // The asset's name ("Crouch").
    std::string name;
    engine::AnimationClip poseAnim;
    // Sprite name of the pose button's picture.
    std::string posePreview;
};

}  // namespace game
