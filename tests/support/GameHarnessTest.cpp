// The harness itself: its pointer reaches what a player's finger would, its
// scripted services reach the game, and what it reads back is what was stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/core/GameManager.h"
#include "game/popups/PopupRate.h"
#include "game/popups/PopupSetting.h"
#include "game/services/AdManager.h"
#include "game/services/RemoteConfigManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using game::SceneIndex;
using game::UiPanelType;
using test_support::GameHarness;
using test_support::HarnessOptions;
using test_support::TempFolder;

// The TempFolder must be declared before the harness that uses it. Locals go in reverse order, so
// the harness ends first and its save on quitting still finds the folder there.
HarnessOptions Fast(const TempFolder& data) {
    HarnessOptions o;
    o.dataDir = data.path();
    o.skipWaits = true;
    return o;
}

// A first run answered by the agree button, on to the first level with the overlay gone.
void PlayToFirstLevel(GameHarness& h) {
    // A failed ASSERT returns from this helper alone; the calling test carries on with its next
    // line.
    ASSERT_TRUE(h.StepUntil([&] { return h.IsShowing(UiPanelType::PopupConsent); }, 10.0f));
    h.StepSeconds(1.0f);
    ASSERT_TRUE(h.Click("AgreeButton"));
    // Both halves are needed: the level's scene can already be active while the loading overlay is
    // still up, and a press would then meet the overlay.
    ASSERT_TRUE(h.StepUntil([&] { return h.activeScene() == SceneIndex::HuntGameplay && !h.LoadingShown(); }, 20.0f));
    // The opening ad follows the answer; the game stands still under it.
    ASSERT_TRUE(h.StepUntil([&] { return h.AdsOutOfTheWay(); }, 20.0f));
}

bool Has(const std::vector<UiPanelType>& panels, UiPanelType type) {
    return std::find(panels.begin(), panels.end(), type) != panels.end();
}

// Follows one path through three states: target in reach, target covered by a second popup, target
// in reach again. The setting's value shows each time whether the press landed.
TEST(Harness, ClicksFollowPathsAndStopAtWhateverCoversTheTarget) {
    TempFolder data("harness");
    GameHarness h(Fast(data));
    PlayToFirstLevel(h);

    ASSERT_NE(game::PopupSetting::Show(), nullptr);
    h.StepSeconds(1.0f);
    // Neither path names an active object, so Click returns false and presses nothing; the
    // settings are left as they were for the checks below.
    EXPECT_FALSE(h.Click("NoSuchButton"));
    EXPECT_FALSE(h.Click("PopupRate/CloseButton")) << "not open";
    // Six rows hold a "Switch" (sound, music, vibration, look speed, invert, colour-safe);
    // the path picks the music one.
    EXPECT_EQ(h.FindUi("Switch").size(), 6u);
    // Read from the end: an object named Switch, with Music above it and PopupSetting above that.
    // The sound value still being 1 afterwards shows that no other row took the press.
    ASSERT_TRUE(h.Click("PopupSetting/Music/Switch"));
    EXPECT_EQ(h.gm()->data.setting.musicVolume, 0.0f);
    EXPECT_EQ(h.gm()->data.setting.soundVolume, 1.0f);
    // SavedRecord opens the folder through a store of its own, so this proves the change was
    // written out, not just held in memory. The ASSERT guards the dereference on the next line.
    ASSERT_TRUE(h.SavedRecord().has_value());
    EXPECT_EQ(h.SavedRecord()->setting.musicVolume, 0.0f);

    // The rating popup's backdrop covers the settings: the press would land on it.
    ASSERT_NE(game::PopupRate::Show(), nullptr);
    h.StepSeconds(1.0f);
    // A covered popup still counts as showing; being in reach is a separate question, which
    // ScreenPointOf answers below.
    const std::vector<UiPanelType> both = h.ShowingPanels();
    EXPECT_TRUE(Has(both, UiPanelType::PopupSetting));
    EXPECT_TRUE(Has(both, UiPanelType::PopupRate));
    EXPECT_EQ(h.TopPopup(), game::PopupRate::Instance.get());
    EXPECT_FALSE(h.ScreenPointOf("PopupSetting/Sound/Switch").has_value());
    EXPECT_FALSE(h.Click("PopupSetting/Sound/Switch"));
    EXPECT_EQ(h.gm()->data.setting.soundVolume, 1.0f);

    ASSERT_TRUE(h.Click("PopupRate/CloseButton"));
    h.StepSeconds(1.0f);
    EXPECT_FALSE(h.IsShowing(UiPanelType::PopupRate));
    // Closing with the button is enough to mark the player as having rated.
    EXPECT_TRUE(h.gm()->data.user.rated);
    // The very path that failed under the backdrop works once it has gone, so the refusal came
    // from the cover and not from the path.
    ASSERT_TRUE(h.Click("PopupSetting/Sound/Switch"));
    EXPECT_EQ(h.gm()->data.setting.soundVolume, 0.0f);
}

// With 3 move frames the drag takes 5: the press at (100, 200), moves to (200, 300), (300, 400)
// and (400, 500), then the release, still at (400, 500).
TEST(Harness, DragPressesMovesInEvenStepsAndReleasesWhereAsked) {
    TempFolder data("harness");
    GameHarness h(Fast(data));
    struct Seen {
        bool down, held, up;
        engine::Vector2 at;
    };
    std::vector<Seen> seen;
    engine::Input& input = h.engine().Subsystem<engine::Input>();
    // The hook looks at the input inside the frame, because down and up hold for a single frame
    // and would be missed by a look after the drag. Idle frames are left out, so the count is the
    // drag's own length.
    h.engine().AddFrameHook(engine::FramePhase::Physics, [&] {
        if (input.GetPointerDown() || input.GetPointer() || input.GetPointerUp())
            seen.push_back({input.GetPointerDown(), input.GetPointer(), input.GetPointerUp(), input.pointerPosition()});
    });
    h.Drag({100.0f, 200.0f}, {400.0f, 500.0f}, 3);
    ASSERT_EQ(seen.size(), 5u);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        // Capped at 3 so that the release, at index 4, is expected where the last move ended: 100
        // + 100 * 3 = 400.
        const float step = static_cast<float>(std::min<std::size_t>(i, 3));
        EXPECT_EQ(seen[i].down, i == 0);
        EXPECT_EQ(seen[i].up, i == 4);
        EXPECT_EQ(seen[i].held, i < 4);
        EXPECT_NEAR(seen[i].at.x, 100.0f + 100.0f * step, 1e-3f);
        EXPECT_NEAR(seen[i].at.y, 200.0f + 100.0f * step, 1e-3f);
    }
}

// Each case pairs a change to the options with a question put to the running game, so a setting
// counts only if it got through to the game's own managers.
TEST(Harness, ScriptedServicesReachTheGame) {
    struct Case {
        const char* what;
        std::function<void(HarnessOptions&)> script;
        std::function<bool(GameHarness&)> holds;
    };
    const auto rewardReady = [](GameHarness&) {
        game::AdManager* ads = game::AdManager::Instance();
        return ads && ads->IsRewardAdReady();
    };
    const Case cases[] = {
        {"online by default", [](HarnessOptions&) {},
         [](GameHarness&) { return game::GameManager::NetworkAvailable(); }},
        {"offline", [](HarnessOptions& o) { o.offline = true; },
         [](GameHarness&) { return !game::GameManager::NetworkAvailable(); }},
        {"ads off remotely", [](HarnessOptions& o) { o.adsOff = true; },
         [](GameHarness&) { return !game::GameManager::EnableAds(); }},
        {"a remote value",
         [](HarnessOptions& o) { o.remoteValues.emplace_back("InterAdsCooldown", engine::JsonValue(99)); },
         [](GameHarness&) {
             // isReady is asked first so that the value is read after the configuration has
             // arrived. The server holds the integer 99 and the game reads it as a float.
             const game::RemoteConfigManager* rc = game::RemoteConfigManager::Instance();
             return rc && rc->isReady && rc->interAdsCooldown == 99.0f;
         }},
        {"every ad fills", [](HarnessOptions& o) { o.adsFill = 1.0; }, rewardReady},
        {"no ad fills", [](HarnessOptions& o) { o.adsFill = 0.0; }, [&](GameHarness& h) { return !rewardReady(h); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case makes it a first run, which PlayToFirstLevel relies on when
        // it waits for the consent popup.
        TempFolder data("harness");
        HarnessOptions o = Fast(data);
        // The script must run before the options are moved into the harness, which boots the game
        // from them.
        c.script(o);
        GameHarness h(std::move(o));
        PlayToFirstLevel(h);
        // Time for the services to start, fetch and load their first ads.
        h.StepSeconds(10.0f);
        EXPECT_TRUE(c.holds(h));
    }
}

TEST(Harness, ReadsBackTheStoredRecordAndTheAnalyticsLog) {
    TempFolder data("harness");
    GameHarness h(Fast(data));
    // One frame is too few to reach the Splash scene, so there is neither a manager to ask for
    // money nor a saved record.
    h.Step();
    EXPECT_FALSE(h.SavedRecord().has_value()) << "nothing before the Splash scene";
    EXPECT_TRUE(h.SavedRecordJson().empty());
    EXPECT_FALSE(h.Money().has_value());

    PlayToFirstLevel(h);
    h.gm()->AddMoney(40);
    EXPECT_EQ(h.Money(), 40);
    EXPECT_EQ(h.SavedRecord()->user.money, 40) << "money reaches the store at once";
    h.SetFocused(false);
    // The searched text has no space after the colon, so it depends on the record being written as
    // compact JSON.
    EXPECT_NE(h.SavedRecordJson().find("\"money\":40"), std::string::npos) << h.SavedRecordJson();

    // The services' lines, each parsed; the analytics check reported itself.
    const std::vector<engine::JsonValue> log = h.AnalyticsLog();
    ASSERT_FALSE(log.empty());
    // A line may lack "type" or hold something other than a string there, so both are checked
    // before the text is read.
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const engine::JsonValue& line) {
        const engine::JsonValue* type = line.Find("type");
        return type && type->isString() && type->AsString() == "dependency_check";
    }));
}

TEST(Harness, TempFolderIsFreshEachTimeAndGoesWithEverythingInIt) {
    std::filesystem::path kept;
    {
        // Two folders with the same label live side by side and must still get different paths.
        TempFolder a("harness"), b("harness");
        EXPECT_NE(a.path(), b.path());
        EXPECT_TRUE(std::filesystem::is_empty(a.path()));
        a.Write("deep/er/file.txt", "one\ntwo\n");
        a.Write("file.b", "");
        a.Write("other", "x");
        EXPECT_EQ(a.Read("deep/er/file.txt"), "one\ntwo\n");
        EXPECT_EQ(a.Lines("deep/er/file.txt"), (std::vector<std::string>{"one", "two"}));
        // A missing file reads as empty text, just like an empty one; Read alone can't tell them
        // apart.
        EXPECT_EQ(a.Read("missing"), "");
        // Named looks at the top level only: deep/er/file.txt is not found, while the folder
        // "deep" itself is listed below.
        EXPECT_EQ(a.Named("file"), (std::vector<std::string>{"file.b"}));
        EXPECT_EQ(a.Named(""), (std::vector<std::string>{"deep", "file.b", "other"}));
        kept = a.path();
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}

TEST(Harness, LogCaptureTakesEveryThreadsLinesAndGivesTheSinkBack) {
    test_support::LogCapture outer;
    {
        test_support::LogCapture inner;
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([] {
                for (int i = 0; i < 100; ++i) engine::Log::Warning("from a worker");
            });
        for (std::thread& t : threads) t.join();
        engine::Log::Info("an info line");
        engine::Log::Error("an error line");
        EXPECT_EQ(inner.Of(engine::LogLevel::Warning).size(), 400u);
        EXPECT_EQ(inner.Problems().size(), 401u);
        EXPECT_EQ(inner.Lines().size(), 402u);
        EXPECT_TRUE(inner.Has(engine::LogLevel::Info, "info"));
        EXPECT_FALSE(inner.Has("info")) << "Has without a level looks at warnings and errors only";
        EXPECT_TRUE(inner.Has("error line"));
        inner.Clear();
        EXPECT_TRUE(inner.Lines().empty());
        EXPECT_TRUE(outer.Lines().empty()) << "the inner capture took everything";
    }
    engine::Log::Warning("after the inner one");
    // Comparing the whole list also shows that nothing from the inner capture was handed on when
    // it ended.
    EXPECT_EQ(outer.Of(engine::LogLevel::Warning), std::vector<std::string>{"after the inner one"});
}

}  // namespace
