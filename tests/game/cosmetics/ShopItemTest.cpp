/*
 * Checks what a shop item displays for a given user record and configuration, and when the shop
 * counts a skin as affordable. The first two tests open the shop and look items up by skin: one
 * rewrites the record and refreshes a single item, the other reads items as the opening built
 * them. The last asks PopupShop directly, without opening it, in a new game for each amount of
 * money.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/data/GunSkinConfigGroup.h"
#include "tests/game/cosmetics/ShopTestSupport.h"

namespace {

using game::GunSkin;
using progression_test::Active;
using progression_test::Game;
using shop_test::ItemOf;
using shop_test::TextOf;

TEST(ShopItem, EveryStateShowsItsMarkersButtonAndBackground) {
    // Stands in for the item's three background colours, which can be read only from the item
    // itself once the shop is open.
    enum class Bg { NotOwned, Owned, Equipped };
    // The first three flags are written into the record; the next three are the markers and the
    // button expected from it.
    struct Case {
        const char* what;
        bool available, owned, equipped;
        bool selected, locked, buy;
        Bg bg;
    };
    // The buy button needs a skin that is available and not owned. The last row separates the
    // rules: the lock follows availability alone, the selected mark needs availability too, but
    // the background follows being equipped.
    const std::vector<Case> cases = {
        {"locked", false, false, false, false, true, false, Bg::NotOwned},
        {"available", true, false, false, false, false, true, Bg::NotOwned},
        {"owned", true, true, false, false, false, false, Bg::Owned},
        {"equipped", true, true, true, true, false, false, Bg::Equipped},
        // A damaged record: owned and worn but never made available.
        {"equipped, not available", false, true, true, false, true, false, Bg::Equipped},
    };
    Game g;
    shop_test::Open(g);
    game::ShopItem* item = ItemOf(GunSkin::Sniper2);
    ASSERT_NE(item, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one item, so each sets all three inputs and nothing carries over.
        // UpdateStatus then makes the item read them again.
        g.user().gunSkinAvailableMap[GunSkin::Sniper2] = c.available;
        g.user().gunSkinUnlockedMap[GunSkin::Sniper2] = c.owned;
        // Equipping Sniper1 is how a row takes Sniper2 off again.
        g.user().SetCurrentGunSkin(c.equipped ? GunSkin::Sniper2 : GunSkin::Sniper1);
        item->UpdateStatus();
        EXPECT_EQ(Active(item->selected.get()), c.selected);
        EXPECT_EQ(Active(item->locked.get()), c.locked);
        EXPECT_EQ(Active(item->buyButton.get()), c.buy);
        const engine::Color want = c.bg == Bg::Equipped ? item->selectedBg
                                   : c.bg == Bg::Owned  ? item->unlockedBg
                                                        : item->notUnlockedBg;
        EXPECT_EQ(item->btnBg->color(), want);
    }
}

TEST(ShopItem, EachUnlockTypeShowsItsBadgePriceProgressAndBonus) {
    struct Case {
        GunSkin skin;
        bool money, ads, daily, wheel;
        bool pressable;
        const char* price;
        const char* progress;
        const char* bonus;  // empty: no badge
    };
    // The price label groups thousands and the progress label does not: 3000 reads "3,000" but
    // "0/3000". For an ad skin both count ads, so 3 gives "3" and "0/3". Exclusive skins show
    // zeros and cannot be pressed.
    const std::vector<Case> cases = {
        {GunSkin::Sniper2, true, false, false, false, true, "500", "0/500", "+1"},
        {GunSkin::Rifle4, true, false, false, false, true, "3,000", "0/3000", "+3"},
        {GunSkin::Pistol1, true, false, false, false, true, "800", "0/800", ""},
        {GunSkin::Sniper3, false, true, false, false, true, "3", "0/3", "+1"},
        {GunSkin::Sniper4, false, false, true, false, false, "0", "0/0", "+2"},
        {GunSkin::Rifle5, false, false, true, false, false, "0", "0/0", "+3"},
        {GunSkin::Rifle3, false, false, false, true, false, "0", "0/0", "+2"},
    };
    Game g;
    shop_test::Open(g);
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.skin));
        game::ShopItem* item = ItemOf(c.skin);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->money->activeSelf(), c.money);
        EXPECT_EQ(item->ads->activeSelf(), c.ads);
        EXPECT_EQ(item->exclusiveDailyReward->activeSelf(), c.daily);
        EXPECT_EQ(item->exclusiveLuckyWheel->activeSelf(), c.wheel);
        EXPECT_EQ(item->buyButton->interactable(), c.pressable);
        EXPECT_EQ(TextOf(item->priceTxt), c.price);
        EXPECT_EQ(TextOf(item->adsCount), c.progress);
        // The expected text is a char pointer, so it is wrapped in a string to compare characters
        // instead of addresses.
        EXPECT_EQ(item->bonusBullet->activeSelf(), std::string(c.bonus) != "");
        if (std::string(c.bonus) != "") {
            EXPECT_EQ(TextOf(item->bonusBulletText), c.bonus);
        }
    }
    // A fresh record: the ad skin waits behind won levels; the exclusive ones show a buy button that cannot be pressed.
    EXPECT_TRUE(Active(ItemOf(GunSkin::Sniper3)->locked.get()));
    EXPECT_FALSE(Active(ItemOf(GunSkin::Sniper3)->buyButton.get()));
    EXPECT_TRUE(Active(ItemOf(GunSkin::Sniper4)->buyButton.get()));
    // Taken before the press, so the last check can show that nothing was paid.
    const int money = g.user().money;
    ItemOf(GunSkin::Sniper4)->buyButton->Press();
    EXPECT_FALSE(g.user().gunSkinUnlockedMap[GunSkin::Sniper4]);
    EXPECT_EQ(g.user().money, money);
}

TEST(ShopItem, AffordableWhenMoneyCoversTheCheapestCoinSkinNotOwned) {
    struct Case {
        const char* what;
        int money;
        bool ownAllCoinSkins;
        bool ownSniper2;
        bool affordable;
    };
    // The cheapest coin skins: Sniper2 at 500, then Pistol1 at 800.
    const std::vector<Case> cases = {
        {"nothing", 0, false, false, false},      {"one short", 499, false, false, false},
        {"exactly", 500, false, false, true},     {"the cheapest owned", 799, false, true, false},
        {"the next one", 800, false, true, true}, {"all owned", 1000000, true, false, false},
    };
    // At 499 the 500-coin skin is one short. Once Sniper2 is owned the threshold moves to 800, so
    // 799 fails and 800 passes. With no coin skin left to buy, even 1000000 is not enough.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game for each row keeps skins owned in one row out of the next.
        Game g;
        g.user().money = c.money;
        if (c.ownSniper2) g.user().gunSkinUnlockedMap[GunSkin::Sniper2] = true;
        // Only skins sold for coins are marked as owned. The others stay unowned, so the row also
        // shows that they do not count as affordable.
        if (c.ownAllCoinSkins)
            for (const game::GunSkinConfig& s : g.config().gunSkinConfigGroup.skinConfigs)
                if (s.unlockType == game::UnlockType::Money) g.user().gunSkinUnlockedMap[s.id] = true;
        EXPECT_EQ(game::PopupShop::CanBuySkin(), c.affordable);
    }
}

}  // namespace
