/*
 * Drives app open ads on a local SDK run through loading, showing, failing to show and following
 * the app's pause state. Fill, failure rate and revenue are set to fixed extremes, so chance plays
 * no part in the outcomes checked. Calls such as Load and Show answer through callbacks on later
 * frames, so the tests step the run between a call and its checks. Handlers append to local lists,
 * which lets a test compare the order of events as well as their number.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ads/AppOpenAds.h"
#include "sdk/ads/LocalAppOpenAds.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

using sdk_test::CertainSettings;
using sdk_test::SdkRun;
using sdk_test::TempFolder;

// Outcome of one load. While ad and error are both empty no answer has come; a fill sets ad and
// leaves error empty, and a refusal or failure sets error.
struct LoadAnswer {
    std::shared_ptr<sdk::AppOpenAd> ad;
    std::optional<sdk::AppOpenAdError> error;
    long long frame = 0;
};

std::vector<LoadAnswer> LoadAll(SdkRun& run, const std::vector<std::string>& units) {
    std::vector<LoadAnswer> answers(units.size());
    for (std::size_t i = 0; i < units.size(); ++i)
        run.sdk.appOpenAds().Load(
            units[i], sdk::AdOrientation::Portrait, sdk::AdRequest{},
            [&answers, &run, i](std::shared_ptr<sdk::AppOpenAd> ad, std::optional<sdk::AppOpenAdError> e) {
                answers[i] = LoadAnswer{std::move(ad), std::move(e), run.engine.frameCount()};
            });
    return answers;
}

TEST(SdkAppOpen, EachAdUnitFillsByItsOwnRate) {
    TempFolder dir;
    sdk::SdkSettings s = CertainSettings();
    s.appOpen.ad.fill = 0.0;
    // Overrides the general fill of 0.0 for one unit, so tier-2 fills while tier-1 and tier-3 get
    // no ad.
    s.appOpen.unitFill = {{"tier-2", 1.0}};
    SdkRun run(dir.path(), s);
    std::vector<LoadAnswer> answers;
    std::vector<std::string> units{"tier-1", "tier-2", "tier-3", ""};
    // Sized before the first Load, because each callback writes to its own index and the vector
    // must not grow under them.
    answers.resize(units.size());
    for (std::size_t i = 0; i < units.size(); ++i)
        run.sdk.appOpenAds().Load(
            units[i], sdk::AdOrientation::Portrait, {},
            [&answers, i](std::shared_ptr<sdk::AppOpenAd> ad, std::optional<sdk::AppOpenAdError> e) {
                answers[i] = LoadAnswer{std::move(ad), std::move(e), 0};
            });
    run.Step();
    // One frame is enough to refuse the empty unit, while a proper unit such as tier-2 has no
    // answer until its load time has passed.
    ASSERT_TRUE(answers[3].error.has_value()) << "an empty unit is refused at once";
    EXPECT_EQ(answers[3].error->code, sdk::AppOpenAdError::kInvalidRequest);
    EXPECT_FALSE(answers[1].ad);
    run.StepFor(1.1);
    EXPECT_EQ(answers[0].error->code, sdk::AppOpenAdError::kNoFill);
    ASSERT_TRUE(answers[1].ad);
    EXPECT_FALSE(answers[1].error);
    EXPECT_EQ(answers[1].ad->adUnitId(), "tier-2");
    EXPECT_EQ(answers[2].error->code, sdk::AppOpenAdError::kNoFill);
    // Requests are recorded in call order, the refused empty one included. This is compared before
    // the offline load below makes a further request.
    EXPECT_EQ(run.sdk.localAppOpenAds().loadRequests(), units);

    // tier-2 still has a fill of 1.0, so the error below shows that being offline wins over the
    // fill rate.
    run.sdk.settings().offline = true;
    std::vector<LoadAnswer> offline = LoadAll(run, {"tier-2"});
    run.StepFor(1.2);
    ASSERT_TRUE(offline[0].error.has_value());
    EXPECT_EQ(offline[0].error->code, sdk::AppOpenAdError::kNetworkError);
    EXPECT_FALSE(offline[0].error->message.empty());
}

TEST(SdkAppOpen, ShowPlaysOnceWithPaidValueThenCloses) {
    TempFolder dir;
    sdk::SdkSettings s = CertainSettings();
    // Equal bounds pin the revenue. 0.0125 USD x 1,000,000 = 12500 micros, the value expected
    // below.
    s.appOpen.ad.revenueMin = s.appOpen.ad.revenueMax = 0.0125;
    SdkRun run(dir.path(), s);
    bool initialised = false;
    run.sdk.appOpenAds().Initialize([&] { initialised = true; });
    EXPECT_FALSE(initialised);
    run.StepFor(0.7);
    EXPECT_TRUE(initialised);

    std::vector<LoadAnswer> answers = LoadAll(run, {"tier-1"});
    run.StepFor(1.2);
    ASSERT_TRUE(answers[0].ad);
    sdk::AppOpenAd& ad = *answers[0].ad;
    std::vector<std::string> events;
    std::optional<sdk::AdValue> paid;
    sdk::AppOpenAdEvents handlers;
    handlers.onAdFullScreenContentOpened = [&] { events.push_back("opened"); };
    handlers.onAdImpressionRecorded = [&] { events.push_back("impression"); };
    handlers.onAdPaid = [&](const sdk::AdValue& v) {
        paid = v;
        events.push_back("paid");
    };
    handlers.onAdFullScreenContentClosed = [&] { events.push_back("closed"); };
    handlers.onAdFullScreenContentFailed = [&](const sdk::AppOpenAdError& e) {
        events.push_back("failed " + e.message);
    };
    ad.SetEvents(handlers);
    ad.Show();
    // Show raises nothing during the call itself. The next frame brings opened, impression and
    // paid together, in that order.
    EXPECT_TRUE(events.empty());
    run.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid"}));
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->currencyCode, "USD");
    EXPECT_EQ(paid->valueMicros, 12500);
    // One frame and 1.8 s are still short of the 2 s the card stays up; the further 0.3 s takes it
    // past the end.
    run.StepFor(1.8);
    EXPECT_EQ(events.size(), 3u) << "the card is on screen for 2 s";
    run.StepFor(0.3);
    EXPECT_EQ(events.back(), "closed");

    // The same ad never shows twice.
    ad.Show();
    // The refusal also waits for a frame, and arrives through the handlers set before the first
    // Show.
    run.Step();
    EXPECT_EQ(events.back(), "failed The ad has already been shown.");
}

TEST(SdkAppOpen, PresentFailureIsReported) {
    TempFolder dir;
    sdk::SdkSettings s = CertainSettings();
    // Only showing fails. The load still succeeds, so the failure has to come through the ad's
    // events and not through the load answer.
    s.appOpen.ad.showFailRate = 1.0;
    SdkRun run(dir.path(), s);
    std::vector<LoadAnswer> answers = LoadAll(run, {"tier-1"});
    run.StepFor(1.2);
    ASSERT_TRUE(answers[0].ad);
    int failed = 0;
    int opened = 0;
    sdk::AppOpenAdEvents handlers;
    handlers.onAdFullScreenContentFailed = [&](const sdk::AppOpenAdError&) { ++failed; };
    handlers.onAdFullScreenContentOpened = [&] { ++opened; };
    answers[0].ad->SetEvents(handlers);
    answers[0].ad->Show();
    // Longer than the 2 s a card stays up, so a late opening or a second failure report would be
    // counted too.
    run.StepFor(3.0);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(opened, 0);
}

TEST(SdkAppOpen, AppStateFollowsTheEnginesPause) {
    TempFolder dir;
    SdkRun run(dir.path(), CertainSettings());
    std::vector<sdk::AppState> states;
    run.sdk.appOpenAds().SetAppStateListener([&](sdk::AppState s) { states.push_back(s); });
    // Two frames without a change must report nothing: the state the app starts in does not appear
    // in the final list.
    run.Step(2);
    run.engine.application().SetPaused(true);
    run.Step();
    EXPECT_TRUE(states.empty()) << "heard on the frame after the change is seen";
    // The pause is reported in this second frame. The app must resume only afterwards, so that
    // Background has been heard before Foreground.
    run.Step();
    run.engine.application().SetPaused(false);
    run.Step(2);
    EXPECT_EQ(states, (std::vector<sdk::AppState>{sdk::AppState::Background, sdk::AppState::Foreground}));
}

}  // namespace
