/*
 * Defines the gun skins as an enum and pairs each value with its text in a compile-time table, so
 * the two lists have to be changed together.
 */
#pragma once

#include <array>

#include "engine/assets/EnumNames.h"

namespace game {

// The gun skins. Member names are part of the stored save record (map keys).
enum class GunSkin {
    Sniper1 = 0,
    Sniper2 = 1,
    Sniper3 = 2,
    Sniper4 = 3,
    Sniper5 = 4,
    // Values run on across the groups, so the digit in a name is not an index: Rifle1 is 5, Smg1
    // is 10.
    Rifle1 = 5,
    Rifle2 = 6,
    Rifle3 = 7,
    Rifle4 = 8,
    Rifle5 = 9,
    Smg1 = 10,
    Smg2 = 11,
    Smg3 = 12,
    Smg4 = 13,
    Pistol1 = 14,
    Pistol2 = 15,
    Pistol3 = 16,
};

// The unnamed argument only selects this overload by its type; its value is ignored.
constexpr auto EnumNames(GunSkin) {
    // The array length is deduced from the rows, 17 here, so an enumerator added without a row
    // still compiles but is absent from the table.
    return std::to_array<engine::EnumEntry<GunSkin>>({
        {GunSkin::Sniper1, "Sniper1"},
        {GunSkin::Sniper2, "Sniper2"},
        {GunSkin::Sniper3, "Sniper3"},
        {GunSkin::Sniper4, "Sniper4"},
        {GunSkin::Sniper5, "Sniper5"},
        {GunSkin::Rifle1, "Rifle1"},
        {GunSkin::Rifle2, "Rifle2"},
        {GunSkin::Rifle3, "Rifle3"},
        {GunSkin::Rifle4, "Rifle4"},
        {GunSkin::Rifle5, "Rifle5"},
        {GunSkin::Smg1, "Smg1"},
        {GunSkin::Smg2, "Smg2"},
        {GunSkin::Smg3, "Smg3"},
        {GunSkin::Smg4, "Smg4"},
        {GunSkin::Pistol1, "Pistol1"},
        {GunSkin::Pistol2, "Pistol2"},
        {GunSkin::Pistol3, "Pistol3"},
    });
}

}  // namespace game
