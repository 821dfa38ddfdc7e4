#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/core/GameEnvironment.h"
#include "game/core/GameMode.h"
#include "game/core/SceneIndex.h"
#include "game/core/Singleton.h"
#include "game/data/ControlSettings.h"
#include "game/data/GameData.h"
#include "game/data/QoGameSetting.h"

namespace game {

// The backbone of the game: the save record in memory, money, loading levels
// by game mode, the comeback reminder, the graphics setting and saving when
// the player leaves. Persistent, in the Splash scene.
//
// Creation step (Awake): load or create the record, start the panel manager,
// gameInited + OnGameInited, stamp the online-gift timer, the ad-quality
// monitor. Start-up step (Start): services, OnUpdateSetting, app-open ads, the
// consent gate, then the first level, the ad manager, the music and, 5 s of
// real time later, the comeback reminder. The service calls go through
// GameEnvironment::Services.
class GameManager : public Singleton<GameManager> {
public:
    using Services = GameEnvironment::Services;

    static constexpr std::string_view kRemindComebackText = "You have received a surprise gift. Claim it now!";
    static constexpr float kPushSetupDelay = 5.0f;
    static constexpr int kRemindExtraSeconds = 1800;
    static constexpr int kRatePopupLevel = 4;
    static constexpr const char* kMusicTrack = "BG";

    GameData data;
    // Look and colour choices; stored apart from the record (ControlSettings::prefsKey).
    ControlSettings controls;
    bool gameInited = false;
    QoGameSetting gameSetting;
    // Not saved: false at every launch.
    bool isBonusLevel = false;
    // Engine time at which the online-gift timer last restarted.
    float lastClaimOnlineGiftTime = 0.0f;
    GameMode currentGameMode = GameMode::Hunt;

    // False only when a remote-configuration manager says not to show ads.
    static bool EnableAds();
    // Any internet reachability at all.
    static bool NetworkAvailable();
    // "gameVersion.bundleVersion.buildVersion" of gameSetting.
    std::string GameVersion() const;

    // Chooses mode and scene for the current level and loads it; `onComplete`
    // (may be empty) runs after the scene's initialiser.
    void LoadLevel(std::function<void()> onComplete = {});
    // A bonus level keeps the level number; otherwise the level goes up by one.
    void NextLevel(bool isBonus);
    void AddMoney(int value);
    // False (money unchanged) when there is too little; OnMoneyChange either way.
    bool SpendMoney(int value);
    void LoadGameData();
    void SetupPushNotification();
    void SetupRemindOfflinePushNotification();
    void UpdateGraphicSetting();
    // Stamps the log-out time and saves.
    void Logout();
    // This platform has no tracking request.
    void RequestTrackingForiOs() {}

    // The consent popup will ask before anything ad-related starts.
    bool ConsentPending() const;
    // Writes the record to the store now; false without a store or when it failed.
    bool SaveData();
    // Writes `controls` to the store now; false without a store or when it failed.
    bool SaveControls();
    // The comeback reminder's delay as last computed.
    int secondToRemindComeback() const { return _secondToRemindComeback; }
    // The scene LoadLevel picks for a mode.
    static SceneIndex SceneOf(GameMode mode);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    const Services& services() const;
    void LoadGameplay();
    // The ad SDKs and the trackers, which wait for a consent answer on a first run.
    void StartAdServices(bool afterConsent);
    void LinkUiFlow();
    // Tells the player of the first failed save of a run of failures (any key).
    bool ReportSave(GameEnvironment& env, bool saved);

    int _secondToRemindComeback = 0;
    bool saveFailureTold_ = false;
};

}  // namespace game
