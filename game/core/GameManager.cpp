/*
 * Holds the save record in memory and drives the game from launch through its levels. Awake loads
 * the record and fills the GameFlowLink hooks; Start then loads the first level at once or leaves
 * that to the consent callback. Later level changes go through NextLevel, which updates and saves
 * the record before LoadLevel reads it to choose mode and scene. Saves of the record and of the
 * controls both pass through ReportSave and share its failure flag. Callbacks that may run later
 * hold a Ref and test it, since the manager may be gone by then.
 */
#include "game/core/GameManager.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameFlowLink.h"
#include "game/core/HubGuard.h"
#include "game/core/Utils.h"
#include "game/data/ConfigManager.h"
#include "game/data/Database.h"
#include "game/data/GameContent.h"

namespace game {

namespace {

// Handed out by services() when the engine has no environment; static, so the returned reference
// stays valid.
const GameEnvironment::Services kNoServices{};

GameEnvironment& EnvOf(engine::Engine& engine) { return engine.Subsystem<GameEnvironment>(); }

}  // namespace

bool GameManager::EnableAds() {
    const GameEnvironment* env = GameEnvironment::Current();
    if (!env || !env->services.shouldShowAds) return true;
    return env->services.shouldShowAds();
}

bool GameManager::NetworkAvailable() {
    engine::Engine* current = engine::Engine::Current();
    if (!current) return false;
    return current->Subsystem<engine::Platform>().internetReachability() != engine::InternetReachability::NotReachable;
}

std::string GameManager::GameVersion() const {
    return gameSetting.gameVersion + "." + std::to_string(gameSetting.bundleVersion) + "." +
           std::to_string(gameSetting.buildVersion);
}

SceneIndex GameManager::SceneOf(GameMode mode) {
    switch (mode) {
        case GameMode::Hide:
            return SceneIndex::HideGameplay;
        case GameMode::Bonus:
            return SceneIndex::BonusGameplay;
        case GameMode::Hunt:
            break;
    }
    return SceneIndex::HuntGameplay;
}

const GameManager::Services& GameManager::services() const {
    const GameEnvironment* env = engine().FindSubsystem<GameEnvironment>();
    return env ? env->services : kNoServices;
}

// ---- creation and start-up ----

void GameManager::Awake() {
    Singleton::Awake();
    GameEnvironment& env = EnvOf(engine());
    if (env.content) gameSetting = env.content->gameSetting;

    // The order matters: ConsentPending below reads the loaded record, and the hooks are linked
    // before OnGameInited so that its listeners can already reach the data through GameFlowLink.
    LoadGameData();
    if (services().initPanels) services().initPanels();
    gameInited = true;
    LinkUiFlow();
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnGameInited.Dispatch();
    lastClaimOnlineGiftTime = engine().time().time();
    // Unanswered consent: the ad SDK starts only once the player has had the say.
    if (!ConsentPending() && services().initAdQuality) services().initAdQuality(gameSetting.androidAppKey);
}

// Without a showConsent hook there is nothing to ask with, so an unanswered record counts as not
// pending and start-up goes straight on.
bool GameManager::ConsentPending() const { return !data.user.isConsentUpdated && services().showConsent; }

void GameManager::LinkUiFlow() {
    GameFlowLink& link = engine().Subsystem<GameFlowLink>();
    // The link belongs to the engine, not to this manager, so the hooks that use the manager test
    // the Ref: once it is gone, gameData gives null and saveData false.
    const engine::Ref<GameManager> self(this);
    link.gameData = [self]() -> GameData* { return self ? &self->data : nullptr; };
    link.addMoney = [self](int value) {
        if (self) self->AddMoney(value);
    };
    link.saveData = [self] { return self && self->SaveData(); };
    link.enableAds = [] { return GameManager::EnableAds(); };
}

void GameManager::OnEnable() {
    if (EventGlobalManager* hub = EventGlobalManager::Instance())
        hub->OnUpdateSetting.AddListener(this, &GameManager::UpdateGraphicSetting);
}

void GameManager::OnDestroy() {
    if (EventGlobalManager* hub = HubGuard::Existing(engine()))
        hub->OnUpdateSetting.RemoveListener(this, &GameManager::UpdateGraphicSetting);
}

void GameManager::Start() {
    const Services& s = services();
    if (s.initGameServices) s.initGameServices();
    // Reaches UpdateGraphicSetting through the listener added in OnEnable, so the loaded setting
    // is applied before the first level load is requested.
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnUpdateSetting.Dispatch();
    if (!ConsentPending()) {
        StartAdServices(false);
        LoadGameplay();
        return;
    }
    // No ad, no ad load and no tracking before the player has answered.
    const engine::Ref<GameManager> self(this);
    s.showConsent([self] {
        if (!self) return;
        // The answer is kept at once: a run that ends before the next save point must not ask again.
        if (self->data.user.isConsentUpdated && !self->SaveData())
            engine::Log::Error("[GameManager] the consent answer was not saved");
        self->StartAdServices(true);
        self->LoadGameplay();
    });
}

// With `afterConsent` false the ad-quality monitor is left out because Awake has already started
// it; with true, Awake held it back and it starts here.
void GameManager::StartAdServices(bool afterConsent) {
    const Services& s = services();
    if (afterConsent) {
        if (s.initAdQuality) s.initAdQuality(gameSetting.androidAppKey);
        if (s.startAttribution) s.startAttribution();
        if (s.initAdSurfaces) s.initAdSurfaces();
    }
    if (s.initAppOpenAds) s.initAppOpenAds();
}

void GameManager::LoadGameplay() {
    LoadLevel();
    if (services().initAdManager) services().initAdManager();
    if (services().playMusic) services().playMusic(kMusicTrack, 0.3f, 0.0f);
    const engine::Ref<GameManager> self(this);
    engine()
        .tweens()
        .DelayedCall(
            kPushSetupDelay,
            [self] {
                if (self) self->SetupPushNotification();
            },
            true)
        .SetTarget(*this);
}

void GameManager::LoadGameData() {
    GameEnvironment& env = EnvOf(engine());
    ConfigManager* cfg = ConfigManager::Instance();
    const GameConfig fallback;
    const GameConfig& config = cfg ? cfg->gameCfg : fallback;
    if (env.prefs) {
        data = Database::LoadOrCreate(*env.prefs, config, env.Clock());
        controls = ControlSettings::Load(*env.prefs);
        return;
    }
    engine::Log::Warning("[GameManager] no preference store: the save record stays in memory");
    // LoadOrCreate is bypassed here, so VerifyData is run directly on the fresh record; `controls`
    // keeps its current values.
    data = GameData(env.Clock());
    data.user.VerifyData(config);
}

bool GameManager::SaveData() {
    GameEnvironment& env = EnvOf(engine());
    // A missing store returns before ReportSave, so the player is not told of a failure;
    // ReportSave also reads env.prefs when a save fails and needs it non-null.
    if (!env.prefs) return false;
    return ReportSave(env, Database::SaveData(*env.prefs, data, env.Clock()));
}

bool GameManager::SaveControls() {
    GameEnvironment& env = EnvOf(engine());
    if (!env.prefs) return false;
    return ReportSave(env, ControlSettings::Save(*env.prefs, controls));
}

// Saves that fail, fail, succeed and fail again tell the player on the first and the fourth,
// because a success clears the flag. A failed controls save right after a failed record save stays
// silent, as the flag is shared.
bool GameManager::ReportSave(GameEnvironment& env, bool saved) {
    // Told once per run of failures: a full disk fails every save until freed.
    if (!saved && !saveFailureTold_ && env.services.tellSaveFailed)
        env.services.tellSaveFailed(env.prefs->lastSaveError());
    saveFailureTold_ = !saved;
    return saved;
}

// ---- levels ----

void GameManager::LoadLevel(std::function<void()> onComplete) {
    ConfigManager* cfg = ConfigManager::Instance();
    if (!cfg) return;  // quitting
    const MapConfigGroup& plan = cfg->gameCfg.mapCfgGroup;
    const int lv = data.user.level;

    // The bonus flag wins over the level number, so even level 1 is played as Bonus while it is
    // set.
    if (isBonusLevel) {
        currentGameMode = GameMode::Bonus;
    } else if (lv > 1) {
        bool isHider = false;
        try {
            int totalPrevMapLv = 0;
            LevelConfig lvConfig;
            plan.GetMapConfig(lv, totalPrevMapLv, lvConfig);
            // Reached only if GetMapConfig did not throw; after a throw isHider is still false and
            // the level becomes a Hunt.
            isHider = lvConfig.isHider;
        } catch (const std::out_of_range& e) {
            // Validated content never gets here; play a hunt level rather than nothing.
            engine::Log::Error(std::string("[GameManager] level plan has no level ") + std::to_string(lv) + ": " +
                               e.what());
        }
        currentGameMode = isHider ? GameMode::Hide : GameMode::Hunt;
    } else {
        // The first level is always a hunt, whatever the plan says.
        currentGameMode = GameMode::Hunt;
    }
    const SceneIndex scene = SceneOf(currentGameMode);

    const engine::Ref<GameManager> self(this);
    // Copied so that the initialiser gets the mode this load was started with, even if another
    // LoadLevel call changes currentGameMode first.
    const GameMode mode = currentGameMode;
    std::function<void()> completion = [self, mode, onComplete = std::move(onComplete)] {
        if (self) {
            // Looked up again because the configuration manager may be gone when the scene
            // finishes loading; onComplete below runs in either case.
            ConfigManager* config = ConfigManager::Instance();
            const Services& s = self->services();
            if (config && s.initRoundController) s.initRoundController(mode, config->gameCfg.mapCfgGroup);
        }
        if (onComplete) onComplete();
    };

    // The hook gets a copy of `completion`: if it returns false, the direct load below still has
    // the callback and can move it.
    if (services().loadSceneWithOverlay && services().loadSceneWithOverlay(scene, completion)) return;
    if (auto op = engine().scenes().LoadSceneAsync(static_cast<int>(scene))) op->OnCompleted(std::move(completion));
}

void GameManager::NextLevel(bool isBonus) {
    if (isBonus) {
        isBonusLevel = true;
    } else {
        isBonusLevel = false;
        data.user.level = Utils::SaturatingAdd(data.user.level, 1);
    }
    // A finished level is kept even if the process dies during the next load.
    SaveData();
    LoadLevel();
    // The level was already raised above, so finishing level 3 makes it 4 and meets this check.
    if (data.user.level == kRatePopupLevel && !data.user.rated && services().showRatePopup) services().showRatePopup();
}

// ---- money ----

void GameManager::AddMoney(int value) {
    data.user.money = Utils::SaturatingAdd(data.user.money, value);
    // Money earned is kept at once, whatever happens to the process next.
    SaveData();
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnMoneyChange.Dispatch(true);
}

bool GameManager::SpendMoney(int value) {
    // With 100 in hand, a price of 100 succeeds and leaves 0; a price of 120 fails, saves nothing
    // and dispatches false.
    const bool result = data.user.money >= value;
    if (result) {
        data.user.money -= value;
        SaveData();
    }
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnMoneyChange.Dispatch(result);
    return result;
}

// ---- comeback reminder ----

void GameManager::SetupPushNotification() {
    const ConfigManager* cfg = ConfigManager::Instance();
    const int minutes = cfg ? cfg->gameCfg.maxOfflineRemindMinute : GameConfig{}.maxOfflineRemindMinute;
    // A limit of 10 minutes gives 10 * 60 + 1800 = 2400 seconds. It is set before the branch
    // because the push request, once granted, leads to SetupRemindOfflinePushNotification later,
    // which reads it.
    _secondToRemindComeback = minutes * 60 + kRemindExtraSeconds;
    if (data.setting.requestedPn) {
        SetupRemindOfflinePushNotification();
    } else if (services().startPushRequest) {
        services().startPushRequest();
    }
}

void GameManager::SetupRemindOfflinePushNotification() {
    const Services& s = services();
    // Cancelled before scheduling, so that repeated calls replace the pending reminder instead of
    // adding another.
    if (s.cancelNotification) s.cancelNotification(PushNotificationType::RemindComeback);
    if (s.scheduleNotification)
        s.scheduleNotification(PushNotificationType::RemindComeback, std::string(kRemindComebackText),
                               _secondToRemindComeback);
    SaveData();
}

// ---- settings and leaving ----

void GameManager::UpdateGraphicSetting() {
    engine::RenderSystem& render = engine().Subsystem<engine::RenderSystem>();
    const float base = EnvOf(engine()).baseRenderScale;
    // A base scale of 1.0 gives 60 fps at 1.0 here; a setting other than 1 gives 30 fps at 0.5.
    if (data.setting.highPerformance == 1) {
        render.set_targetFrameRate(60);
        render.set_renderScale(base);
    } else {
        render.set_targetFrameRate(30);
        render.set_renderScale(base * 0.5f);
    }
}

void GameManager::Logout() {
    // Pause, focus loss and quit all end here, so one departure may stamp the time more than once;
    // the latest stamp stays.
    data.user.lastTimeLogOut = EnvOf(engine()).Clock().Now();
    SaveData();
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) Logout();
}

void GameManager::OnApplicationFocus(bool focused) {
    if (!focused) Logout();
}

void GameManager::OnApplicationQuit() {
    // Saved before the singletons read as gone.
    Logout();
    Singleton::OnApplicationQuit();
}

}  // namespace game
