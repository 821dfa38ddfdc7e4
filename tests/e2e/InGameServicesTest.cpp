// Services the booted game reaches without a test wiring them by hand: the in-game ad
// surfaces and the rating popup's analytics answer.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/JsonValue.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/core/GameManager.h"
#include "game/data/GameData.h"
#include "game/popups/PopupRate.h"
#include "sdk/Sdk.h"
#include "sdk/adsurfaces/LocalAdSurfaces.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using game::SceneIndex;
using game::UiPanelType;
using test_support::GameHarness;
using test_support::HarnessOptions;
using test_support::LogCapture;
using test_support::TempFolder;

// The folder decides what kind of run this is: a fresh one gives a first run, and a second harness
// on the same folder picks up what the first one saved. Each test declares its folder before the
// harness, so the harness is torn down first.
HarnessOptions Fast(const TempFolder& data) {
    HarnessOptions o;
    o.dataDir = data.path();
    o.skipWaits = true;
    return o;
}

// Needs a folder with no consent answer on record, since it first waits for that popup. A failed
// ASSERT here leaves only this helper; the calling test carries on.
void PlayToFirstLevel(GameHarness& h) {
    ASSERT_TRUE(h.StepUntil([&] { return h.IsShowing(UiPanelType::PopupConsent); }, 10.0f));
    h.StepSeconds(1.0f);
    ASSERT_TRUE(h.Click("AgreeButton"));
    // The scene can be active while the loading screen still covers it, so both are checked.
    ASSERT_TRUE(h.StepUntil([&] { return h.activeScene() == SceneIndex::HuntGameplay && !h.LoadingShown(); }, 20.0f));
}

// The "value" of every "RateAction" event logged, in order.
std::vector<std::string> RateAnswers(const GameHarness& h) {
    std::vector<std::string> out;
    for (const engine::JsonValue& line : h.AnalyticsLog()) {
        const engine::JsonValue* type = line.Find("type");
        const engine::JsonValue* name = line.Find("name");
        // Lines of another type, or without a string name, are passed over, so AsString is only
        // reached on strings.
        if (!type || !type->isString() || type->AsString() != "event" || !name || !name->isString()) continue;
        const std::string n = name->AsString();
        const std::string suffix = "_RateAction";
        // The length is tested first because the subtraction is unsigned and would wrap for a
        // shorter name. The suffix has 11 characters, so a 15-character name is compared from
        // index 4.
        if (n.size() < suffix.size() || n.compare(n.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
        const engine::JsonValue* params = line.Find("params");
        const engine::JsonValue* value = params ? params->Find("value") : nullptr;
        // An event without a string value still adds an entry, so a lost answer fails the
        // comparison instead of vanishing from the list.
        out.push_back(value && value->isString() ? value->AsString() : std::string("<none>"));
    }
    return out;
}

TEST(InGameServices, OnAFirstRunTheAdSurfacesWaitForTheConsentAnswer) {
    TempFolder data("surfaces-first");
    // Set up before the harness so that the lines logged during boot are caught too.
    LogCapture log;
    GameHarness h(Fast(data));
    ASSERT_TRUE(h.StepUntil([&] { return h.IsShowing(UiPanelType::PopupConsent); }, 10.0f));
    h.StepSeconds(1.0f);
    const sdk::LocalAdSurfaces& surfaces = h.sdk().localAdSurfaces();
    EXPECT_FALSE(surfaces.initialized()) << "nothing ad-related before the answer";
    EXPECT_FALSE(log.Has(engine::LogLevel::Info, "ad surfaces: started")) << log.All();
    ASSERT_TRUE(h.Click("AgreeButton"));
    // No frame is stepped between the tap and this check, so the start has to happen while the tap
    // is handled.
    EXPECT_TRUE(surfaces.initialized()) << "started by the answer itself";
    ASSERT_TRUE(h.StepUntil([&] { return h.activeScene() == SceneIndex::HuntGameplay && !h.LoadingShown(); }, 20.0f));
    h.Step(2);
    // Without this, two null cameras would compare equal and the next check would prove nothing.
    ASSERT_NE(engine::Camera::main(h.engine()), nullptr);
    EXPECT_EQ(surfaces.camera(), engine::Camera::main(h.engine()));
}

TEST(InGameServices, TheConsentAnswerIsSavedTheMomentItIsGiven) {
    // Declining is an answer too: both buttons must set the same flag, each tried on its own fresh
    // folder.
    for (const char* button : {"AgreeButton", "DeclineButton"}) {
        SCOPED_TRACE(button);
        TempFolder data("consent-save");
        GameHarness h(Fast(data));
        ASSERT_TRUE(h.StepUntil([&] { return h.IsShowing(UiPanelType::PopupConsent); }, 10.0f));
        h.StepSeconds(1.0f);
        const std::optional<game::GameData> before = h.SavedRecord();
        // Passes both with no record at all and with a record whose flag is still unset.
        EXPECT_FALSE(before && before->user.isConsentUpdated);
        ASSERT_TRUE(h.Click(button));
        // Long before the push set-up's save, 5 s after the first level load.
        const std::optional<game::GameData> after = h.SavedRecord();
        ASSERT_TRUE(after.has_value());
        EXPECT_TRUE(after->user.isConsentUpdated);
    }
}

TEST(InGameServices, WithAnAnswerOnRecordTheAdSurfacesStartAtBootAndSeeThroughTheGameplayCamera) {
    TempFolder data("surfaces");
    {
        // The inner scope ends the first run before the second opens the same folder; all it
        // leaves behind is the answered consent on disk.
        GameHarness first(Fast(data));
        PlayToFirstLevel(first);
    }
    // Created after the first run, so only the second boot's lines count.
    LogCapture log;
    GameHarness h(Fast(data));
    const sdk::LocalAdSurfaces& surfaces = h.sdk().localAdSurfaces();
    ASSERT_TRUE(h.StepUntil([&] { return surfaces.initialized(); }, 2.0f));
    EXPECT_NE(h.activeScene(), SceneIndex::HuntGameplay) << "before the first level";
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "ad surfaces: started")) << log.All();
    ASSERT_TRUE(h.StepUntil([&] { return h.activeScene() == SceneIndex::HuntGameplay && !h.LoadingShown(); }, 20.0f));
    h.Step(2);
    engine::Camera* gameplay = engine::Camera::main(h.engine());
    ASSERT_NE(gameplay, nullptr);
    EXPECT_EQ(surfaces.camera(), gameplay);
    // Starting before any 3D scene has a camera is the normal case, not a problem.
    EXPECT_FALSE(log.Has("ad surfaces")) << log.All();

    // The next level's camera takes over from the one that went with its scene.
    const engine::Ref<engine::Camera> first(gameplay);
    h.gm()->NextLevel(false);
    // The Ref turns false once the old camera is destroyed, which marks the change of scene. The
    // raw gameplay pointer must not be used from here on.
    ASSERT_TRUE(h.StepUntil([&] { return !first && !h.LoadingShown() && engine::Camera::main(h.engine()); }, 20.0f));
    h.Step(2);
    EXPECT_EQ(surfaces.camera(), engine::Camera::main(h.engine()));
    EXPECT_NE(surfaces.camera(), nullptr);
}

TEST(InGameServices, EveryWayOutOfTheRatingPopupLogsItsAnswer) {
    struct Case {
        const char* button;
        const char* answer;
    };
    const Case cases[] = {
        {"PopupRate/RateButton", "Yes"}, {"PopupRate/LaterButton", "No"}, {"PopupRate/CloseButton", "No"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        TempFolder data("rate");
        GameHarness h(Fast(data));
        PlayToFirstLevel(h);
        // The popup is opened directly, so the test does not depend on when the game would offer
        // it.
        game::PopupRate* popup = game::PopupRate::Show();
        ASSERT_NE(popup, nullptr);
        // Stands in for the real opener, so the Yes case launches no browser and still sees
        // success.
        popup->openUrl = [](const std::string&) { return true; };
        h.StepSeconds(1.0f);
        ASSERT_TRUE(h.Click(c.button));
        h.StepSeconds(1.0f);
        EXPECT_FALSE(h.IsShowing(UiPanelType::PopupRate));
        // Comparing the whole list also catches an answer logged twice.
        EXPECT_EQ(RateAnswers(h), std::vector<std::string>{c.answer});
        // Holds for the No answers as well: closing or postponing marks the player as rated.
        EXPECT_TRUE(h.gm()->data.user.rated);
    }
}

}  // namespace
