/*
 * The haptic presets and a table giving each its text name, which equals the enumerator's
 * spelling.
 */
#pragma once

#include <array>

#include "engine/assets/EnumNames.h"

namespace sdk {

// The haptics library's feedback presets.
enum class HapticType {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
    None,
};

// The unnamed parameter only selects the overload by enum type. A new preset needs its own row
// here and a larger array count.
constexpr std::array<engine::EnumEntry<HapticType>, 10> EnumNames(HapticType) {
    return {{{HapticType::Selection, "Selection"},
             {HapticType::Success, "Success"},
             {HapticType::Warning, "Warning"},
             {HapticType::Failure, "Failure"},
             {HapticType::LightImpact, "LightImpact"},
             {HapticType::MediumImpact, "MediumImpact"},
             {HapticType::HeavyImpact, "HeavyImpact"},
             {HapticType::RigidImpact, "RigidImpact"},
             {HapticType::SoftImpact, "SoftImpact"},
             {HapticType::None, "None"}}};
}

}  // namespace sdk
