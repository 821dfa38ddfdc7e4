// A full-screen ad stops the game as a phone does, and a hunt level never stacks
// the water break on another popup or one full-screen ad on another.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/hunt/PlayScreen.h"
#include "game/hunt/PopupReload.h"
#include "game/hunt/RehydratePopup.h"
#include "game/progression/LoseScreen.h"
#include "game/services/AdManager.h"
#include "game/services/RemoteConfigManager.h"
#include "game/ui/GUIManager.h"
#include "sdk/Sdk.h"
#include "sdk/ads/AppOpenAd.h"
#include "sdk/ads/AppOpenAds.h"
#include "sdk/core/SdkSettings.h"
#include "tests/game/hunt/PlayScreenTestSupport.h"

namespace {

using game::PlayScreen;
using playscreen_test::kDt;
using playscreen_test::PlayRun;
using services_test::TempFolder;

enum class AdKind { Interstitial, Rewarded, AppOpen };

const char* Name(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
        case AdKind::AppOpen:
            break;
    }
    return "app-open";
}

// An app-open ad loaded through the SDK itself, ready to show.
std::shared_ptr<sdk::AppOpenAd> LoadAppOpenAd(PlayRun& run) {
    sdk::AppOpenAds& aoa = run.sdk.appOpenAds();
    aoa.Initialize([] {});
    std::shared_ptr<sdk::AppOpenAd> loaded;
    aoa.Load(
        "aoa-test", sdk::AdOrientation::Portrait, sdk::AdRequest{},
        [&loaded](std::shared_ptr<sdk::AppOpenAd> ad, std::optional<sdk::AppOpenAdError>) { loaded = std::move(ad); });
    EXPECT_TRUE(run.StepUntil([&] { return loaded != nullptr; }, 100, kDt));
    return loaded;
}

// Puts one full-screen ad of `kind` up, straight through the SDKs' doors.
void StartAd(PlayRun& run, AdKind kind, const std::shared_ptr<sdk::AppOpenAd>& appOpen) {
    switch (kind) {
        case AdKind::Interstitial:
            ASSERT_TRUE(run.ads->ShowInterstitialAd("HuntInter", false));
            break;
        case AdKind::Rewarded:
            ASSERT_TRUE(run.ads->ShowRewardedAds("Scan"));
            break;
        case AdKind::AppOpen:
            ASSERT_NE(appOpen, nullptr);
            appOpen->Show();
            break;
    }
    ASSERT_TRUE(run.sdk.fullScreenAdUp());
}

// Fires the whole magazine of a one-hider level (no skin bonus: four bullets).
void EmptyMagazine(PlayRun& run, PlayScreen& screen) {
    for (int i = 0; i < 4; ++i) {
        run.Fire(screen);
        run.Seconds(0.6);
    }
    ASSERT_EQ(screen.currentBulletCount(), 0);
}

bool LoseShown() {
    game::GUIManager* gui = game::GUIManager::Instance();
    game::UIPanel* screen = gui ? gui->GetCurrentScreen() : nullptr;
    return screen && screen->GetId() == game::UiPanelType::LoseScreen;
}

TEST(PlayScreenFullScreenAd, EveryKindOfAdStopsTheClocksTheMeterPlayTimeAndTheReloadCountdown) {
    for (const AdKind kind : {AdKind::Interstitial, AdKind::Rewarded, AdKind::AppOpen}) {
        SCOPED_TRACE(Name(kind));
        TempFolder dir;
        PlayRun run(dir);
        // Ads longer than the reload countdown.
        sdk::SdkSettings& settings = run.sdk.settings();
        for (sdk::AdFormatSettings* f : {&settings.ads.rewarded, &settings.ads.interstitial, &settings.appOpen.ad})
            f->showSeconds = 8.0;
        run.user().SetCurrentGunSkin(run.SkinWithBonus(0));
        // Level 3 with the scan tutorial still to come: its 15 s wait runs on play time.
        PlayScreen& screen = run.Show(1, 3, true);
        EmptyMagazine(run, screen);
        run.Seconds(0.6);
        ASSERT_NE(game::PopupReload::Instance.get(), nullptr);
        run.Seconds(1.0);

        const std::shared_ptr<sdk::AppOpenAd> appOpen = kind == AdKind::AppOpen ? LoadAppOpenAd(run) : nullptr;
        ASSERT_NE(game::PopupReload::Instance.get(), nullptr);
        const float countdown = game::PopupReload::Instance->timer();
        const float playtime = screen.playtime();
        const float meter = screen.waterStatusFill->fillAmount();
        const float gameTime = run.engine.time().time();
        const float unscaled = run.engine.time().unscaledTime();
        StartAd(run, kind, appOpen);
        run.Step(1, kDt);  // the frame the ad went up in still ran
        const float countdownUnder = game::PopupReload::Instance->timer();
        const float playtimeUnder = screen.playtime();
        const float gameTimeUnder = run.engine.time().time();

        run.Seconds(6.0);
        ASSERT_NE(game::PopupReload::Instance.get(), nullptr) << "the countdown ran out under the ad";
        EXPECT_FALSE(LoseShown());
        EXPECT_FLOAT_EQ(game::PopupReload::Instance->timer(), countdownUnder);
        EXPECT_FLOAT_EQ(screen.playtime(), playtimeUnder);
        EXPECT_FLOAT_EQ(screen.waterStatusFill->fillAmount(), meter);
        EXPECT_FLOAT_EQ(run.engine.time().time(), gameTimeUnder);
        EXPECT_LT(run.engine.time().unscaledTime() - unscaled, 0.5f);
        EXPECT_LT(countdown - countdownUnder, 0.5f);
        EXPECT_LT(screen.playtime() - playtime, 0.5f);
        EXPECT_LT(gameTimeUnder - gameTime, 0.5f);

        // Closed, the clocks go on from where they stood.
        ASSERT_TRUE(run.StepUntil([&] { return !run.sdk.fullScreenAdUp(); }, 200, kDt));
        run.Seconds(1.0);
        ASSERT_NE(game::PopupReload::Instance.get(), nullptr);
        EXPECT_NEAR(game::PopupReload::Instance->timer(), countdownUnder - 1.0f, 0.25f);
        EXPECT_NEAR(screen.playtime(), playtimeUnder + 1.0f, 0.25f);
        game::PopupReload::Instance->Close();
    }
}

TEST(PlayScreenFullScreenAd, TheWaterBreakNeverFollowsTheLastBulletInTheRangeOrInAHuntLevel) {
    for (const bool bonus : {true, false}) {
        SCOPED_TRACE(bonus ? "bonus range" : "hunt level");
        TempFolder dir;
        PlayRun run(dir);
        run.SetInterval(3.0f);
        run.user().SetCurrentGunSkin(run.SkinWithBonus(0));
        PlayScreen& screen = run.Show(1, 3, false, bonus);

        // The meter runs dry just as the magazine does: out of ammo, never a water break.
        run.Seconds(0.5);
        EmptyMagazine(run, screen);
        bool breakSeen = false;
        bool reloadSeen = false;
        for (int i = 0; i < 100 && !LoseShown(); ++i) {
            run.Step(1, kDt);
            breakSeen = breakSeen || game::RehydratePopup::Instance;
            reloadSeen = reloadSeen || game::PopupReload::Instance;
        }
        EXPECT_TRUE(reloadSeen);
        ASSERT_TRUE(LoseShown()) << "the refused reload loses the level";
        EXPECT_FALSE(breakSeen);
        // The level is decided: no break and no break interstitial after it.
        run.Seconds(10.0);
        EXPECT_EQ(game::RehydratePopup::Instance.get(), nullptr);
        EXPECT_EQ(run.ShowsOf("HuntInter"), 0);
    }
}

TEST(PlayScreenFullScreenAd, AnEmptyMeterOpensTheBreakOnlyOnceTheOtherPopupHasGone) {
    TempFolder dir;
    PlayRun run(dir);
    run.SetInterval(3.0f);
    run.user().SetCurrentGunSkin(run.SkinWithBonus(0));
    PlayScreen& screen = run.Show(1);
    EmptyMagazine(run, screen);  // 2.4 s
    run.Seconds(0.6);
    ASSERT_NE(game::PopupReload::Instance.get(), nullptr);
    run.Seconds(1.5);  // the meter is dry now
    EXPECT_EQ(game::RehydratePopup::Instance.get(), nullptr) << "not over OUT OF AMMO";
    screen.Reload();
    game::PopupReload::Instance->Close();
    run.Step(1, kDt);
    EXPECT_NE(game::RehydratePopup::Instance.get(), nullptr) << "the break comes once the popup has gone";
}

TEST(PlayScreenFullScreenAd, NoBreakInterstitialWithinTheCooldownAfterAnotherFullScreenAd) {
    struct Case {
        const char* what;
        double secondsAfterClose;
        int breakAds;
    };
    // The design's 15 s cooldown, from the close of the rewarded scan ad.
    for (const Case c : {Case{"right after the scan ad", 3.0, 0}, Case{"past the cooldown", 16.0, 1}}) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        PlayRun run(dir);
        PlayScreen& screen = run.Show(3);
        ASSERT_TRUE(run.ads->ShowRewardedAds("Scan"));
        ASSERT_TRUE(run.StepUntil([&] { return !run.sdk.fullScreenAdUp(); }, 200, kDt));
        run.Step(1, kDt);  // the close event arrives
        run.SetInterval(screen.playtime() + static_cast<float>(c.secondsAfterClose));
        ASSERT_TRUE(run.StepUntil([] { return game::RehydratePopup::Instance.get() != nullptr; }, 400, kDt));
        game::RehydratePopup::Instance->Close();
        EXPECT_EQ(run.ShowsOf("HuntInter"), c.breakAds);
    }
}

}  // namespace
