/*
 * Runs a hunt level's play screen frame by frame and checks what it shows, counts and sends out,
 * from the magazine and the water meter to the row of hider icons. Most tests make a TempFolder,
 * build a PlayRun on it, bring the screen up with Show and let time pass with Step or Seconds.
 * Kills and head shots are dispatched on the run's controller, while shots go through StartAiming
 * and StopAiming, and the run counts what reaches the hunter. Popups are observed through their
 * static Instance, which is null while none is open. Time checks come in pairs just before and
 * just after a limit, so the order and length of the waits matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/JsonValue.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Texture.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneIndex.h"
#include "game/data/ConfigManager.h"
#include "game/flow/GameScenes.h"
#include "game/hunt/AimTouchPad.h"
#include "game/hunt/ControlTut.h"
#include "game/hunt/HiderKilledNotif.h"
#include "game/hunt/HiderStatus.h"
#include "game/hunt/HuntGameController.h"
#include "game/hunt/PlayScreen.h"
#include "game/hunt/PopupReload.h"
#include "game/hunt/RehydratePopup.h"
#include "game/popups/PopupSetting.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticManager.h"
#include "game/services/GameServices.h"
#include "game/services/InterAdsCountdown.h"
#include "game/services/PopupInterAdsNotif.h"
#include "game/services/RemoteConfigManager.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/GUIManager.h"
#include "game/ui/QoButton.h"
#include "sdk/ads/LocalAdMediation.h"
#include "tests/game/hunt/PlayScreenTestSupport.h"

namespace {

using game::PlayScreen;
using playscreen_test::Active;
using playscreen_test::kDt;
using playscreen_test::PlayRun;
using playscreen_test::Shown;
using services_test::TempFolder;

// One flag per icon in row order. A null status reads as alive, so comparing with an all-false
// vector proves the row's length and that nothing is marked dead, not that each icon exists.
std::vector<bool> DeadPattern(const PlayScreen& screen) {
    std::vector<bool> out;
    for (const auto& status : screen.hiderStatuses()) out.push_back(status && status->isDead());
    return out;
}

// Asks the tween manager about each icon's transform, so a pulse is counted only while its tween
// is still running; once it ends the count falls back to 0.
int PulsingIcons(PlayRun& run, const PlayScreen& screen) {
    int n = 0;
    for (const auto& status : screen.hiderStatuses())
        if (status && status->icon && run.engine.tweens().IsTweening(status->icon->transform())) ++n;
    return n;
}

// All cases share one run and one panel, so each level starts from what the one before left
// behind. The hider counts go 3, 2, 5, 4, 6 to make the row both shrink and grow on reuse.
TEST(PlayScreenInit, ShowsWhatTheLevelAndTheTutorialFlagAllowAndResetsOnReuse) {
    struct Case {
        const char* name;
        int level;
        bool showScanTut;
        bool bonus;
        int hiders;
        bool scan, badge, controlHint;
    };
    // The scan button is expected only on a later hunt level with the tutorial seen. The ad badge
    // is off just in the two hunt rows whose tutorial is pending, and the control hint belongs to
    // level 1 whatever the flag says.
    const Case cases[] = {
        {"first level", 1, true, false, 3, false, false, true},
        {"first level, tutorial seen", 1, false, false, 2, false, true, true},
        {"tutorial pending", 2, true, false, 5, false, false, false},
        {"later level", 4, false, false, 4, true, true, false},
        {"bonus range", 4, false, true, 6, false, true, false},
    };
    TempFolder dir;
    PlayRun run(dir);
    PlayScreen* first = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Show takes the hider count first and then the level, unlike the column order of the
        // table.
        PlayScreen& screen = run.Show(c.hiders, c.level, c.showScanTut, c.bonus);
        if (!first) first = &screen;
        EXPECT_EQ(&screen, first) << "one panel, reused";
        EXPECT_EQ(PlayScreen::Instance.get(), &screen);
        run.Step(1, kDt);
        EXPECT_EQ(Shown(screen.scanButton), c.scan);
        EXPECT_EQ(Active(screen.scanAdsIcon), c.badge);
        ASSERT_TRUE(screen.controlTut);
        EXPECT_EQ(Active(&screen.controlTut->gameObject()), c.controlHint);
        EXPECT_EQ(Active(screen.bonusMapTut), c.bonus);
        EXPECT_FALSE(Active(screen.aimUI));
        EXPECT_TRUE(Active(screen.crosshair));
        ASSERT_TRUE(screen.headShotNotif);
        EXPECT_FALSE(Active(&screen.headShotNotif->gameObject()));
        for (const auto& hint : screen.scanTut) EXPECT_FALSE(Active(hint));
        ASSERT_TRUE(screen.waterStatusFill);
        // A frame has already run since Show, and the meter drains with play time, so full is
        // tested as above 0.99 and not as exactly 1.
        EXPECT_GT(screen.waterStatusFill->fillAmount(), 0.99f);
        EXPECT_EQ(DeadPattern(screen), std::vector<bool>(static_cast<std::size_t>(c.hiders), false));
        ASSERT_TRUE(screen.hiderStatusContainer);
        // Counted apart from hiderStatuses because an icon left over from a longer row could be
        // gone from the list and still sit in the container.
        EXPECT_EQ(screen.hiderStatusContainer->transform().childCount(), c.hiders);
        EXPECT_EQ(screen.hiderAliveCount(), c.hiders);
        ASSERT_TRUE(screen.touchpad);
        EXPECT_TRUE(screen.touchpad->allowAim);

        // Spoil the state the next level must not inherit.
        run.Fire(screen);
        run.controller->onTargetKill.Dispatch();
        // Called directly, so the notice is up when the screen closes; the next round of the loop
        // expects it hidden.
        screen.OnHeadShot();
        screen.Close();
        // Leaves time for the closing to finish before the same panel is shown again.
        run.Seconds(0.5);
        EXPECT_EQ(PlayScreen::Instance.get(), nullptr);
    }
}

TEST(PlayScreenBullets, MagazineIsOnePerHiderPlusTheSkinBonusPlusThree) {
    struct Case {
        int hiders, bonus;
        const char* text;
    };
    // Worked through for the first row: 5 hiders + 2 from the skin + 3 = 10 bullets, shown as
    // "x10". The second row has no bonus, which leaves 5 + 3 = 8.
    const Case cases[] = {{5, 2, "x10"}, {5, 0, "x8"}, {3, 3, "x9"}, {1, 1, "x5"}};
    TempFolder dir;
    PlayRun run(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The skin is chosen before Show because the magazine is checked straight after it. The
        // loop doesn't close the screen between cases, so a repeated Show must work the count out
        // anew.
        run.user().SetCurrentGunSkin(run.SkinWithBonus(c.bonus));
        PlayScreen& screen = run.Show(c.hiders);
        ASSERT_TRUE(screen.bulletText);
        EXPECT_EQ(screen.bulletText->text(), c.text);
        EXPECT_EQ(screen.totalBulletCount(), c.hiders + c.bonus + 3);
        EXPECT_EQ(screen.currentBulletCount(), screen.totalBulletCount());
    }
}

// The magazine starts at 5 + 2 + 3 = 10. The first shot leaves 9, a release without a press leaves
// 9, and the finishing shot reaches the hunter but still leaves 9.
TEST(PlayScreenBullets, EachShotCountsAndLocksAimingBrieflyButTheFinishingShotClosesWithoutCounting) {
    TempFolder dir;
    PlayRun run(dir);
    run.user().SetCurrentGunSkin(run.SkinWithBonus(2));
    PlayScreen& screen = run.Show(5);
    game::AimTouchPad* pad = screen.touchpad.get();
    ASSERT_NE(pad, nullptr);

    screen.StartAiming();
    EXPECT_TRUE(screen.isAiming());
    EXPECT_EQ(run.aims, 1);
    EXPECT_TRUE(Active(screen.aimUI));
    EXPECT_FALSE(Active(screen.crosshair));
    screen.StopAiming();
    EXPECT_FALSE(screen.isAiming());
    EXPECT_EQ(run.shots, 1);
    EXPECT_EQ(screen.bulletText->text(), "x9");
    EXPECT_FALSE(pad->allowAim);
    EXPECT_TRUE(Active(screen.aimUI)) << "the scope stays until the hunter's hold is over";
    ASSERT_TRUE(run.shotComplete);
    // The exchange empties run.shotComplete before the completion is called, so this one runs once
    // and a later check can't pick it up again.
    std::exchange(run.shotComplete, {})();
    EXPECT_FALSE(Active(screen.aimUI));
    EXPECT_TRUE(Active(screen.crosshair));
    // No frame has run since the release, so these two waits bracket the aim lock: still on 0.3 s
    // after the shot, lifted by 0.7 s.
    run.Seconds(0.3);
    EXPECT_FALSE(pad->allowAim);
    run.Seconds(0.4);
    EXPECT_TRUE(pad->allowAim);

    // A release without a scoped press fires nothing.
    screen.StopAiming();
    EXPECT_EQ(run.shots, 1);
    EXPECT_EQ(screen.currentBulletCount(), 9);

    // With this flag set the shot ends the round: run.shots goes up, yet neither the count nor its
    // text changes, and the screen closes itself without a call from the test.
    run.nextShotIsLast = true;
    screen.StartAiming();
    screen.StopAiming();
    EXPECT_EQ(run.shots, 2);
    EXPECT_EQ(screen.currentBulletCount(), 9);
    EXPECT_EQ(screen.bulletText->text(), "x9");
    // Instance is already null here with no frame run since the shot, whereas the object is only
    // expected to be inactive after the closing time below.
    EXPECT_EQ(PlayScreen::Instance.get(), nullptr);
    run.Seconds(0.5);
    EXPECT_FALSE(screen.gameObject().activeSelf());
}

// One hider and no skin bonus give 1 + 0 + 3 = 4 bullets. Two are fired with time for the lock to
// lift after each, and the last two come 0.2 s apart.
TEST(PlayScreenBullets, TheLastBulletDisablesAimingAndOpensTheReloadPopupASecondLater) {
    TempFolder dir;
    PlayRun run(dir);
    run.user().SetCurrentGunSkin(run.SkinWithBonus(0));
    PlayScreen& screen = run.Show(1);
    ASSERT_EQ(screen.totalBulletCount(), 4);
    for (int i = 0; i < 2; ++i) {
        run.Fire(screen);
        run.Seconds(0.6);
        EXPECT_TRUE(screen.touchpad->allowAim);
    }
    // The last two close together: the first one's short lock ends after the magazine is empty.
    run.Fire(screen);
    run.Seconds(0.2);
    run.Fire(screen);
    EXPECT_EQ(screen.bulletText->text(), "x0");
    EXPECT_FALSE(screen.touchpad->allowAim);
    screen.StartAiming();
    EXPECT_FALSE(screen.isAiming()) << "no bullet, no scope";
    // Four shots were fired, each with one aim. A fifth would mean the refused StartAiming still
    // reached the hunter.
    EXPECT_EQ(run.aims, 4);

    // By now the lock of the third shot, 0.9 s old, has run out too. Its end must look at the
    // magazine before allowing aim, or the player could scope with nothing to fire.
    run.Seconds(0.7);
    EXPECT_FALSE(screen.touchpad->allowAim) << "the short lock does not lift with no bullet left";
    EXPECT_EQ(game::PopupReload::Instance.get(), nullptr);
    // The popup is absent 0.7 s after the last shot and present at 1.2 s, which brackets its
    // one-second delay.
    run.Seconds(0.5);
    ASSERT_NE(game::PopupReload::Instance.get(), nullptr);
    EXPECT_FALSE(screen.touchpad->allowAim);

    // Reload puts back the whole magazine, here 4, and lifts the aim lock in the same call; no
    // frame runs in between.
    screen.Reload();
    EXPECT_EQ(screen.bulletText->text(), "x4");
    EXPECT_TRUE(screen.touchpad->allowAim);
    game::PopupReload::Instance->Close();
}

// The kill at 10 s moves the end of the 15 s wait to 25 s. The checks fall at 24.5 s, still
// hidden, and at 25.5 s, shown.
TEST(PlayScreenScanTut, ShowsAfterFifteenSecondsWithoutAKillEachKillRestartsTheWaitAndTheScanIsFree) {
    TempFolder dir;
    PlayRun run(dir);
    PlayScreen& screen = run.Show(4, 2, true);
    // True only when every hint is on, so a false result means that at least one is off.
    auto hintsShown = [&screen] {
        return std::all_of(screen.scanTut.begin(), screen.scanTut.end(), [](const auto& h) { return Active(h); });
    };
    // std::all_of is true for an empty range, so without this check a screen with no hints would
    // pass as showing them.
    ASSERT_FALSE(screen.scanTut.empty());
    run.Seconds(10.0);
    run.controller->onTargetKill.Dispatch();
    // The kill is stamped in play time and not in engine time, so a wait measured from it stands
    // still whenever play time does.
    EXPECT_NEAR(screen.lastTimeKillHider(), screen.playtime(), 1e-4f);
    run.Seconds(14.5);  // 24.5 s: 14.5 s since the kill
    EXPECT_FALSE(hintsShown());
    EXPECT_FALSE(Shown(screen.scanButton));
    EXPECT_TRUE(run.user().showScanTut);
    run.Seconds(1.0);
    EXPECT_TRUE(hintsShown());
    EXPECT_TRUE(Shown(screen.scanButton));
    EXPECT_FALSE(run.user().showScanTut) << "cleared once shown";
    EXPECT_FALSE(Active(screen.scanAdsIcon)) << "the tutorial's scan is free";

    // Counted before the scan so that an unchanged number afterwards proves that no rewarded ad
    // was shown for it.
    const int rewardedBefore = run.ShowsOf("Scan");
    screen.Scan();
    EXPECT_FALSE(hintsShown());
    run.Seconds(1.0);
    EXPECT_FALSE(Shown(screen.scanButton)) << "one scan per level";
    EXPECT_EQ(run.ShowsOf("Scan"), rewardedBefore);

    // From the next level on the scan is there from the start, behind an ad.
    screen.Close();
    run.Seconds(0.5);
    // Passes on the flag as the previous level left it, now false, which is what gives this level
    // the scan button and its badge from the start.
    PlayScreen& next = run.Show(4, 3, run.user().showScanTut);
    EXPECT_TRUE(Shown(next.scanButton));
    EXPECT_TRUE(Active(next.scanAdsIcon));
}

TEST(PlayScreenScanTut, NeverShowsOnTheFirstLevelOnABonusLevelOrOnceSeen) {
    struct Case {
        const char* name;
        int level;
        bool showScanTut;
        bool bonusLevel;
    };
    const Case cases[] = {
        {"first level", 1, true, false},
        {"bonus level", 3, true, true},
        {"already seen", 3, false, false},
    };
    TempFolder dir;
    PlayRun run(dir);
    // An open water break stops play time, and the scan wait runs on play time. The long interval
    // keeps the break out of the way, so the 20 s below really do pass the 15 s limit.
    run.SetInterval(1000.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bonus state is set in two places, on the game manager and in the call to Show, and
        // the two must agree. It is cleared after the loop.
        run.gm().isBonusLevel = c.bonusLevel;
        PlayScreen& screen = run.Show(3, c.level, c.showScanTut, c.bonusLevel);
        run.Seconds(20.0);
        for (const auto& hint : screen.scanTut) EXPECT_FALSE(Active(hint));
        // A level that can't show the hint must also leave the flag alone, so that a pending
        // tutorial is still pending for a later level.
        EXPECT_EQ(run.user().showScanTut, c.showScanTut);
        // Of the three rows only "already seen" gets the button: its flag is false, it is no bonus
        // level and 3 > 1.
        EXPECT_EQ(Shown(screen.scanButton), !c.showScanTut && !c.bonusLevel && c.level > 1);
        screen.Close();
        run.Seconds(0.5);
    }
    run.gm().isBonusLevel = false;
}

TEST(PlayScreenScanTut, ReleasesAHeldAimButtonWhichFires) {
    TempFolder dir;
    PlayRun run(dir);
    PlayScreen& screen = run.Show(4, 2, true);
    run.Seconds(14.0);
    // No key-up is ever queued, so the scope can only be left because the hint, due at 15 s, lets
    // go of the button. The wait below carries play time to about 15.5 s.
    run.input().QueueKeyDown(engine::KeyCode::Space);  // the desktop's aim button
    run.Step(1, kDt);
    ASSERT_TRUE(screen.isAiming());
    EXPECT_EQ(run.aims, 1);
    run.Seconds(1.5);
    EXPECT_FALSE(run.user().showScanTut);
    EXPECT_FALSE(screen.isAiming());
    EXPECT_EQ(run.shots, 1);
    // The pad's own pressed state has to be dropped as well, although the key is physically still
    // down.
    EXPECT_FALSE(screen.touchpad->IsAimButtonPress());
}

TEST(PlayScreenScan, WithTheBadgeTheScanWaitsForTheRewardedAd) {
    TempFolder dir;
    PlayRun run(dir);
    PlayScreen& screen = run.Show(4, 5, false);
    ASSERT_TRUE(Shown(screen.scanButton));
    ASSERT_TRUE(Active(screen.scanAdsIcon));
    // Without a loaded ad the checks below would say nothing about waiting for a reward.
    ASSERT_TRUE(run.ads->IsRewardAdReady());
    screen.Scan();
    EXPECT_EQ(run.ShowsOf("Scan"), 1);
    // The scan is spent by the reward and not by the tap: one second into the ad the button is
    // still there, and 5 s after the tap it has gone.
    run.Seconds(1.0);
    EXPECT_TRUE(Shown(screen.scanButton)) << "nothing before the reward";
    run.Seconds(4.0);
    EXPECT_FALSE(Shown(screen.scanButton));
}

TEST(PlayScreenWater, DrainsOverTheIntervalAndTheWaterBreakFreezesPlayTimeUntilClosed) {
    TempFolder dir;
    PlayRun run(dir);
    // Pins the interval that the times in the water tests are built on; with another value they
    // would miss their limits.
    ASSERT_FLOAT_EQ(game::RemoteConfigManager::Instance()->interAdsShowInterval, 30.0f);
    PlayScreen& screen = run.Show(3);
    engine::Image& fill = *screen.waterStatusFill;
    run.Seconds(15.0);
    // 15 s of a 30 s interval leaves half the meter, and the tolerance takes up the rounding to
    // whole frames.
    EXPECT_NEAR(fill.fillAmount(), 0.5f, 0.02f);
    // Play time reaches 29.7 s here and 30.3 s after the next wait, so the break must open between
    // the two.
    run.Seconds(14.7);
    EXPECT_EQ(game::RehydratePopup::Instance.get(), nullptr);
    run.Seconds(0.6);
    ASSERT_NE(game::RehydratePopup::Instance.get(), nullptr);
    EXPECT_TRUE(screen.isShowingPopupRehydrate());
    const float frozen = screen.playtime();
    EXPECT_GT(frozen, 30.0f);
    EXPECT_LT(fill.fillAmount(), 0.01f);
    run.Seconds(5.0);
    // Compared exactly, since not even one frame may add play time while the popup is open.
    EXPECT_EQ(screen.playtime(), frozen);
    EXPECT_LT(fill.fillAmount(), 0.01f);

    const int before = run.ShowsOf("HuntInter");
    game::RehydratePopup::Instance->Close();
    EXPECT_EQ(run.ShowsOf("HuntInter"), before + 1);
    EXPECT_FALSE(screen.isShowingPopupRehydrate());
    // The refill works by moving this stamp to the current play time. The meter counts from the
    // stamp, so it reads full again on the next frame.
    EXPECT_EQ(screen.lastTimeShowInter(), frozen);
    run.Step(1, kDt);
    EXPECT_GT(fill.fillAmount(), 0.99f);
    EXPECT_EQ(game::RehydratePopup::Instance.get(), nullptr);
}

// Play time passes the 30 s limit about a second into the scope and stays past it for two more.
// The break is put off and not dropped, as one frame after the shot is enough to open it.
TEST(PlayScreenWater, TheWaterBreakWaitsWhileScopedAndComesRightAfterTheShot) {
    TempFolder dir;
    PlayRun run(dir);
    PlayScreen& screen = run.Show(3);
    run.Seconds(29.0);
    screen.StartAiming();
    run.Seconds(3.0);
    EXPECT_EQ(game::RehydratePopup::Instance.get(), nullptr);
    EXPECT_FALSE(screen.isShowingPopupRehydrate());
    screen.StopAiming();
    run.Step(1, kDt);
    ASSERT_NE(game::RehydratePopup::Instance.get(), nullptr);
    // With no interstitial loaded the break still refills the meter.
    game::RemoteConfigManager::Instance()->shouldShowAds = false;
    game::RehydratePopup::Instance->Close();
    EXPECT_FALSE(screen.isShowingPopupRehydrate());
    // The stamp moves to the current play time even when no interstitial follows; otherwise the
    // meter would stay empty and the break would open again at once.
    EXPECT_EQ(screen.lastTimeShowInter(), screen.playtime());
}

TEST(PlayScreenWater, AimingCancelsTheInterstitialNoticeAndTheBreakFollowsTheShot) {
    TempFolder dir;
    PlayRun run(dir);
    PlayScreen& screen = run.Show(3);
    run.Seconds(30.3);
    ASSERT_NE(game::RehydratePopup::Instance.get(), nullptr);
    game::RehydratePopup::Instance->Close();
    // Kept above zero on purpose: the stamp is later expected to be exactly 0, which then can only
    // come from cancelling the notice.
    const float refilledAt = screen.lastTimeShowInter();
    EXPECT_GT(refilledAt, 30.0f);
    // The break's interstitial is over, the next one loaded and the cooldown after it passed.
    run.Seconds(19.0);
    ASSERT_TRUE(run.ads->IsInterstitialAdReady());

    ASSERT_TRUE(run.ads->ShowInterstitialAd("IdleInter", true));
    run.Seconds(0.5);
    // The notice may be a popup or just a running countdown on the ad manager, so either one
    // counts as open.
    auto noticeOpen = [&run] {
        const game::InterAdsCountdown* bare = run.ads->interCountdown();
        return game::PopupInterAdsNotif::Instance || (bare && bare->running());
    };
    ASSERT_TRUE(noticeOpen());
    screen.StartAiming();
    EXPECT_FALSE(noticeOpen());
    // Play time was already past 30 s at the refill, so counting from 0 uses up the whole interval
    // and makes a break due as soon as the scope is left.
    EXPECT_EQ(screen.lastTimeShowInter(), 0.0f) << "the meter counts as empty";
    run.Seconds(4.0);
    EXPECT_EQ(run.ShowsOf("IdleInter"), 0) << "the noticed interstitial was cancelled";
    EXPECT_EQ(game::RehydratePopup::Instance.get(), nullptr) << "not while scoped";
    screen.StopAiming();
    run.Step(1, kDt);
    ASSERT_NE(game::RehydratePopup::Instance.get(), nullptr);
    game::RehydratePopup::Instance->Close();
}

TEST(PlayScreenHiderStatus, KillsFillTheRowFromItsEndAndEachPulsesExactlyOneIcon) {
    TempFolder dir;
    PlayRun run(dir);
    PlayScreen& screen = run.Show(4);
    // Each kill turns the last icon that is still alive, so with four hiders the first kill marks
    // index 3 and the fourth marks index 0.
    const std::vector<std::vector<bool>> expected = {
        {false, false, false, true},
        {false, false, true, true},
        {false, true, true, true},
        {true, true, true, true},
    };
    for (const auto& pattern : expected) {
        run.controller->onTargetKill.Dispatch();
        EXPECT_EQ(DeadPattern(screen), pattern);
        // Exactly one, because icons whose state stays the same must not pulse along with the one
        // that changed.
        EXPECT_EQ(PulsingIcons(run, screen), 1);
        run.Seconds(0.5);
        EXPECT_EQ(PulsingIcons(run, screen), 0);
        for (const auto& status : screen.hiderStatuses())
            EXPECT_NEAR(status->icon->transform().localScale().x, 1.0f, 1e-3f) << "back to rest";
    }

    // Unchanged statuses do not pulse; a changed one swaps its picture.
    game::HiderStatus& icon = *screen.hiderStatuses().front();
    // After four kills the front icon is dead already, so this sets the state it has. The next
    // call really changes it, and pulses.
    icon.SetStatus(true);
    EXPECT_EQ(PulsingIcons(run, screen), 0);
    EXPECT_EQ(icon.icon->sprite(), icon.dead);
    icon.SetStatus(false);
    EXPECT_EQ(PulsingIcons(run, screen), 1);
    EXPECT_EQ(icon.icon->sprite(), icon.alive);
    run.Seconds(0.5);
    // Init on an icon that is alive must leave it alive, so that setting the same state afterwards
    // is no change and starts no pulse.
    icon.Init();
    icon.SetStatus(false);
    EXPECT_EQ(PulsingIcons(run, screen), 0);
}

TEST(PlayScreenHiderStatus, ABonusLevelShowsABullseyePerTargetAndAHuntLevelAFigurePerHider) {
    struct Case {
        const char* name;
        bool bonus;
        const char* alive;
        const char* dead;
    };
    // The panel is reused, so the order matters: bonus, hunt, bonus makes the pictures swap in
    // both directions, which a choice made once at creation would fail.
    const Case cases[] = {
        {"bonus range", true, "bullseye", "bullseyeHit"},
        {"hunt level after it", false, "person", "cross"},
        {"bonus range again", true, "bullseye", "bullseyeHit"},
    };
    TempFolder dir;
    PlayRun run(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayScreen& screen = run.Show(3, 3, false, c.bonus);
        ASSERT_EQ(screen.hiderStatuses().size(), 3u);
        EXPECT_EQ(screen.hiderStatusContainer->transform().childCount(), 3);
        for (const auto& status : screen.hiderStatuses()) {
            ASSERT_TRUE(status && status->icon && status->alive && status->dead);
            EXPECT_EQ(status->alive->name(), c.alive);
            EXPECT_EQ(status->dead->name(), c.dead);
            EXPECT_EQ(status->icon->sprite(), status->alive);
        }
        run.controller->onTargetKill.Dispatch();
        EXPECT_EQ(DeadPattern(screen), (std::vector<bool>{false, false, true}));
        EXPECT_EQ(PulsingIcons(run, screen), 1);
        EXPECT_EQ(screen.hiderStatuses().back()->icon->sprite(), screen.hiderStatuses().back()->dead);
        screen.Close();
        run.Seconds(0.5);
    }
}

TEST(PlayScreenHiderStatus, AHitBullseyeIsDimmedAndCrossedOut) {
    constexpr int kSize = 128;
    const auto target = game::HiderStatus::BullseyeSprite(false, kSize);
    const auto hit = game::HiderStatus::BullseyeSprite(true, kSize);
    ASSERT_TRUE(target && target->texture() && hit && hit->texture());
    // Takes positions as fractions of the side and truncates to a pixel: 0.5 * 128 = 64, and 0.09
    // * 128 = 11.52 becomes 11.
    const auto at = [](const engine::Sprite& sprite, float x, float y) {
        return sprite.texture()->GetPixel(static_cast<int>(x * kSize), static_cast<int>(y * kSize));
    };
    // On the outer red ring, away from the cross.
    const engine::Color ring = at(*target, 0.5f, 0.09f);
    // The same pixel on the hit version: partly transparent, with red and green nearly equal, so
    // the ring is faded and has lost its colour.
    const engine::Color faintRing = at(*hit, 0.5f, 0.09f);
    EXPECT_GT(ring.a, 0.99f);
    EXPECT_GT(ring.r, ring.g + 0.5f) << "a live target is red";
    EXPECT_LT(faintRing.a, 0.7f);
    EXPECT_GT(faintRing.a, 0.3f);
    EXPECT_LT(faintRing.r - faintRing.g, 0.1f) << "a hit one is grey";
    // The next ring in is white; the corners stay clear.
    EXPECT_GT(at(*target, 0.5f, 0.19f).g, 0.9f);
    EXPECT_LT(at(*target, 0.03f, 0.03f).a, 0.01f);
    // A cross lies over the hit one only: the red bull is white there.
    EXPECT_GT(at(*target, 0.5f, 0.5f).r, at(*target, 0.5f, 0.5f).g + 0.5f);
    const engine::Color centre = at(*hit, 0.5f, 0.5f);
    EXPECT_GT(centre.a, 0.9f);
    EXPECT_GT(centre.g, 0.9f);
    // Along an arm, over the outer red ring.
    EXPECT_LT(at(*target, 0.22f, 0.22f).g, 0.5f);
    // This point is 0.28 * 1.414 = 0.40 of the side from the centre, in the same ring as the
    // earlier sample at 0.41, but on the diagonal where the cross runs.
    const engine::Color arm = at(*hit, 0.22f, 0.22f);
    EXPECT_GT(arm.a, 0.9f);
    EXPECT_GT(arm.g, 0.9f);
}

TEST(PlayScreenHeadShot, ASecondHeadShotRestartsTheNotice) {
    TempFolder dir;
    PlayRun run(dir);
    PlayScreen& screen = run.Show(3);
    engine::RectTransform& notif = *screen.headShotNotif;
    auto visible = [&notif] { return notif.gameObject().activeSelf(); };

    run.controller->onHeadShot.Dispatch();
    EXPECT_TRUE(visible());
    // The notice is switched on in the dispatch itself, at scale 0, and grows from there. It
    // reaches full size within 0.3 s and is gone by 1.3 s.
    EXPECT_EQ(notif.transform().localScale().x, 0.0f);
    run.Seconds(0.3);
    EXPECT_NEAR(notif.transform().localScale().x, 1.0f, 1e-3f);
    run.Seconds(1.0);
    EXPECT_FALSE(visible());

    run.controller->onHeadShot.Dispatch();
    run.Seconds(0.8);
    run.controller->onHeadShot.Dispatch();
    EXPECT_EQ(notif.transform().localScale().x, 0.0f);
    // 0.8 + 0.6 = 1.4 s after the first head shot, later than the 1.3 s by which a single notice
    // has gone. It is still up, so the second shot must have replaced the first one's hiding step.
    run.Seconds(0.6);  // the first notice would have gone by now
    EXPECT_TRUE(visible());
    run.Seconds(0.7);
    EXPECT_FALSE(visible());
    EXPECT_FALSE(run.engine.tweens().IsTweening(PlayScreen::HeadShotNotifTweenId));
}

// The kill while shown takes the count from 3 to 2. After Close the same events must change
// nothing, or a hidden panel would keep counting and start tweens.
TEST(PlayScreenEvents, ListensToTheRoundControllerOnlyWhileShown) {
    TempFolder dir;
    PlayRun run(dir);
    PlayScreen& screen = run.Show(3);
    run.controller->onTargetKill.Dispatch();
    EXPECT_EQ(screen.hiderAliveCount(), 2);
    screen.Close();
    run.Seconds(0.5);
    run.controller->onTargetKill.Dispatch();
    run.controller->onHeadShot.Dispatch();
    EXPECT_EQ(screen.hiderAliveCount(), 2);
    EXPECT_FALSE(run.engine.tweens().IsTweening(PlayScreen::HeadShotNotifTweenId));
}

TEST(PlayScreenAnalytics, PlayTimeGoesOutInStepsOfFiveSecondsUnderTheMapOrBonusName) {
    struct TimeCase {
        float playtime;
        const char* value;
    };
    // Values round down to a multiple of 5: 4.99 gives "0", exactly 5 gives "5", and 37.8 gives
    // "35".
    for (const TimeCase& c : {TimeCase{0.0f, "0"}, TimeCase{4.99f, "0"}, TimeCase{5.0f, "5"}, TimeCase{37.8f, "35"},
                              TimeCase{120.2f, "120"}}) {
        EXPECT_EQ(PlayScreen::PlaytimeValue(c.playtime), c.value) << c.playtime;
    }
    EXPECT_EQ(PlayScreen::PlaytimeEventName(false, "Farm"), "HuntTime_Farm");
    // Spaces and punctuation are dropped from the map name while letters and digits stay.
    EXPECT_EQ(PlayScreen::PlaytimeEventName(false, "Town Square-2!"), "HuntTime_TownSquare2");
    EXPECT_EQ(PlayScreen::PlaytimeEventName(true, "Farm"), "HuntTime_Bonus");

    TempFolder dir;
    PlayRun run(dir);
    // Keeps the water break away, since it would stop play time before the 37.8 s are reached.
    run.SetInterval(1000.0f);
    run.gm().isBonusLevel = true;
    PlayScreen& screen = run.Show(3, 4, false, true);
    run.Seconds(37.8);
    // Closing the screen is what sends the event, so the bonus flag is cleared only after this
    // call.
    screen.Close();
    run.gm().isBonusLevel = false;
    // The log is searched for the name as the analytics manager corrects it, which may differ from
    // the one the screen builds.
    const std::string name = game::AnalyticManager::GetCorrectEventName("HuntTime_Bonus");
    int found = 0;
    for (const engine::JsonValue& line : run.LogLines()) {
        const engine::JsonValue* n = line.Find("name");
        if (!n || !n->isString() || n->AsString() != name) continue;
        ++found;
        const engine::JsonValue* params = line.Find("params");
        ASSERT_NE(params, nullptr);
        ASSERT_NE(params->Find("time"), nullptr);
        EXPECT_EQ(params->Find("time")->AsString(), "35");
    }
    EXPECT_EQ(found, 1);
}

TEST(PlayScreenControlTut, TheFirstLevelHintFadesOnTheFirstTouchOnly) {
    TempFolder dir;
    PlayRun run(dir);
    PlayScreen& screen = run.Show(3, 1, true);
    game::ControlTut& tut = *screen.controlTut;
    int gone = 0;
    // The listener writes to a local variable, so it is removed under the same key, &run, before
    // the test ends.
    tut.onTutDisable.AddListener(&run, [&gone] { ++gone; });
    ASSERT_TRUE(tut.canvasGroup);
    run.Seconds(2.0);
    EXPECT_TRUE(tut.gameObject().activeSelf()) << "waits for a touch";
    EXPECT_FLOAT_EQ(tut.canvasGroup->alpha(), 1.0f);

    run.input().QueuePointerDown({540.0f, 1300.0f});
    run.Step(1, kDt);
    run.input().QueuePointerUp({540.0f, 1300.0f});
    // The component goes off on the touch itself, so later touches can't start the fade again. The
    // event and the hiding of the object come only when the fade is over.
    EXPECT_FALSE(tut.enabled());
    EXPECT_EQ(gone, 0);
    run.Seconds(0.5);
    EXPECT_EQ(gone, 1);
    EXPECT_FALSE(tut.gameObject().activeSelf());

    // The next first-level showing brings it back whole.
    tut.SetTutEnable(true);
    EXPECT_TRUE(tut.gameObject().activeSelf());
    EXPECT_TRUE(tut.enabled());
    EXPECT_FLOAT_EQ(tut.canvasGroup->alpha(), 1.0f);
    tut.SetTutEnable(false);
    EXPECT_FALSE(tut.gameObject().activeSelf());
    tut.onTutDisable.RemoveListener(&run);
}

TEST(PlayScreenRehydratePopup, CloseRunsOnCloseOnceThenPlaysTheDrinkSound) {
    TempFolder dir;
    PlayRun run(dir);
    auto drinkPlayed = [] {
        const auto& played = game::AudioAssistant::MixBuffer;
        return std::find(played.begin(), played.end(), game::TypeSound::Drink) != played.end();
    };
    int closes = 0;
    // Starts as true so that the check fails if the callback never runs; a correct run sets it to
    // false.
    bool drinkBeforeOnClose = true;
    game::RehydratePopup* popup = game::RehydratePopup::Show([&] {
        ++closes;
        drinkBeforeOnClose = drinkPlayed();
    });
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(game::RehydratePopup::Instance.get(), popup);
    run.Seconds(1.0);
    EXPECT_EQ(closes, 0) << "stays until the player closes it";
    popup->Close();
    // Checked without a frame in between: Close runs the callback, plays the sound and clears
    // Instance before it returns.
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(drinkBeforeOnClose);
    EXPECT_TRUE(drinkPlayed());
    EXPECT_EQ(game::RehydratePopup::Instance.get(), nullptr);
    popup->Close();  // a second press while it shrinks away
    EXPECT_EQ(closes, 1);
    run.Seconds(1.0);
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST(PlayScreenHiderKilledNotif, EveryDeathNamesARandomPlayerAndRestartsThePop) {
    TempFolder dir;
    PlayRun run(dir);
    PlayScreen& screen = run.Show(3);
    game::HiderKilledNotif* notif = screen.gameObject().GetComponentInChildren<game::HiderKilledNotif>();
    ASSERT_NE(notif, nullptr);
    ASSERT_TRUE(notif->notif);
    engine::Text& text = *notif->notif;
    EXPECT_EQ(text.text(), "");

    std::set<std::string> names;
    const engine::JsonValue list = engine::JsonValue::Parse(run.cfg().gameCfg.extraFeatureConfig.nameList);
    for (const engine::JsonValue& n : list.Find("names")->AsArray()) names.insert(n.AsString());
    ASSERT_FALSE(names.empty());
    const std::string suffix = "\n killed!";

    game::EventGlobalManager::Instance()->OnHiderKilled.Dispatch();
    const std::string shown = text.text();
    // Rules out an empty name and also keeps the unsigned subtraction below from wrapping round on
    // a short text.
    ASSERT_GT(shown.size(), suffix.size());
    EXPECT_EQ(shown.substr(shown.size() - suffix.size()), suffix);
    EXPECT_TRUE(names.count(shown.substr(0, shown.size() - suffix.size())));
    EXPECT_EQ(text.transform().localScale().x, 0.0f);
    run.Seconds(0.4);
    EXPECT_NEAR(text.transform().localScale().x, 1.0f, 1e-3f);
    game::EventGlobalManager::Instance()->OnHiderKilled.Dispatch();
    EXPECT_EQ(text.transform().localScale().x, 0.0f) << "the next kill starts over";
    run.Seconds(0.4);
    EXPECT_NEAR(text.transform().localScale().x, 1.0f, 1e-3f);
    // This is 1.8 s after the second kill, by which time the text has shrunk away again.
    run.Seconds(1.4);
    EXPECT_NEAR(text.transform().localScale().x, 0.0f, 1e-3f);

    // Closed with its screen, it no longer listens.
    screen.Close();
    run.Seconds(0.5);
    // Emptied by hand so that any text appearing after the next dispatch would betray a listener
    // that is still attached.
    text.set_text("");
    game::EventGlobalManager::Instance()->OnHiderKilled.Dispatch();
    EXPECT_EQ(text.text(), "");
}

// The list is read once, yet a list changed later (a new configuration) is the one named.
TEST(PlayScreenHiderKilledNotif, NamesComeFromTheListConfiguredAtTheKill) {
    TempFolder dir;
    PlayRun run(dir);
    PlayScreen& screen = run.Show(3);
    game::HiderKilledNotif* notif = screen.gameObject().GetComponentInChildren<game::HiderKilledNotif>();
    ASSERT_NE(notif, nullptr);
    ASSERT_TRUE(notif->notif);
    engine::Text& text = *notif->notif;
    // A reference into the live configuration, so each assignment in the loop changes what the
    // notice reads at the next kill.
    std::string& list = run.cfg().gameCfg.extraFeatureConfig.nameList;
    struct Case {
        const char* list;
        const char* shown;
    };
    // Single-name lists make the random pick predictable. The repeated row must give the same
    // result from an unchanged list, an empty or unparsable list leaves only the suffix, and the
    // last row shows that a good list works again after a broken one.
    const Case cases[] = {
        {R"({"names": ["Zed"]})", "Zed\n killed!"},
        {R"({"names": ["Zed"]})", "Zed\n killed!"},
        {R"({"names": ["Ann"]})", "Ann\n killed!"},
        {R"({"names": []})", "\n killed!"},
        {"{names", "\n killed!"},
        {R"({"names": ["Bo"]})", "Bo\n killed!"},
    };
    for (const Case& c : cases) {
        list = c.list;
        game::EventGlobalManager::Instance()->OnHiderKilled.Dispatch();
        EXPECT_EQ(text.text(), c.shown) << c.list;
    }
}

TEST(PlayScreenPanels, TheHuntPanelsAreRegistered) {
    TempFolder dir;
    PlayRun run(dir);
    game::GUIManager& gui = *game::GUIManager::Instance();
    for (game::UiPanelType id :
         {game::UiPanelType::PlayScreen, game::UiPanelType::RehydratePopup, game::UiPanelType::PopupReload}) {
        EXPECT_TRUE(gui.GetPrefab(id)) << engine::EnumName(id);
    }
}

// The desktop's Esc is the phone's back button: in a hunt it opens the settings.
TEST(PlayScreenBackKey, EscOpensTheSettingsAndASecondEscClosesThemBackToTheHunt) {
    TempFolder dir;
    PlayRun run(dir);
    PlayScreen& screen = run.Show(4);
    game::GUIManager& gui = *game::GUIManager::Instance();
    // Press and release fall in separate frames, so the second call counts as a new press and not
    // as the first one still held.
    const auto esc = [&run] {
        run.input().QueueKeyDown(engine::KeyCode::Escape);
        run.Step(1, kDt);
        run.input().QueueKeyUp(engine::KeyCode::Escape);
        run.Step(1, kDt);
    };
    // Esc has to start from a hunt with no popup up, as the second press below shows that it
    // closes one that is open.
    ASSERT_EQ(gui.GetTopPopup(), nullptr);
    esc();
    game::PopupSetting* settings = game::PopupSetting::Instance.get();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(gui.GetTopPopup(), settings);
    esc();
    EXPECT_EQ(gui.GetTopPopup(), nullptr);
    EXPECT_EQ(gui.GetCurrentScreen(), &screen);
}

}  // namespace
