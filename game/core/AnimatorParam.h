#pragma once

#include "engine/anim/Animator.h"

namespace game {

// Hashes of the animator parameters the game sets; computed once, at compile time.
class AnimatorParam {
public:
    AnimatorParam() = delete;

    static constexpr int Reload = engine::Animator::StringToHash("Reload");
    static constexpr int Unlocked = engine::Animator::StringToHash("Unlocked");
    static constexpr int Active = engine::Animator::StringToHash("Active");
    static constexpr int Lose = engine::Animator::StringToHash("Lose");
};

}  // namespace game
