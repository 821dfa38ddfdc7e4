#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "sdk/core/SdkSettings.h"

namespace engine {
class Clock;
class Engine;
class PlayerPrefs;
}  // namespace engine

namespace game {

class GameContent;
struct LoadedContent;

// How one launch of the game is set up on an engine: where the save and the
// content are, and how the phone's services behave this time.
struct GameBootOptions {
    // Where the save, the services' files and the analytics log go. Required.
    std::filesystem::path dataDir;
    // The content folder of the game and of the services' settings. Required.
    std::filesystem::path contentDir;
    // The configuration read before the engine; none: the Splash scene reads it
    // from contentDir.
    std::shared_ptr<const GameContent> content;
    // The tuning files read with it; none: each is read on first use.
    std::shared_ptr<const LoadedContent> tuning;
    // The store the record lives in; none: a store opened on dataDir.
    std::shared_ptr<engine::PlayerPrefs> prefs;
    // The local time of the record and the services; none: the system clock.
    std::shared_ptr<const engine::Clock> clock;
    // The share of the window drawn at the high-performance setting (--render-scale).
    float baseRenderScale = 1.0f;
    // Skip the logo page and the wait for the opening ad (--skip-waits).
    bool skipWaits = false;
    // No internet: the platform reports none and every service request fails (--offline).
    bool offline = false;
    // Every ad fills with this chance (--ads-fill).
    std::optional<double> adsFill;
    // The remote configuration switches ads off (--ads-off).
    bool adsOff = false;
    // The services' settings as they are; none: the content's settings file and
    // the data folder's.
    std::optional<sdk::SdkSettings> sdkSettings;
};

// The one start-up of the game, shared by the app, the test harness and the
// benchmarks: the engine's GameEnvironment filled, the local services
// configured, the game's hooks into them installed, then the logo scene.
class GameBoot {
public:
    GameBoot() = delete;

    // Prepare, then the logo scene loads (GameScenes::Boot).
    static void Boot(engine::Engine& engine, GameBootOptions options);
    // Everything before the first scene, the app-open ad manager's static
    // switches put back as a new process has them (tests and benchmarks launch
    // many times in one). Throws what opening the store or sdk::Sdk::Configure
    // throws (the data folder unusable, a bad settings file).
    static void Prepare(engine::Engine& engine, GameBootOptions options);
};

}  // namespace game
