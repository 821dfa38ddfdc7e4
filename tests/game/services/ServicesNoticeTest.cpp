/*
 * Checks the two notices that hold up the game for a moment: the countdown before an interstitial
 * ad and the consent question. Time is moved by stepping the run, and the callbacks bump counters,
 * so a test can tell a close, a finish and a replaced countdown apart. The consent test checks
 * that both answers are recorded and let the start continue.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/UserData.h"
#include "game/services/ConsentAnswer.h"
#include "game/services/InterAdsCountdown.h"
#include "sdk/ads/AdMediation.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

using game::InterAdsCountdown;
using services_test::ServicesRun;
using services_test::TempFolder;

// The callbacks capture this, so the object must stay where it was built. The finished counter
// follows onFinished, while closes is raised by the callback a test hands to Init.
struct CountdownRun : ServicesRun {
    explicit CountdownRun(const TempFolder& dir) : ServicesRun(dir.path(), services_test::Settings(dir)) {
        countdown = &Make<InterAdsCountdown>("PopupInterAdsNotif");
        countdown->onTimerText = [this](const std::string& t) { texts.push_back(t); };
        countdown->onFinished = [this] { ++finished; };
    }
    InterAdsCountdown* countdown = nullptr;
    std::vector<std::string> texts;
    int closes = 0;
    int finished = 0;
};

TEST(ServicesNotice, TheCountdownShowsEverySecondDownToZeroThenCloses) {
    struct Case {
        int delay;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {2, {"Ads in 2s", "Ads in 1s", "Ads in 0s"}},
        {0, {"Ads in 0s"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        TempFolder dir;
        CountdownRun run(dir);
        run.countdown->Init([&run] { ++run.closes; }, c.delay);
        // The last text, for zero, stays up for one more second. With a delay of 2 the close comes
        // at 3 s: not yet at 2.9 s, done at 3.1 s.
        run.StepFor(c.delay + 0.9);
        EXPECT_EQ(run.closes, 0);
        EXPECT_TRUE(run.countdown->running());
        run.StepFor(0.2);
        EXPECT_EQ(run.closes, 1);
        EXPECT_EQ(run.finished, 1);
        EXPECT_FALSE(run.countdown->running());
        EXPECT_EQ(run.texts, c.texts);
    }
}

TEST(ServicesNotice, ARestartStopsTheOldCountdownAndACancelShowsNothing) {
    TempFolder dir;
    CountdownRun run(dir);
    int first = 0;
    run.countdown->Init([&first] { ++first; }, 2);
    run.StepFor(1.5);
    run.countdown->Init([&run] { ++run.closes; }, 2);
    // The new countdown began at 1.5 s and closes at 4.5 s; this step reaches 4.7 s. The old one
    // would have closed at 3 s, so a leftover would have been counted by now.
    run.StepFor(3.2);
    EXPECT_EQ(first, 0) << "the replaced countdown's close is never called";
    EXPECT_EQ(run.closes, 1);

    run.countdown->Init([&run] { ++run.closes; }, 2);
    run.StepFor(2.2);  // "Ads in 0s" is up: one second left
    run.countdown->CancelInter();
    // Steps well past the second that was left, so a close that survived the cancel would raise
    // the counter to 2.
    run.StepFor(3.0);
    EXPECT_EQ(run.closes, 1);
    EXPECT_FALSE(run.countdown->running());
    EXPECT_EQ(run.finished, 2) << "a restart keeps the notice open; the end and the cancel close it";
}

TEST(ServicesNotice, EitherConsentAnswerLetsTheStartGoOn) {
    for (const bool agree : {true, false}) {
        SCOPED_TRACE(agree);
        TempFolder dir;
        ServicesRun run(dir.path(), services_test::Settings(dir));
        game::UserData user;
        int continued = 0;
        game::ConsentAnswer::OnConsentUpdate(agree, user, [&] { ++continued; });
        EXPECT_TRUE(user.isConsentUpdated);
        EXPECT_EQ(continued, 1);
        // The answer itself must reach ad mediation, although a refusal continues the start just
        // as an agreement does.
        EXPECT_EQ(run.sdk.adMediation().consent(), agree);
    }
    EXPECT_EQ(game::ConsentAnswer::Title("Hide Hunt"), "Thanks for playing\n\"Hide Hunt\"");
}

}  // namespace
