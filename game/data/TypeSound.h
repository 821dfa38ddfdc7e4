/*
 * Gives each sound effect a fixed number and a text name. The EnumNames overload is chosen by its
 * parameter's type, and the argument's value is not used.
 */
#pragma once

#include <array>

#include "engine/assets/EnumNames.h"

namespace game {

// Sound-effect identifiers, played through the audio player. Content names the
// members; clips are looked up by them.
enum class TypeSound {
    // Negative, so that "no sound" (the starting value of an Sfx) stays distinct from Button at 0.
    None = -1,
    Button = 0,
    OpenPopup = 1,
    ClosePopup = 2,
    Dead1 = 3,
    Dead2 = 4,
    Dead3 = 5,
    Dead4 = 6,
    Dead5 = 7,
    Win = 8,
    Lose = 9,
    Purchase = 10,
    ItemUnlock = 11,
    Reload = 12,
    Reward = 13,
    RoleSelect = 14,
    Drink = 15,
};

// The array takes its size from the rows, so a member added to the enum but not here still
// compiles and merely lacks a name.
constexpr auto EnumNames(TypeSound) {
    return std::to_array<engine::EnumEntry<TypeSound>>({
        {TypeSound::None, "None"},
        {TypeSound::Button, "Button"},
        {TypeSound::OpenPopup, "OpenPopup"},
        {TypeSound::ClosePopup, "ClosePopup"},
        {TypeSound::Dead1, "Dead1"},
        {TypeSound::Dead2, "Dead2"},
        {TypeSound::Dead3, "Dead3"},
        {TypeSound::Dead4, "Dead4"},
        {TypeSound::Dead5, "Dead5"},
        {TypeSound::Win, "Win"},
        {TypeSound::Lose, "Lose"},
        {TypeSound::Purchase, "Purchase"},
        {TypeSound::ItemUnlock, "ItemUnlock"},
        {TypeSound::Reload, "Reload"},
        {TypeSound::Reward, "Reward"},
        {TypeSound::RoleSelect, "RoleSelect"},
        {TypeSound::Drink, "Drink"},
    });
}

}  // namespace game
