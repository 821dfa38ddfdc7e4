// A player's way through the shop, by taps on the real game: a coin skin
// bought, then an ad skin paid one ad at a time across two openings of the
// shop and a restart, with the saved record checked after every step.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/cosmetics/GunSkinTabContent.h"
#include "game/cosmetics/PopupShop.h"
#include "game/cosmetics/ShopItem.h"
#include "game/cosmetics/TabButton.h"
#include "game/services/AdManager.h"
#include "game/ui/QoButton.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempFolder.h"

namespace {

using game::GunSkin;
using game::SceneIndex;
using game::UiPanelType;
using test_support::GameHarness;
using test_support::HarnessOptions;
using test_support::TempFolder;

HarnessOptions Fast(const TempFolder& data) {
    HarnessOptions o;
    o.dataDir = data.path();
    o.skipWaits = true;
    o.adsFill = 1.0;
    return o;
}

// On to the first level's main screen, answering the consent popup of a first run.
void ToMainScreen(GameHarness& h) {
    if (h.StepUntil([&] { return h.IsShowing(UiPanelType::PopupConsent); }, 5.0f)) {
        h.StepSeconds(1.0f);
        ASSERT_TRUE(h.Click("AgreeButton"));
    }
    ASSERT_TRUE(h.StepUntil(
        [&] {
            return h.activeScene() == SceneIndex::HuntGameplay && !h.LoadingShown() &&
                   h.IsShowing(UiPanelType::MainScreen);
        },
        20.0f));
    // The opening ad follows the answer; the game stands still under it.
    ASSERT_TRUE(h.StepUntil([&] { return h.AdsOutOfTheWay(); }, 20.0f));
    h.StepSeconds(0.5f);
}

bool NoFullscreenAd() {
    const game::AdManager* ads = game::AdManager::Instance();
    return !ads || !ads->IsFullscreenAdShowing();
}

void OpenShop(GameHarness& h) {
    ASSERT_TRUE(h.StepUntil(NoFullscreenAd, 10.0f));
    // A shop closed just before its interstitial fades out once the ad is over.
    ASSERT_TRUE(h.StepUntil([&] { return h.ScreenPointOf("MainScreen/ShopButton").has_value(); }, 2.0f));
    ASSERT_TRUE(h.Click("MainScreen/ShopButton"));
    ASSERT_TRUE(h.StepUntil([&] { return h.IsShowing(UiPanelType::PopupShop); }, 2.0f));
    h.StepSeconds(0.6f);
}

void CloseShop(GameHarness& h) {
    ASSERT_TRUE(h.Click("PopupShop/CloseButton"));
    ASSERT_TRUE(h.StepUntil([&] { return !h.IsShowing(UiPanelType::PopupShop); }, 2.0f));
}

game::ShopItem* Item(GunSkin skin) {
    game::PopupShop* shop = game::PopupShop::Instance.get();
    if (!shop) return nullptr;
    for (game::TabButton* tab : shop->tabs())
        if (auto* page = dynamic_cast<game::GunSkinTabContent*>(shop->PageOf(tab)))
            for (const auto& item : page->shopItems())
                if (item && item->skinConfig()->id == skin) return item.get();
    return nullptr;
}

// Taps the buy button of the Sniper3 item and waits for its ad (15 s) to end.
void WatchOneAd(GameHarness& h) {
    game::ShopItem* item = Item(GunSkin::Sniper3);
    ASSERT_NE(item, nullptr);
    const int before = h.gm()->data.user.gunSkinPriceMap[GunSkin::Sniper3];
    // Right after the start the first ad is still loading.
    ASSERT_TRUE(h.StepUntil([] { return game::AdManager::Instance()->IsRewardAdReady(); }, 10.0f));
    ASSERT_TRUE(h.Click(item->buyButton->gameObject()));
    ASSERT_TRUE(h.StepUntil([&] { return h.gm()->data.user.gunSkinPriceMap[GunSkin::Sniper3] < before; }, 25.0f));
    ASSERT_TRUE(h.StepUntil(NoFullscreenAd, 10.0f));
    h.StepSeconds(0.3f);
}

int SavedAdsLeft(const GameHarness& h) { return h.SavedRecord()->user.gunSkinPriceMap.at(GunSkin::Sniper3); }

TEST(ShopJourney, BuysACoinSkinThenAnAdSkinAcrossTwoOpeningsAndARestart) {
    TempFolder data("shop");
    {
        GameHarness h(Fast(data));
        ToMainScreen(h);
        // Coins from earlier wins, and Sniper3 opened by its three won levels.
        h.gm()->AddMoney(650);
        h.gm()->data.user.gunSkinAvailableMap[GunSkin::Sniper3] = true;

        OpenShop(h);
        game::ShopItem* sniper2 = Item(GunSkin::Sniper2);
        ASSERT_NE(sniper2, nullptr);
        ASSERT_TRUE(h.Click(sniper2->buyButton->gameObject()));
        EXPECT_EQ(h.Money(), 150);
        std::optional<game::GameData> saved = h.SavedRecord();
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->user.money, 150);
        EXPECT_TRUE(saved->user.gunSkinUnlockedMap.at(GunSkin::Sniper2));
        EXPECT_EQ(saved->user.CurrentGunSkin(), GunSkin::Sniper2);

        WatchOneAd(h);
        EXPECT_EQ(SavedAdsLeft(h), 2);
        CloseShop(h);

        OpenShop(h);
        EXPECT_EQ(Item(GunSkin::Sniper3)->adsCount->text(), "1/3");
        WatchOneAd(h);
        EXPECT_EQ(SavedAdsLeft(h), 1);
        EXPECT_FALSE(h.SavedRecord()->user.gunSkinUnlockedMap.at(GunSkin::Sniper3));
        CloseShop(h);
    }
    {
        GameHarness h(Fast(data));
        ToMainScreen(h);
        OpenShop(h);
        EXPECT_EQ(Item(GunSkin::Sniper3)->adsCount->text(), "2/3");
        EXPECT_EQ(game::PopupShop::Instance->previewSkin(), GunSkin::Sniper2) << "the equipped skin, as saved";
        WatchOneAd(h);
        const std::optional<game::GameData> saved = h.SavedRecord();
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->user.gunSkinPriceMap.at(GunSkin::Sniper3), 0);
        EXPECT_TRUE(saved->user.gunSkinUnlockedMap.at(GunSkin::Sniper3));
        EXPECT_EQ(saved->user.CurrentGunSkin(), GunSkin::Sniper3);
        EXPECT_EQ(saved->user.money, 150);
        EXPECT_FALSE(Item(GunSkin::Sniper3)->buyButton->gameObject().activeSelf());
        EXPECT_TRUE(Item(GunSkin::Sniper3)->selected->activeSelf());
        CloseShop(h);
    }
}

}  // namespace
