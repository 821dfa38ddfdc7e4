/*
 * Turns the launch options into a configured engine. Prepare resets the ad manager's static
 * switches, fills the GameEnvironment, hands over tuning already read, configures the Sdk and
 * installs the service hooks; Boot then starts the scenes. The options arrive by value, so values
 * needed twice are copied first and moved at their last use.
 */
#include "game/flow/GameBoot.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameEnvironment.h"
#include "game/core/TuningCache.h"
#include "game/data/GameContent.h"
#include "game/flow/ContentCatalog.h"
#include "game/flow/GameScenes.h"
#include "game/flow/ServicesInstaller.h"
#include "game/services/AppOpenAdManager.h"
#include "sdk/Sdk.h"
#include "sdk/SdkOptions.h"

namespace game {

namespace {

// These are statics, so without the reset a second launch in one process would inherit
// showedFirstOpenAd and the rest from the first.
void ResetProcessState() {
    AppOpenAdManager::shouldShowOpenAds = true;
    AppOpenAdManager::shouldShowResumeAds = true;
    AppOpenAdManager::showedFirstOpenAd = false;
    AppOpenAdManager::waterfallTierCount = 3;
    AppOpenAdManager::tryGetAoaTime = -1;
}

}  // namespace

void GameBoot::Boot(engine::Engine& engine, GameBootOptions options) {
    Prepare(engine, std::move(options));
    GameScenes::Boot(engine);
}

void GameBoot::Prepare(engine::Engine& engine, GameBootOptions options) {
    ResetProcessState();
    engine.Subsystem<engine::Platform>().set_offline(options.offline);

    GameEnvironment& env = engine.Subsystem<GameEnvironment>();
    // Opening the store needs dataDir, so this must come before dataDir is moved into the Sdk
    // options.
    env.prefs = options.prefs ? std::move(options.prefs) : std::make_shared<engine::PlayerPrefs>(options.dataDir);
    env.contentDir = options.contentDir;
    env.content = std::move(options.content);
    // What start-up read is what the scenes use: no tuning file is read twice.
    if (options.tuning) {
        // Only the seven tuning parts are cached; the game configuration reaches the environment
        // through options.content instead.
        const LoadedContent& t = *options.tuning;
        TuningCache<GunModels>::Put(engine, t.guns);
        TuningCache<HunterConfig>::Put(engine, t.hunter);
        TuningCache<BotHunterConfig>::Put(engine, t.botHunter);
        TuningCache<HideRoundConfig>::Put(engine, t.hideRound);
        TuningCache<HideScreensConfig>::Put(engine, t.hideScreens);
        TuningCache<ProgressionConfig>::Put(engine, t.progression);
        TuningCache<RewardsConfig>::Put(engine, t.rewards);
    }
    env.clock = options.clock;
    env.baseRenderScale = options.baseRenderScale;
    env.skipWaits = options.skipWaits;

    sdk::SdkOptions so;
    so.dataDir = std::move(options.dataDir);
    so.contentDir = std::move(options.contentDir);
    so.settings = std::move(options.sdkSettings);
    so.overrides.adsFill = options.adsFill;
    so.overrides.adsOff = options.adsOff;
    // The same flag the platform received above, so both agree on being offline.
    so.overrides.offline = options.offline;
    so.clock = std::move(options.clock);
    engine.Subsystem<sdk::Sdk>().Configure(std::move(so));

    // Comes last, when the environment is filled and the Sdk configured.
    ServicesInstaller::Install(env);
}

}  // namespace game
