/*
 * Plays through shop purchases in a freshly started game and checks what each one leaves behind:
 * the live player record, its stored copy, the item's widgets, the purchase sound and the recorded
 * events. Every test builds its own Game, and where it needs special money or skin entries it sets
 * them before opening the shop. Items are looked up by skin and bought by pressing their button. A
 * coin purchase settles within the press itself, while an ad purchase settles only after enough
 * frames have been stepped for the ad to pay.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "game/core/GameManager.h"
#include "game/cosmetics/ShopButton.h"
#include "game/popups/PopupNotification.h"
#include "game/progression/MainScreen.h"
#include "tests/game/cosmetics/ShopTestSupport.h"

namespace {

using game::BulletTrailSkin;
using game::GunSkin;
using progression_test::Active;
using progression_test::Game;
using shop_test::ItemOf;
using shop_test::kAdSeconds;
using shop_test::TextOf;

TEST(ShopPurchase, ACoinSkinIsPaidOnceOwnedEquippedAndSavedAtOnce) {
    Game g;
    // Enough for the price of 500 twice over, so a second charge by the double tap would go
    // through and leave 100 instead of 600.
    g.user().money = 1100;
    shop_test::Open(g);
    game::ShopItem* sniper2 = ItemOf(GunSkin::Sniper2);
    ASSERT_NE(sniper2, nullptr);
    const int purchases = g.Sounds().CountPlays("Purchase");

    // A double tap: both presses land in one frame.
    sniper2->buyButton->Press();
    // Goes around the button, so the repeat reaches the purchase code even if the button no longer
    // takes presses.
    sniper2->Buy();
    EXPECT_EQ(g.user().money, 600);
    EXPECT_TRUE(g.user().gunSkinUnlockedMap[GunSkin::Sniper2]);
    EXPECT_EQ(g.user().CurrentGunSkin(), GunSkin::Sniper2);
    EXPECT_TRUE(Active(sniper2->selected.get()));
    EXPECT_FALSE(Active(sniper2->buyButton.get()));
    EXPECT_FALSE(Active(ItemOf(GunSkin::Sniper1)->selected.get())) << "every item follows the new equipment";
    EXPECT_EQ(game::PopupShop::Instance->previewSkin(), GunSkin::Sniper2);

    // No frame has been stepped since the press, so the save has to be part of the purchase and
    // can't wait for a later update or for quitting.
    const auto stored = g.launch().Stored();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->user.money, 600);
    EXPECT_TRUE(stored->user.gunSkinUnlockedMap.at(GunSkin::Sniper2));
    EXPECT_EQ(stored->user.CurrentGunSkin(), GunSkin::Sniper2);
    // Sounds are counted after one more frame and against the number taken before the purchase, so
    // plays from starting the game and opening the shop don't matter.
    g.Step();
    EXPECT_EQ(g.Sounds().CountPlays("Purchase"), purchases + 1);
    EXPECT_EQ(g.LevelEvents("BuyGunSkin", "id"), std::vector<std::string>{"Sniper2"});

    // Pressed again later it is owned: nothing more is charged.
    g.Step();
    // The 600 coins left would still cover 500, so a lack of money can't be what keeps the balance
    // unchanged here.
    sniper2->Buy();
    EXPECT_EQ(g.user().money, 600);
}

TEST(ShopPurchase, TooFewCoinsSaysSoAndChangesNothing) {
    Game g;
    // One coin short of the price of 500, the closest amount that must be refused.
    g.user().money = 499;
    shop_test::Open(g);
    ItemOf(GunSkin::Sniper2)->buyButton->Press();
    g.Step();
    // The cast gives null both when there is no panel and when the panel is of another type, so
    // the assert covers both before the text is read.
    auto* notice = dynamic_cast<game::PopupNotification*>(g.gui().GetPanel(game::UiPanelType::PopupNotification));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(g.ShowingPopup(notice));
    EXPECT_EQ(notice->txtMessage->text(), "You don't have enough money!");
    EXPECT_EQ(g.user().money, 499);
    EXPECT_FALSE(g.user().gunSkinUnlockedMap[GunSkin::Sniper2]);
    EXPECT_EQ(g.user().CurrentGunSkin(), GunSkin::Sniper1);
    EXPECT_TRUE(g.LevelEvents("BuyGunSkin", "id").empty());
}

TEST(ShopPurchase, AnAdSkinCountsOneAdAtATimeAndTheLastUnlocksAndEquips) {
    Game g;
    g.user().gunSkinAvailableMap[GunSkin::Sniper3] = true;
    shop_test::Open(g);
    game::ShopItem* sniper3 = ItemOf(GunSkin::Sniper3);
    ASSERT_NE(sniper3, nullptr);
    const int purchases = g.Sounds().CountPlays("Purchase");
    // For an ad skin the price entry holds the ads still to watch. It falls 3, 2, 1, 0 while the
    // label counts the other way, 1/3 after the first ad and 2/3 after the second.
    for (int watched = 1; watched <= 3; ++watched) {
        SCOPED_TRACE(watched);
        // A double tap asks for one ad.
        sniper3->buyButton->Press();
        sniper3->Buy();
        // Shows are counted over the whole test, so the total equals the round. If the second call
        // had asked for an ad too, the first round would already read 2.
        EXPECT_EQ(g.Shows("BuyGunSkinAds"), watched);
        g.StepSeconds(kAdSeconds);
        const auto stored = g.launch().Stored();
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->user.gunSkinPriceMap.at(GunSkin::Sniper3), 3 - watched) << "each ad is saved";
        // The third ad unlocks the skin, so the checks for an unfinished purchase stop at two and
        // those after the loop take over.
        if (watched < 3) {
            EXPECT_EQ(TextOf(sniper3->adsCount), std::to_string(watched) + "/3");
            EXPECT_FALSE(g.user().gunSkinUnlockedMap[GunSkin::Sniper3]);
            EXPECT_EQ(g.Sounds().CountPlays("Purchase"), purchases);
        }
    }
    EXPECT_TRUE(g.user().gunSkinUnlockedMap[GunSkin::Sniper3]);
    EXPECT_EQ(g.user().CurrentGunSkin(), GunSkin::Sniper3);
    EXPECT_TRUE(Active(sniper3->selected.get()));
    EXPECT_FALSE(Active(sniper3->buyButton.get()));
    EXPECT_EQ(g.Sounds().CountPlays("Purchase"), purchases + 1);
    EXPECT_EQ(g.LevelEvents("BuyGunSkin", "id"), std::vector<std::string>{"Sniper3"});
    const auto stored = g.launch().Stored();
    EXPECT_TRUE(stored->user.gunSkinUnlockedMap.at(GunSkin::Sniper3));
    EXPECT_EQ(stored->user.CurrentGunSkin(), GunSkin::Sniper3);
}

TEST(ShopPurchase, AnAdClosedEarlyChangesNothing) {
    // With these options an ad is shown but ends before it has earned its reward, so the show is
    // counted and the record must stay as it was.
    Game g(progression_test::Options::RewardedClosedEarly());
    shop_test::Open(g);
    // ItemOf searches the pages of all tabs, so the item can be found before its tab is chosen.
    game::BulletTrailShopItem* trail1 = ItemOf(BulletTrailSkin::Trail1);
    ASSERT_NE(trail1, nullptr);
    shop_test::ChooseTab(4);
    trail1->buyButton->Press();
    EXPECT_EQ(g.Shows("BuyBulletTrailSkinAds"), 1);
    g.StepSeconds(kAdSeconds);
    // One ad is still owed out of one, which the label shows as 0/1.
    EXPECT_EQ(g.user().bulletTrailSkinPriceMap[BulletTrailSkin::Trail1], 1);
    EXPECT_FALSE(g.user().bulletTrailSkinUnlockedMap[BulletTrailSkin::Trail1]);
    EXPECT_EQ(TextOf(trail1->adsCount), "0/1");
}

TEST(ShopPurchase, ARewardArrivingAfterTheShopClosedPaysExactlyOnce) {
    Game g;
    shop_test::Open(g);
    // Trail2 needs two ads, Trail1 one: the late reward counts, and the last one unlocks.
    shop_test::ChooseTab(4);
    ItemOf(BulletTrailSkin::Trail2)->buyButton->Press();
    // Closed before any frame passes, so the reward comes in while the shop is no longer open.
    game::PopupShop::Instance->Close();
    g.StepSeconds(kAdSeconds);
    // Trail2 starts at 2 ads. One late reward leaves 1; a reward counted twice would leave 0.
    EXPECT_EQ(g.user().bulletTrailSkinPriceMap[BulletTrailSkin::Trail2], 1);
    EXPECT_EQ(g.launch().Stored()->user.bulletTrailSkinPriceMap.at(BulletTrailSkin::Trail2), 1);

    shop_test::Open(g);
    EXPECT_EQ(TextOf(ItemOf(BulletTrailSkin::Trail2)->adsCount), "1/2");
    shop_test::ChooseTab(4);
    ItemOf(BulletTrailSkin::Trail1)->buyButton->Press();
    game::PopupShop::Instance->Close();
    g.StepSeconds(kAdSeconds);
    EXPECT_TRUE(g.user().bulletTrailSkinUnlockedMap[BulletTrailSkin::Trail1]);
    EXPECT_EQ(g.user().CurrentBulletTrailSkin(), BulletTrailSkin::Trail1);
    const auto stored = g.launch().Stored();
    EXPECT_TRUE(stored->user.bulletTrailSkinUnlockedMap.at(BulletTrailSkin::Trail1));
    EXPECT_EQ(stored->user.CurrentBulletTrailSkin(), BulletTrailSkin::Trail1);
    EXPECT_EQ(g.LevelEvents("BuyBulletTrailSkin", "id"), std::vector<std::string>{"Trail1"});

    // The ad manager keeps its last reward action; running it again pays nothing more.
    if (game::AdManager::Instance()->onGetRewardedAds) game::AdManager::Instance()->onGetRewardedAds();
    // Trail2 still owes an ad, so a stray payment would show here as 0, and a second unlock of
    // Trail1 would show as a second event below.
    EXPECT_EQ(g.user().bulletTrailSkinPriceMap[BulletTrailSkin::Trail2], 1);
    EXPECT_EQ(g.LevelEvents("BuyBulletTrailSkin", "id"), std::vector<std::string>{"Trail1"});
}

TEST(ShopPurchase, ADamagedRecordIsRepairedAndItsCountsReadWithinRange) {
    Game g;
    // Missing entries come back from the configuration; a count below zero shows as all watched.
    g.user().gunSkinPriceMap.erase(GunSkin::Rifle2);
    g.user().bulletTrailSkinPriceMap.erase(BulletTrailSkin::Trail6);
    // Taken literally, 3 - (-2) would read as 5 ads watched out of 3. The label has to stop at
    // 3/3.
    g.user().gunSkinPriceMap[GunSkin::Sniper3] = -2;
    g.user().gunSkinAvailableMap[GunSkin::Sniper3] = true;
    g.user().gunSkinAvailableMap[GunSkin::Rifle2] = true;
    // Puts the erased prices back, 3 for Rifle2 and 4 for Trail6, which the labels 0/3 and 0/4
    // confirm. It runs before the shop opens, so the items are shown from a complete record.
    g.user().VerifyData(g.config());
    shop_test::Open(g);
    EXPECT_EQ(TextOf(ItemOf(GunSkin::Rifle2)->adsCount), "0/3");
    EXPECT_EQ(TextOf(ItemOf(BulletTrailSkin::Trail6)->adsCount), "0/4");
    EXPECT_EQ(TextOf(ItemOf(GunSkin::Sniper3)->adsCount), "3/3");
    // A full count doesn't unlock the skin by itself: the press still asks for one ad, and its
    // reward does the unlocking.
    ItemOf(GunSkin::Sniper3)->buyButton->Press();
    g.StepSeconds(kAdSeconds);
    EXPECT_TRUE(g.user().gunSkinUnlockedMap[GunSkin::Sniper3]);
    EXPECT_EQ(g.Shows("BuyGunSkinAds"), 1);
}

TEST(ShopPurchase, TheShopButtonNoticeFollowsTheMoney) {
    Game g;
    game::MainScreen* screen = game::MainScreen::Show();
    ASSERT_NE(screen, nullptr);
    g.Step();
    auto* button = screen->shopButton->gameObject().GetComponent<game::ShopButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(Active(button->notif.get()));
    // The notice is checked without stepping a frame, so it must react to the money change itself.
    g.gm()->AddMoney(500);
    EXPECT_TRUE(Active(button->notif.get()));
    EXPECT_TRUE(button->animator->GetBool("Active"));
    // Leaves 499, one coin below the price of 500, so the notice and the animator flag both have
    // to go off again.
    EXPECT_TRUE(g.gm()->SpendMoney(1));
    EXPECT_FALSE(Active(button->notif.get()));
    EXPECT_FALSE(button->animator->GetBool("Active"));
}

}  // namespace
