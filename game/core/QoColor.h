/*
 * Gives log calls a colour argument and pairs each colour with its name as text; QoDebug::Log
 * accepts the colour but ignores it.
 */
#pragma once

#include <array>

#include "engine/assets/EnumNames.h"

namespace game {

// Colours of the developer log lines.
enum class QoColor {
    White = 0,
    Black = 1,
    Red = 2,
    Green = 3,
    Blue = 4,
    Orange = 5,
    Violet = 6,
    Aqua = 7,
    Gray = 8,
    Magenta = 9,
    Purple = 10,
    Yellow = 11,
};

// The unnamed parameter only selects this overload by type. A new colour needs a row here too, as
// the table is written by hand.
constexpr auto EnumNames(QoColor) {
    return std::to_array<engine::EnumEntry<QoColor>>({
        {QoColor::White, "White"},
        {QoColor::Black, "Black"},
        {QoColor::Red, "Red"},
        {QoColor::Green, "Green"},
        {QoColor::Blue, "Blue"},
        {QoColor::Orange, "Orange"},
        {QoColor::Violet, "Violet"},
        {QoColor::Aqua, "Aqua"},
        {QoColor::Gray, "Gray"},
        {QoColor::Magenta, "Magenta"},
        {QoColor::Purple, "Purple"},
        {QoColor::Yellow, "Yellow"},
    });
}

}  // namespace game
