#pragma once

#include <array>

#include "engine/assets/EnumNames.h"

namespace game {

// The local Euler angle that AutoRotate turns.
enum class RotateAxis {
    X = 0,
    Y = 1,
    Z = 2,
};

constexpr auto EnumNames(RotateAxis) {
    return std::to_array<engine::EnumEntry<RotateAxis>>({
        {RotateAxis::X, "X"},
        {RotateAxis::Y, "Y"},
        {RotateAxis::Z, "Z"},
    });
}

}  // namespace game
