/*
 * Gives the screen orientations fixed numbers from 1 to 5 and pairs each with its text name.
 */
#pragma once

#include "game/core/EnumNames.h"

namespace game {

// Screen orientations, numbered as the phone platform numbers them.
enum class ScreenOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

template <>
struct EnumNames<ScreenOrientation> {
    // An orientation added to the enumeration needs a row here too, as SaveEnumJson::IsMember
    // accepts only listed values.
    static constexpr EnumEntry<ScreenOrientation> entries[] = {
        {ScreenOrientation::Portrait, "Portrait"},
        {ScreenOrientation::PortraitUpsideDown, "PortraitUpsideDown"},
        {ScreenOrientation::LandscapeLeft, "LandscapeLeft"},
        {ScreenOrientation::LandscapeRight, "LandscapeRight"},
        {ScreenOrientation::AutoRotation, "AutoRotation"},
    };
};

}  // namespace game
