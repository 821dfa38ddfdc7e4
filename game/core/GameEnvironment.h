#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/EngineSubsystem.h"
#include "game/core/GameMode.h"
#include "game/core/SceneIndex.h"
#include "game/data/PushNotificationType.h"

namespace engine {
class Clock;
class Engine;
class PlayerPrefs;
}  // namespace engine

namespace game {

class GameContent;
class MapConfigGroup;

// What the game's start-up needs from whoever runs it (the app, a test), per
// engine: `engine.Subsystem<GameEnvironment>()`, filled before the Splash
// scene loads.
class GameEnvironment final : public engine::EngineSubsystem {
public:
    // Seams to the service managers that sit beside the game flow. Each hook
    // stands for one call of the start-up and level flow; an empty hook is the
    // safe default named on it, so the designed order holds with or without
    // the managers behind it.
    struct Services {
        // Creation step 6: the ad-mediation SDK's ad-quality monitor, started with
        // the game's androidAppKey (on a first run only once consent is answered).
        // Empty: the platform has none; dropped.
        std::function<void(const std::optional<std::string>& appKey)> initAdQuality;
        // Start step 1: GameServices.Init (analytics dependency check, messaging,
        // attribution; remote configuration starts once the check succeeds).
        // Empty: no services.
        std::function<void()> initGameServices;
        // On a first run the attribution tracker waits for the consent answer:
        // GameServices.StartAttribution then. Empty: no tracker.
        std::function<void()> startAttribution;
        // Start step 3: AdManager.appOpenAdManager.Init (on a first run only once
        // consent is answered, so no opening ad runs before it). Empty: no app-open ads.
        std::function<void()> initAppOpenAds;
        // On a first run the in-game ad surfaces wait for the consent answer:
        // GadsmeController starts them then. Empty: no ad surfaces.
        std::function<void()> initAdSurfaces;
        // Start step 4 on a run whose consent is not yet given: PopupConsent.Show.
        // The hook calls `onConsentUpdated` once the player has answered; no level
        // loads before that. Empty: taken as answered at once.
        std::function<void(std::function<void()> onConsentUpdated)> showConsent;
        // First level load, step 2: AdManager.Init. Empty: no ads.
        std::function<void()> initAdManager;
        // EnableAds: the remote-configuration manager's shouldShowAds. Empty: there
        // is no such manager, so ads count as on.
        std::function<bool()> shouldShowAds;
        // SetupPushNotification step 3 (permission never asked):
        // PushNotificationManager.StartRequest, which marks the request, saves, asks
        // the platform and, once the channel is registered, calls
        // GameManager::SetupRemindOfflinePushNotification itself. Empty: nothing asked.
        std::function<void()> startPushRequest;
        // PushNotificationManager.CancelNotification / ScheduleNotification, used by
        // the comeback reminder. Empty: nothing is scheduled (the record is still saved).
        std::function<void(PushNotificationType type)> cancelNotification;
        std::function<void(PushNotificationType type, const std::string& text, int seconds)> scheduleNotification;
        // NextLevel step 4: PopupRate.Show. Empty: no rating popup.
        std::function<void()> showRatePopup;
        // LoadLevel's initialiser, run once the gameplay scene is active: the round
        // controller of that scene (HuntGameController / HideGameController Init, or
        // BonusGameController Init with the plan's bonusLevelConfig). Empty: the
        // gameplay scenes are still shells.
        std::function<void(GameMode mode, const MapConfigGroup& plan)> initRoundController;
        // Creation step 2: the panel manager's Init, when one is there already (the
        // panels are not the game manager's to make). Empty: no panels.
        std::function<void()> initPanels;
        // LoadLevel's scene switch behind the loading overlay; false when there is
        // no overlay, and the scene then loads on its own.
        std::function<bool(SceneIndex scene, std::function<void()> onComplete)> loadSceneWithOverlay;
        // The background music at the first level load. Empty: no audio player.
        std::function<void(const char* track, float volume, float fadeSeconds)> playMusic;
        // A save of the record failed (the first of a run of failures), with the
        // store's reason. Empty: the failure is only logged.
        std::function<void(const std::string& cause)> tellSaveFailed;
    };

    explicit GameEnvironment(engine::Engine& /*engine*/) {}
    ~GameEnvironment() override;

    // The store the save record lives in. None: the record is kept in memory only.
    std::shared_ptr<engine::PlayerPrefs> prefs;
    // The content folder the Splash scene loads the configuration from, unless
    // `content` is already given.
    std::filesystem::path contentDir;
    std::shared_ptr<const GameContent> content;
    // The local time source of the record's times. None: the system clock.
    std::shared_ptr<const engine::Clock> clock;
    // The share of the window drawn at the high-performance setting; the low one
    // draws half of it.
    float baseRenderScale = 1.0f;
    // Fast start for benchmarks and tests: the logo page moves on at once and the
    // first level does not wait for the opening app-open ad.
    bool skipWaits = false;
    Services services;

    const engine::Clock& Clock() const;

    // The environment of the current engine, if any made one.
    static GameEnvironment* Current();
    // The game's name as the content's game settings write it: the logo, the
    // loading page, the consent popup and the window title all show this one.
    static std::string GameName();
};

}  // namespace game
