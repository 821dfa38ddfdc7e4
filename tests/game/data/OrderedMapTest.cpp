#include <gtest/gtest.h>

#include <string>

#include "game/data/OrderedMap.h"

namespace {

using game::OrderedMap;

// Past a few dozen entries the map looks keys up through an index; it must
// answer exactly as the plain walk does, through adds, erases and writes.
TEST(OrderedMap, ALargeMapKeepsOrderAndAnswersLikeASmallOne) {
    OrderedMap<std::string, int> map;
    for (int i = 0; i < 500; ++i) map["k" + std::to_string(i)] = i;
    EXPECT_EQ(map.size(), 500u);
    EXPECT_EQ(map.at("k499"), 499);
    EXPECT_FALSE(map.TryAdd("k10", 0));
    EXPECT_EQ(map.erase("k10"), 1u);
    EXPECT_FALSE(map.contains("k10"));
    EXPECT_EQ(map.at("k11"), 11) << "entries after an erased one are still found";
    for (auto& [key, value] : map) value += 1;
    EXPECT_EQ(map.at("k0"), 1);
    EXPECT_TRUE(map.TryAdd("k10", 42));
    EXPECT_EQ(map.at("k10"), 42);
    EXPECT_EQ(map.begin()->first, "k0");
    EXPECT_EQ((map.end() - 1)->first, "k10") << "an entry added again goes to the end";
}

}  // namespace
