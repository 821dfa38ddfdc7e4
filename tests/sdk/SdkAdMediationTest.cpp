/*
 * Drives the ad mediation with an engine stepped by hand and checks which listener events arrive,
 * in what order and after how much engine time. AdEvents hooks itself to the listeners and logs
 * what they hear, and AdsRun adds a mediation that has already started. A typical test loads an
 * ad, steps past its load delay, shows it, steps past the card's time and compares the names
 * logged at each stage. Events pass through a queue, so a test has to step the engine after a call
 * before it can expect them. Rates in the settings, often set to 0 or 1, force the outcome a test
 * needs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sdk/ads/AdCard.h"
#include "sdk/ads/LocalAdMediation.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

using sdk_test::CertainSettings;
using sdk_test::SdkRun;
using sdk_test::TempFolder;

// Every event the listeners hear, in order, with the frame it arrived in.
struct AdEvents {
    // Grows in step with frames, but TakeNames empties only this list. After a take the indexes no
    // longer match, so read the newest frame with frames.back().
    std::vector<std::string> names;
    std::vector<long long> frames;
    std::vector<sdk::ImpressionData> impressions;
    // Holds load and show failures of all formats together and is not cleared by TakeNames, so
    // back() is the latest failure of the whole run.
    std::vector<sdk::AdError> errors;
    std::vector<sdk::AdPlacementInfo> rewards;

    // The listeners keep a pointer to this object and a reference to the engine, so neither may
    // move or go away while events can still be delivered. Call it before Init, or the "init"
    // event can be missed.
    void Hear(sdk::AdMediation& ads, engine::Engine& engine) {
        // Each listener gets its own copy of this small lambda, but all copies write to the same
        // two lists, which gives one common order across the formats.
        auto add = [this, &engine](std::string name) {
            names.push_back(std::move(name));
            frames.push_back(engine.frameCount());
        };
        ads.SetInitializationCompletedListener([add] { add("init"); });
        sdk::RewardedVideoListener r;
        r.onAdAvailable = [add](const sdk::AdInfo&) { add("rewarded.available"); };
        r.onAdUnavailable = [add] { add("rewarded.unavailable"); };
        r.onAdOpened = [add](const sdk::AdInfo&) { add("rewarded.opened"); };
        r.onAdClosed = [add](const sdk::AdInfo&) { add("rewarded.closed"); };
        r.onAdRewarded = [this, add](const sdk::AdPlacementInfo& p, const sdk::AdInfo&) {
            rewards.push_back(p);
            add("rewarded.rewarded");
        };
        r.onAdShowFailed = [this, add](const sdk::AdError& e, const sdk::AdInfo&) {
            errors.push_back(e);
            add("rewarded.showFailed");
        };
        ads.SetRewardedVideoListener(r);
        sdk::InterstitialListener i;
        i.onAdReady = [add](const sdk::AdInfo&) { add("inter.ready"); };
        i.onAdLoadFailed = [this, add](const sdk::AdError& e) {
            errors.push_back(e);
            add("inter.loadFailed");
        };
        i.onAdOpened = [add](const sdk::AdInfo&) { add("inter.opened"); };
        i.onAdShowSucceeded = [add](const sdk::AdInfo&) { add("inter.showSucceeded"); };
        i.onAdShowFailed = [this, add](const sdk::AdError& e, const sdk::AdInfo&) {
            errors.push_back(e);
            add("inter.showFailed");
        };
        i.onAdClosed = [add](const sdk::AdInfo&) { add("inter.closed"); };
        ads.SetInterstitialListener(i);
        sdk::BannerListener b;
        b.onAdLoaded = [add](const sdk::AdInfo&) { add("banner.loaded"); };
        b.onAdLoadFailed = [this, add](const sdk::AdError& e) {
            errors.push_back(e);
            add("banner.loadFailed");
        };
        ads.SetBannerListener(b);
        ads.SetImpressionDataListener([this, add](const sdk::ImpressionData& d) {
            impressions.push_back(d);
            add("impression");
        });
    }
    // Hands over the names and leaves the list empty, so the next check sees only what arrived
    // since this one.
    std::vector<std::string> TakeNames() { return std::exchange(names, {}); }
};

// A run whose mediation SDK has started.
struct AdsRun : SdkRun {
    // The base class and the events member are built before this body runs, so both can be used
    // here. The listeners are set before Init, 0.6 s of steps completes the start, and the "init"
    // name is then dropped so that tests begin with an empty list.
    explicit AdsRun(const std::filesystem::path& dir, sdk::SdkSettings s = CertainSettings())
        : SdkRun(dir, std::move(s)) {
        events.Hear(ads(), engine);
        ads().Init("app-key");
        StepFor(0.6);
        events.TakeNames();
    }
    sdk::AdMediation& ads() { return sdk.adMediation(); }
    AdEvents events;
};

// Loads one rewarded video after another and notes which filled.
std::vector<bool> RewardedFills(std::uint32_t seed, double fill, int loads, engine::EngineOptions engineOptions = {},
                                bool fixedSeed = true) {
    TempFolder dir;
    sdk::SdkSettings s = CertainSettings(seed);
    // With the settings' seed cleared, the seed in the engine options decides the fills, and the
    // first argument no longer matters.
    if (!fixedSeed) s.seed.reset();
    s.ads.rewarded.fill = fill;
    // Without a delay, the single step after each load is enough to get its answer, so every pass
    // of the loop gives one fill result.
    s.ads.rewarded.loadDelay = 0.0;
    SdkRun run(dir.path(), s, sdk_test::MakeClock(), engineOptions);
    sdk::AdMediation& ads = run.sdk.adMediation();
    ads.Init("app-key");
    // The start has to be complete before the loop, because loads made earlier fail at once.
    run.StepFor(0.6);
    std::vector<bool> fills;
    for (int i = 0; i < loads; ++i) {
        ads.LoadRewardedVideo();
        run.Step();
        fills.push_back(ads.IsRewardedVideoAvailable());
        if (ads.IsRewardedVideoAvailable()) {
            // Use the ad up so the next load is a fresh one.
            ads.ShowRewardedVideo("Scan");
            // Outlasts the 3 second card, so the ad is closed before the next load and the next
            // show is not refused as already showing. A load that did not fill leaves nothing to
            // use up.
            run.StepFor(3.1);
        }
    }
    return fills;
}

TEST(SdkAds, FillFollowsTheRateAndTheSeed) {
    const std::vector<bool> a = RewardedFills(42, 0.3, 400);
    const auto filled = std::count(a.begin(), a.end(), true);
    // 400 loads at 0.3: 120 expected, sd about 9.
    EXPECT_GT(filled, 85);
    // The bounds lie 35 either side of 120, nearly four standard deviations. The seed is fixed, so
    // the count does not change from run to run.
    EXPECT_LT(filled, 155);
    EXPECT_EQ(RewardedFills(42, 0.3, 400), a) << "same seed, same fills";
    EXPECT_NE(RewardedFills(43, 0.3, 400), a) << "another seed, other fills";
    // At 0.0 no load may fill and at 1.0 every load must. The value counted is edge == 1.0, so it
    // counts false for the first and true for the second, and expects all 50 either way.
    for (double edge : {0.0, 1.0}) {
        const std::vector<bool> all = RewardedFills(42, edge, 50);
        EXPECT_EQ(std::count(all.begin(), all.end(), edge == 1.0), 50) << edge;
    }
}

TEST(SdkAds, WithoutAFixedSeedTheEngineSeedDecides) {
    engine::EngineOptions seven;
    seven.seed = 7;
    engine::EngineOptions eight;
    eight.seed = 8;
    // Seed 0 is only a filler here, since the last argument clears it. With 120 loads at an even
    // rate, two different seeds giving the same list by chance is practically ruled out.
    const std::vector<bool> a = RewardedFills(0, 0.5, 120, seven, false);
    EXPECT_EQ(RewardedFills(0, 0.5, 120, seven, false), a);
    EXPECT_NE(RewardedFills(0, 0.5, 120, eight, false), a);
}

TEST(SdkAds, LoadAnswersAfterItsDelayInEngineTimeThroughTheQueue) {
    TempFolder dir;
    sdk::SdkSettings s = CertainSettings();
    s.ads.interstitial.loadDelay = 2.0;
    AdsRun run(dir.path(), s);
    run.ads().LoadInterstitial();
    // Read before any step, so the wait is measured from the load call itself.
    const double asked = run.now();
    run.StepFor(1.9);
    EXPECT_FALSE(run.ads().IsInterstitialReady());
    EXPECT_TRUE(run.events.names.empty());
    // The frame that reaches the delay makes the ad ready; its listener hears it one frame later.
    while (!run.ads().IsInterstitialReady()) run.Step();
    // Readiness can change only when a frame runs, so it may come slightly after 2.0 s; the
    // tolerance leaves room for that.
    EXPECT_NEAR(run.now() - asked, 2.0, 0.11);
    EXPECT_TRUE(run.events.names.empty());
    const long long readyFrame = run.engine.frameCount();
    run.Step();
    ASSERT_EQ(run.events.TakeNames(), std::vector<std::string>{"inter.ready"});
    // Polling sees the ad one frame before the listener does: an ad ready on frame 50 is reported
    // on frame 51.
    EXPECT_EQ(run.events.frames.back(), readyFrame + 1);
}

TEST(SdkAds, TimeScaleDoesNotSlowTheNetwork) {
    TempFolder dir;
    AdsRun run(dir.path());
    // A scale of 0 stops scaled game time altogether, so the ad can become ready only if the load
    // delay counts unscaled time.
    run.engine.time().set_timeScale(0.0f);
    run.ads().LoadInterstitial();
    run.StepFor(1.05);
    EXPECT_TRUE(run.ads().IsInterstitialReady());
}

TEST(SdkAds, InitCompletesOnALaterFrameNeverInsideTheCall) {
    TempFolder dir;
    // Uses SdkRun directly, because AdsRun would already have started the mediation and thrown the
    // "init" event away.
    SdkRun run(dir.path(), CertainSettings());
    AdEvents events;
    events.Hear(run.sdk.adMediation(), run.engine);
    run.sdk.adMediation().Init("app-key");
    EXPECT_TRUE(events.names.empty());
    EXPECT_FALSE(run.sdk.adMediation().initialized());
    run.StepFor(0.7);
    EXPECT_TRUE(run.sdk.adMediation().initialized());
    EXPECT_EQ(events.names, std::vector<std::string>{"init"});
}

TEST(SdkAds, EmptyAppKeyNeverStarts) {
    TempFolder dir;
    // Made before the run, so it is already listening when Init logs its error.
    sdk_test::LogCapture log;
    SdkRun run(dir.path(), CertainSettings());
    AdEvents events;
    events.Hear(run.sdk.adMediation(), run.engine);
    run.sdk.adMediation().Init("");
    run.StepFor(3.0);
    EXPECT_FALSE(run.sdk.adMediation().initialized());
    EXPECT_TRUE(events.names.empty());
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "empty app key"));
    // Loads before the start fail at once.
    run.sdk.adMediation().LoadInterstitial();
    // One step is enough: this failure does not wait for a load delay, it only has to pass through
    // the queue.
    run.Step();
    ASSERT_EQ(events.errors.size(), 1u);
    EXPECT_EQ(events.errors[0].code, sdk::AdError::kInitFailed);
}

TEST(SdkAds, RewardedShowPlaysTheCardThenRewardsAndCloses) {
    TempFolder dir;
    AdsRun run(dir.path());
    run.ads().LoadRewardedVideo();
    run.StepFor(1.05);
    // The steps before this make the ad ready; the extra one makes sure the queued event has been
    // delivered.
    run.Step();
    ASSERT_EQ(run.events.TakeNames(), std::vector<std::string>{"rewarded.available"});

    run.ads().ShowRewardedVideo("ClaimMoneyAds");
    // The ad is used up inside the show call, before any listener has heard of it.
    EXPECT_FALSE(run.ads().IsRewardedVideoAvailable());
    EXPECT_TRUE(run.events.names.empty());
    run.Step();
    EXPECT_EQ(run.events.TakeNames(),
              (std::vector<std::string>{"rewarded.opened", "rewarded.unavailable", "impression"}));
    // One step plus 2.8 s stays just short of the card's 3 seconds, and the 0.3 s that follow
    // cross it. This pins the reward to the end of the card, not its opening.
    run.StepFor(2.8);
    EXPECT_TRUE(run.events.names.empty()) << "the card plays for its 3 seconds";
    run.StepFor(0.3);
    EXPECT_EQ(run.events.TakeNames(), (std::vector<std::string>{"rewarded.rewarded", "rewarded.closed"}));
    ASSERT_EQ(run.events.rewards.size(), 1u);
    EXPECT_EQ(run.events.rewards[0].placementName, "ClaimMoneyAds");

    // The local mediation also keeps its own record of each show, with the way the card ended.
    const auto& shows = run.sdk.localAdMediation().shows();
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].placement, "ClaimMoneyAds");
    EXPECT_EQ(shows[0].result, sdk::AdCardResult::Watched);
}

TEST(SdkAds, ClosingEarlyOrReportingLateChangesTheRewardEvents) {
    struct Case {
        double closeEarlyRate;
        bool rewardAfterClose;
        std::vector<std::string> ending;
    };
    const Case cases[] = {
        {0.0, false, {"rewarded.rewarded", "rewarded.closed"}},
        {0.0, true, {"rewarded.closed", "rewarded.rewarded"}},
        {1.0, false, {"rewarded.closed"}},
    };
    for (const Case& c : cases) {
        // Gives each case its own number in the failure message: 0, 10 and 1 in the order of the
        // table.
        SCOPED_TRACE(c.closeEarlyRate + (c.rewardAfterClose ? 10 : 0));
        TempFolder dir;
        sdk::SdkSettings s = CertainSettings();
        s.ads.rewarded.closeEarlyRate = c.closeEarlyRate;
        s.ads.rewardAfterClose = c.rewardAfterClose;
        s.ads.closeEarlyAfter = 1.0;
        AdsRun run(dir.path(), s);
        run.ads().LoadRewardedVideo();
        run.StepFor(1.2);
        run.ads().ShowRewardedVideo("SkipLv");
        run.Step();
        // Drops the load, opening and impression events, so only the way the ad ends is compared.
        run.events.TakeNames();
        // An early close comes after 1 s, a watched ad after 3 s.
        run.StepFor(c.closeEarlyRate > 0 ? 1.15 : 3.15);
        EXPECT_EQ(run.events.TakeNames(), c.ending);
    }
}

TEST(SdkAds, ShowWithoutAnAdOrWhileShowingFails) {
    TempFolder dir;
    AdsRun run(dir.path());
    // Nothing has been loaded yet, so both shows fail for lack of an ad.
    run.ads().ShowRewardedVideo("Scan");
    run.ads().ShowInterstitial("LoseLevel");
    run.Step();
    EXPECT_EQ(run.events.TakeNames(), (std::vector<std::string>{"rewarded.showFailed", "inter.showFailed"}));
    ASSERT_EQ(run.events.errors.size(), 2u);
    EXPECT_EQ(run.events.errors[0].code, sdk::AdError::kNoFill);

    run.ads().LoadRewardedVideo();
    run.ads().LoadInterstitial();
    run.StepFor(1.2);
    // The interstitial takes the screen first, so the rewarded show that follows is refused
    // although its ad is ready.
    run.ads().ShowInterstitial("LoseLevel");
    run.ads().ShowRewardedVideo("Scan");
    EXPECT_TRUE(run.ads().IsRewardedVideoAvailable()) << "a refused show keeps the ad";
    run.Step();
    const std::vector<std::string> names = run.events.TakeNames();
    // Searches instead of comparing the whole list, because the load events and the interstitial's
    // own events are in it too.
    EXPECT_NE(std::find(names.begin(), names.end(), "rewarded.showFailed"), names.end());
    EXPECT_EQ(run.events.errors.back().code, sdk::AdError::kAlreadyShowing);
}

TEST(SdkAds, PresentFailureUsesTheAdUp) {
    TempFolder dir;
    sdk::SdkSettings s = CertainSettings();
    s.ads.interstitial.showFailRate = 1.0;
    AdsRun run(dir.path(), s);
    run.ads().LoadInterstitial();
    run.StepFor(1.2);
    run.events.TakeNames();
    run.ads().ShowInterstitial("WinLevel");
    // The ad is gone as soon as the show is asked for, even though presenting it will fail.
    EXPECT_FALSE(run.ads().IsInterstitialReady());
    // Steps on for longer than a card plays, so a stray opened or closed event would turn up in
    // the list below.
    run.StepFor(4.0);
    EXPECT_EQ(run.events.TakeNames(), std::vector<std::string>{"inter.showFailed"});
    EXPECT_EQ(run.events.errors.back().code, sdk::AdError::kShowFailed);
    EXPECT_TRUE(run.events.impressions.empty());
}

TEST(SdkAds, InterstitialLoadFailsByRateOrOffline) {
    struct Case {
        double fill;
        bool offline;
        int code;
    };
    // The second case has a fill rate of 1.0, which shows that being offline wins over the rate.
    for (const Case& c : {Case{0.0, false, sdk::AdError::kNoFill}, Case{1.0, true, sdk::AdError::kNoInternet}}) {
        TempFolder dir;
        sdk::SdkSettings s = CertainSettings();
        s.ads.interstitial.fill = c.fill;
        AdsRun run(dir.path(), s);
        // Switched only after AdsRun has started the mediation, so the load meets the missing
        // network and not the start. It has to go through the run's settings: s was passed by
        // value, and changing it now would have no effect.
        run.sdk.settings().offline = c.offline;
        run.ads().LoadInterstitial();
        run.StepFor(1.2);
        EXPECT_EQ(run.events.TakeNames(), std::vector<std::string>{"inter.loadFailed"});
        EXPECT_EQ(run.events.errors.back().code, c.code);
        EXPECT_FALSE(run.ads().IsInterstitialReady());
    }
}

TEST(SdkAds, OfflineStartWaitsForTheNetworkWhenTracked) {
    TempFolder dir;
    sdk::SdkSettings s = CertainSettings();
    s.offline = true;
    SdkRun run(dir.path(), s);
    AdEvents events;
    events.Hear(run.sdk.adMediation(), run.engine);
    // Turned on before Init, so the start that finds no network is held back and completes once
    // the network returns.
    run.sdk.adMediation().ShouldTrackNetworkState(true);
    run.sdk.adMediation().Init("app-key");
    run.StepFor(5.0);
    EXPECT_FALSE(run.sdk.adMediation().initialized());
    run.sdk.settings().offline = false;
    // Longer than the start takes when online, which leaves time to notice that the network is
    // back. The list must then hold exactly one "init".
    run.StepFor(1.2);
    EXPECT_TRUE(run.sdk.adMediation().initialized());
    EXPECT_EQ(events.names, std::vector<std::string>{"init"});
}

TEST(SdkAds, ImpressionsCarryTheRevenueRecord) {
    TempFolder dir;
    sdk::SdkSettings s = CertainSettings(9);
    s.ads.interstitial.revenueMin = 0.01;
    s.ads.interstitial.revenueMax = 0.02;
    s.ads.networks = {"AdMob", "Meta"};
    s.ads.country = "VN";
    AdsRun run(dir.path(), s);
    // Each pass is a full cycle: 1.2 s to load, then 3.2 s for the card to play and close, so the
    // next show is not refused.
    for (int i = 0; i < 20; ++i) {
        run.ads().LoadInterstitial();
        run.StepFor(1.2);
        run.ads().ShowInterstitial("IdleInter");
        run.StepFor(3.2);
    }
    ASSERT_EQ(run.events.impressions.size(), 20u);
    bool sawBoth[2] = {false, false};
    for (const sdk::ImpressionData& d : run.events.impressions) {
        ASSERT_TRUE(d.revenue.has_value());
        EXPECT_GE(*d.revenue, 0.01);
        EXPECT_LE(*d.revenue, 0.02);
        EXPECT_TRUE(d.adNetwork == "AdMob" || d.adNetwork == "Meta") << d.adNetwork;
        // The comparison serves as the index: false (0) marks AdMob and true (1) marks Meta. Over
        // 20 impressions both have to turn up.
        sawBoth[d.adNetwork == "Meta"] = true;
        EXPECT_EQ(d.country, "VN");
        EXPECT_EQ(d.placement, "IdleInter");
        EXPECT_EQ(d.adUnit, "interstitial");
        EXPECT_FALSE(d.instanceName.empty());
    }
    EXPECT_TRUE(sawBoth[0] && sawBoth[1]);

    // Changed on the running SDK, so it applies to the next ad. A missing revenue must arrive as
    // an empty optional, not as an amount of 0.
    run.sdk.settings().ads.missingRevenueRate = 1.0;
    run.ads().LoadInterstitial();
    run.StepFor(1.2);
    run.ads().ShowInterstitial("IdleInter");
    run.Step();
    EXPECT_FALSE(run.events.impressions.back().revenue.has_value());
}

TEST(SdkAds, BannerShowsOnLoadAndCountsOneImpressionPerLoad) {
    TempFolder dir;
    AdsRun run(dir.path());
    sdk::BannerSize size = sdk::BannerSize::Banner();
    size.adaptive = true;
    run.ads().LoadBanner(size, sdk::BannerPosition::Bottom);
    // Loading a banner is not immediate either: the state changes only after its delay.
    EXPECT_FALSE(run.ads().banner().loaded);
    run.StepFor(1.2);
    // No show call was made; the loaded banner appears by itself and counts its impression then.
    EXPECT_EQ(run.events.TakeNames(), (std::vector<std::string>{"banner.loaded", "impression"}));
    // A copy taken at this moment. The checks after hiding and showing ask for the state again,
    // since this one would not change.
    sdk::BannerState state = run.ads().banner();
    EXPECT_TRUE(state.loaded && state.visible);
    EXPECT_TRUE(state.size.adaptive);
    EXPECT_EQ(state.position, sdk::BannerPosition::Bottom);

    run.ads().HideBanner();
    EXPECT_FALSE(run.ads().banner().visible);
    run.ads().DisplayBanner();
    run.Step();
    EXPECT_TRUE(run.ads().banner().visible);
    EXPECT_TRUE(run.events.names.empty()) << "showing the same banner again is no new impression";

    run.ads().DestroyBanner();
    EXPECT_FALSE(run.ads().banner().loaded);
}

TEST(SdkAds, ConsentIsRememberedBetweenRuns) {
    TempFolder dir;
    {
        // This run ends with its block, before the second one opens the same folder, so the answer
        // can reach the second run only through what was stored there.
        SdkRun run(dir.path(), CertainSettings());
        EXPECT_FALSE(run.sdk.adMediation().consent().has_value());
        run.sdk.adMediation().SetConsent(false);
    }
    SdkRun again(dir.path(), CertainSettings());
    // An optional equals false only when it holds false. An empty one, meaning no answer was
    // given, would fail here, so a forgotten refusal is noticed.
    EXPECT_EQ(again.sdk.adMediation().consent(), false);
}

// A card presenter that keeps what it was asked to show and closes when told.
class RecordingCard final : public sdk::AdCard {
public:
    // Only stores the callback. The ad stays open until a test calls Close, however much engine
    // time passes.
    void Show(const sdk::AdCardRequest& request, std::function<void(sdk::AdCardResult)> closed) override {
        requests.push_back(request);
        pending.push_back(std::move(closed));
    }
    int showing() const override { return static_cast<int>(pending.size()); }
    // Ends the oldest open card, and needs at least one to be open. The callback is moved out and
    // its entry erased before it runs, so showing() no longer counts this card if the callback
    // asks or shows another.
    void Close(sdk::AdCardResult result) {
        auto done = std::move(pending.front());
        pending.erase(pending.begin());
        done(result);
    }
    std::vector<sdk::AdCardRequest> requests;
    // Shrinks with each Close, while requests keeps every request for later checks.
    std::vector<std::function<void(sdk::AdCardResult)>> pending;
};

TEST(SdkAds, TheWindowsCardDecidesWhenAnAdEnds) {
    TempFolder dir;
    AdsRun run(dir.path());
    auto card = std::make_shared<RecordingCard>();
    run.sdk.SetAdCard(card);
    run.ads().LoadRewardedVideo();
    run.StepFor(1.2);
    run.events.TakeNames();
    run.ads().ShowRewardedVideo("SpinLuckyWheelAds");
    // The card is asked within the show call itself, with no step in between.
    ASSERT_EQ(card->requests.size(), 1u);
    EXPECT_EQ(card->requests[0].format, sdk::AdCardFormat::Rewarded);
    EXPECT_EQ(card->requests[0].placement, "SpinLuckyWheelAds");
    EXPECT_DOUBLE_EQ(card->requests[0].seconds, 3.0);
    // Far beyond the 3 seconds in the request, yet no closing event comes: with a card set, the
    // mediation waits for its callback and not for the time.
    run.StepFor(10.0);
    EXPECT_EQ(run.events.TakeNames(),
              (std::vector<std::string>{"rewarded.opened", "rewarded.unavailable", "impression"}));
    card->Close(sdk::AdCardResult::ClosedEarly);
    // The card's answer also goes through the queue, so the listener hears it on the next step.
    // Closed early, the ad gives no reward.
    EXPECT_TRUE(run.events.names.empty());
    run.Step();
    EXPECT_EQ(run.events.TakeNames(), std::vector<std::string>{"rewarded.closed"});
}

}  // namespace
