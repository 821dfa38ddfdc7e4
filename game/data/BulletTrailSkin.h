#pragma once

#include "game/core/EnumNames.h"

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

template <>
struct EnumNames<BulletTrailSkin> {
    static constexpr EnumEntry<BulletTrailSkin> entries[] = {
        {BulletTrailSkin::Default, "Default"}, {BulletTrailSkin::Trail1, "Trail1"}, {BulletTrailSkin::Trail2, "Trail2"},
        {BulletTrailSkin::Trail3, "Trail3"},   {BulletTrailSkin::Trail4, "Trail4"}, {BulletTrailSkin::Trail5, "Trail5"},
        {BulletTrailSkin::Trail6, "Trail6"},
    };
};

}  // namespace game
