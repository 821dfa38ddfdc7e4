/*
 * Checks the bot's purchase after a win against one running game, so each skin bought stays owned
 * for the next step. The money is set anew every time, and the result, the remaining coins, the
 * gun in use, the stored record and the printed lines are compared.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/bot/AutoPlayerShop.h"
#include "tests/game/progression/ProgressionTestSupport.h"

namespace {

using game::GunSkin;

TEST(AutoPlayerShop, BuysTheCheapestCoinSkinItCanAffordAfterAWin) {
    progression_test::Game g;
    std::vector<std::string> lines;
    auto print = [&lines](const std::string& line) { lines.push_back(line); };
    struct Step {
        int money;  // before the purchase
        std::optional<GunSkin> bought;
        int left;
    };
    // Coin skins by price: Sniper2 500, Pistol1 800, Rifle1 1,000, Smg1 1,500.
    const std::vector<Step> steps = {
        {499, std::nullopt, 499}, {900, GunSkin::Sniper2, 400}, {900, GunSkin::Pistol1, 100},
        {999, std::nullopt, 999}, {1000, GunSkin::Rifle1, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.money);
        // The second 900 buys Pistol1 because Sniper2 is already owned. Then 999 is one coin short
        // of Rifle1, while exactly 1000 is enough and leaves 0.
        g.user().money = s.money;
        EXPECT_EQ(game::AutoPlayerShop::BuyAfterWin(print), s.bought);
        EXPECT_EQ(g.user().money, s.left);
        if (s.bought) {
            EXPECT_EQ(g.user().CurrentGunSkin(), *s.bought);
            EXPECT_TRUE(g.launch().Stored()->user.gunSkinUnlockedMap.at(*s.bought));
        }
    }
    EXPECT_EQ(lines,
              (std::vector<std::string>{"bought=Sniper2 price=500 money=400", "bought=Pistol1 price=800 money=100",
                                        "bought=Rifle1 price=1000 money=0"}));
}

}  // namespace
