/*
 * Drives the shop popup through opening, tab and item presses, closing and reopening, and compares
 * its state with the user record and the events on the hub. Pressing an item changes the preview,
 * and the record only if the item is owned. Closing ends the showing, so a test that goes on opens
 * the shop again and takes the new pointer. Listeners are registered under the address of the
 * local they write to and removed under the same address before the test ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/cosmetics/ShopTestSupport.h"

namespace {

using game::BulletTrailSkin;
using game::GunSkin;
using progression_test::Active;
using progression_test::Game;
using shop_test::ItemOf;

std::vector<std::string> Titles(const game::PopupShop& shop) {
    std::vector<std::string> out;
    for (game::TabButton* tab : shop.tabs()) out.push_back(tab->titleLabel->text());
    return out;
}

TEST(ShopPopup, FiveTabsInOrderWithTheirItemsAndTheFirstChosen) {
    Game g;
    game::PopupShop* shop = shop_test::Open(g);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Titles(*shop), (std::vector<std::string>{"Sniper", "Rifle", "SMG", "Pistol", "Trail"}));
    const std::vector<game::TabButton*> tabs = shop->tabs();
    // Later lines index up to tabs[4], so a wrong count has to stop the test here.
    ASSERT_EQ(tabs.size(), 5u);

    // Row t belongs to tabs[t]. The trail tab, at index 4, has a different page type and is
    // checked after the loop.
    const std::vector<std::vector<GunSkin>> want = {
        {GunSkin::Sniper1, GunSkin::Sniper2, GunSkin::Sniper3, GunSkin::Sniper4, GunSkin::Sniper5},
        {GunSkin::Rifle1, GunSkin::Rifle2, GunSkin::Rifle3, GunSkin::Rifle4, GunSkin::Rifle5},
        {GunSkin::Smg1, GunSkin::Smg2, GunSkin::Smg3, GunSkin::Smg4},
        {GunSkin::Pistol1, GunSkin::Pistol2, GunSkin::Pistol3},
    };
    for (std::size_t t = 0; t < want.size(); ++t) {
        auto* page = dynamic_cast<game::GunSkinTabContent*>(shop->PageOf(tabs[t]));
        ASSERT_NE(page, nullptr);
        std::vector<GunSkin> got;
        for (const auto& item : page->shopItems()) got.push_back(item->skinConfig()->id);
        EXPECT_EQ(got, want[t]);
        EXPECT_EQ(page->gameObject().activeSelf(), t == 0);
        EXPECT_EQ(tabs[t]->isSelected(), t == 0);
    }
    auto* trails = dynamic_cast<game::BulletTrailSkinTabContent*>(shop->PageOf(tabs[4]));
    ASSERT_NE(trails, nullptr);
    EXPECT_EQ(trails->shopItems().size(), 7u);
    EXPECT_TRUE(Active(shop->gunPreview.get()));
    EXPECT_FALSE(Active(shop->bulletTrailPreview.get()));

    int trailTabs = 0;
    // The counter's address serves as the listener's key, which is what RemoveListener takes
    // further down.
    g.hub().OnSelectBulletTrailSkinTab.AddListener(&trailTabs, [&trailTabs] { ++trailTabs; });
    tabs[4]->button->Press();
    EXPECT_EQ(trailTabs, 1);
    EXPECT_TRUE(trails->gameObject().activeSelf());
    // The first page was showing until the press, so this proves that choosing a tab hides the
    // previous page. The null test guards the call on the page.
    EXPECT_FALSE(shop->PageOf(tabs[0]) &&
                 dynamic_cast<game::GunSkinTabContent*>(shop->PageOf(tabs[0]))->gameObject().activeSelf());
    EXPECT_FALSE(Active(shop->gunPreview.get()));
    EXPECT_TRUE(Active(shop->bulletTrailPreview.get()));
    g.hub().OnSelectBulletTrailSkinTab.RemoveListener(&trailTabs);

    // Every showing starts again on the first tab.
    shop->Close();
    shop = shop_test::Open(g);
    // The trail tab was the last one chosen before closing, so finding the first tab selected
    // shows that the choice is not remembered. The tabs are asked for again instead of reusing the
    // earlier list.
    EXPECT_TRUE(shop->tabs().front()->isSelected());
    EXPECT_TRUE(Active(shop->gunPreview.get()));
}

TEST(ShopPopup, PressingAnItemPreviewsItAndEquipsOnlyWhatIsOwned) {
    Game g;
    std::vector<GunSkin> previews;
    g.hub().OnSkinPreview.AddListener(&previews, [&previews](GunSkin s) { previews.push_back(s); });
    int opens = 0, closes = 0;
    g.hub().OnOpenShop.AddListener(&opens, [&opens] { ++opens; });
    g.hub().OnCloseShop.AddListener(&closes, [&closes] { ++closes; });
    // Set before the shop opens, so the item is already owned when it is built.
    g.user().gunSkinUnlockedMap[GunSkin::Sniper5] = true;

    game::PopupShop* shop = shop_test::Open(g);
    EXPECT_EQ(opens, 1);
    // Not owned, and locked: previewed, nothing equipped.
    ItemOf(GunSkin::Sniper2)->btn->Press();
    ItemOf(GunSkin::Sniper3)->btn->Press();
    EXPECT_EQ(shop->previewSkin(), GunSkin::Sniper3);
    EXPECT_EQ(g.user().CurrentGunSkin(), GunSkin::Sniper1);
    // Owned: equipped too.
    ItemOf(GunSkin::Sniper5)->btn->Press();
    EXPECT_EQ(g.user().CurrentGunSkin(), GunSkin::Sniper5);
    EXPECT_TRUE(Active(ItemOf(GunSkin::Sniper5)->selected.get()));
    EXPECT_FALSE(Active(ItemOf(GunSkin::Sniper1)->selected.get()));
    // Listening began before the shop opened, so this exact list also shows that opening sends no
    // preview and that equipping Sniper5 does not send a second one.
    EXPECT_EQ(previews, (std::vector<GunSkin>{GunSkin::Sniper2, GunSkin::Sniper3, GunSkin::Sniper5}));

    shop_test::ChooseTab(4);
    // Trail3 is not owned, so the preview moves to it while the equipped trail stays Default.
    ItemOf(BulletTrailSkin::Trail3)->btn->Press();
    EXPECT_EQ(shop->previewTrail(), BulletTrailSkin::Trail3);
    EXPECT_EQ(g.user().CurrentBulletTrailSkin(), BulletTrailSkin::Default);

    // Leaves an unowned skin as the last preview before closing. Without this press the preview
    // would still be Sniper5, the equipped skin, and the check after reopening could not tell a
    // reset from a leftover. The gun item is found although the trail tab is chosen.
    ItemOf(GunSkin::Sniper2)->btn->Press();
    shop->Close();
    EXPECT_EQ(closes, 1);
    shop = shop_test::Open(g);
    EXPECT_EQ(opens, 2);
    EXPECT_EQ(shop->previewSkin(), GunSkin::Sniper5) << "the next opening shows the equipped skin";
    EXPECT_EQ(shop->previewTrail(), BulletTrailSkin::Default);
    // The game is declared before these locals and so outlives them; the listeners have to go
    // while the variables they write to still exist.
    g.hub().OnSkinPreview.RemoveListener(&previews);
    g.hub().OnOpenShop.RemoveListener(&opens);
    g.hub().OnCloseShop.RemoveListener(&closes);
}

TEST(ShopPopup, ClosingAsksForTheExtraFeatureInterstitial) {
    Game g;
    game::PopupShop* shop = shop_test::Open(g);
    // The cooldown holds back every such interstitial in the first 15 s of a run.
    g.StepSeconds(16.0f);
    shop->Close();
    g.Step();
    EXPECT_EQ(g.Shows("ExtraFeatureClose"), 1);
    // Closing clears the instance, but the popup object remains: the checks below still read its
    // containers through the old pointer.
    EXPECT_EQ(game::PopupShop::Instance.get(), nullptr);
    // Out of sight, the pages are gone until the next opening builds them.
    g.StepPastAds();  // the game stands still under the interstitial
    // This wait has to follow the step past the ad, since time in the game does not pass while the
    // interstitial is up.
    g.StepSeconds(0.5f);
    EXPECT_TRUE(shop->tabContentContainer->children().empty());
    EXPECT_TRUE(shop->tabButtonContainer->children().empty());
}

}  // namespace
