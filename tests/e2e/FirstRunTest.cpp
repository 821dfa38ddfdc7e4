// A player's first and second start of the game, through the real boot path:
// logo, Splash, the consent popup on the first run only, then the first level,
// with the record saved and the comeback reminder scheduled.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "engine/text/FixedClock.h"
#include "engine/ui/Text.h"
#include "game/core/GameFlowLink.h"
#include "game/core/GameManager.h"
#include "game/data/Database.h"
#include "game/data/GameData.h"
#include "game/services/PopupConsent.h"
#include "game/ui/LoadingManager.h"
#include "sdk/Sdk.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/ads/LocalAdMediation.h"
#include "sdk/ads/LocalAppOpenAds.h"
#include "sdk/analytics/LocalAttribution.h"
#include "sdk/core/SdkSettings.h"
#include "tests/support/GameHarness.h"
#include "tests/support/GameProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using game::SceneIndex;
using game::UiPanelType;
using test_support::GameHarness;
using test_support::HarnessOptions;
using test_support::TempFolder;

// The shipped reminder: 720 minutes of the game configuration plus half an hour.
constexpr double kReminderSeconds = 45000.0;
constexpr const char* kReminderText = "You have received a surprise gift. Claim it now!";

std::shared_ptr<engine::FixedClock> Clock() {
    return std::make_shared<engine::FixedClock>(
        engine::FixedClock::AtLocal(engine::DateTime(2025, 6, 1, 12, 0, 0, 0, engine::DateTimeKind::Local), 2 * 3600));
}

HarnessOptions On(const TempFolder& data, std::shared_ptr<engine::FixedClock> clock) {
    HarnessOptions o;
    o.dataDir = data.path();
    o.clock = std::move(clock);
    return o;
}

bool ConsentOpen(GameHarness& h) { return h.IsShowing(UiPanelType::PopupConsent) || game::PopupConsent::Instance; }

// The comeback reminders not yet delivered.
std::vector<GameHarness::SavedNotification> PendingReminders(const GameHarness& h) {
    std::vector<GameHarness::SavedNotification> out;
    for (const auto& n : h.SavedNotifications())
        if (n.text == kReminderText && !n.delivered) out.push_back(n);
    return out;
}

// Boots a fresh folder to the consent popup and answers it by its button.
void AnswerConsent(GameHarness& h, bool agree) {
    ASSERT_TRUE(h.StepUntil([&] { return h.IsShowing(UiPanelType::PopupConsent); }, 15.0f));
    h.StepSeconds(1.0f);  // the popup's entry animation
    ASSERT_TRUE(h.Click(agree ? "PopupConsent/AgreeButton" : "PopupConsent/DeclineButton"));
}

TEST(FirstRun, EmptyFolderGoesLogoSplashConsentThenTheFirstLevel) {
    for (const bool agree : {true, false}) {
        SCOPED_TRACE(agree ? "agree" : "decline");
        TempFolder data("firstrun");
        const auto clock = Clock();
        GameHarness h(On(data, clock));
        h.Step();
        EXPECT_EQ(h.activeScene(), SceneIndex::Logo);
        EXPECT_EQ(h.gm(), nullptr);
        ASSERT_TRUE(h.StepUntil([&] { return h.activeScene() == SceneIndex::Splash; }, 10.0f));

        // The creation step made the record and saved it before anything was asked.
        ASSERT_NE(h.gm(), nullptr);
        const auto created = h.SavedRecord();
        ASSERT_TRUE(created.has_value());
        EXPECT_EQ(created->user.level, 1);
        EXPECT_FALSE(created->user.isConsentUpdated);

        ASSERT_TRUE(h.StepUntil([&] { return h.IsShowing(UiPanelType::PopupConsent); }, 5.0f));
        ASSERT_TRUE(game::PopupConsent::Instance);
        ASSERT_TRUE(game::PopupConsent::Instance->title);
        EXPECT_EQ(game::PopupConsent::Instance->title->text(),
                  "Thanks for playing\n\"" + h.gm()->gameSetting.gameName + "\"");

        // Unanswered, nothing goes on: no level, no loading overlay, no reminder.
        h.StepSeconds(10.0f);
        EXPECT_EQ(h.activeScene(), SceneIndex::Splash);
        EXPECT_FALSE(h.LoadingShown());
        EXPECT_TRUE(h.IsShowing(UiPanelType::PopupConsent));
        EXPECT_TRUE(PendingReminders(h).empty());
        EXPECT_FALSE(h.sdk().adMediation().consent().has_value());

        ASSERT_TRUE(h.Click(agree ? "PopupConsent/AgreeButton" : "PopupConsent/DeclineButton"));
        EXPECT_EQ(h.sdk().adMediation().consent(), agree);
        EXPECT_TRUE(h.gm()->data.user.isConsentUpdated);
        ASSERT_TRUE(h.StepUntil([&] { return h.activeScene() == SceneIndex::HuntGameplay; }, 20.0f));
        EXPECT_FALSE(ConsentOpen(h));
        EXPECT_EQ(h.gm()->currentGameMode, game::GameMode::Hunt);

        // 5 s after the level load the reminder goes 45,000 s ahead, and the record is saved.
        ASSERT_TRUE(h.StepUntil([&] { return !PendingReminders(h).empty(); }, 10.0f));
        const auto reminders = PendingReminders(h);
        ASSERT_EQ(reminders.size(), 1u);
        EXPECT_EQ(reminders[0].channel, "GameNotification");
        EXPECT_DOUBLE_EQ(reminders[0].fireTime - clock->UtcNow(), kReminderSeconds);
        const auto saved = h.SavedRecord();
        ASSERT_TRUE(saved.has_value());
        EXPECT_TRUE(saved->user.isConsentUpdated);
        EXPECT_TRUE(saved->setting.requestedPn);

        // Leaving saves with the log-out time.
        clock->Advance(60.0);
        h.Quit();
        const auto left = h.SavedRecord();
        ASSERT_TRUE(left.has_value());
        EXPECT_EQ(left->user.lastTimeLogOut, clock->Now());
    }
}

TEST(FirstRun, SecondRunOnTheSameFolderSkipsConsentAndKeepsTheRecord) {
    TempFolder data("firstrun");
    const auto clock = Clock();
    {
        GameHarness first(On(data, clock));
        AnswerConsent(first, false);
        ASSERT_TRUE(first.StepUntil([&] { return first.activeScene() == SceneIndex::HuntGameplay; }, 20.0f));
        first.gm()->AddMoney(250);
        ASSERT_TRUE(first.StepUntil([&] { return !PendingReminders(first).empty(); }, 10.0f));
    }
    clock->Advance(3600.0);
    GameHarness second(On(data, clock));
    bool consentSeen = false;
    ASSERT_TRUE(second.StepUntil(
        [&] {
            consentSeen = consentSeen || ConsentOpen(second);
            return second.activeScene() == SceneIndex::HuntGameplay;
        },
        20.0f));
    EXPECT_FALSE(consentSeen);
    EXPECT_EQ(second.Money(), 250);
    EXPECT_TRUE(second.gm()->data.user.isConsentUpdated);
    // The answer stays the one given on the first run.
    EXPECT_EQ(second.sdk().adMediation().consent(), false);

    // The reminder is pushed back to this start plus the delay: still one, not two.
    ASSERT_TRUE(second.StepUntil(
        [&] {
            const auto r = PendingReminders(second);
            return r.size() == 1 && r[0].fireTime - clock->UtcNow() == kReminderSeconds;
        },
        10.0f));
    second.StepSeconds(1.0f);
    EXPECT_EQ(PendingReminders(second).size(), 1u);
    const auto kept = second.SavedRecord();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->user.money, 250);
    EXPECT_EQ(kept->user.level, 1);
}

TEST(FirstRun, NoAdNorTrackerRunsBeforeTheConsentAnswerAndTheStartGoesOnAfterIt) {
    TempFolder data("firstrun");
    GameHarness h(On(data, Clock()));
    bool cardSeen = false;
    ASSERT_TRUE(h.StepUntil(
        [&] {
            cardSeen = cardSeen || h.sdk().fullScreenAdUp();
            return h.IsShowing(UiPanelType::PopupConsent);
        },
        15.0f));
    for (int i = 0; i < 600; ++i) {
        h.Step();
        cardSeen = cardSeen || h.sdk().fullScreenAdUp();
    }
    ASSERT_TRUE(h.IsShowing(UiPanelType::PopupConsent));
    EXPECT_FALSE(cardSeen) << "an ad played before the player could refuse it";
    sdk::Sdk& s = h.sdk();
    EXPECT_FALSE(s.localAppOpenAds().initialized());
    EXPECT_TRUE(s.localAppOpenAds().loadRequests().empty());
    EXPECT_FALSE(s.adMediation().initialized());
    EXPECT_FALSE(s.adMediation().adQualityInitialized());
    EXPECT_TRUE(s.localAdMediation().shows().empty());
    EXPECT_FALSE(s.adMediation().banner().loaded);
    EXPECT_FALSE(s.localAttribution().started());
    EXPECT_FALSE(s.localAttribution().adRevenueStarted());

    h.StepSeconds(1.0f);  // the popup's entry animation
    ASSERT_TRUE(h.Click("PopupConsent/AgreeButton"));
    ASSERT_TRUE(h.StepUntil([&] { return h.activeScene() == SceneIndex::HuntGameplay; }, 30.0f));
    EXPECT_TRUE(s.localAppOpenAds().initialized());
    EXPECT_FALSE(s.localAppOpenAds().loadRequests().empty());
    EXPECT_TRUE(s.adMediation().initialized());
    EXPECT_EQ(s.adMediation().adQualityInitialized(), !h.gm()->gameSetting.androidAppKey.value_or("").empty());
    EXPECT_TRUE(s.localAttribution().started());
    EXPECT_TRUE(s.localAttribution().adRevenueStarted());
}

// A returning player's start (consent given) with no app-open ad to be had:
// the game time from the Splash scene to the first level's scene. `reported`
// tells whether the game flow heard of the opening-ad phase at all.
float SecondsToFirstLevel(bool skipWaits, bool& reported) {
    TempFolder data("firstrun");
    const auto clock = Clock();
    {
        engine::PlayerPrefs prefs(data.path());
        game::GameData record(*clock);
        record.user.isConsentUpdated = true;
        EXPECT_TRUE(game::Database::SaveData(prefs, record, *clock));
    }
    HarnessOptions o = On(data, clock);
    o.skipWaits = skipWaits;
    o.sdkSettings = sdk::SdkSettings::Load(std::filesystem::path(HIDEHUNT_SOURCE_DIR) / "content", data.path());
    o.sdkSettings->appOpen.ad.fill = 0.0;
    o.sdkSettings->appOpen.unitFill.clear();
    GameHarness h(std::move(o));
    EXPECT_TRUE(h.StepUntil([&] { return h.activeScene() == SceneIndex::Splash; }, 10.0f));
    int frames = 0;
    EXPECT_TRUE(h.StepUntil(
        [&] {
            ++frames;
            return h.activeScene() == SceneIndex::HuntGameplay;
        },
        30.0f));
    const game::GameFlowLink* link = h.engine().FindSubsystem<game::GameFlowLink>();
    reported = link && link->showedFirstOpenAd;
    return static_cast<float>(frames) * GameHarness::kFrame;
}

TEST(FirstRun, SkipWaitsLoadsTheFirstLevelWithoutTheOpeningAdWait) {
    bool reported = false;
    EXPECT_LT(SecondsToFirstLevel(true, reported), game::LoadingManager::kOpeningAdWait);
}

TEST(FirstRun, NormalStartHoldsTheFirstLevelForTheOpeningAd) {
    bool reported = false;
    const float seconds = SecondsToFirstLevel(false, reported);
    ASSERT_TRUE(reported) << "the app-open ad manager tells GameFlowLink when its opening-ad phase ends";
    EXPECT_GE(seconds, game::LoadingManager::kOpeningAdWait);
}

// The fast start of benchmarks and tests, as the program takes it.
TEST(FirstRun, SkipWaitsPassesTheLogoAtOnce) {
    struct Case {
        const char* flags;
        const char* endsIn;
    };
    const Case cases[] = {
        {"", "ending in scene Logo"},
        {"--skip-waits", "ending in scene Splash"},
    };
    for (const Case& c : cases) {
        TempFolder data("firstrun");
        const test_support::ProgramRun r =
            test_support::RunGameProgram(std::string("--headless --frames 5 ") + c.flags + " --data-dir " + data.str());
        EXPECT_EQ(r.code, 0) << r.output;
        EXPECT_NE(r.output.find(c.endsIn), std::string::npos) << c.flags << "\n" << r.output;
    }
}

}  // namespace
