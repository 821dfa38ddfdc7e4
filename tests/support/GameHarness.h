#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/JsonValue.h"
#include "engine/core/Engine.h"
#include "engine/math/Vector2.h"
#include "engine/text/DateTime.h"
#include "engine/text/FixedClock.h"
#include "game/core/SceneIndex.h"
#include "game/data/GameData.h"
#include "game/ui/UiPanelType.h"
#include "sdk/core/SdkSettings.h"

namespace engine {
class GameObject;
}
namespace sdk {
class Sdk;
}
namespace game {
class GameEnvironment;
class GameManager;
class UIPanel;
}  // namespace game

namespace test_support {

// How one launch of the game is set up: the data folder, and how the phone's
// services behave this time.
struct HarnessOptions {
    // Where the save, the services' files and the analytics log go. Required.
    std::filesystem::path dataDir;
    // Empty: the content of the source tree (read once per test program).
    std::filesystem::path contentDir;
    std::uint32_t seed = 5489u;
    // Skip the logo page and the wait for the opening ad (--skip-waits).
    bool skipWaits = false;
    // No internet: the platform reports none and every service request fails.
    bool offline = false;
    // Every ad fills with this chance (--ads-fill).
    std::optional<double> adsFill;
    // The remote configuration switches ads off (--ads-off).
    bool adsOff = false;
    // Values the remote-configuration server holds from the first start on.
    std::vector<std::pair<std::string, engine::JsonValue>> remoteValues;
    // The services' settings as they are; none: the content's settings file and the
    // data folder's, as the app reads them.
    std::optional<sdk::SdkSettings> sdkSettings;
    // The local time of the record and the services. None: a clock standing at
    // Sunday 2025-06-01 12:00 local, UTC+2. Share one between runs to move time on.
    std::shared_ptr<engine::FixedClock> clock;
    // Gather every frame for the render backend (the null one unless beforeBoot
    // sets another). Off, the game runs the same but nothing is drawn, which spares
    // most of a headless frame's time.
    bool render = false;
    // Runs on the engine after the set-up, before the logo scene loads (a render
    // backend, an extra seam).
    std::function<void(engine::Engine&)> beforeBoot;
};

// One launch of the real game, headless, as the app starts it: the game's
// environment over the data folder, the local services configured and
// installed, then the logo scene (GameScenes::Boot). The test then steps frames,
// works the pointer as a player would and reads back what a player or the
// developer could see: scenes, open panels, money, the saved record, the
// analytics log and the scheduled notifications.
//
// Stepping is deterministic: fixed frames, a clock that moves only when told,
// and the analytics check's worker continuation joined at the end of its frame.
// One launch at a time per thread; a second run on the same folder starts after
// the first has gone. Ending (the destructor, or Quit) sends the quit
// notification as the app does, so the game saves.
class GameHarness {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit GameHarness(HarnessOptions options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    engine::Engine& engine() { return *engine_; }
    sdk::Sdk& sdk();
    game::GameEnvironment& env();
    engine::FixedClock& clock() { return *clock_; }
    const std::filesystem::path& dataDir() const { return options_.dataDir; }

    // ---- time ----
    void Step(int frames = 1);
    // Whole frames covering `seconds` of game time.
    void StepSeconds(float seconds);
    // Steps until `done` holds (checked before every frame); false when it still
    // does not after `maxSeconds` of game time.
    bool StepUntil(const std::function<bool()>& done, float maxSeconds = 30.0f);

    // ---- scenes ----
    game::SceneIndex activeScene();

    // ---- pointer, in screen pixels from the bottom-left corner ----
    // Each takes effect at the next frame; Press and Release step that frame.
    void Press(engine::Vector2 point);
    void Release(engine::Vector2 point);
    void Click(engine::Vector2 point);
    // Press at `from`, move there in `frames` even steps, release at `to`.
    void Drag(engine::Vector2 from, engine::Vector2 to, int frames = 10);
    // The active UI objects a path names, in creation order. A path is names
    // joined by '/': the object's own last, before it names of its ancestors in
    // order, not necessarily each direct parent ("PopupSetting/Music/Switch"). A
    // name also matches the copy made of a template of that name ("X(Clone)").
    std::vector<engine::GameObject*> FindUi(std::string_view path);
    // The centre of the first of them that a press at its centre would reach
    // (nothing else in front of it); none otherwise.
    std::optional<engine::Vector2> ScreenPointOf(std::string_view path);
    // Clicks that centre. False (and nothing pressed) when there is none.
    bool Click(std::string_view path);
    // The same for one object found otherwise (an item of a list, say).
    std::optional<engine::Vector2> ScreenPointOf(engine::GameObject& object);
    bool Click(engine::GameObject& object);

    // ---- panels ----
    // What is on screen now: the current screen, the open popups, the
    // notifications (active ones only, oldest first within each kind).
    std::vector<game::UiPanelType> ShowingPanels();
    bool IsShowing(game::UiPanelType type);
    game::UIPanel* TopPopup();
    // The loading overlay is up.
    bool LoadingShown();
    // No full-screen ad covers the game now nor is an opening ad still to come (on a
    // first run it follows the consent answer): the game's clocks run.
    bool AdsOutOfTheWay();

    // ---- game state ----
    // None before the Splash scene.
    game::GameManager* gm();
    std::optional<int> Money();
    // The record as the store on the folder holds it now (read through a store of
    // its own, as the next launch would); none when nothing is saved.
    std::optional<game::GameData> SavedRecord() const;
    // Its JSON text under "GameData"; empty when none.
    std::string SavedRecordJson() const;
    // Every line of analytics.jsonl, parsed.
    std::vector<engine::JsonValue> AnalyticsLog() const;
    // The names of the analytics events in it, in order.
    std::vector<std::string> AnalyticsEvents() const;

    struct SavedNotification {
        int id = 0;
        std::string channel;
        std::string text;
        engine::DateTime fireTime;  // UTC
        bool delivered = false;
    };
    // The notifications kept in notifications.json.
    std::vector<SavedNotification> SavedNotifications() const;

    // ---- pictures ----
    // Writes the last frame the render backend drew to `png`; false with the
    // reason in `error` when it has none (the null backend draws no pixels).
    bool Screenshot(const std::filesystem::path& png, std::string& error);

    // ---- leaving ----
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    // The quit notification (the game saves); the launch is over afterwards.
    void Quit();
    bool quit() const { return quit_; }

private:
    void Boot();
    void AfterFrame();

    HarnessOptions options_;
    std::shared_ptr<engine::FixedClock> clock_;
    std::unique_ptr<engine::Engine> engine_;
    bool quit_ = false;
};

}  // namespace test_support

namespace game {

// Names instead of bytes in test failure messages.
inline void PrintTo(SceneIndex scene, std::ostream* os) { *os << engine::EnumName(scene); }
inline void PrintTo(UiPanelType type, std::ostream* os) { *os << engine::EnumName(type); }

}  // namespace game
