/*
 * Numbers the orientations and pairs each with a text name; the unnamed EnumNames parameter serves
 * only to select the overload by type.
 */
#pragma once

#include <array>

#include "engine/assets/EnumNames.h"

namespace game {

// Screen orientations, numbered as the phone platform numbers them.
enum class ScreenOrientation {
    // Counting starts at 1, so a zero-initialised value matches no member.
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

constexpr auto EnumNames(ScreenOrientation) {
    return std::to_array<engine::EnumEntry<ScreenOrientation>>({
        {ScreenOrientation::Portrait, "Portrait"},
        {ScreenOrientation::PortraitUpsideDown, "PortraitUpsideDown"},
        {ScreenOrientation::LandscapeLeft, "LandscapeLeft"},
        {ScreenOrientation::LandscapeRight, "LandscapeRight"},
        {ScreenOrientation::AutoRotation, "AutoRotation"},
    });
}

}  // namespace game
