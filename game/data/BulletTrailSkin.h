#pragma once

#include <array>

#include "engine/assets/EnumNames.h"

namespace game {

// The bullet trails. Member names are part of the stored save record (map keys).
enum class BulletTrailSkin {
    Default = 0,
    Trail1 = 1,
    Trail2 = 2,
    Trail3 = 3,
    Trail4 = 4,
    Trail5 = 5,
    Trail6 = 6,
};

constexpr auto EnumNames(BulletTrailSkin) {
    return std::to_array<engine::EnumEntry<BulletTrailSkin>>({
        {BulletTrailSkin::Default, "Default"},
        {BulletTrailSkin::Trail1, "Trail1"},
        {BulletTrailSkin::Trail2, "Trail2"},
        {BulletTrailSkin::Trail3, "Trail3"},
        {BulletTrailSkin::Trail4, "Trail4"},
        {BulletTrailSkin::Trail5, "Trail5"},
        {BulletTrailSkin::Trail6, "Trail6"},
    });
}

}  // namespace game
