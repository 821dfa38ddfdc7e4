#include <gtest/gtest.h>

#include "engine/assets/EnumNames.h"
#include "game/core/QoColor.h"
#include "game/data/GunSkin.h"

namespace {

// Game enumerations are named the engine's way, so its readers and writers see them.
TEST(GameCoreEnumNames, EngineLookupsSeeTheGameTables) {
    static_assert(engine::NamedEnum<game::QoColor>);
    static_assert(engine::NamedEnum<game::GunSkin>);
    EXPECT_EQ(engine::EnumToName(game::QoColor::Aqua).value_or(""), "Aqua");
    EXPECT_EQ(engine::EnumFromName<game::GunSkin>("sniper2", engine::EnumMatch::ExactThenIgnoreCase),
              game::GunSkin::Sniper2);
    EXPECT_FALSE(engine::EnumFromName<game::GunSkin>("sniper2").has_value());
}

}  // namespace
