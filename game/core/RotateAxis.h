#pragma once

#include "game/core/EnumNames.h"

namespace game {

// The local Euler angle that AutoRotate turns.
enum class RotateAxis {
    X = 0,
    Y = 1,
    Z = 2,
};

template <>
struct EnumNames<RotateAxis> {
    static constexpr EnumEntry<RotateAxis> entries[] = {
        {RotateAxis::X, "X"},
        {RotateAxis::Y, "Y"},
        {RotateAxis::Z, "Z"},
    };
};

}  // namespace game
