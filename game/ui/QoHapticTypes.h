/*
 * Gives each vibration preset a fixed number and a text name, the names through EnumNames, an
 * overload picked by the type of its unused argument.
 */
#pragma once

#include <array>

#include "engine/assets/EnumNames.h"

namespace game {

// Vibration presets the game asks for (QoVibrate::Haptic).
enum class QoHapticTypes {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

// A preset added to the enum needs its own row here; std::to_array works out the length, so a
// forgotten row still compiles.
constexpr auto EnumNames(QoHapticTypes) {
    return std::to_array<engine::EnumEntry<QoHapticTypes>>({
        {QoHapticTypes::Selection, "Selection"},
        {QoHapticTypes::Success, "Success"},
        {QoHapticTypes::Warning, "Warning"},
        {QoHapticTypes::Failure, "Failure"},
        {QoHapticTypes::LightImpact, "LightImpact"},
        {QoHapticTypes::MediumImpact, "MediumImpact"},
        {QoHapticTypes::HeavyImpact, "HeavyImpact"},
        {QoHapticTypes::RigidImpact, "RigidImpact"},
        {QoHapticTypes::SoftImpact, "SoftImpact"},
        {QoHapticTypes::None, "None"},
    });
}

}  // namespace game
