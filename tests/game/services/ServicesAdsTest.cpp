/*
 * Checks how rewarded, interstitial, banner and app-open ads behave over stepped game time, on a
 * local mediation whose fill and show-failure rates a test can set. A test builds a run, which
 * starts the services and gives ads time to load, then makes requests through the ad manager,
 * steps the clock and compares callbacks, recorded shows, log lines and time stamps. The watch
 * flag, the stored callbacks and the time of the last full-screen close outlive a single request,
 * so one ad affects what the next may do. Settings meant to affect the first loads have to be set
 * before the run is built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/AdManager.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/GameServices.h"
#include "game/services/InterAdsCountdown.h"
#include "game/services/IronSourceManager.h"
#include "game/services/RemoteConfigManager.h"
#include "sdk/Sdk.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/ads/LocalAdMediation.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

using engine::JsonValue;
using game::AdManager;
using game::IronSourceManager;
using services_test::Count;
using services_test::LogCapture;
using services_test::ServicesRun;
using services_test::TempFolder;

struct AdsOptions {
    bool adsEnabled = true;
    bool analytics = true;
    float dt = 0.1f;
};

// A start with the ad manager running: the SDK is up and every kind has had time to load.
struct AdsRun : ServicesRun {
    // The order matters. Analytics is brought up first so that later ad events can be logged, then
    // the ads switch and the app key are written, and only then does Init run, so it sees both.
    // The last two seconds of stepping let the first loads finish, so a test can ask for an ad at
    // once.
    AdsRun(const TempFolder& dir, sdk::SdkSettings s, AdsOptions o = {})
        : ServicesRun(dir.path(), std::move(s)), dt(o.dt) {
        if (o.analytics) {
            game::GameServices* gs = game::GameServices::Instance();
            // Event names in the log start with this prefix, which is why tests look for names
            // such as qoTest_monetize_novideo_inter.
            gs->gameSetting.firebaseEventPrefix = "qoTest";
            gs->Init();
            StepUntil([gs] { return gs->FirebaseInited(); }, 400, o.dt);
        }
        game::RemoteConfigManager::Instance()->shouldShowAds = o.adsEnabled;
        ads = AdManager::Instance();
        iron = IronSourceManager::Instance();
        iron->gameSetting.androidAppKey = "app-key";
        ads->Init();
        StepFor(2.0, dt);
    }
    sdk::LocalAdMediation& mediation() { return sdk.localAdMediation(); }

    AdManager* ads = nullptr;
    IronSourceManager* iron = nullptr;
    float dt;
};

// What the callbacks heard.
struct Heard {
    // The callbacks capture this object's address, so it has to stay alive and in place for as
    // long as the manager may call them. Counters rather than flags let a test notice a callback
    // that fires twice.
    int reward = 0, start = 0, finish = 0;
    AdManager::Action Reward() {
        return [this] { ++reward; };
    }
    AdManager::Action Start() {
        return [this] { ++start; };
    }
    AdManager::Action Finish() {
        return [this] { ++finish; };
    }
};

// Matches the whole name, prefix included, so a longer event name that merely contains this one is
// not counted.
int CountEvents(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

TEST(ServicesAds, WithAdsOffRewardsComeAtOnceAndNothingShows) {
    TempFolder dir;
    AdsRun run(dir, services_test::Settings(dir), {.adsEnabled = false});
    Heard heard;
    // With ads off, a false result does not mean the reward was refused: it says no ad is being
    // shown, while the reward callback has already run.
    EXPECT_FALSE(run.ads->ShowRewardedAds("Scan", heard.Reward(), heard.Start(), heard.Finish()));
    EXPECT_EQ(heard.reward, 1) << "granted synchronously";
    EXPECT_EQ(heard.start, 0);
    EXPECT_FALSE(run.ads->ShowInterstitialAd("LoseLevel", false));
    EXPECT_FALSE(run.ads->ShowBanner());
    // The banner never loads, so no failure starts a retry chain.
    EXPECT_FALSE(run.mediation().banner().loaded);
    EXPECT_FALSE(run.iron->IsInvoking("LoadBanner"));
    // A finished full-screen ad schedules one banner load, which does nothing.
    run.iron->OnFinishWatchFullscreenAds();
    EXPECT_TRUE(run.iron->IsInvoking("LoadBanner"));
    // One and a half seconds outlasts the delay of the scheduled call, so the pending entry is
    // gone, and the banner staying unloaded shows the call had no effect.
    run.StepFor(1.5);
    EXPECT_FALSE(run.iron->IsInvoking("LoadBanner"));
    EXPECT_FALSE(run.mediation().banner().loaded);
    EXPECT_TRUE(run.mediation().shows().empty());
}

TEST(ServicesAds, ARewardedAdGrantsOnItsRewardEventAndBringsTheBannerBack) {
    TempFolder dir;
    AdsRun run(dir, services_test::Settings(dir));
    EXPECT_EQ(run.mediation().appKey(), "app-key");
    ASSERT_TRUE(run.ads->IsRewardAdReady());
    ASSERT_TRUE(run.ads->IsBannerAdReady());
    EXPECT_TRUE(run.mediation().banner().visible) << "the banner shows as soon as it loads";

    Heard heard;
    ASSERT_TRUE(run.ads->ShowRewardedAds("ClaimMoneyAds", heard.Reward(), heard.Start(), heard.Finish()));
    EXPECT_TRUE(run.ads->IsWatchingFullscreenAds());
    EXPECT_EQ(heard.start, 1);
    EXPECT_EQ(heard.reward, 0) << "the reward waits for the SDK's event";
    // Long enough for the ad to play, send its reward event and close, so reward and finish have
    // each been counted once and the watch flag has dropped.
    run.StepFor(4.0);
    EXPECT_EQ(heard.reward, 1);
    EXPECT_EQ(heard.finish, 1);
    EXPECT_FALSE(run.ads->IsWatchingFullscreenAds());
    ASSERT_EQ(run.mediation().shows().size(), 1u);
    EXPECT_EQ(run.mediation().shows()[0].placement, "ClaimMoneyAds");
    EXPECT_TRUE(run.mediation().banner().visible);
    run.StepFor(1.5);
    EXPECT_TRUE(run.ads->IsRewardAdReady()) << "reloaded after the show";

    // The paid impression went to the revenue event and to attribution.
    bool impression = false, revenue = false;
    // Log lines differ in shape, so Find may give null for a missing key, and type and name are
    // tested before they are read.
    for (const JsonValue& l : run.LogLines()) {
        const JsonValue* type = l.Find("type");
        const JsonValue* name = l.Find("name");
        if (name && name->AsString() == "ad_impression_ironsource") impression = true;
        // The banner earns revenue lines of its own under the placement DefaultBanner. They are
        // passed over so that the checks below apply to the full-screen ad alone.
        if (type && type->AsString() == "ad_revenue" &&
            l.Find("params")->Find("placement")->AsString() != "DefaultBanner") {
            revenue = true;
            EXPECT_EQ(l.Find("params")->Find("placement")->AsString(), "ClaimMoneyAds");
            EXPECT_EQ(l.Find("mediationNetwork")->AsString(), "ironsource") << "name as the sdk spells it";
        }
    }
    EXPECT_TRUE(impression);
    EXPECT_TRUE(revenue);
}

TEST(ServicesAds, NoRewardedVideoTellsThePlayerByTheNetworkState) {
    struct Case {
        bool online;
        int notifications;
        int noInternet;
    };
    for (const Case c : {Case{true, 1, 0}, Case{false, 0, 1}}) {
        SCOPED_TRACE(c.online ? "online" : "offline");
        TempFolder dir;
        sdk::SdkSettings s = services_test::Settings(dir);
        // A fill rate of zero makes every rewarded load fail, so the request below finds nothing
        // ready. It has to be set before the run copies the settings.
        s.ads.rewarded.fill = 0.0;
        AdsRun run(dir, s);
        // Changed only after the start, so both cases go through the same set-up and differ just
        // in what the manager sees when the request is made.
        run.online = c.online;
        std::vector<std::pair<std::string, float>> notices;
        int noInternet = 0;
        run.ads->showNotification = [&](const std::string& m, float sec) { notices.emplace_back(m, sec); };
        run.ads->showNoInternet = [&] { ++noInternet; };
        Heard heard;
        EXPECT_FALSE(run.ads->ShowRewardedAds("SkipLv", heard.Reward()));
        EXPECT_EQ(heard.reward, 0);
        ASSERT_EQ(static_cast<int>(notices.size()), c.notifications);
        // The offline case expects no notice, so the list is empty there and must not be indexed.
        if (!notices.empty()) {
            EXPECT_EQ(notices[0].first, "No reward video available! Try again later.");
            EXPECT_FLOAT_EQ(notices[0].second, 3.0f);
        }
        EXPECT_EQ(noInternet, c.noInternet);
        // The missing video is logged once whether the player is online or not; the network state
        // decides only which message is shown.
        EXPECT_EQ(CountEvents(run.EventNames(), "qoTest_monetize_novideo_rewarded"), 1);
    }
}

TEST(ServicesAds, ARewardedShowFailureLeavesTheWatchFlagUp) {
    TempFolder dir;
    sdk::SdkSettings s = services_test::Settings(dir);
    // Loading still works; it is the show that fails each time. The request therefore returns true
    // because an ad was ready, and the failure brings neither the reward nor the finish callback.
    s.ads.rewarded.showFailRate = 1.0;
    AdsRun run(dir, s);
    Heard heard;
    ASSERT_TRUE(run.ads->ShowRewardedAds("Scan", heard.Reward(), heard.Start(), heard.Finish()));
    run.StepFor(4.0);
    EXPECT_TRUE(run.ads->IsWatchingFullscreenAds());
    EXPECT_EQ(heard.finish, 0);
    EXPECT_EQ(heard.reward, 0);
}

TEST(ServicesAds, TheNoticeShowsTheInterstitialWhenItsCountdownEnds) {
    TempFolder dir;
    AdsRun run(dir, services_test::Settings(dir));
    ASSERT_TRUE(run.ads->IsInterstitialAdReady());
    // True here means the notice has started, not that an ad is on screen. The show itself comes
    // when the countdown runs out.
    EXPECT_TRUE(run.ads->ShowInterstitialAd("IdleInter", true));
    ASSERT_NE(run.ads->interCountdown(), nullptr);
    std::vector<std::string> texts;
    // Attached after the request, when the opening "Ads in 2s" has already been set, so the list
    // below holds just the two later texts.
    run.ads->interCountdown()->onTimerText = [&](const std::string& t) { texts.push_back(t); };
    // "Ads in 2s", 1, 0, a second each: the ad starts after three.
    run.StepFor(2.9);
    EXPECT_FLOAT_EQ(run.ads->lastTimeShowInter(), 0.0f) << "stamped only by the show step";
    EXPECT_TRUE(run.mediation().shows().empty());
    EXPECT_FALSE(run.ads->IsWatchingFullscreenAds());
    EXPECT_EQ(texts, (std::vector<std::string>{"Ads in 1s", "Ads in 0s"}));
    // Brings the wait to 3.2 seconds, just past the three-second mark where the countdown ends and
    // the ad is shown.
    run.StepFor(0.3);
    // The stamp is game time. Two seconds of start-up plus three of countdown put the show at
    // about five or later, so anything above four proves it was stamped at the show and not at the
    // request.
    EXPECT_GT(run.ads->lastTimeShowInter(), 4.0f);
    ASSERT_EQ(run.mediation().shows().size(), 1u);
    EXPECT_EQ(run.mediation().shows()[0].placement, "IdleInter");
    EXPECT_TRUE(run.ads->IsWatchingFullscreenAds());
}

TEST(ServicesAds, ACancelledNoticeNeverShows) {
    TempFolder dir;
    AdsRun run(dir, services_test::Settings(dir));
    EXPECT_TRUE(run.ads->ShowInterstitialAd("IdleInter", true));
    run.StepFor(2.2);  // one second left
    run.ads->interCountdown()->CancelInter();
    // Under a second of the countdown was left at 2.2, so three more seconds would certainly have
    // brought the ad up had the cancel not stopped it.
    run.StepFor(3.0);
    EXPECT_TRUE(run.mediation().shows().empty());
    EXPECT_FALSE(run.ads->IsWatchingFullscreenAds());

    // Through the panel's seam: its close is what shows the ad.
    AdManager::Action close;
    int seconds = 0;
    // With this hook set, the manager hands over the show step and the number of seconds, and
    // leaves the timing to whoever holds them. The callback is kept so the test can decide when
    // the notice closes.
    run.ads->showInterNotice = [&](AdManager::Action onClose, int s) {
        close = std::move(onClose);
        seconds = s;
    };
    EXPECT_TRUE(run.ads->ShowInterstitialAd("IdleInter", true));
    EXPECT_EQ(seconds, 2);
    // Twice the two seconds passed to the hook, so the empty show list proves that time alone does
    // not start the ad on this path.
    run.StepFor(4.0);
    EXPECT_TRUE(run.mediation().shows().empty());
    close();
    // Read without stepping the clock: the show is recorded during the close call itself.
    EXPECT_EQ(run.mediation().shows().size(), 1u);
}

TEST(ServicesAds, TheCooldownNeedsStrictlyMoreThanItsLength) {
    TempFolder dir;
    AdsRun run(dir, services_test::Settings(dir), {.dt = 0.5f});
    ASSERT_TRUE(run.ads->IsInterstitialAdReady());
    EXPECT_FALSE(run.ads->ShowInterstitialAdWithCooldown("WinLevel", false)) << "none in the first 15 s";
    EXPECT_TRUE(run.mediation().shows().empty());

    // An interstitial without the cooldown still stamps the time; its close, later, too.
    ASSERT_TRUE(run.ads->ShowInterstitialAd("LoseLevel", false));
    EXPECT_GT(run.ads->lastTimeShowInter(), 0.0f);
    ASSERT_TRUE(run.StepUntil([&] { return run.ads->lastTimeCloseFullscreenAd() > 0.0f; }, 100, 0.5f));
    const double closed = run.ads->lastTimeCloseFullscreenAd();
    EXPECT_GT(closed, run.ads->lastTimeShowInter());
    // Thirty steps of 0.5 make exactly 15.0 seconds. At that point the time since the close equals
    // the cooldown and the request is refused; one more step gives 15.5 and it is allowed.
    // Changing the comparison to "at least" would break the first check.
    run.Step(30, 0.5f);  // 15.0 s after the close, the next one loaded
    ASSERT_TRUE(run.ads->IsInterstitialAdReady());
    ASSERT_DOUBLE_EQ(run.now() - closed, 15.0);
    EXPECT_FALSE(run.ads->ShowInterstitialAdWithCooldown("WinLevel", false));
    run.Step(1, 0.5f);
    EXPECT_TRUE(run.ads->ShowInterstitialAdWithCooldown("WinLevel", false));
    ASSERT_EQ(run.mediation().shows().size(), 2u);
    EXPECT_EQ(run.mediation().shows()[1].placement, "WinLevel");

    // The cooldown is read live from remote configuration.
    run.Step(30, 0.5f);
    // About 15 seconds have passed since the last show, and fewer since its close. A cooldown of
    // 40 must refuse, and one of 10 lets the next call through with no step in between, so the
    // changed setting is the only cause.
    game::RemoteConfigManager::Instance()->interAdsCooldown = 40.0f;
    EXPECT_FALSE(run.ads->ShowInterstitialAdWithCooldown("ExtraFeatureClose", false));
    game::RemoteConfigManager::Instance()->interAdsCooldown = 10.0f;
    // This call's result is not read here, so the third recorded show and its placement are the
    // evidence that it passed the cooldown.
    run.ads->ShowExtraFeatureCloseInter();
    ASSERT_EQ(run.mediation().shows().size(), 3u);
    EXPECT_EQ(run.mediation().shows()[2].placement, "ExtraFeatureClose");
}

TEST(ServicesAds, TheCooldownCountsFromTheCloseOfEveryKindOfFullScreenAd) {
    // Each kind gets its own folder and run, so the close time starts at zero and the first
    // non-zero value must come from the ad under test.
    for (const std::string kind : {"rewarded", "interstitial", "app-open"}) {
        SCOPED_TRACE(kind);
        TempFolder dir;
        AdsRun run(dir, services_test::Settings(dir), {.dt = 0.5f});
        // Without this wait a refusal could come from the cooldown that counts from launch, and
        // the check would say nothing about the ad's close.
        run.StepFor(16.0, 0.5f);  // past the launch's own 15 s
        if (kind == "rewarded") {
            ASSERT_TRUE(run.ads->ShowRewardedAds("Scan"));
        } else if (kind == "interstitial") {
            ASSERT_TRUE(run.ads->ShowInterstitialAd("LoseLevel", false));
        } else {
            game::AppOpenAdManager* aoa = game::AppOpenAdManager::Instance();
            // The id list has to be filled before Init, which starts the loading.
            aoa->gameSetting.aoaListIds = {"aoa-1"};
            aoa->Init();  // the opening ad shows on its first load
            // The app-open ad appears when its load completes, not during Init, so the test waits
            // until it is up before it waits for the close.
            ASSERT_TRUE(run.StepUntil([&] { return run.sdk.fullScreenAdUp(); }, 100, 0.5f));
        }
        ASSERT_TRUE(run.StepUntil([&] { return run.ads->lastTimeCloseFullscreenAd() > 0.0f; }, 100, 0.5f));
        const double closed = run.ads->lastTimeCloseFullscreenAd();
        EXPECT_FALSE(run.sdk.fullScreenAdUp());
        run.Step(30, 0.5f);
        ASSERT_TRUE(run.ads->IsInterstitialAdReady());
        ASSERT_DOUBLE_EQ(run.now() - closed, 15.0);
        EXPECT_FALSE(run.ads->ShowInterstitialAdWithCooldown("WinLevel", false));
        run.Step(1, 0.5f);
        EXPECT_TRUE(run.ads->ShowInterstitialAdWithCooldown("WinLevel", false));
    }
}

TEST(ServicesAds, NoInterstitialGoesOverAFullScreenAdThatIsUp) {
    TempFolder dir;
    AdsRun run(dir, services_test::Settings(dir));
    // A noticed one counting down when a rewarded ad comes up never follows it.
    ASSERT_TRUE(run.ads->ShowInterstitialAd("IdleInter", true));
    Heard heard;
    ASSERT_TRUE(run.ads->ShowRewardedAds("Scan", heard.Reward(), heard.Start(), heard.Finish()));
    // Both forms are refused while the rewarded ad is up: the direct one and the one with a
    // notice.
    EXPECT_FALSE(run.ads->ShowInterstitialAd("LoseLevel", false));
    EXPECT_FALSE(run.ads->ShowInterstitialAd("IdleInter", true));
    run.StepFor(2.5);
    ASSERT_TRUE(run.sdk.fullScreenAdUp());
    EXPECT_TRUE(run.ads->IsWatchingFullscreenAds());
    ASSERT_TRUE(run.StepUntil([&] { return !run.sdk.fullScreenAdUp(); }));
    // The notice's countdown, held under the ad, ends after it: still no interstitial.
    run.StepFor(4.0);
    // The four seconds just stepped exceed the whole three-second countdown, so even one held from
    // its very start would have ended by now. A single recorded show means the notice ended
    // without its ad.
    ASSERT_EQ(run.mediation().shows().size(), 1u);
    EXPECT_EQ(run.mediation().shows()[0].placement, "Scan");
    EXPECT_EQ(heard.finish, 1);
}

// The manager keeps one set of callbacks for all full-screen requests. An interstitial replaces
// start and finish and clears the reward callback, so its close cannot pay out or finish the
// earlier rewarded request.
TEST(ServicesAds, AnInterstitialRequestOverwritesTheStoredCallbacks) {
    TempFolder dir;
    AdsRun run(dir, services_test::Settings(dir));
    Heard heard;
    ASSERT_TRUE(run.ads->ShowRewardedAds("Scan", heard.Reward(), heard.Start(), heard.Finish()));
    EXPECT_TRUE(static_cast<bool>(run.ads->onGetRewardedAds));
    // Roughly four seconds for the ad and fifteen for the cooldown.
    run.StepFor(19.0);  // the rewarded ad is over, and the cooldown after it
    Heard inter;
    ASSERT_TRUE(run.ads->ShowInterstitialAd("HuntInter", false, inter.Start(), inter.Finish()));
    EXPECT_FALSE(static_cast<bool>(run.ads->onGetRewardedAds));
    EXPECT_EQ(inter.start, 1);
    run.StepFor(4.0);
    EXPECT_EQ(inter.finish, 1);
    // The count of one dates from the rewarded ad's own close; a second call would make it two.
    EXPECT_EQ(heard.finish, 1) << "the rewarded request's finish is no longer called";
}

TEST(ServicesAds, FailedLoadsRetryEverySecondUntilOneFills) {
    TempFolder dir;
    sdk::SdkSettings s = services_test::Settings(dir);
    s.ads.interstitial.fill = 0.0;
    s.ads.banner.fill = 0.0;
    // Created before the run so that it also catches the load failures that happen during
    // start-up.
    LogCapture log;
    AdsRun run(dir, s);
    run.StepFor(5.0);
    // Loads are tried again about once a second, so several failures fit in the seven seconds so
    // far. The lower bound of two proves a retry also schedules the next one, without tying the
    // test to exact load times.
    EXPECT_GE(Count(log.All(), "Inter Load Ad Failed. Trying again..."), 2);
    EXPECT_GE(Count(log.All(), "Banner Ad Load Failed. Try again after 1s"), 2);
    EXPECT_FALSE(run.ads->ShowInterstitialAd("LoseLevel", false));
    EXPECT_EQ(CountEvents(run.EventNames(), "qoTest_monetize_novideo_inter"), 1);

    // Written to the settings the running SDK uses, not to the local copy, which no longer has any
    // effect. The next retry then fills.
    run.sdk.settings().ads.interstitial.fill = 1.0;
    run.sdk.settings().ads.banner.fill = 1.0;
    run.StepFor(5.0);
    EXPECT_TRUE(run.ads->IsInterstitialAdReady());
    EXPECT_TRUE(run.ads->IsBannerAdReady());
    // Once a load fills, no retry may be left pending, or the chain would go on loading over a
    // ready ad.
    EXPECT_FALSE(run.iron->IsInvoking("LoadInterAds"));
    EXPECT_FALSE(run.iron->IsInvoking("LoadBanner"));
    EXPECT_TRUE(run.mediation().banner().visible);
}

TEST(ServicesAds, ImpressionsWithoutNetworkOrRevenueAreDropped) {
    TempFolder dir;
    // Ads are off so that no real impression adds log lines between the two counts, while
    // analytics stays on so the valid one is still recorded.
    AdsRun run(dir, services_test::Settings(dir), {.adsEnabled = false});
    sdk::ImpressionData full;
    full.adNetwork = "Meta";
    full.revenue = 0.02;
    full.country = "DE";
    full.adUnit = "interstitial";
    full.instanceName = "Bidding";
    full.placement = "WinLevel";
    // Each bad sample is a copy of the complete one with a single field removed, so a dropped
    // impression can be blamed on that field.
    sdk::ImpressionData noNetwork = full;
    noNetwork.adNetwork.clear();
    sdk::ImpressionData noRevenue = full;
    noRevenue.revenue.reset();

    auto lines = [&] { return run.LogLines().size(); };
    const std::size_t before = lines();
    run.iron->OnImpressionDataReady(nullptr);
    run.iron->OnImpressionDataReady(&noNetwork);
    run.iron->OnImpressionDataReady(&noRevenue);
    EXPECT_EQ(lines(), before);
    run.iron->OnImpressionDataReady(&full);
    const std::vector<JsonValue> all = run.LogLines();
    // One accepted impression writes two lines, and the revenue line has to be the last, because
    // it is read from the back.
    ASSERT_EQ(all.size(), before + 2);
    const JsonValue& revenue = all.back();
    EXPECT_EQ(revenue.Find("monetizationNetwork")->AsString(), "Meta");
    EXPECT_EQ(revenue.Find("currency")->AsString(), "USD");
    EXPECT_DOUBLE_EQ(revenue.Find("revenue")->AsDouble(), 0.02);
    const JsonValue& extra = *revenue.Find("params");
    EXPECT_EQ(extra.Find("country")->AsString(), "DE");
    EXPECT_EQ(extra.Find("ad_unit")->AsString(), "interstitial");
    // The ad_type parameter is filled from the instance name, not from the ad unit, which has its
    // own key.
    EXPECT_EQ(extra.Find("ad_type")->AsString(), "Bidding");
    EXPECT_EQ(extra.Find("placement")->AsString(), "WinLevel");
}

TEST(ServicesAds, PauseReachesTheSdk) {
    TempFolder dir;
    AdsRun run(dir, services_test::Settings(dir));
    // The pause state reaches the mediation during the call in both directions, so no step is
    // needed before reading it.
    run.engine.application().SetPaused(true);
    EXPECT_TRUE(run.mediation().paused());
    run.engine.application().SetPaused(false);
    EXPECT_FALSE(run.mediation().paused());
}

}  // namespace
